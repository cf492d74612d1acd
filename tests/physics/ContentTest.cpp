/*
 * Builds a small course from JSON text, wakes it and checks that the physics components took the
 * values written for them. It then runs fifty fixed steps to see that those values steer the
 * simulation as well: a body without gravity stays up, and a trigger reports the controller
 * standing in it.
 */
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Content.h"
#include "platform/physics/RegisterPhysics.h"

using namespace physics_test;

namespace {

class PhysicsContent : public PhysicsTest {};

TEST_F(PhysicsContent, ComponentsReadTheirFieldsAndWorkFromContent) {
    RegisterPhysicsComponents();
    // The tree names Recorder as a component type, so it is registered beside the physics ones
    // before the tree is read.
    ComponentRegistry::Add<Recorder>();
    const auto tree = nlohmann::json::parse(R"({
        "name": "Course",
        "children": [
            {"name": "Ground", "components": [{"type": "GroundCollider"}]},
            {"name": "Apple", "position": [0, 3, 0], "components": [
                {"type": "SphereCollider", "Radius": 0.25, "Center": [0, 0.1, 0]},
                {"type": "Rigidbody", "Mass": 100, "Drag": 2, "AngularDrag": 0.5, "UseGravity": false,
                 "IsKinematic": false, "FreezeRotation": true}]},
            {"name": "DropArea", "position": [5, 1, 0], "components": [
                {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 2]}, {"type": "Recorder"}]},
            {"name": "Player", "position": [5, 0, 0], "components": [
                {"type": "CharacterController", "Center": [0, 1, 0], "Radius": 0.4, "Height": 1.8, "StepOffset": 0.2}]},
            {"name": "Post", "position": [-3, 1, 0], "components": [
                {"type": "CapsuleCollider", "Radius": 0.3, "Height": 2.5, "Direction": 2}]}
        ]})");
    GameObject& course = content::ReadTree(scene, tree, "test course");
    scene.WakeTree(course);

    const auto* apple = GameObject::Find("Apple");
    ASSERT_NE(apple, nullptr);
    const auto& body = *apple->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass, 100.0f);
    EXPECT_FLOAT_EQ(body.Drag, 2.0f);
    EXPECT_FLOAT_EQ(body.AngularDrag, 0.5f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.FreezeRotation);
    EXPECT_FLOAT_EQ(apple->GetComponent<SphereCollider>()->Radius, 0.25f);
    EXPECT_EQ(apple->GetComponent<SphereCollider>()->Center, Vector3(0.0f, 0.1f, 0.0f));
    const auto& mover = *GameObject::Find("Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(mover.Radius, 0.4f);
    EXPECT_FLOAT_EQ(mover.Height, 1.8f);
    EXPECT_FLOAT_EQ(mover.StepOffset, 0.2f);
    const auto& zone = *GameObject::Find("DropArea")->GetComponent<BoxCollider>();
    EXPECT_TRUE(zone.IsTrigger);
    EXPECT_EQ(zone.Size, Vector3(2.0f));
    const auto& post = *GameObject::Find("Post")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(post.Direction, 2);
    EXPECT_FLOAT_EQ(post.Height, 2.5f);
    // One collider for each of the five objects: the CharacterController counts as one, the
    // Rigidbody does not.
    EXPECT_EQ(engine.GetSystem<PhysicsWorld>()->ColliderCount(), 5);

    Steps(50);
    EXPECT_NEAR(At(*apple).y, 3.0f, 1e-4f) << "hanging: no gravity";
    // The player's capsule spans y 0.1 to 1.9 at x = 5 and the zone y 0 to 2, so they overlap from
    // the first step. Enter comes once, and stay comes on that same step too, hence 50 for 50
    // steps.
    EXPECT_EQ(Count("DropArea.enter.Player"), 1);
    EXPECT_EQ(Count("DropArea.stay.Player"), 50);
}

}  // namespace
