// Frames of the real scene on the offscreen surface (Mesa's llvmpipe here) at the phone's
// 1080 x 1920: the course, its scenery and the four contestants a second into the race, and
// frames well into a race.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/RaceDirector.h"
#include "app/RegisterAll.h"
#include "bots/AutoPilot.h"
#include "flow/FindingOpponentManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"

using namespace engine;

namespace {

// Times frames of the real scene drawn offscreen at 1080 x 1920, the shared generator at seed.
// With autoplay the screens are tapped and the bot brain steers the human's farmer. begin runs
// once the scene is loaded (false: skip), then lead simulated seconds pass undrawn.
void TimeFrames(benchmark::State& state, unsigned seed, bool autoplay, const std::function<bool(Engine&)>& begin,
                double lead) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterAllComponents();
    Resources::SetRoot(FARMRACE_CONTENT_DIR);
    Random::Seed(seed);
    std::string error;
    auto window = Window::Open({.title = "bench", .width = 1080, .height = 1920, .hidden = true, .vsync = false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(std::move(window));
    render.DrawEachFrame = false;
    if (autoplay) {
        auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true, .quitWhenDone = false});
        director.OnPlayerSpawned = [](GameObject& player) { AutoPilot::Attach(player); };
    }
    if (!engine.LoadSceneNow("Farm")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    if (!begin(engine)) {
        state.SkipWithError("no opponent search in the scene");
        return;
    }
    engine.RunSeconds(lead);
    render.DrawEachFrame = true;
    engine.RunFrames(10);
    render.WaitForGpu();
    for (auto _ : state) {
        engine.Step(Engine::kDefaultFrameTime);
        render.WaitForGpu();
    }
}

void BM_FarmSceneAtRaceStart1080x1920(benchmark::State& state) {
    const auto search = [](Engine& engine) {
        engine.RunFrames(2);
        if (!FindingOpponentManager::Instance) return false;
        FindingOpponentManager::Instance->GoToFindingOpponent();
        return true;
    };
    TimeFrames(state, 5, false, search, 10.5);  // the search and the countdown
}
BENCHMARK(BM_FarmSceneAtRaceStart1080x1920)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Frames well into a race with the board, the place badge and the world's guidance showing: the
// human's farmer (steered by the bot brain, seed 9) carries apples 25 s after the start.
void BM_FarmSceneMidRace1080x1920(benchmark::State& state) {
    TimeFrames(state, 9, true, [](Engine&) { return true; }, 35.0);  // the search, the countdown, 25 s of race
}
BENCHMARK(BM_FarmSceneMidRace1080x1920)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
