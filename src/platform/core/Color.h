#pragma once
// Colours: real-valued (Color) and four 8-bit channels (Color32), and gradients of them.

#include <cstdint>
#include <vector>

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// Each byte divided by 255.
Color ToColor(const Color32& c);
// Each channel clamped to [0, 1] and rounded to the nearest byte.
Color32 ToColor32(const Color& c);
Color Lerp(const Color& a, const Color& b, float t);

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;  // may exceed 1; clamped only when drawn
    float time = 0.0f;
};

// Colour and alpha keys along [0, 1], evaluated by linear interpolation between keys.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    // Colour at t; alpha is returned as stored (not clamped). White when there are no keys.
    Color Evaluate(float t) const;

    friend bool operator==(const Gradient&, const Gradient&);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
