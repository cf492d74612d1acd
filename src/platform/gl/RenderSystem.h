#pragma once
// The window as one backend of the engine loop: it pumps the window's events into Input at the
// input step and draws the scene through the main camera, then the screen overlay, at the
// render step; F11 switches between the window and the whole screen. Headless runs simply do
// not add it.
//
//     std::string error;
//     auto window = Window::Open({}, error);          // nullptr: print error, exit non-zero
//     auto& render = engine.AddSystem<RenderSystem>(std::move(window));
//     RunRealTime(engine);                             // until the window is closed

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gl/Window.h"
#include "platform/render/Image.h"
#include "platform/render/SceneScale.h"

namespace engine {

namespace gl {
class GlRenderer;
}
class RenderFrame;
class DrawList2D;

class RenderSystem : public EngineSystem {
public:
    // Takes the window; throws std::runtime_error if the shaders do not build on its context.
    explicit RenderSystem(std::unique_ptr<Window> window);
    ~RenderSystem() override;

    Window& GetWindow() { return *window_; }

    // Off: frames are simulated but not drawn (a screenshot run draws only its one frame).
    bool DrawEachFrame = true;

    // Draws the current scene as the window would show it, into an image of the window's size
    // (or of width x height when given); with CapScene, the scene at its capped size.
    Image Capture(int width = 0, int height = 0);

    // Asks for the frame at simulated time `at` to be written to file as a PNG (of the window's
    // size, or width x height when given); the engine is then asked to quit. ScreenshotResult
    // tells how it went.
    void RequestScreenshot(std::string file, double at, int width = 0, int height = 0);
    // Empty while pending; then "" on success or the reason it failed.
    const std::optional<std::string>& ScreenshotResult() const { return screenshotResult_; }

    // Blocks until the GPU has finished what was sent so far (for timing).
    void WaitForGpu();

    // What the last frame on screen took, in seconds, when TimeFrames is on: working out what
    // to draw, the GL calls that draw it (uploads included), waiting for the GPU to finish it,
    // and showing it. Timing waits for the GPU each frame, so it is off in play.
    struct FrameTimes {
        double build = 0, draw = 0, finish = 0, present = 0;
    };
    bool TimeFrames = false;
    const FrameTimes& LastFrameTimes() const { return frameTimes_; }
    // Frames shown in the window so far.
    int FramesPresented() const { return framesPresented_; }

    // From now on the scene is drawn at most as large as scale allows, and stretched to the
    // window; each new size is printed ("farmrace: scene drawn at ..."). Off by default: the
    // scene is drawn at the window's size. On a window without multisampling the scene gets
    // samples of its own, even at the window's size (a browser's canvas is left plain: four
    // samples of its every pixel cost more than the whole scene).
    void CapScene(SceneScale::Options scale, int samples = 0);

    void PollInput() override;
    void Render() override;

private:
    const RenderFrame* BuildFrame(int width, int height);

    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<RenderFrame> frame_;
    std::unique_ptr<DrawList2D> overlay_;
    std::optional<std::string> screenshotFile_;
    double screenshotAt_ = 0.0;
    int screenshotWidth_ = 0, screenshotHeight_ = 0;
    std::optional<std::string> screenshotResult_;
    FrameTimes frameTimes_;
    int framesPresented_ = 0;
    std::optional<SceneScale> sceneScale_;
    int sceneSamples_ = 0;
    std::chrono::steady_clock::time_point lastFrame_{};
    std::pair<int, int> sceneSize_{};
};

// Runs the loop at real time (frame time measured, at most 0.1 s) until the window is closed or
// the engine is asked to quit. Returns the exit code: 0.
int RunRealTime(Engine& engine);

#ifdef __EMSCRIPTEN__
// The same loop in a browser, which must get control back after each frame: it calls the frame
// itself when it is ready to show one. Returns at once; the loop owns engine and ends it when
// the engine is asked to quit.
void StartBrowserLoop(std::unique_ptr<Engine> engine);
#endif

// Runs fixed frames of 1/60 s until the screenshot asked of render has been taken (of the
// window's size, or width x height when given). Returns the exit code: 0 when the PNG was
// written, 1 (with a message) otherwise.
int RunToScreenshot(Engine& engine, RenderSystem& render, const std::string& file, double at, int width = 0,
                    int height = 0);

}  // namespace engine
