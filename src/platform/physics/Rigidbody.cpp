/*
 * Moves a body's state between its own fields and the physics world. While entry_ is set and a
 * world exists, velocity is read and written there; otherwise velocity_ holds it. Enabling
 * attaches the body, creating the world if needed, and disabling detaches it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BodyEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// A body torn down without its OnDisable (a scene dropped without its hooks) must not be
// reached through the collider it drove.
Rigidbody::~Rigidbody() {
    if (!entry_) return;
    // Cleared first, so that Recheck sees the entry without this body.
    entry_->rigidbody = nullptr;
    physics::Recheck(*entry_);
}

Vector3 Rigidbody::Velocity() const {
    const PhysicsWorld* world = entry_ ? PhysicsWorld::Existing(*this) : nullptr;
    return world ? world->VelocityOf(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    PhysicsWorld* world = entry_ ? PhysicsWorld::Existing(*this) : nullptr;
    if (world) {
        world->SetVelocityOf(*this, velocity);
    } else {
        velocity_ = velocity;
    }
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    ++PhysicsFieldWrites();
    if (PhysicsWorld* world = entry_ ? PhysicsWorld::Existing(*this) : nullptr) world->SetGravityOf(*this, on);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("Mass", Mass.Edit());
    v.Field("Drag", Drag.Edit());
    v.Field("AngularDrag", AngularDrag.Edit());
    // Counted on every visit, even one that only reads, because the visitor gets useGravity_
    // itself and bypasses SetUseGravity.
    ++PhysicsFieldWrites();  // UseGravity, written through
    v.Field("UseGravity", useGravity_);
    v.Field("IsKinematic", IsKinematic.Edit());
    v.Field("FreezeRotation", FreezeRotation.Edit());
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(*this)) world->Attach(*this);
}

void Rigidbody::OnDisable() {
    // Uses Existing, so that disabling never creates a world.
    if (PhysicsWorld* world = PhysicsWorld::Existing(*this)) world->Detach(*this);
}

}  // namespace engine
