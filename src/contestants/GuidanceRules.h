#pragma once
// What the race points out to a new player, worked out from what the human carries and where it
// walks: which drop area takes the basket (it glows and an arrow points to it), and which drop
// area of another food it is heading into with items still needed (that one warns in red).

#include <array>
#include <vector>

#include "model/DataFood.h"
#include "model/FoodType.h"
#include "platform/core/MathUtil.h"

namespace GuidanceRules {

struct Area {
    FoodType type = FoodType::NONE;
    engine::Vector3 position{0.0f};
};

struct Situation {
    FoodType carried = FoodType::NONE;
    int basket = 0;
    std::array<DataFood, 3> quotas{};
    engine::Vector3 position{0.0f};
    // Where the farmer is being steered (any length; zero when standing).
    engine::Vector3 heading{0.0f};
};

struct Advice {
    int glowing = -1;  // index into the areas, or -1
    int warning = -1;
};

// A warning reaches this far ahead of the farmer, within this angle of its heading; standing
// inside an area of another food warns whatever the heading.
inline constexpr float kWarningDistance = 7.0f;
inline constexpr float kWarningCosine = 0.8f;  // about 37 degrees either side
// Inside: within this of the area's centre along both ground axes, the square's half side and
// the farmer's own reach, so that brushing a corner (where the items go too) counts.
inline constexpr float kInsideDistance = 2.5f;

// Whether one of the quotas still wants items of this food.
bool StillNeeded(const std::array<DataFood, 3>& quotas, FoodType food);
Advice Advise(const Situation& s, const std::vector<Area>& areas);

}  // namespace GuidanceRules
