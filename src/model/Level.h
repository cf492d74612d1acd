#pragma once
// One level: the quotas of the three steps that have drop areas; the finish has none.

#include <optional>

#include "model/DataStep.h"
#include "model/LevelStep.h"

struct Level {
    int IndexLevel = 0;
    DataStep DataStep1;
    DataStep DataStep2;
    DataStep DataStep3;

    // None for STEP_4 and values outside the steps.
    std::optional<DataStep> GetDataStep(LevelStep step) const;
};
