#pragma once
// The window for a run of the program: opened before the scene loads and added to the engine
// as its render system.

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

struct ScreenshotSize {
    int width, height;
};

// Opens the window (phone-shaped to fit the desktop; hidden and of the picture's size for a
// screenshot) and adds the render system to engine. nullptr, after one clear message on
// stderr, when no window can be opened.
engine::RenderSystem* AddRenderWindow(engine::Engine& engine, const ScreenshotSize* screenshot);
