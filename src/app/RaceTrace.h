#pragma once
// Writes what happens in a run as JSON lines, one object per line, each with the simulated
// time: game state changes, contestant spawns, pickups, falls, deliveries (and hand-overs at a
// drop area of another food), step changes, a sample of every contestant each half second of
// race time, the winner of each race and how each race ended. Watches at the end of every
// frame; only the opponent search, which creates the contestants, and the end of a race look
// through the scene.

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/DataFood.h"
#include "model/FoodType.h"
#include "model/GameState.h"
#include "model/LevelStep.h"
#include "model/PlayerState.h"
#include "platform/core/Engine.h"

#include <nlohmann/json_fwd.hpp>

class PlayerController;

class RaceTrace final : public engine::EngineSystem {
public:
    // Race time between two samples of every contestant.
    static constexpr double kSampleSeconds = 0.5;

    // Opens (truncates) the file; Ok() tells whether that worked.
    explicit RaceTrace(const std::string& path);
    bool Ok() const { return static_cast<bool>(out_); }
    // Puts what has been written so far into the file, for a reader during the run.
    void Flush() { out_.flush(); }
    // Flushes and closes the file: false when some of what was written did not reach it (a
    // full disk), so the run can say so.
    bool Close();

    void EndOfFrame() override;
    void OnSceneUnloading() override;

    static const char* StateName(GameState state);
    static const char* StepName(LevelStep step);
    static const char* PlayerStateName(PlayerState state);

private:
    struct Watched {
        engine::Ref<PlayerController> contestant;
        std::string name;
        LevelStep step = LevelStep::STEP_1;
        PlayerState state = PlayerState::IDLE;
        int basket = 0;
        FoodType food = FoodType::NONE;
        std::array<DataFood, 3> quotas{};
    };
    void Discover();
    // Returns whether a quota moved this frame.
    bool ObserveDeliveries(Watched& w, const PlayerController& c);
    void Observe(Watched& w);
    void Sample(const Watched& w);
    void EndRace(bool decided);
    // One line: {"time": ..., "event": event, ...fields}.
    void Line(const char* event, const nlohmann::json& fields);

    std::ofstream out_;
    std::vector<Watched> watched_;
    GameState lastState_ = GameState::MAIN_MENU;
    bool first_ = true;
    bool racing_ = false;
    int race_ = 0;             // races started so far
    double raceStart_ = 0.0;   // simulated time of the current race's start signal
    double nextSample_ = 0.0;  // race time of the next sample
};
