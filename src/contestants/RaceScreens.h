#pragma once
// What the contestants need of the screens in the layer above them (flow): the end screen to
// open once the race is decided, and the parts of the race's scene the game manager holds
// (the ranking board their entries are on, the step areas). The screens implement these and
// put themselves into the slots when they wake, so the contestants need know no more of them.

#include "model/LevelStep.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class RaceEndScreen : public engine::Component {
public:
    // Opens the screen; a repeated call while it shows does nothing.
    virtual void Open() = 0;

    // The current scene's screens for the human's win and for a bot's; null when there is none.
    static inline engine::Ref<RaceEndScreen> WinScreen;
    static inline engine::Ref<RaceEndScreen> LoseScreen;
};

class RaceLayout : public engine::Component {
public:
    // The board whose children are the contestants' entries; null while there is none.
    virtual engine::GameObject* RankingBoard() const = 0;
    // The area holding the step's food sources; null while there is none.
    virtual engine::GameObject* StepArea(LevelStep step) const = 0;

    // The current scene's layout; null when there is none.
    static inline engine::Ref<RaceLayout> Current;
};
