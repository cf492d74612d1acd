#pragma once
#include <cstdint>

// The steps of a level in racing order; STEP_4 is the finish and has no quotas.
enum class LevelStep : std::int32_t {
    STEP_1 = 0,
    STEP_2 = 1,
    STEP_3 = 2,
    STEP_4 = 3,
};
