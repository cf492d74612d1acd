#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics {

namespace {

// The same smallest sizes the simulation gives its shapes.
constexpr float kMinimumSize = 1e-3f;

// Every shape as one of three kinds: a segment swollen by a radius (spheres and capsules), a
// box, or the solid half of space below a plane.
struct Solid {
    enum class Kind { Swept, Box, Below } kind = Kind::Swept;
    Vector3 p0{0.0f};  // swept: the segment's ends (one point for a sphere)
    Vector3 p1{0.0f};
    float radius = 0.0f;
    Vector3 centre{0.0f};  // box and plane
    glm::mat3 axes{1.0f};  // box
    Vector3 half{0.0f};    // box
    Vector3 normal{0.0f, 1.0f, 0.0f};  // plane: the solid side is against it
};

Solid Describe(const ColliderShape& s, const ShapePose& pose) {
    Solid d;
    switch (s.Kind) {
        case ShapeKind::Sphere:
            d.p0 = d.p1 = pose.origin;
            d.radius = std::max(s.Radius, kMinimumSize);
            break;
        case ShapeKind::Capsule: {
            d.radius = std::max(s.Radius, kMinimumSize);
            const float straight = std::max(s.Height - 2.0f * d.radius, 0.0f);
            const int axis = s.Axis >= 0 && s.Axis <= 2 ? s.Axis : 1;
            const Vector3 along = pose.axes[axis] * (0.5f * straight);
            d.p0 = pose.origin - along;
            d.p1 = pose.origin + along;
            break;
        }
        case ShapeKind::Box:
            d.kind = Solid::Kind::Box;
            d.centre = pose.origin;
            d.axes = pose.axes;
            d.half = glm::max(s.HalfExtents, Vector3(kMinimumSize));
            break;
        case ShapeKind::Plane:
            d.kind = Solid::Kind::Below;
            d.centre = pose.origin;
            d.normal = pose.axes[1];
            break;
    }
    return d;
}

// Squared distance between the segments p0-p1 and q0-q1.
float SegmentSegmentDistance2(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    const Vector3 r = p0 - q0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    constexpr float tiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= tiny && e <= tiny) {
        // both points
    } else if (a <= tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > tiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

// Squared distance from the point a + t d (box space) to the box of half sizes h.
float PointBoxDistance2(const Vector3& a, const Vector3& d, float t, const Vector3& h) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::abs(a[i] + t * d[i]) - h[i];
        if (outside > 0.0f) sum += outside * outside;
    }
    return sum;
}

// Squared distance from the segment p0-p1 to the box: exact. Along the segment the distance
// squared is a piecewise quadratic that changes form where the segment crosses a face plane;
// each piece has its minimum in closed form.
float SegmentBoxDistance2(const Vector3& p0, const Vector3& p1, const Solid& box) {
    const glm::mat3 toBox = glm::transpose(box.axes);
    const Vector3 a = toBox * (p0 - box.centre);
    const Vector3 d = toBox * (p1 - p0);
    const Vector3& h = box.half;
    std::array<float, 8> cuts{};
    std::size_t n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (const float side : {h[i], -h[i]}) {
            const float t = (side - a[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.0f;
    for (std::size_t k = 1; k + 1 < n; ++k) {  // at most six cuts: an insertion sort
        for (std::size_t m = k; m > 1 && cuts[m] < cuts[m - 1]; --m) std::swap(cuts[m], cuts[m - 1]);
    }
    float best = std::min(PointBoxDistance2(a, d, 0.0f, h), PointBoxDistance2(a, d, 1.0f, h));
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        const float mid = 0.5f * (t0 + t1);
        float uv = 0.0f;
        float vv = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + mid * d[i];
            const float sign = x > h[i] ? 1.0f : x < -h[i] ? -1.0f : 0.0f;
            if (sign == 0.0f) continue;
            uv += (sign * a[i] - h[i]) * sign * d[i];
            vv += d[i] * d[i];
        }
        const float t = vv > 0.0f ? std::clamp(-uv / vv, t0, t1) : mid;
        best = std::min(best, PointBoxDistance2(a, d, t, h));
    }
    return best;
}

// Separating axis test of two boxes; touching faces count as overlapping.
bool BoxesOverlap(const Solid& a, const Solid& b) {
    glm::mat3 r;     // b's axes in a's frame
    glm::mat3 absR;  // with a little slack, so that near-parallel edges give no false axis
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[j][i] = glm::dot(a.axes[i], b.axes[j]);
            absR[j][i] = std::abs(r[j][i]) + 1e-6f;
        }
    }
    const Vector3 offset = b.centre - a.centre;
    const Vector3 t(glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]), glm::dot(offset, a.axes[2]));
    const Vector3& ha = a.half;
    const Vector3& hb = b.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * absR[0][i] + hb[1] * absR[1][i] + hb[2] * absR[2][i];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absR[j][0] + ha[1] * absR[j][1] + ha[2] * absR[j][2];
        const float dist = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::abs(dist) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[j][i2] + ha[i2] * absR[j][i1];
            const float rb = hb[j1] * absR[j2][i] + hb[j2] * absR[j1][i];
            const float dist = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

// How far the deepest point of the solid reaches above the plane (negative: below it).
float HeightAbovePlane(const Solid& s, const Solid& plane) {
    switch (s.kind) {
        case Solid::Kind::Swept:
            return std::min(glm::dot(s.p0 - plane.centre, plane.normal), glm::dot(s.p1 - plane.centre, plane.normal)) - s.radius;
        case Solid::Kind::Box: {
            float reach = 0.0f;
            for (int i = 0; i < 3; ++i) reach += s.half[i] * std::abs(glm::dot(s.axes[i], plane.normal));
            return glm::dot(s.centre - plane.centre, plane.normal) - reach;
        }
        case Solid::Kind::Below: {
            // Two half-spaces miss each other only when they face apart with a gap between.
            const float facing = glm::dot(s.normal, plane.normal);
            if (facing > -0.9999f) return 0.0f;
            return glm::dot(s.centre - plane.centre, plane.normal) <= 0.0f ? 0.0f : 1.0f;
        }
    }
    return 0.0f;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& sa, const ShapePose& pa, const ColliderShape& sb, const ShapePose& pb) {
    Solid a = Describe(sa, pa);
    Solid b = Describe(sb, pb);
    // In order: swept, box, plane.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) std::swap(a, b);
    if (b.kind == Solid::Kind::Below) return HeightAbovePlane(a, b) <= 0.0f;
    if (a.kind == Solid::Kind::Box) return BoxesOverlap(a, b);
    const float reach = a.radius + (b.kind == Solid::Kind::Swept ? b.radius : 0.0f);
    const float gap2 = b.kind == Solid::Kind::Swept ? SegmentSegmentDistance2(a.p0, a.p1, b.p0, b.p1)
                                                    : SegmentBoxDistance2(a.p0, a.p1, b);
    return gap2 <= reach * reach;
}

}  // namespace engine::physics
