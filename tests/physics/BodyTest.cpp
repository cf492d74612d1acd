/*
 * Runs small physics scenes in fixed steps and checks how bodies fall, rest, slow down and react
 * when their settings change. The first test builds a separate engine per case; the others use the
 * fixture's scene and advance it with Steps. A step lasts 0.02 seconds, so 25 steps are half a
 * second. Resting heights follow from geometry: the surface height plus the sphere's radius at its
 * world scale.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, SphereWithGravityFallsAndRestsOnTheGround) {
    struct Case {
        const char* floor;
        bool plane;
    };
    for (const Case c : {Case{"plane", true}, Case{"box", false}}) {
        SCOPED_TRACE(c.floor);
        // A new engine per case keeps the first case's ground and ball out of the second.
        Engine local;
        Scene& s = local.GetScene();
        GameObject& ground = s.CreateObject("Ground");
        if (c.plane) {
            ground.AddComponent<GroundCollider>();
        } else {
            // A box one unit high centred at -0.5 has its top at y = 0, level with the plane, so
            // both cases share the same expected heights.
            ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<BoxCollider>().Size = {20.0f, 1.0f, 20.0f};
        }
        ground.AddComponent<Recorder>();
        GameObject& ball = s.CreateObject("Ball");
        ball.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        ball.AddComponent<SphereCollider>();
        auto& body = ball.AddComponent<Rigidbody>();
        ball.AddComponent<Recorder>();
        // The event log outlives the local engine and both cases use the same object names, so old
        // entries would spoil the counts of 1 below.
        Events().clear();

        for (int i = 0; i < 25; ++i) local.Step(Time::kFixedDeltaTime);
        // The formula gives about 3.77. The tolerance leaves room for the difference between
        // stepped motion and the exact curve.
        EXPECT_NEAR(ball.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f) << "free fall for half a second";
        EXPECT_LT(body.Velocity().y, -4.0f);

        for (int i = 0; i < 150; ++i) local.Step(Time::kFixedDeltaTime);
        EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f) << "rests on the floor";
        EXPECT_LT(glm::length(body.Velocity()), 0.05f);
        EXPECT_EQ(Count("Ball.collide.Ground"), 1) << "a resting contact begins once";
        EXPECT_EQ(Count("Ground.collide.Ball"), 1);
    }
}

TEST_F(Bodies, DragSlowsAThrownBodyAsConfigured) {
    for (const float drag : {0.0f, 2.0f, 5.0f}) {
        SCOPED_TRACE(drag);
        // The z offset places the balls at 0, 200 and 500, far enough apart that they cannot touch
        // in the shared scene.
        GameObject& ball = Ball("Thrown" + std::to_string(drag), {0.0f, 10.0f, 100.0f * drag});
        auto& body = *ball.GetComponent<Rigidbody>();
        body.Drag = drag;
        body.SetUseGravity(false);
        body.SetVelocity({10.0f, 0.0f, 0.0f});
        const float startX = At(ball).x;
        Steps(25);
        // Each step divides the velocity by 1 + step * drag, before the body moves on.
        const double factor = 1.0 / (1.0 + Time::kFixedDeltaTime * drag);
        double expectedX = 0.0;
        // Starts at k = 1 because the first move already uses the slowed velocity. Without drag
        // the sum is 25 * 10 * 0.02 = 5.
        for (int k = 1; k <= 25; ++k) expectedX += 10.0 * std::pow(factor, k) * Time::kFixedDeltaTime;
        // With drag 5 a step divides by 1.1, so 25 steps leave about 0.92 of the initial 10.
        EXPECT_NEAR(body.Velocity().x, 10.0 * std::pow(factor, 25), 1e-3);
        EXPECT_NEAR(At(ball).x - startX, expectedX, 1e-3);
    }
}

// A body's fields changed while it is under way or at rest take effect before the next step.
TEST_F(Bodies, BodyFieldsChangedLaterTakeEffect) {
    GameObject& thrown = Ball("Thrown", {0.0f, 10.0f, 0.0f});
    auto& slowed = *thrown.GetComponent<Rigidbody>();
    slowed.SetUseGravity(false);
    slowed.SetVelocity({10.0f, 0.0f, 0.0f});
    GameObject& held = Ball("Held", {0.0f, 3.0f, 50.0f});
    auto& released = *held.GetComponent<Rigidbody>();
    released.IsKinematic = true;
    Steps(150);  // long enough for the held one to fall asleep
    // Three seconds without drag must cost no speed, so the slowdown measured later comes from the
    // new Drag value alone.
    EXPECT_NEAR(slowed.Velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(At(held).y, 3.0f, 1e-4f);

    slowed.Drag = 5.0f;
    released.IsKinematic = false;
    Steps(25);
    EXPECT_NEAR(slowed.Velocity().x, 10.0 * std::pow(1.0 / (1.0 + Time::kFixedDeltaTime * 5.0f), 25), 1e-3);
    // Half a second of free fall is about 1.2 units, taking it from 3 to roughly 1.8. There is no
    // ground in this test to stop it.
    EXPECT_LT(At(held).y, 2.0f) << "no longer kinematic, it falls";
}

TEST_F(Bodies, HangingBodyWithoutGravityStaysUntilGravityIsSwitchedOn) {
    Ground();
    GameObject& fruit = Ball("Apple", {1.0f, 3.0f, 0.0f}, 0.2f);
    auto& body = *fruit.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Steps(150);  // long enough for the body to fall asleep
    EXPECT_NEAR(At(fruit).y, 3.0f, 1e-4f);
    EXPECT_NEAR(At(fruit).x, 1.0f, 1e-4f);

    body.SetUseGravity(true);
    Steps(25);
    // The bound allows for little delay: a body falling from the first step is near 1.8 by now.
    EXPECT_LT(At(fruit).y, 2.0f) << "switching gravity on wakes the body";
    Steps(100);
    EXPECT_NEAR(At(fruit).y, 0.2f, 0.02f);
}

TEST_F(Bodies, BodyCanBeAddedToAColliderOnlyObjectAndRemovedAgain) {
    Ground();
    GameObject& food = Make("Tomato", {0.0f, 1.0f, 0.0f});
    auto& sphere = food.AddComponent<SphereCollider>();
    sphere.Radius = 0.25f;
    sphere.IsTrigger = true;
    Steps(10);
    // Exact equality is meant here: without a body nothing may move the object, not even slightly.
    EXPECT_FLOAT_EQ(At(food).y, 1.0f) << "a collider alone does not fall";

    // As a spawned vegetable: solid sphere, new body, thrown.
    sphere.IsTrigger = false;
    auto& body = food.AddComponent<Rigidbody>();
    body.Mass = 100.0f;
    body.Drag = 2.0f;
    body.SetVelocity({2.0f, 3.0f, 0.0f});
    // Velocity and attachment are both readable at once, before a step has run with the new body.
    EXPECT_EQ(body.Velocity(), Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(sphere.AttachedRigidbody(), &body);
    Steps(10);
    EXPECT_GT(At(food).y, 1.0f) << "thrown upwards";
    Steps(140);
    EXPECT_NEAR(At(food).y, 0.25f, 0.02f) << "landed as a solid sphere";
    EXPECT_GT(At(food).x, 0.3f);

    // Taken into a basket: the body goes, the collider follows the Transform again.
    Destroy(&body);
    // One step passes before the collider is expected to have let go of the destroyed body.
    Steps(1);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    food.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    Steps(50);
    // A second at the new height shows that neither gravity nor leftover motion from the removed
    // body acts on it.
    EXPECT_FLOAT_EQ(At(food).y, 2.0f);
    EXPECT_TRUE(sphere.InWorld());
}

TEST_F(Bodies, ColliderSizeFollowsTheWorldScale) {
    Ground();
    GameObject& parent = Make("Parent", {0.0f, 4.0f, 0.0f});
    parent.GetTransform().SetLocalScale(Vector3(2.0f));
    GameObject& ball = scene.CreateObject("Ball", &parent.GetTransform());
    ball.AddComponent<SphereCollider>().Radius = 0.5f;
    ball.AddComponent<Rigidbody>();
    Steps(150);
    // The parent's scale counts too: 0.5 * 2 = 1, so the centre rests one unit up.
    EXPECT_NEAR(At(ball).y, 1.0f, 0.03f) << "radius 0.5 at scale 2";

    // The world scale becomes 2 * 1.5 = 3 and the radius 1.5. The ball already lies on the ground,
    // so the larger sphere has to be pushed up by half a unit.
    ball.GetTransform().SetLocalScale(Vector3(1.5f));  // grows at run time
    Steps(100);
    EXPECT_NEAR(At(ball).y, 1.5f, 0.03f) << "radius 0.5 at scale 3";
}

TEST_F(Bodies, MovingATransformMovesItsCollider) {
    Ground();
    GameObject& platform = Box("Platform", {0.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    // Lets the platform take part in the world at its first place, so that the move below concerns
    // a collider already in use.
    Steps(2);
    platform.GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    GameObject& onPlatform = Ball("OnPlatform", {5.0f, 3.0f, 0.0f}, 0.25f);
    // Dropped over the old place, it must reach the ground at 0.25. A collider left behind would
    // hold it at 1.35, the height expected of the other ball.
    GameObject& whereItWas = Ball("WhereItWas", {0.0f, 3.0f, 0.0f}, 0.25f);
    Steps(150);
    EXPECT_NEAR(At(onPlatform).y, 1.1f + 0.25f, 0.03f);
    EXPECT_NEAR(At(whereItWas).y, 0.25f, 0.03f);
}

TEST_F(Bodies, TemplatesStayOutOfTheWorldAndTheirCopiesJoinIt) {
    Ground();
    Scene templates(nullptr, "templates", false);
    GameObject& original = templates.CreateObject("Apple");
    original.AddComponent<SphereCollider>().Radius = 0.2f;
    auto& originalBody = original.AddComponent<Rigidbody>();
    originalBody.Mass = 3.0f;
    originalBody.SetUseGravity(false);
    originalBody.SetVelocity({1.0f, 0.0f, 0.0f});
    auto* world = engine.GetSystem<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    // Asked before the copy is made: the template's collider exists as a component but is not
    // counted by the world.
    EXPECT_EQ(world->ColliderCount(), 1) << "only the ground";
    EXPECT_FALSE(original.GetComponent<SphereCollider>()->InWorld());

    GameObject& copy = scene.Instantiate(original, {0.0f, 2.0f, 0.0f}, math::kIdentity);
    // The copy joins at once, with no step in between.
    EXPECT_EQ(world->ColliderCount(), 2);
    auto& body = *copy.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass, 3.0f);
    EXPECT_FALSE(body.UseGravity());
    Steps(50);
    EXPECT_NEAR(At(copy).y, 2.0f, 1e-4f) << "the copy keeps gravity off";
    body.SetUseGravity(true);
    Steps(100);
    // Coming to rest at 0.2 shows that the collider's radius was copied along with the body's
    // settings.
    EXPECT_NEAR(At(copy).y, 0.2f, 0.02f);
}

}  // namespace
