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

const char* AnimalName(FoodType product) {
    switch (product) {
        case FoodType::MILK: return "COW";
        case FoodType::EGG: return "HEN";
        case FoodType::MEAT: return "PIG";
        default: return "ANIMAL";
    }
}

std::string Text(HintKind kind, FoodType food, int count) {
    switch (kind) {
        case HintKind::SHAKE_TREE: return "RUN INTO A TRUNK TO SHAKE ITS FRUIT DOWN";
        case HintKind::ONE_FOOD: return "ONE FOOD PER BASKET: DELIVER YOUR " + PluralName(food) + " FIRST";
        case HintKind::WRONG_DROP: return "-" + std::to_string(count) + " " + PluralName(food) + ": WRONG DROP AREA";
        case HintKind::MOW_FIELD: return "RUN THROUGH THE " + PluralName(food) + " TO MOW THEM";
        case HintKind::BUMP_ANIMAL: return std::string("BUMP THE ") + AnimalName(food) + ", THEN PICK UP ITS " + PluralName(food);
    }
    return {};
}

const char* Name(HintKind kind) {
    switch (kind) {
        case HintKind::SHAKE_TREE: return "SHAKE_TREE";
        case HintKind::ONE_FOOD: return "ONE_FOOD";
        case HintKind::WRONG_DROP: return "WRONG_DROP";
        case HintKind::MOW_FIELD: return "MOW_FIELD";
        case HintKind::BUMP_ANIMAL: return "BUMP_ANIMAL";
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
