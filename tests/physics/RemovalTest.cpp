// Removing bodies between steps: a fast body leaves a predicted contact with what it is about
// to hit for the next step; taking both out must not reach into the one already gone.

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

}  // namespace
}  // namespace physics_test
