#pragma once
#include <cstdint>

// The global state of the game; one value for the whole process.
enum class GameState : std::int32_t {
    MAIN_MENU = 0,
    IN_GAME = 1,
    END_GAME_WIN = 2,
    END_GAME_LOOSE = 3,
    TUTORIAL = 4,
    FINDING_OPPONENT = 5,
    IS_STARTING = 6,
    IS_ENDING = 7,  // someone reached the finish; the end screen is not up yet
};
