/*
 * Scales a capsule's radius and height by separate factors, chosen by the axis it lies along.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(lossyScale);
    // Any other Direction falls back to y, which keeps s[axis] in range.
    const int axis = Direction >= 0 && Direction <= 2 ? Direction.Get() : 1;
    const float along = s[axis];
    const float across = glm::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape shape;
    shape.Kind = ShapeKind::Capsule;
    shape.Axis = axis;
    shape.Radius = Radius * across;
    shape.Height = Height * along;
    return shape;
}

}  // namespace engine
