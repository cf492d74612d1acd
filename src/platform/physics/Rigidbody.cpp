#include "platform/physics/Rigidbody.h"

#include "platform/physics/BodyEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// A body torn down without its OnDisable (a scene dropped without its hooks) must not be
// reached through the collider it drove.
Rigidbody::~Rigidbody() {
    if (entry_) entry_->rigidbody = nullptr;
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
    if (PhysicsWorld* world = entry_ ? PhysicsWorld::Existing(*this) : nullptr) world->SetGravityOf(*this, on);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("Mass", Mass);
    v.Field("Drag", Drag);
    v.Field("AngularDrag", AngularDrag);
    v.Field("UseGravity", useGravity_);
    v.Field("IsKinematic", IsKinematic);
    v.Field("FreezeRotation", FreezeRotation);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(*this)) world->Attach(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing(*this)) world->Detach(*this);
}

}  // namespace engine
