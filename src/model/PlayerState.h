#pragma once
#include <cstdint>

// What a contestant is doing. IDLE must stay 0 and RUN 1: some operations turn the is-bot
// flag straight into a state (see ToPlayerState).
enum class PlayerState : std::int32_t {
    IDLE = 0,
    RUN = 1,
    HARVEST = 2,  // declared; nothing ever enters it
    SHAKE = 3,
    DISAPEAR = 4,
    FALL = 5,
    WIN = 6,
    LOSE = 7,
};

// false gives IDLE, true gives RUN.
constexpr PlayerState ToPlayerState(bool isBot) { return static_cast<PlayerState>(isBot ? 1 : 0); }
