// The overlap test triggers rely on, shape by shape, right at the edge of touching.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/physics/ShapeOverlap.h"

namespace {

using namespace engine;
using physics::ShapePose;
using physics::ShapesOverlap;

ColliderShape Sphere(float radius) {
    ColliderShape s;
    s.Kind = ShapeKind::Sphere;
    s.Radius = radius;
    return s;
}
// Takes half extents, so Box(Vector3(1.0f)) is 2 wide and its faces lie 1 from the centre.
ColliderShape Box(const Vector3& half) {
    ColliderShape s;
    s.Kind = ShapeKind::Box;
    s.HalfExtents = half;
    return s;
}
// The height is the whole length with both round ends, so a height of 2 reaches 1 from the centre
// whatever the radius. The axis is 0, 1 or 2 for x, y or z of the pose.
ColliderShape Capsule(float radius, float height, int axis) {
    ColliderShape s;
    s.Kind = ShapeKind::Capsule;
    s.Radius = radius;
    s.Height = height;
    s.Axis = axis;
    return s;
}
// Has no size of its own: the pose's origin lies on the surface and its y axis is the normal.
// Everything on the far side counts as solid, as the case with a sphere 4 below the ground shows.
ColliderShape Plane() {
    ColliderShape s;
    s.Kind = ShapeKind::Plane;
    return s;
}

// The axis may have any length but zero, since it is normalised here. The columns of the resulting
// matrix are the shape's own axes in the world.
ShapePose At(const Vector3& origin, float degrees = 0.0f, const Vector3& axis = {0.0f, 1.0f, 0.0f}) {
    return {origin, glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)))};
}

TEST(ShapeOverlap, EachPairOfShapesJustTouchingOrJustApart) {
    const Vector3 x(1.0f, 0.0f, 0.0f);
    const Vector3 z(0.0f, 0.0f, 1.0f);
    struct Case {
        const char* name;
        ColliderShape a;
        ShapePose pa;
        ColliderShape b;
        ShapePose pb;
        bool overlap;
    };
    // The pairs straddle the exact touching distance, and touching itself counts as overlap: radii
    // 0.5 and 0.5 at distance 1 give true. A box of half extent 0.5 turned by 45 degrees reaches
    // 0.707, so its corner meets the other's face at 1.207, between 1.2 and 1.22, and two crossed
    // edges meet at 1.414, between 1.404 and 1.424. The capsule along a box edge is off by 0.15 on
    // two axes, 0.212 in all, which a radius of 0.25 covers and 0.2 does not.
    const Case cases[] = {
        {"spheres touching", Sphere(0.5f), At({0, 0, 0}), Sphere(0.5f), At({1.0f, 0, 0}), true},
        {"spheres apart", Sphere(0.5f), At({0, 0, 0}), Sphere(0.5f), At({1.01f, 0, 0}), false},
        {"sphere by a box face", Sphere(0.25f), At({1.2f, 0, 0}), Box(Vector3(1.0f)), At({0, 0, 0}), true},
        {"sphere off a box face", Sphere(0.25f), At({1.3f, 0, 0}), Box(Vector3(1.0f)), At({0, 0, 0}), false},
        {"sphere deep inside a box", Sphere(0.1f), At({0.3f, 0.2f, -0.5f}), Box(Vector3(1.0f)), At({0, 0, 0}), true},
        {"box inside a sphere", Box(Vector3(0.1f)), At({0.2f, 0, 0}), Sphere(2.0f), At({0, 0, 0}), true},
        {"sphere off the corner of a turned box, inside its bounds", Sphere(0.25f), At({1.05f, 0, 1.05f}),
         Box(Vector3(1.0f)), At({0, 0, 0}, 45.0f), false},
        {"sphere at the face of a turned box", Sphere(0.25f), At({0.8f, 0, 0.8f}), Box(Vector3(1.0f)), At({0, 0, 0}, 45.0f),
         true},
        {"standing capsule by a box face", Capsule(0.25f, 2.0f, 1), At({1.2f, 0, 0}), Box(Vector3(1.0f)), At({0, 0, 0}), true},
        {"standing capsule off a box face", Capsule(0.25f, 2.0f, 1), At({1.3f, 0, 0}), Box(Vector3(1.0f)), At({0, 0, 0}),
         false},
        {"capsule along a box edge, near", Capsule(0.25f, 10.0f, 2), At({1.15f, 1.15f, 0}), Box(Vector3(1.0f)), At({0, 0, 0}),
         true},
        {"capsule along a box edge, far", Capsule(0.2f, 10.0f, 2), At({1.15f, 1.15f, 0}), Box(Vector3(1.0f)), At({0, 0, 0}),
         false},
        {"capsule end on a box", Capsule(0.25f, 2.0f, 1), At({0, 1.98f, 0}), Box(Vector3(1.0f)), At({0, 0, 0}), true},
        {"capsule end above a box", Capsule(0.25f, 2.0f, 1), At({0, 2.02f, 0}), Box(Vector3(1.0f)), At({0, 0, 0}), false},
        {"crossed capsules near", Capsule(0.25f, 4.0f, 0), At({0, 0, 0}), Capsule(0.25f, 4.0f, 2), At({0, 0.49f, 0}), true},
        {"crossed capsules apart", Capsule(0.25f, 4.0f, 0), At({0, 0, 0}), Capsule(0.25f, 4.0f, 2), At({0, 0.51f, 0}), false},
        {"capsule end by a sphere", Capsule(0.25f, 2.0f, 1), At({0, 0, 0}), Sphere(0.5f), At({0, 1.49f, 0}), true},
        {"capsule end off a sphere", Capsule(0.25f, 2.0f, 1), At({0, 0, 0}), Sphere(0.5f), At({0, 1.51f, 0}), false},
        {"boxes face to face, overlapping", Box(Vector3(0.5f)), At({0, 0, 0}), Box(Vector3(0.5f)), At({0.99f, 0, 0}), true},
        {"boxes face to face, apart", Box(Vector3(0.5f)), At({0, 0, 0}), Box(Vector3(0.5f)), At({1.01f, 0, 0}), false},
        {"turned box's corner into a face", Box(Vector3(0.5f)), At({0, 0, 0}), Box(Vector3(0.5f)), At({1.2f, 0, 0}, 45.0f), true},
        {"turned box's corner short of a face", Box(Vector3(0.5f)), At({0, 0, 0}), Box(Vector3(0.5f)), At({1.22f, 0, 0}, 45.0f),
         false},
        // Only the axis across both edges parts these: a test of the faces alone would see an overlap.
        {"crossed edges apart", Box(Vector3(0.5f)), At({0, 0, 0}, 45.0f, z), Box(Vector3(0.5f)), At({0, 1.424f, 0}, 45.0f, x),
         false},
        {"crossed edges through each other", Box(Vector3(0.5f)), At({0, 0, 0}, 45.0f, z), Box(Vector3(0.5f)),
         At({0, 1.404f, 0}, 45.0f, x), true},
        {"sphere on the ground", Sphere(0.5f), At({3, 0.49f, -2}), Plane(), At({0, 0, 0}), true},
        {"sphere above the ground", Sphere(0.5f), At({3, 0.51f, -2}), Plane(), At({0, 0, 0}), false},
        {"sphere under the ground", Sphere(0.5f), At({0, -4.0f, 0}), Plane(), At({0, 0, 0}), true},
        {"box on its edge on the ground", Box(Vector3(0.5f)), At({0, 0.70f, 0}, 45.0f, z), Plane(), At({0, 0, 0}), true},
        {"box on its edge above the ground", Box(Vector3(0.5f)), At({0, 0.72f, 0}, 45.0f, z), Plane(), At({0, 0, 0}), false},
        {"lying capsule on raised ground", Capsule(0.25f, 2.0f, 0), At({0, 1.24f, 0}), Plane(), At({0, 1.0f, 0}), true},
        {"lying capsule above raised ground", Capsule(0.25f, 2.0f, 0), At({0, 1.26f, 0}), Plane(), At({0, 1.0f, 0}), false},
        {"sphere before a wall facing z", Sphere(0.5f), At({0, 0, 0.49f}), Plane(), At({0, 0, 0}, 90.0f, x), true},
        {"sphere behind a wall facing z", Sphere(0.5f), At({0, 0, 0.51f}), Plane(), At({0, 0, 0}, 90.0f, x), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOverlap(c.a, c.pa, c.b, c.pb), c.overlap);
        // Swapping the arguments must not change the answer, whichever order of the two kinds the
        // test handles directly.
        EXPECT_EQ(ShapesOverlap(c.b, c.pb, c.a, c.pa), c.overlap) << "either order";
    }
}

// Capsules in every direction around a box, against the distance found by walking the
// capsule's segment in fine steps: the answer flips where the radius crosses that distance.
TEST(ShapeOverlap, CapsuleAgainstATurnedBoxFollowsTheTrueDistance) {
    // A fixed start value, so a failing capsule number can be run again.
    std::uint32_t state = 5;
    const auto noise = [&state] {
        // The unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; the result runs from -1
        // up to just below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    const ColliderShape box = Box({0.8f, 0.5f, 1.2f});
    const ShapePose boxPose = At({0.3f, -0.2f, 0.1f}, 30.0f, {1.0f, 2.0f, 0.5f});
    // For a pure rotation the transpose is the inverse, so this turns world directions into the
    // box's own.
    const glm::mat3 toBox = glm::transpose(boxPose.axes);
    const auto distanceToBox = [&](const Vector3& p) {
        // The box is symmetric about its centre, so folding the point into the positive corner
        // leaves a single corner to measure against.
        const Vector3 local = glm::abs(toBox * (p - boxPose.origin));
        // Axes on which the point lies within the box add nothing, and a point inside gives 0. For
        // example, a local (1.1, 0.2, 1.6) exceeds the half extents by (0.3, 0, 0.4), a distance
        // of 0.5.
        return glm::length(glm::max(local - box.HalfExtents, Vector3(0.0f)));
    };
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        const Vector3 centre(noise() * 3.0f, noise() * 3.0f, noise() * 3.0f);
        // The 1.5 keeps the last part of the axis at 0.5 or more, so the axis can never be zero
        // when it is normalised.
        const ShapePose pose = At(centre, noise() * 180.0f, {noise(), noise(), noise() + 1.5f});
        // Length of the segment between the centres of the round ends, 0.5 to 2.5, without the
        // ends themselves.
        const float straight = 0.5f + 2.0f * std::abs(noise());
        const Vector3 along = pose.axes[1] * (0.5f * straight);
        float nearest = 1e9f;
        // Walks from one end of the segment to the other in steps of at most 2.5 / 4000, about
        // 0.0006, so the distance found is at most about 0.0003 too long.
        for (int k = 0; k <= 4000; ++k) {
            nearest = std::min(nearest, distanceToBox(centre - along + along * (2.0f * static_cast<float>(k) / 4000.0f)));
        }
        // The limit also keeps the 2 percent margin below, at least 0.001 here, wider than the
        // error of the sampling.
        if (nearest < 0.05f) continue;  // the segment itself reaches the box
        for (const float scale : {0.98f, 1.02f}) {
            const float radius = nearest * scale;
            SCOPED_TRACE("capsule " + std::to_string(i) + " radius x" + std::to_string(scale));
            // The height grows with the radius so that the inner segment stays the one measured
            // above; only the radius decides between overlap and gap.
            EXPECT_EQ(ShapesOverlap(Capsule(radius, straight + 2.0f * radius, 1), pose, box, boxPose), scale > 1.0f);
        }
        ++checked;
    }
    // Keeps the test from passing with hardly anything compared, should the skip above take nearly
    // all of the capsules.
    EXPECT_GT(checked, 100) << "most capsules start clear of the box";
}

}  // namespace
