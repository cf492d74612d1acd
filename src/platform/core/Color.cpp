#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color ToColor(const Color32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

Color32 ToColor32(const Color& c) {
    const auto byte = [](float v) {
        // 0.5 becomes 127.5 and rounds to 128. Clamping first keeps the product within 0 to 255,
        // so the cast to a byte cannot wrap.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // The sort is stable, so keys with equal times stay in the order given, which sets the
    // direction of a hard step.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
// Index of the key pair around t and the blend between them, over any key list with .time.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    // Before the first key and after the last the end value holds, so a single key gives a
    // constant.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Two keys at 0.5 make a step: t = 0.5 still ends on the first, and anything above it
        // starts from the second.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives u = 0.1 / 0.4 = 0.25.
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            const Value a = get(keys[i - 1]);
            const Value b = get(keys[i]);
            return a + (b - a) * u;
        }
    }
    // A NaN t fails every comparison above and ends here.
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color out{1.0f, 1.0f, 1.0f, 1.0f};
    if (!colorKeys_.empty()) {
        out.r = Sample(colorKeys_, t, 1.0f, [](const GradientColorKey& k) { return k.color.r; });
        out.g = Sample(colorKeys_, t, 1.0f, [](const GradientColorKey& k) { return k.color.g; });
        out.b = Sample(colorKeys_, t, 1.0f, [](const GradientColorKey& k) { return k.color.b; });
    }
    // Without alpha keys the fallback of 1 makes the colour opaque.
    out.a = Sample(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return out;
}

bool operator==(const Gradient& a, const Gradient& b) {
    const auto sameColor = [](const GradientColorKey& x, const GradientColorKey& y) {
        return x.time == y.time && x.color == y.color;
    };
    const auto sameAlpha = [](const GradientAlphaKey& x, const GradientAlphaKey& y) {
        return x.time == y.time && x.alpha == y.alpha;
    };
    // With both ends given, std::equal is false for lists of different lengths.
    return std::equal(a.colorKeys_.begin(), a.colorKeys_.end(), b.colorKeys_.begin(), b.colorKeys_.end(), sameColor) &&
           std::equal(a.alphaKeys_.begin(), a.alphaKeys_.end(), b.alphaKeys_.begin(), b.alphaKeys_.end(), sameAlpha);
}

}  // namespace engine
