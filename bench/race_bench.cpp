// A whole headless race on the real content: the menus tapped, the human's farmer under the bot
// brain, three bots, until a winner is decided. Reports simulated seconds per wall-clock second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/RaceDirector.h"
#include "app/RegisterAll.h"
#include "bots/AutoPilot.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/device/DeviceServices.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/DrawList2D.h"

namespace {

void BM_WholeHeadlessRace(benchmark::State& state) {
    RegisterAllComponents();
    engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    engine::Screen::SetSize(1080, 1920);
    double simulated = 0.0;
    double wall = 0.0;
    int races = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        engine::Input::Reset();
        engine::CloseDeviceServices();  // fresh services in memory, as a first launch has
        DataState::GameState = GameState::MAIN_MENU;
        DataState::CurrentLevel = 1;
        engine::Random::Seed(seed++);

        const auto begin = std::chrono::steady_clock::now();
        engine::Engine engine;
        auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
        director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
        const double start = engine::Time::ElapsedPrecise();
        if (!engine.LoadSceneNow("Farm")) {
            state.SkipWithError("the scene did not load");
            return;
        }
        while (!engine.QuitRequested() && engine::Time::ElapsedPrecise() - start < 1500.0) engine.Step(1.0f / 60.0f);
        const auto end = std::chrono::steady_clock::now();
        if (!director.Finished()) {
            state.SkipWithError("the race was not decided");
            return;
        }
        simulated += engine::Time::ElapsedPrecise() - start;
        wall += std::chrono::duration<double>(end - begin).count();
        ++races;
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s_per_race"] = simulated / races;
}
BENCHMARK(BM_WholeHeadlessRace)->Unit(benchmark::kSecond)->Iterations(3);

// Kept out of line so that a profiler can count the measured frames alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*'
__attribute__((noinline)) void MeasuredFrame(engine::Engine& engine) { engine.Step(1.0f / 60.0f); }

// One frame of a race under way with N more loose items lying at rest over the whole course,
// in and out of the fields' and drop areas' volumes, as late in a long race. Items at rest
// should cost next to nothing: compare N = 0 with N = 400. The contestants run into some of
// them; with beside = 1 the items lie beside the course instead, where nobody comes, so that
// none of them moves and the frame shows what items at rest cost and nothing else.
void BM_RaceFrameWithItemsAtRest(benchmark::State& state) {
    RegisterAllComponents();
    engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    engine::Screen::SetSize(1080, 1920);
    engine::Input::Reset();
    engine::CloseDeviceServices();
    DataState::GameState = GameState::MAIN_MENU;
    DataState::CurrentLevel = 1;
    engine::Random::Seed(3);
    engine::Engine engine;
    auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
    director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
    if (!engine.LoadSceneNow("Farm")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 6000 && DataState::GameState != GameState::IN_GAME; ++i) engine.Step(1.0f / 60.0f);
    if (DataState::GameState != GameState::IN_GAME) {
        state.SkipWithError("the race did not start");
        return;
    }
    std::uint32_t noise = 17;
    const auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<engine::Transform*> items;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& item = engine.GetScene().CreateObject("LooseItem");
        items.push_back(&item.GetTransform());
        const float x = (state.range(1) ? 28.0f : -12.0f) + 24.0f * next();
        item.GetTransform().SetPosition({x, 0.25f, 200.0f * next()});
        item.AddComponent<engine::SphereCollider>().Radius = 0.2f;
        item.AddComponent<engine::Rigidbody>().Drag = 2.0f;
    }
    // Let them land and fall asleep.
    engine.RunSeconds(4.0, 1.0f / 60.0f);
    std::vector<engine::Vector3> landed;
    for (const engine::Transform* t : items) landed.push_back(t->Position());
    for (auto _ : state) MeasuredFrame(engine);
    // Those the contestants ran into: the rest lay still throughout.
    int moved = 0;
    for (std::size_t i = 0; i < items.size(); ++i) moved += items[i]->Position() != landed[i] ? 1 : 0;
    state.counters["items_moved"] = moved;
    if (DataState::GameState != GameState::IN_GAME) state.SkipWithError("the race ended while measuring");
}
BENCHMARK(BM_RaceFrameWithItemsAtRest)
    ->ArgNames({"items", "beside"})
    ->Args({0, 0})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(3);

}  // namespace
