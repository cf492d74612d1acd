/*
 * Forwards moves to the physics world and describes the mover as an upright capsule.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    PhysicsWorld* world = InWorld() ? PhysicsWorld::Existing(*this) : nullptr;
    if (!world) {
        // Outside a world the results are cleared, so IsGrounded and LastFlags do not keep the
        // previous move's answer.
        grounded_ = false;
        flags_ = CollisionFlags::None;
        return flags_;
    }
    return world->Move(*this, displacement);
}

ColliderShape CharacterController::ScaledShape(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.Kind = ShapeKind::Capsule;
    shape.Axis = 1;
    // The larger horizontal scale wins: radius 0.5 at scale (2, 1, 3) gives 1.5.
    shape.Radius = Radius * glm::max(s.x, s.z);
    shape.Height = Height * s.y;
    return shape;
}

void CharacterController::VisitFields(FieldVisitor& v) {
    // Always solid, so no trigger flag.
    v.Field("Center", Center.Edit());
    v.Field("Radius", Radius.Edit());
    v.Field("Height", Height.Edit());
    v.Field("StepOffset", StepOffset);
}

}  // namespace engine
