/*
 * Gives the physics world a box in world units, and its raw fields to compare for changes.
 */
#pragma once
// A box of Size (local units) around Center.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    PhysicsField<Vector3> Size{Vector3(1.0f)};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override {
        ColliderShape s;
        s.Kind = ShapeKind::Box;
        // A mirrored scale still gives positive extents: size 2 at scale -3 yields 3.
        s.HalfExtents = glm::abs(Size.Get() * lossyScale) * 0.5f;
        return s;
    }
    ColliderFields Fields() const override { return {Center, Size, 0, IsTrigger}; }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("Size", Size.Edit());
    }
};

}  // namespace engine
