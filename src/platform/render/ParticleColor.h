#pragma once
// The colour a particle starts with: one colour, a random blend of two colours, a gradient
// sampled at the system's point in its duration, or a random blend of two such gradients.
//
// In content: [r, g, b, a] for one colour, a gradient object for one gradient, and
// {"between": [A, B]} with two colours or two gradients.

#include "platform/core/Color.h"
#include "platform/core/Fields.h"

namespace engine {

class ParticleColor {
public:
    enum class Mode { Color, TwoColors, Gradient, TwoGradients };

    ParticleColor() : ParticleColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f}) {}
    ParticleColor(engine::Color color) : mode_(Mode::Color), colorMin_(color), colorMax_(color) {}
    ParticleColor(engine::Color min, engine::Color max) : mode_(Mode::TwoColors), colorMin_(min), colorMax_(max) {}
    ParticleColor(engine::Gradient gradient)
        : mode_(Mode::Gradient), gradientMin_(gradient), gradientMax_(std::move(gradient)) {}
    ParticleColor(engine::Gradient min, engine::Gradient max)
        : mode_(Mode::TwoGradients), gradientMin_(std::move(min)), gradientMax_(std::move(max)) {}

    Mode GetMode() const { return mode_; }
    const engine::Gradient& GradientMin() const { return gradientMin_; }
    const engine::Gradient& GradientMax() const { return gradientMax_; }
    engine::Color ColorMin() const { return colorMin_; }
    engine::Color ColorMax() const { return colorMax_; }

    // systemTime: the system's place in its duration, 0 to 1; pick: the random blend, 0 to 1.
    engine::Color Evaluate(float systemTime, float pick) const;

private:
    Mode mode_;
    engine::Color colorMin_{1.0f, 1.0f, 1.0f, 1.0f}, colorMax_{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Gradient gradientMin_, gradientMax_;
};

ENGINE_DECLARE_FIELD(ParticleColor);

}  // namespace engine
