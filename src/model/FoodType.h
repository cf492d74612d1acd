#pragma once
#include <cstdint>

// The kinds of food and of growing plant. The numbers index the food catalogue's tables.
// The vegetables (5 to 7) and their plants (8 to 10) are in different orders on purpose.
enum class FoodType : std::int32_t {
    NONE = 0,
    APPLE = 1,
    ORANGE = 2,
    PEAR = 3,
    CHERRY = 4,
    TOMATO = 5,
    PUMPKIN = 6,
    EGGPLANT = 7,
    TOMATO_PLANT = 8,
    EGGPLANT_PLANT = 9,
    PUMPKIN_PLANT = 10,
    MILK = 11,
    EGG = 12,
    MEAT = 13,
};
