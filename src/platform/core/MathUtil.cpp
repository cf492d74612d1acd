#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

namespace {
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, kRight);
    const Quaternion qy = glm::angleAxis(r.y, kUp);
    const Quaternion qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz: m[2][1] (row 1, column 2 in GLM's column-major) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z or y - z is defined, so put it all on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion end = b;
    if (glm::dot(a, b) < 0.0f) end = -b;
    return glm::normalize(glm::slerp(a, end, t));
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    // atan2 keeps small angles exact where acos of a cosine near 1 would round them away, so a
    // follower easing in by a fraction per frame keeps closing in instead of stopping short.
    Vector3 axis = glm::cross(na, nb);
    const float angle = std::atan2(glm::length(axis), glm::dot(na, nb));
    const float length = Lerp(la, lb, t);
    if (angle < 1e-5f) return glm::normalize(Lerp(na, nb, t)) * length;
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite directions: turn about any axis perpendicular to a.
        axis = glm::cross(std::abs(na.x) < 0.9f ? kRight : kUp, na);
    }
    const Quaternion turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * na) * length;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

bool ApproximatelyEqual(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace engine::math
