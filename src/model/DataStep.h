#pragma once
// The three quotas of one step; Food1 is shown by the step's first drop area.

#include "model/DataFood.h"

struct DataStep {
    DataFood Food1;
    DataFood Food2;
    DataFood Food3;

    // Food1 or Food2 when its type matches, otherwise Food3 whatever its type.
    const DataFood& GetFoodByType(FoodType type) const;

    friend bool operator==(const DataStep&, const DataStep&) = default;
};
