/*
 * Finds a quota by food and a step's quotas by step.
 */
#include "model/Level.h"

// Returns a reference into this step, so the step must outlive it.
const DataFood& DataStep::GetFoodByType(FoodType type) const {
    if (Food1.Type == type) return Food1;
    if (Food2.Type == type) return Food2;
    return Food3;
}

// Returns a copy; changing it leaves the level untouched.
std::optional<DataStep> Level::GetDataStep(LevelStep step) const {
    switch (step) {
        case LevelStep::STEP_1: return DataStep1;
        case LevelStep::STEP_2: return DataStep2;
        case LevelStep::STEP_3: return DataStep3;
        default: return std::nullopt;
    }
}
