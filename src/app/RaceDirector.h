#pragma once
// Plays the screens around the races as a player would, for headless runs and --autoplay: taps
// Play in the main menu, taps the tutorial screen, taps the end screen once it accepts taps;
// counts the races, notes who won each, and asks the loop to stop after the last one. With
// autoplay it also puts the human's farmer under the bot brain as soon as it is spawned.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/GameState.h"
#include "model/Level.h"
#include "platform/core/Engine.h"

namespace engine {
class GameObject;
}

struct RaceResult {
    int index = 0;             // 1 for the first race
    std::string winner;        // object name of the winning contestant
    bool winnerIsBot = true;
    double raceSeconds = 0.0;  // simulated time from the start signal to the finish
    bool decided = false;      // false when the race ran out of time
};

class RaceDirector final : public engine::EngineSystem {
public:
    struct Options {
        int races = 1;
        bool autoplay = false;      // the human's farmer is steered by the bot brain
        bool quitWhenDone = true;   // ask the loop to stop after the last race
        // Simulated seconds a race may run before it counts as undecided and the run stops;
        // without one the limit follows the level raced (RaceTimeLimitForItems).
        std::optional<double> raceTimeLimit = std::nullopt;
    };

    // The limit for a race in which each contestant has this many items to deliver: a base for
    // the walks between steps and the finish, and a time per item several times what the
    // slowest races take, so that a race that runs out of it is stuck rather than slow.
    static double RaceTimeLimitForItems(int items);
    // The items each contestant has to deliver in that level.
    static int ItemsToDeliver(const Level& level);

    explicit RaceDirector(Options options);

    const std::vector<RaceResult>& Results() const { return results_; }
    int RacesAsked() const { return options_.races; }
    // Every race was decided and the last end screen was shown.
    bool Finished() const { return finished_; }
    bool Failed() const { return failed_; }
    // Called with each finished race (the trace listens here).
    std::function<void(const RaceResult&)> OnRaceFinished;
    // Called when the human contestant appears, before its first frame.
    std::function<void(engine::GameObject&)> OnPlayerSpawned;

    void PollInput() override;
    void AfterLateUpdate(float) override;

private:
    void Tap(engine::Vector2 position);
    bool TapPlay();
    void NoteWinner();

    Options options_;
    std::vector<RaceResult> results_;
    GameState lastState_ = GameState::MAIN_MENU;
    double stateSince_ = 0.0;  // simulated time the current state began
    double raceStart_ = 0.0;
    double raceLimit_ = 0.0;  // of the race under way
    double nextTap_ = 0.0;
    std::optional<engine::Vector2> pendingRelease_;
    bool playerSeen_ = false;
    bool racing_ = false;  // from the start signal until the race is decided
    bool finished_ = false;
    bool failed_ = false;
};
