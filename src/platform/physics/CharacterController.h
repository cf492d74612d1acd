#pragma once
// The character mover: an upright capsule moved only by Move, which sweeps it through the world,
// slides it along what it meets, steps it over bumps up to StepOffset and reports every collider
// it ran into to the components on its object (OnControllerColliderHit). The caller applies
// gravity through the displacement. Setting the Transform moves it too (bots do); the world then
// pushes it out of any solid it was put into.
//
// To other colliders it is a solid capsule: triggers see it, dynamic bodies bounce off it.

#include "platform/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
    ENGINE_COMPONENT(CharacterController)
public:
    PhysicsField<float> Radius{0.5f};
    PhysicsField<float> Height{2.0f};  // end to end, caps included
    float StepOffset = 0.3f;

    // Moves by displacement (world units) and returns where it touched something.
    // A mover that is not in a running world does not move.
    CollisionFlags Move(const Vector3& displacement);
    // Whether the last Move ended standing on something.
    bool IsGrounded() const { return grounded_; }
    CollisionFlags LastFlags() const { return flags_; }

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ColliderFields Fields() const override { return {Center, Vector3(Radius, Height, 0.0f), 0, IsTrigger}; }
    void VisitFields(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
