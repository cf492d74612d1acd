#pragma once
// Vector and rotation helpers the game needs beyond GLM itself.
//
// Conventions: y is up and +z is forward; a positive turn about y takes +z towards +x.
// Euler angles are in degrees and apply z first, then x, then y.

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace math {

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(const Quaternion& q);
// Rotation that turns +z onto forward with up as close to upwards as possible; identity for a
// zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation of directions: angle and length are interpolated separately.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Lerp(float a, float b, float t);
// Moves current towards target by at most maxDelta without overshooting.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
// Hermite interpolation between from and to, t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Clamp01(float v);
float Distance(const Vector3& a, const Vector3& b);
// Angle in degrees between two directions.
float Angle(const Vector3& from, const Vector3& to);
// Approximate equality: the squared length of the difference is below 1e-10.
bool ApproximatelyEqual(const Vector3& a, const Vector3& b);
// Equal bit for bit: what follows from the one follows from the other exactly (a zero of the
// other sign is not the same, a NaN is itself).
template <class T>
bool SameBits(const T& a, const T& b) {
    // The bits are what is compared, padding-free values of floats only.
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

}  // namespace math
}  // namespace engine
