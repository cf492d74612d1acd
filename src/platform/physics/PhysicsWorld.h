#pragma once
// The physics backend of the engine loop, on Bullet. Every fixed step it
//   1. applies what changed since the last step: Transforms moved by game code (the colliders
//      follow; a moved character mover is pushed out of solids), collider and body fields;
//   2. advances the simulation by the step;
//   3. writes the dynamic bodies back to their Transforms;
//   4. sends the events: trigger exits, then per pair in a fixed order trigger enter and stay,
//      and collision enter. Both sides' components are called.
//
// Components reach it through For(component); they register themselves while enabled, so game
// code rarely needs it beyond the gravity.

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the engine running the component's scene, created on first use; nullptr when
    // the scene does not run (templates).
    static PhysicsWorld* For(const Component& component);
    // The same, without creating one.
    static PhysicsWorld* Existing(const Component& component);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // Number of colliders in the world.
    int ColliderCount() const;
    // Number of bodies long at rest, kept out of the step's work until something reaches them.
    int ParkedCount() const;

    // A checking aid: compare every collider with what Bullet holds in every sync, instead of
    // only those logged as changed. The results must be the same, bit for bit; only slower.
    // FARMRACE_PHYSICS_COMPARE_ALL=1 in the environment turns it on for every world.
    void CompareEveryCollider(bool on);

    void FixedStep(float step) override;

    // --- used by the components
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    CollisionFlags Move(CharacterController& mover, const Vector3& displacement);
    Vector3 VelocityOf(const Rigidbody& body) const;
    void SetVelocityOf(Rigidbody& body, const Vector3& velocity);
    void SetGravityOf(Rigidbody& body, bool on);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
