#pragma once
// A live scene with a physics world, and test components that record the physics events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

inline int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : Events()) n += e == event;
    return n;
}

// Logs "<object>.<event>.<other object>" for every physics event its object receives, and runs
// the optional reactions after logging.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::function<void(Collider&)> WhenEnter;
    std::function<void(const Collision&)> WhenCollide;

    void OnTriggerEnter(Collider& other) override {
        Log("enter", other);
        if (WhenEnter) WhenEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Log("stay", other); }
    void OnTriggerExit(Collider& other) override { Log("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Log("collide", c.GetCollider());
        if (WhenCollide) WhenCollide(c);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { Log("hit", hit.GetCollider()); }

private:
    void Log(const char* what, const Collider& other) {
        Events().push_back(GetGameObject().Name() + "." + what + "." + other.GetGameObject().Name());
    }
};

// Moves its object by Step every fixed step through the Transform, as animals and sheep move.
class Walker : public Component {
    ENGINE_COMPONENT(Walker)
public:
    Vector3 Step{0.0f};
    void FixedUpdate() override { GetTransform().Translate(Step); }
};

// Moves the character mover on its object by Step every fixed step.
class MoverDriver : public Component {
    ENGINE_COMPONENT(MoverDriver)
public:
    Vector3 Step{0.0f};
    void FixedUpdate() override { GetComponent<CharacterController>()->Move(Step); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        ResetFailureCount();
    }
    void TearDown() override { EXPECT_EQ(FailureCount(), 0) << "a handler or a physics step failed"; }

    // Objects are placed before their colliders are added, as content places them. Each
    // maker also takes another scene, for tables of cases that want a fresh engine each.
    static GameObject& Make(Scene& in, const std::string& name, const Vector3& position) {
        GameObject& o = in.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    GameObject& Make(const std::string& name, const Vector3& position) { return Make(scene, name, position); }
    static GameObject& Ground(Scene& in) {
        GameObject& g = Make(in, "Ground", Vector3(0.0f));
        g.AddComponent<GroundCollider>();
        return g;
    }
    GameObject& Ground() { return Ground(scene); }
    static GameObject& Box(Scene& in, const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger = false) {
        GameObject& o = Make(in, name, position);
        auto& box = o.AddComponent<BoxCollider>();
        box.Size = size;
        box.IsTrigger = trigger;
        return o;
    }
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
        return Box(scene, name, position, size, trigger);
    }
    // A dynamic sphere.
    static GameObject& Ball(Scene& in, const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject& o = Make(in, name, position);
        o.AddComponent<SphereCollider>().Radius = radius;
        o.AddComponent<Rigidbody>();
        return o;
    }
    GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        return Ball(scene, name, position, radius);
    }
    // A contestant-sized mover standing with its feet at position.
    CharacterController& Mover(const std::string& name, const Vector3& position) {
        GameObject& o = Make(name, position);
        auto& mover = o.AddComponent<CharacterController>();
        mover.Center = {0.0f, 1.0f, 0.0f};
        return mover;
    }
    static Vector3 At(const GameObject& o) { return o.GetTransform().Position(); }
    static Vector3 At(const Component& c) { return c.GetGameObject().GetTransform().Position(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(Time::kFixedDeltaTime);
    }

    Engine engine;
    Scene& scene = engine.GetScene();
};

}  // namespace physics_test
