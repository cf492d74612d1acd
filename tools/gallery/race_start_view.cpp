// race_start_view FILE.png search|race: the real scene, offscreen at 540 x 960. "search" is the
// opponent search a second after the play button; "race" is a second into the race with the
// human dragged up the course, the board and the stick showing.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Stage.h"
#include "app/RegisterAll.h"
#include "flow/FindingOpponentManager.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/gl/RenderSystem.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    const std::string phase = argc > 2 ? argv[2] : "";
    if (phase != "search" && phase != "race") {
        std::fprintf(stderr, "usage: race_start_view FILE.png search|race\n");
        return 2;
    }
    RegisterAllComponents();
    Random::Seed(5);
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "race_start_view", 540, 960);
    if (!render) return 1;
    render->DrawEachFrame = false;
    if (!engine.LoadSceneNow("Farm")) return 1;
    engine.RunFrames(2);
    if (!FindingOpponentManager::Instance) return 1;
    FindingOpponentManager::Instance->GoToFindingOpponent();
    if (phase == "race") {
        engine.RunSeconds(5.2);
        Input::QueuePointerDown({270, 480});
        Input::QueuePointerUp({270, 480});
        engine.RunSeconds(4.2);  // the countdown
        Input::QueuePointerDown({270, 200});
        engine.Step(Engine::kDefaultFrameTime);
        Input::QueuePointerMove({300, 280});
        engine.Step(Engine::kDefaultFrameTime);
    }
    return RunToScreenshot(engine, *render, argv[1], Time::ElapsedPrecise() + 1.0);
}
