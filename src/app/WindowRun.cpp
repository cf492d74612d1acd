#include "app/WindowRun.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/gl/RenderSystem.h"

engine::RenderSystem* AddRenderWindow(engine::Engine& engine, const ScreenshotSize* screenshot) {
    engine::WindowOptions options;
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
    try {
        return &engine.AddSystem<engine::RenderSystem>(std::move(window));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "farmrace: cannot draw in the window: %s\n", e.what());
        return nullptr;
    }
}
