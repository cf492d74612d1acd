#pragma once
// The shape a collider hands the physics world, already in world units.

#include <cstdint>
#include <cstring>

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

// A collider's own fields as the world last read them, compared in one go every step: bit for
// bit, so that a field that is not a number does not count as changed in every step.
struct ColliderFields {
    Vector3 center{0.0f};
    Vector3 size{0.0f};             // a box's Size; Radius and Height of the round shapes
    std::int32_t direction = 0;     // a capsule's axis
    std::int32_t trigger = false;   // a whole word, so that no padding is compared
    bool operator==(const ColliderFields& other) const {
        return std::memcmp(this, &other, sizeof(*this)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): bits, no padding
    }
};
static_assert(sizeof(ColliderFields) == 8 * sizeof(std::int32_t), "compared as bytes: no padding");

}  // namespace engine
