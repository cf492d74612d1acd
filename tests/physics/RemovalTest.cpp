// Removing bodies between steps: a fast body leaves a predicted contact with what it is about
// to hit for the next step; taking both out must not reach into the one already gone.

#include <functional>

#include "physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BodiesOnACollisionCourseCanBeRemovedTogether) {
    GameObject& ground = Ground();
    for (const bool fastFirst : {true, false}) {
        SCOPED_TRACE(fastFirst);
        GameObject& fast = Ball("Fast", Vector3(0.0f, 5.0f, 0.0f), 0.1f);
        GameObject& target = Ball("Target", Vector3(0.3f, 5.0f, 0.0f), 0.1f);
        fast.GetComponent<Rigidbody>()->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
        Steps(1);
        Destroy(fastFirst ? &fast : &target);
        Destroy(fastFirst ? &target : &fast);
        Steps(2);
        EXPECT_EQ(PhysicsWorld::Existing(*ground.GetComponent<GroundCollider>())->ColliderCount(), 1);
    }
}

// Moves its object after the physics of a frame, then takes its collider out of the world.
class MoveThenLeave : public Component {
    ENGINE_COMPONENT(MoveThenLeave)
public:
    std::function<void(GameObject&)> Leave;
    void LateUpdate() override {
        GetTransform().Translate({1.0f, 0.0f, 0.0f});
        if (Leave) Leave(GetGameObject());
        Leave = nullptr;
    }
};

// The world hears of a Transform that moved only at its next step; a collider that left in
// between, or went with its object, must be forgotten by then.
TEST_F(PhysicsTest, AColliderThatMovedAndLeftBeforeTheNextStepIsForgotten) {
    struct Case {
        const char* how;
        std::function<void(GameObject&)> leave;
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& o) { Destroy(&o); }},
        {"collider destroyed", [](GameObject& o) { Destroy(o.GetComponent<SphereCollider>()); }},
        {"collider disabled", [](GameObject& o) { o.GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"object deactivated", [](GameObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine local;
        Scene& s = local.GetScene();
        GameObject& ground = Ground(s);
        GameObject& ball = Ball(s, "Ball", {0.0f, 0.25f, 0.0f}, 0.25f);
        for (int i = 0; i < 150; ++i) local.Step(Time::kFixedDeltaTime);  // asleep
        ball.AddComponent<MoveThenLeave>().Leave = c.leave;
        const Ref<GameObject> handle(&ball);
        for (int i = 0; i < 3; ++i) {
            local.Step(Time::kFixedDeltaTime);
            if (handle) handle->GetTransform().Translate({0.0f, 0.0f, 1.0f});  // moves on while it is there
        }
        EXPECT_EQ(PhysicsWorld::Existing(*ground.GetComponent<GroundCollider>())->ColliderCount(), 1) << "the ground's alone";
    }
}

}  // namespace
}  // namespace physics_test
