#pragma once
// A real value along [0, 1], linear between keys: widths along trails, sizes over a particle's
// life. In content a number (constant) or [[time, value], ...].

#include <vector>

#include "platform/core/Fields.h"

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class Curve {
public:
    Curve() : Curve(1.0f) {}
    Curve(float constant) : keys_{{0.0f, constant}} {}
    explicit Curve(std::vector<CurveKey> keys);

    // Before the first key the first value, after the last the last value.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<CurveKey> keys_;
};

ENGINE_DECLARE_FIELD(Curve);

}  // namespace engine
