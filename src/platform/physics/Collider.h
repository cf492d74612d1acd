#pragma once
// Base of every collider component. A collider takes part in the physics world while it is
// enabled on an active object: solid ones block and produce collision events, triggers only
// report overlaps. It follows its object's Transform (position, rotation, lossy scale); a
// Rigidbody on the same object makes it move by physics instead.
//
// Fields may be changed at any time (IsTrigger, Center, sizes); the world applies them before
// its next fixed step. A character move also sees colliders added since the last step with the
// fields they have by then, and every Transform where it is.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsField.h"

namespace engine {

class Rigidbody;
namespace physics {
struct BodyEntry;
}

class Collider : public Component {
public:
    PhysicsField<Vector3> Center{Vector3(0.0f)};  // offset in the object's local space
    PhysicsField<bool> IsTrigger{false};

    // The body that moves this collider, or nullptr when it follows its Transform.
    Rigidbody* AttachedRigidbody() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    // Whether the collider takes part in the physics world now (enabled, active, in a live scene).
    bool InWorld() const { return entry_ != nullptr; }

    // The shape in world units for the object's lossy scale.
    virtual ColliderShape ScaledShape(const Vector3& lossyScale) const = 0;
    // The fields the world reads, as they stand: while they and the Transform stay as they
    // were, nothing it made of them can have changed.
    virtual ColliderFields Fields() const = 0;

    ~Collider() override;

    void VisitFields(FieldVisitor& v) override;
    // A negative size, radius or height: the world would build a shape turned inside out.
    std::string FieldProblem() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics::BodyEntry* entry_ = nullptr;  // set while the world holds this collider
};

}  // namespace engine
