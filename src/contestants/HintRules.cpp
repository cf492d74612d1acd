#include "contestants/HintRules.h"

#include <algorithm>
#include <cctype>

#include "model/FoodUtils.h"

namespace HintRules {

std::string PluralName(FoodType food) {
    switch (food) {
        case FoodType::MILK: return "MILK";
        case FoodType::MEAT: return "MEAT";
        case FoodType::CHERRY: return "CHERRIES";
        case FoodType::TOMATO:
        case FoodType::TOMATO_PLANT: return "TOMATOES";
        case FoodType::NONE: return "ITEMS";
        default: break;
    }
    std::string name = FoodUtils::GetNameByFoodType(food);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name + "S";
}

std::string Text(HintKind kind, FoodType food, int count) {
    switch (kind) {
        case HintKind::SHAKE_TREE: return "RUN INTO A TRUNK TO SHAKE ITS FRUIT DOWN";
        case HintKind::ONE_FOOD: return "ONE FOOD PER BASKET: DELIVER YOUR " + PluralName(food) + " FIRST";
        case HintKind::WRONG_DROP: return "-" + std::to_string(count) + " " + PluralName(food) + ": WRONG DROP AREA";
    }
    return {};
}

const char* Name(HintKind kind) {
    switch (kind) {
        case HintKind::SHAKE_TREE: return "SHAKE_TREE";
        case HintKind::ONE_FOOD: return "ONE_FOOD";
        case HintKind::WRONG_DROP: return "WRONG_DROP";
    }
    return "UNKNOWN";
}

bool Book::Allows(HintKind kind, double now) const {
    const std::size_t i = Index(kind);
    return enabled_ && shows_[i] < kShowsPerRace && now - last_[i] >= kGapSeconds;
}

void Book::Shown(HintKind kind, double now) {
    const std::size_t i = Index(kind);
    ++shows_[i];
    last_[i] = now;
}

}  // namespace HintRules
