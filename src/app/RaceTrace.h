#pragma once
// Writes what happens in a run as JSON lines, one object per line, each with the simulated
// time: game state changes, contestant spawns, pickups, falls, deliveries, step changes and the
// winner of each race. Watches at the end of every frame; only the opponent search, which
// creates the contestants, looks through the scene.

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
    // Opens (truncates) the file; Ok() tells whether that worked.
    explicit RaceTrace(const std::string& path);
    bool Ok() const { return static_cast<bool>(out_); }
    // Flushes and closes the file: false when some of what was written did not reach it (a
    // full disk), so the run can say so.
    bool Close();

    void EndOfFrame() override;
    void OnSceneUnloading() override;

    static const char* StateName(GameState state);
    static const char* StepName(LevelStep step);

private:
    struct Watched {
        engine::Ref<PlayerController> contestant;
        std::string name;
        LevelStep step = LevelStep::STEP_1;
        PlayerState state = PlayerState::IDLE;
        int basket = 0;
        std::array<DataFood, 3> quotas{};
    };
    void Discover();
    void Observe(Watched& w);
    // One line: {"time": ..., "event": event, ...fields}.
    void Line(const char* event, nlohmann::json fields);

    std::ofstream out_;
    std::vector<Watched> watched_;
    GameState lastState_ = GameState::MAIN_MENU;
    bool first_ = true;
    int race_ = 0;             // races started so far
    double raceStart_ = 0.0;   // simulated time of the current race's start signal
};
