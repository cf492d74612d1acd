#pragma once
// A sphere of Radius around Center; the largest axis of the scale sizes it.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    PhysicsField<float> Radius{0.5f};

    ColliderShape ScaledShape(const Vector3& lossyScale) const override {
        const Vector3 s = glm::abs(lossyScale);
        ColliderShape shape;
        shape.Kind = ShapeKind::Sphere;
        shape.Radius = Radius * glm::max(s.x, glm::max(s.y, s.z));
        return shape;
    }
    ColliderFields Fields() const override { return {Center, Vector3(Radius, 0.0f, 0.0f), 0, IsTrigger}; }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        v.Field("Radius", Radius.Edit());
    }
};

}  // namespace engine
