#include "app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "flow/PauseMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/device/BrowserVibration.h"
#include "platform/device/GamepadRumble.h"
#include "platform/device/JavaBridge.h"
#include "platform/gl/RenderSystem.h"

EM_JS(int, farmrace_scene_cap_wanted, (), { return Module.farmraceSceneCap === false ? 0 : 1; });

bool BrowserSceneCapWanted() { return farmrace_scene_cap_wanted() != 0; }

void ConnectBrowserPage(engine::RenderSystem& render) {
    // Phones' screens have more pixels than their GPUs fill at 60 frames a second. The page
    // can ask for every pixel (to measure what the cap saves).
    // The scene keeps the samples the window would have had.
    if (BrowserSceneCapWanted()) render.CapScene({}, engine::WindowOptions{}.samples);
    engine::JavaBridge::SetRumble(engine::MakeBrowserVibration(engine::MakeGamepadRumble()));
}

extern "C" {
// Called between frames, from the page's visibilitychange listener.
EMSCRIPTEN_KEEPALIVE void farmrace_page_hidden() {
    if (PauseMenuManager* pause = PauseMenuManager::Instance.Get()) pause->Pause();
}

// From the countdown until the end screen opens.
EMSCRIPTEN_KEEPALIVE int farmrace_race_under_way() { return PauseMenuManager::RaceUnderWay() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int farmrace_paused() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine && engine->Paused() ? 1 : 0;
}
}
#endif
