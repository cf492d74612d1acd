#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) { return glm::mix(a, b, t); }
// Normalised straight blend: the same arc as a spherical one at a fraction of the cost, with
// speed along it uneven only for keys far apart.
Quaternion Interpolate(const Quaternion& a, Quaternion b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}
}  // namespace

template <class T>
T KeyTrack<T>::Sample(float time) const {
    // First key later than time; the value lies between it and the one before.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe<T>& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe<T>& a = *(next - 1);
    const Keyframe<T>& b = *next;
    return Interpolate(a.value, b.value, (time - a.time) / (b.time - a.time));
}

template struct KeyTrack<Vector3>;
template struct KeyTrack<Quaternion>;

float AnimationClip::LocalTime(float playTime) const {
    if (!loop) return std::min(playTime, duration);
    return std::fmod(playTime, duration);
}

}  // namespace engine
