#pragma once
// Inside the physics backend: whether two collider shapes overlap where they stand. Triggers
// only need that answer, which is much cheaper than the contact points and depths the
// simulation works out for solids. Touching counts as overlapping.

#include "platform/core/MathUtil.h"
#include "platform/physics/ColliderShape.h"

namespace engine::physics {

// Where a shape stands: the world position of its centre and the world directions of its
// local x, y and z axes (unit, orthogonal).
struct ShapePose {
    Vector3 origin{0.0f};
    glm::mat3 axes{1.0f};
};

bool ShapesOverlap(const ColliderShape& a, const ShapePose& pa, const ColliderShape& b, const ShapePose& pb);

}  // namespace engine::physics
