/*
 * Turns a particle's colour setting into one colour, and reads that setting from JSON. The shape
 * of the JSON decides which constructor runs, and the constructor fixes the mode that Evaluate
 * later switches on.
 */
#include "platform/render/ParticleColor.h"

#include <nlohmann/json.hpp>

namespace engine {

Color ParticleColor::Evaluate(float systemTime, float pick) const {
    switch (mode_) {
        case Mode::Color:
            return colorMin_;
        case Mode::TwoColors:
            return Lerp(colorMin_, colorMax_, pick);
        case Mode::Gradient:
            return gradientMin_.Evaluate(systemTime);
        case Mode::TwoGradients:
            // Both gradients are sampled at the same moment before pick blends the two results.
            return Lerp(gradientMin_.Evaluate(systemTime), gradientMax_.Evaluate(systemTime), pick);
    }
    return colorMin_;
}

namespace {
// The "between" form is an object too, so the reader has to test for it before asking this.
bool IsGradient(const nlohmann::json& v) { return v.is_object(); }
}  // namespace

const FieldOps& FieldTraits<ParticleColor>::Ops() {
    static const FieldOps ops{
        [](const nlohmann::json& v, void* f, FieldReadContext& c) {
            auto& out = *static_cast<ParticleColor*>(f);
            const auto read = [&](const nlohmann::json& x, auto& value) {
                // The type of value selects the reader, so one lambda serves both colours and
                // gradients.
                FieldTraits<std::decay_t<decltype(value)>>::Ops().read(x, &value, c);
            };
            if (v.is_object() && v.contains("between")) {
                const auto& pair = v["between"];
                // The array and size tests come first, so pair[0] and pair[1] are looked at only
                // when both exist; a colour paired with a gradient is refused.
                if (!pair.is_array() || pair.size() != 2 || IsGradient(pair[0]) != IsGradient(pair[1]))
                    fields::Fail(c, "\"between\" takes two colours or two gradients");
                if (IsGradient(pair[0])) {
                    Gradient a, b;
                    read(pair[0], a);
                    read(pair[1], b);
                    out = ParticleColor(std::move(a), std::move(b));
                } else {
                    Color a, b;
                    read(pair[0], a);
                    read(pair[1], b);
                    out = ParticleColor(a, b);
                }
            } else if (IsGradient(v)) {
                Gradient g;
                read(v, g);
                out = ParticleColor(std::move(g));
            } else {
                Color color;
                read(v, color);
                out = ParticleColor(color);
            }
        },
        [](void* d, const void* s, const CloneMap&) {
            *static_cast<ParticleColor*>(d) = *static_cast<const ParticleColor*>(s);
        }};
    return ops;
}

}  // namespace engine
