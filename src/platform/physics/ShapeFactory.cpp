/*
 * Turns a ColliderShape into the Bullet shape that simulates it, with a floor under the sizes so
 * that a zero scale still gives a shape. MakeShape builds a new one; ResizeInPlace spares that
 * when a sphere stays a sphere, and its false sends the caller back to MakeShape. SmallestHalfSize
 * applies the same floor to the same description, so its answer fits the shape built.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>

namespace engine::physics {

namespace {
constexpr float kMinimumSize = 1e-3f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.Kind) {
        case ShapeKind::Box: {
            const Vector3 half = glm::max(s.HalfExtents, Vector3(kMinimumSize));
            // Half sizes 1, 0.1 and 1 give a margin of 0.025; from a smallest half size of 0.16 up
            // it stays at 0.04.
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // Bullet rounds the box's corners by its margin; keep that well inside small boxes.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.Radius, kMinimumSize));
        case ShapeKind::Capsule: {
            const float radius = std::max(s.Radius, kMinimumSize);
            // Height includes both round caps, Bullet's capsule takes only the part between them:
            // Height 2 with Radius 0.5 leaves 1, and a Height under the diameter leaves 0, a ball.
            const float straight = std::max(s.Height - 2.0f * radius, 0.0f);
            if (s.Axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (s.Axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        case ShapeKind::Plane:
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    }
    return std::make_unique<btSphereShape>(kMinimumSize);
}

bool ResizeInPlace(btCollisionShape& shape, const ColliderShape& from, const ColliderShape& to) {
    if (from.Kind != ShapeKind::Sphere || to.Kind != ShapeKind::Sphere) return false;
    // The cast relies on from describing the shape passed in.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(std::max(to.Radius, kMinimumSize));
    return true;
}

float SmallestHalfSize(const ColliderShape& s) {
    switch (s.Kind) {
        case ShapeKind::Box:
            return std::max(kMinimumSize, std::min({s.HalfExtents.x, s.HalfExtents.y, s.HalfExtents.z}));
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return std::max(kMinimumSize, s.Radius);
        case ShapeKind::Plane:
            break;
    }
    return 1.0f;
}

}  // namespace engine::physics
