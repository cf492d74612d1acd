#pragma once
// The shape a collider hands the physics world, already in world units.

#include "platform/core/MathUtil.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Plane };

struct ColliderShape {
    ShapeKind Kind = ShapeKind::Box;
    Vector3 HalfExtents{0.5f};  // box
    float Radius = 0.5f;        // sphere and capsule
    float Height = 2.0f;        // capsule, end to end
    int Axis = 1;               // capsule: 0 x, 1 y, 2 z
    // plane: through the collider's centre, facing the object's up

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
