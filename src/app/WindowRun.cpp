#include "app/WindowRun.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/BrowserPage.h"
#include "app/StartupTimes.h"
#include "platform/core/Engine.h"
#include "platform/gl/RenderSystem.h"

engine::RenderSystem* AddRenderWindow(engine::Engine& engine, const ScreenshotSize* screenshot, StartupTimes* times) {
    engine::WindowOptions options;
#ifdef __EMSCRIPTEN__
    if (BrowserSceneCapWanted()) options.samples = 0;
#endif
    if (screenshot) {
        options.width = screenshot->width;
        options.height = screenshot->height;
        options.hidden = true;
        options.vsync = false;
    }
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "farmrace: cannot open a window: %s; run with --headless to play without one\n",
                     error.c_str());
        return nullptr;
    }
    if (times) times->Mark("window");
    try {
        auto& render = engine.AddSystem<engine::RenderSystem>(std::move(window));
        if (times) times->Mark("renderer");
        return &render;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "farmrace: cannot draw in the window: %s\n", e.what());
        return nullptr;
    }
}

int ReportFirstFrame(engine::Engine& engine, engine::RenderSystem& render, StartupTimes& times) {
    render.TimeFrames = true;
    while (render.FramesPresented() == 0 && !engine.QuitRequested()) engine.Step(engine::Engine::kDefaultFrameTime);
    // Checks the frame count, not the quit request: a frame presented in the step that also asked
    // to quit still counts.
    if (render.FramesPresented() == 0) {
        std::fputs("farmrace: the run ended before its first frame\n", stderr);
        return 1;
    }
    const auto& f = render.LastFrameTimes();
    // The four parts are subtracted from the step, so "frame-update" keeps the rest, including any
    // earlier steps that presented nothing.
    times.Mark("frame-update", {{"frame-build", f.build}, {"frame-draw", f.draw}, {"frame-finish", f.finish},
                                {"frame-present", f.present}});
    times.Print(stdout);
    return 0;
}
