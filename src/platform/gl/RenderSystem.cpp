#include "platform/gl/RenderSystem.h"

#include <GLES3/gl3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"

namespace engine {

namespace {
constexpr Color kNoCamera{0.05f, 0.05f, 0.07f, 1.0f};
}

// GlRenderer calls GL as it is constructed, so a context must be current by the time that member
// is initialised.
RenderSystem::RenderSystem(std::unique_ptr<Window> window)
    : window_(std::move(window)),
      renderer_(std::make_unique<gl::GlRenderer>()),
      frame_(std::make_unique<RenderFrame>()),
      overlay_(std::make_unique<DrawList2D>()) {}

RenderSystem::~RenderSystem() = default;

// A false return from PumpEvents becomes a quit request, which the loops notice after the step.
void RenderSystem::PollInput() {
    if (!window_->PumpEvents()) {
        if (Engine* e = Engine::Current()) e->RequestQuit();
    }
}

// Returns nullptr without an engine or main camera, or when that camera belongs to another scene
// than the engine's; the renderer then clears and draws the overlay alone. Otherwise the result
// points at the one reused frame, which the next call overwrites.
const RenderFrame* RenderSystem::BuildFrame(int width, int height) {
    Engine* engine = Engine::Current();
    Camera* camera = Camera::Main();
    if (!engine || !camera || &camera->GetGameObject().GetScene() != &engine->GetScene()) return nullptr;
    frame_->Build(engine->GetScene(), *camera, Vector2(static_cast<float>(width), static_cast<float>(height)));
    return frame_.get();
}

Image RenderSystem::Capture(int width, int height) {
    if (width <= 0 || height <= 0) {
        width = window_->Width();
        height = window_->Height();
    }
    Screen::SetSize(width, height);
    const RenderFrame* frame = BuildFrame(width, height);
    Overlay::Paint(*overlay_);
    const auto scene = sceneScale_ ? sceneScale_->SceneSize(width, height) : std::pair{0, 0};
    Image image = renderer_->Capture(frame, *overlay_, width, height, kNoCamera, scene.first, scene.second);
    Screen::SetSize(window_->Width(), window_->Height());
    return image;
}

// Blocks until the GPU has completed the commands issued so far.
void RenderSystem::WaitForGpu() { glFinish(); }

void RenderSystem::RequestScreenshot(std::string file, double at, int width, int height) {
    screenshotFile_ = std::move(file);
    screenshotAt_ = at;
    screenshotWidth_ = width;
    screenshotHeight_ = height;
    // Clearing the old result lets RunToScreenshot wait for the new one. A request still pending
    // is replaced.
    screenshotResult_.reset();
}

void RenderSystem::Render() {
    if (screenshotFile_ && engine::Time::ElapsedPrecise() + 1e-9 >= screenshotAt_) {
        const Image image = Capture(screenshotWidth_, screenshotHeight_);
        if (image.pixels.empty()) {
            screenshotResult_ = "the frame cannot be drawn offscreen";
        } else if (std::string error; !WritePng(*screenshotFile_, image, &error)) {
            screenshotResult_ = "cannot write " + error;
        } else {
            screenshotResult_ = "";
        }
        screenshotFile_.reset();
        if (Engine* e = Engine::Current()) e->RequestQuit();
        return;
    }
    if (!DrawEachFrame) return;
    if (Input::GetKeyDown(KeyCode::F11)) window_->ToggleFullscreen();
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const int w = window_->Width(), h = window_->Height();
    const RenderFrame* frame = BuildFrame(w, h);
    Overlay::Paint(*overlay_);
    const auto built = Clock::now();
    if (sceneScale_) {
        if (lastFrame_ != Clock::time_point{}) sceneScale_->FrameTook(std::chrono::duration<double>(begin - lastFrame_).count());
        lastFrame_ = begin;
        const auto size = sceneScale_->SceneSize(w, h);
        if (size != sceneSize_) {
            sceneSize_ = size;
            std::printf("farmrace: scene drawn at %dx%d of %dx%d (%.2f of the pixels)\n", size.first, size.second, w, h,
                        static_cast<double>(size.first) * size.second / (static_cast<double>(w) * h));
            std::fflush(stdout);
        }
        const int samples = window_->Samples() > 0 ? window_->Samples() : sceneSamples_;
        renderer_->DrawScaled(frame, *overlay_, w, h, kNoCamera, size.first, size.second, samples, window_->Samples());
    } else {
        renderer_->Draw(frame, *overlay_, w, h, kNoCamera);
    }
    const auto drawn = Clock::now();
    if (TimeFrames) glFinish();
    const auto finished = Clock::now();
    window_->Present();
    if (TimeFrames) {
        const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        frameTimes_ = {seconds(built - begin), seconds(drawn - built), seconds(finished - drawn),
                       seconds(Clock::now() - finished)};
    }
    ++framesPresented_;
}

void RenderSystem::CapScene(SceneScale::Options scale, int samples) {
    sceneScale_.emplace(scale);
    sceneSamples_ = samples;
}

int RunRealTime(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    while (!engine.QuitRequested()) {
        const auto start = Clock::now();
        // Caps the step so a stall does not become one huge jump: after a 2 second pause the game
        // advances 0.1 seconds. Time is measured from start to start, so the sleep below is
        // included.
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
        last = start;
        engine.Step(dt);
        // Without vsync (a virtual display) the loop would spin; hold it near 60 frames a second.
        const auto spent = Clock::now() - start;
        // A step that took 5 ms sleeps for about 11.7 ms; one that overran its 16.667 ms does not
        // sleep.
        if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    std::unique_ptr<Engine> engine;
    std::chrono::steady_clock::time_point last;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - loop->last).count(), 0.1f);
    loop->last = now;
    loop->engine->Step(dt);
    if (loop->engine->QuitRequested()) {
        // The loop is cancelled before its argument is deleted, so the callback cannot run again
        // with a dangling pointer. Deleting it destroys the engine too.
        emscripten_cancel_main_loop();
        delete loop;
    }
}
}  // namespace

void StartBrowserLoop(std::unique_ptr<Engine> engine) {
    // Lives on the heap because this function returns while the loop goes on; BrowserFrame deletes
    // it on quitting.
    auto* loop = new BrowserLoop{std::move(engine), std::chrono::steady_clock::now()};
    // 0 frames a second: at the browser's own pace (requestAnimationFrame), which also pauses
    // the game while its tab is hidden. No simulated infinite loop: the caller returns normally.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
}
#endif

int RunToScreenshot(Engine& engine, RenderSystem& render, const std::string& file, double at, int width, int height) {
    render.DrawEachFrame = false;
    render.RequestScreenshot(file, at, width, height);
    while (!render.ScreenshotResult() && !engine.QuitRequested()) engine.Step(Engine::kDefaultFrameTime);
    // The result is checked rather than the quit flag, since taking the picture also requests a
    // quit.
    if (!render.ScreenshotResult()) {
        std::fprintf(stderr, "farmrace: the run ended before the screenshot at %.3f s\n", at);
        return 1;
    }
    // Any text in the result is the reason the picture failed.
    if (!render.ScreenshotResult()->empty()) {
        std::fprintf(stderr, "farmrace: no screenshot: %s\n", render.ScreenshotResult()->c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
