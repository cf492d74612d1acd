#pragma once
// Inside the physics backend: Bullet shapes from collider shapes.

#include <memory>

#include "platform/physics/BodyEntry.h"

namespace engine::physics {

// Degenerate sizes (a zero scale while a fruit grows) become a tiny shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
// Gives a shape made by MakeShape the new size in place, when the kind allows it (a sphere that
// grows); returns false when a new shape is needed.
bool ResizeInPlace(btCollisionShape& shape, const ColliderShape& from, const ColliderShape& to);
// The smallest half size of the shape, for the fast-motion sweep of dynamic bodies.
float SmallestHalfSize(const ColliderShape& shape);

}  // namespace engine::physics
