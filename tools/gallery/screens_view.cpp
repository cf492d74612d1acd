// screens_view FILE.png pause|win|lose: the real scene at 540 x 960 with a screen over the race.
// "pause" is the pause screen a second into a race; "win" and "lose" are the end screens of a
// whole race played by the bot brain for the human (seeds 5 and 8 end so), with the prompt.

#include <cstdio>
#include <string>

#include "Stage.h"
#include "app/RaceDirector.h"
#include "app/RegisterAll.h"
#include "bots/AutoPilot.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/gl/RenderSystem.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    const std::string screen = argc > 2 ? argv[2] : "";
    if (screen != "pause" && screen != "win" && screen != "lose") {
        std::fprintf(stderr, "usage: screens_view FILE.png pause|win|lose\n");
        return 2;
    }
    RegisterAllComponents();
    Random::Seed(screen == "win" ? 5 : 8);
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "screens_view", 540, 960);
    if (!render) return 1;
    render->DrawEachFrame = false;
    auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.autoplay = true, .quitWhenDone = false});
    director.OnPlayerSpawned = [](GameObject& player) { AutoPilot::Attach(player); };
    if (!engine.LoadSceneNow("Farm")) return 1;
    const GameState wanted = screen == "pause" ? GameState::IN_GAME
                             : screen == "win"  ? GameState::END_GAME_WIN
                                                : GameState::END_GAME_LOOSE;
    while (DataState::GameState != wanted && Time::ElapsedPrecise() < 1500.0) engine.Step(Engine::kDefaultFrameTime);
    if (DataState::GameState != wanted) {
        std::fprintf(stderr, "screens_view: the race never reached the %s screen\n", screen.c_str());
        return 1;
    }
    if (screen == "pause") {
        engine.RunSeconds(1.0);
        Input::QueueKeyDown(KeyCode::Escape);
        engine.Step(Engine::kDefaultFrameTime);
    }
    // Just before the director's tap on the prompt; a paused game's time stands still.
    const double wait = screen == "win" ? 0.95 : screen == "lose" ? 1.95 : 0.0;
    return RunToScreenshot(engine, *render, argv[1], Time::ElapsedPrecise() + wait);
}
