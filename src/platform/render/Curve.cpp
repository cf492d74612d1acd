/*
 * Holds keys sorted by time and joins them with straight lines, keeping the first and last values
 * outside their range. The constructor sorts once, and Evaluate's binary search depends on that
 * order. The field operations read a curve from JSON, as a number or a list of pairs, and clone it
 * by assignment.
 */
#include "platform/render/Curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Evaluate reads front and back unchecked, so an empty list becomes one key of value 1.
    if (keys_.empty()) keys_.push_back({0.0f, 1.0f});
}

float Curve::Evaluate(float t) const {
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Keys (0, 0) and (2, 10) give 2.5 at t = 0.5. Where inner keys share a time the curve jumps,
    // and at that time the last of them counts.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

const FieldOps& FieldTraits<Curve>::Ops() {
    static const FieldOps ops{
        [](const nlohmann::json& v, void* f, FieldReadContext& c) {
            auto& curve = *static_cast<Curve*>(f);
            if (v.is_number()) {
                curve = Curve(v.get<float>());
                return;
            }
            std::vector<CurveKey> keys;
            const std::size_t n = fields::ArraySize(v, c);
            for (std::size_t i = 0; i < n; ++i) {
                const auto& k = fields::ArrayAt(v, i);
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
                    fields::Fail(c, "a curve key is [time, value]");
                keys.push_back({k[0].get<float>(), k[1].get<float>()});
            }
            // Checked here because the constructor would quietly turn an empty list into a
            // constant 1.
            if (keys.empty()) fields::Fail(c, "a curve needs at least one key");
            curve = Curve(std::move(keys));
        },
        [](void* d, const void* s, const CloneMap&) { *static_cast<Curve*>(d) = *static_cast<const Curve*>(s); }};
    return ops;
}

}  // namespace engine
