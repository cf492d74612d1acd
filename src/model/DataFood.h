#pragma once
// One food quota: deliver Count items of Type. The level's copy is a template that never
// changes; each contestant counts down its own copy and marks it complete.

#include "model/FoodType.h"

struct DataFood {
    FoodType Type = FoodType::NONE;
    int Count = 0;
    bool IsComplete = false;

    friend bool operator==(const DataFood&, const DataFood&) = default;
};
