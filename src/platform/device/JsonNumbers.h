#pragma once
// Whole numbers read from the player's files: a value outside the type's range is a bad value,
// never converted (the conversion would be undefined or wrap).

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

template <class Int>
std::optional<Int> WholeNumberFromJson(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto i = j.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(i);
}

}  // namespace engine
