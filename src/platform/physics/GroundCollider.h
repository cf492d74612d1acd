#pragma once
// Static ground: an endless plane through Center, facing the object's up, solid below. Nothing
// falls through it however fast it moves. It never moves by physics; a Rigidbody beside it is
// ignored.

#include "platform/physics/Collider.h"

namespace engine {

class GroundCollider final : public Collider {
    ENGINE_COMPONENT(GroundCollider)
public:
    ColliderShape ScaledShape(const Vector3&) const override {
        ColliderShape s;
        s.Kind = ShapeKind::Plane;
        return s;
    }
    ColliderFields Fields() const override { return {Center, Vector3(0.0f), 0, IsTrigger}; }
};

}  // namespace engine
