#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// A collider torn down without its OnDisable (a scene dropped without its hooks) leaves its
// entry behind; the world drops such entries at its next step.
Collider::~Collider() {
    if (!entry_) return;
    entry_->alive = nullptr;
    physics::Unwatch(*entry_, GetTransform());  // the Transform outlives its components
    physics::Recheck(*entry_);
}

Rigidbody* Collider::AttachedRigidbody() const { return entry_ ? entry_->rigidbody : nullptr; }

const std::string& Collider::Tag() const { return GetGameObject().Tag(); }

bool Collider::CompareTag(std::string_view tag) const { return GetGameObject().CompareTag(tag); }

void Collider::VisitFields(FieldVisitor& v) {
    v.Field("IsTrigger", IsTrigger.Edit());
    v.Field("Center", Center.Edit());
}

std::string Collider::FieldProblem() const {
    const Vector3 size = Fields().size;
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) return "a size, radius or height is negative";
    return {};
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(*this)) world->Add(*this);
}

void Collider::OnDisable() {
    if (!entry_) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing(*this)) world->Remove(*this);
}

}  // namespace engine
