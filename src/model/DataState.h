#pragma once
#include "model/GameState.h"

// The process-wide game state and level number. Both outlive scene reloads: a state set just
// before a reload is the state the new scene starts in.
class DataState {
public:
    DataState() = delete;

    static inline ::GameState GameState = ::GameState::MAIN_MENU;
    // The level being played or offered; the preference store holds the lasting copy.
    static inline int CurrentLevel = 1;

    static bool IsPlaying() { return GameState == ::GameState::IN_GAME; }
    static bool IsStarting() { return GameState == ::GameState::IS_STARTING; }
    static bool IsMainMenu() { return GameState == ::GameState::MAIN_MENU; }
    static bool IsWinMenu() { return GameState == ::GameState::END_GAME_WIN; }
    static bool IsLoseMenu() { return GameState == ::GameState::END_GAME_LOOSE; }
    static bool IsTutorialMenu() { return GameState == ::GameState::TUTORIAL; }
    static bool IsFindingOpponentMenu() { return GameState == ::GameState::FINDING_OPPONENT; }
};
