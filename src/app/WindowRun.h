#pragma once
// The window for a run of the program: opened before the scene loads and added to the engine
// as its render system.

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine
class StartupTimes;

struct ScreenshotSize {
    int width, height;
};

// Opens the window (phone-shaped to fit the desktop; hidden and of the picture's size for a
// screenshot) and adds the render system to engine. nullptr, after one clear message on
// stderr, when no window can be opened. times, when given, gets the window and the renderer as
// two steps.
engine::RenderSystem* AddRenderWindow(engine::Engine& engine, const ScreenshotSize* screenshot,
                                      StartupTimes* times = nullptr);

// Runs frames until the first one is on screen, then prints times (and that frame's parts) on
// stdout. Returns the exit code: 0, or 1 when the engine quit before.
int ReportFirstFrame(engine::Engine& engine, engine::RenderSystem& render, StartupTimes& times);
