#pragma once
// A capsule along one local axis (Direction: 0 x, 1 y, 2 z). Height is end to end, caps
// included; the scale along the axis stretches it, the larger of the other two widens it.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    PhysicsField<float> Radius{0.5f};
    PhysicsField<float> Height{2.0f};
    PhysicsField<int> Direction{1};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ColliderFields Fields() const override { return {Center, Vector3(Radius, Height, 0.0f), Direction, IsTrigger}; }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("Radius", Radius.Edit());
        v.Field("Height", Height.Edit());
        v.Field("Direction", Direction.Edit());
    }
};

}  // namespace engine
