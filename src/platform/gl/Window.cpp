#include "platform/gl/Window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/DrawList2D.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool closeRequested = false;
    int samples = 0;
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Mesa's llvmpipe and softpipe, and other rasterisers that run on the processor.
bool SoftwareRasteriser() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"}) {
        if (std::strstr(renderer, name)) return true;
    }
    return false;
}

// A phone held upright: 9:16, nine tenths of the usable desktop height, narrowed if the
// desktop is narrower still. Without a display to ask, 540 x 960.
void PhoneSize(int& width, int& height) {
    width = 540;
    height = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    height = std::min(usable.h * 9 / 10, usable.w * 9 / 10 * 16 / 9);
    height = std::max(height, 320);
    width = height * 9 / 16;
}

// SDL tries a Wayland server while it picks its driver, and the Wayland library prints an error
// when XDG_RUNTIME_DIR is not set (an offscreen screenshot run, a shell without a session),
// although nothing is wrong. While SDL looks, such a run gets a private, empty runtime folder
// (made by mkdtemp, so only this user can use it), where no server is found and nothing is said.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir() {
#ifndef __EMSCRIPTEN__
        const char* current = std::getenv("XDG_RUNTIME_DIR");
        if (current && *current) return;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/farmrace-runtime-XXXXXX";
        if (!mkdtemp(pattern.data())) return;  // then the library may speak; nothing else changes
        path_ = pattern;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
#endif
    }
    ~PrivateRuntimeDir() {
        if (path_.empty()) return;
        unsetenv("XDG_RUNTIME_DIR");
        rmdir(path_.c_str());
    }
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    std::string path_;
};

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    const bool initialised = [] {
        const PrivateRuntimeDir runtime;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    if (!initialised) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver; a window nobody can see is no
    // window, unless the offscreen surface was asked for (screenshots, SDL_VIDEODRIVER).
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    if (!options.hidden && offscreen && !(wanted && std::strcmp(wanted, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (only an offscreen surface is available)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) PhoneSize(width, height);
    // Created hidden and shown once its surface is settled, so that a second try does not flash.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    const auto open = [&](int samples) {
        SetContextAttributes(samples);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
        if (!impl->window) {
            error = std::string("the window cannot be created (") + SDL_GetError() + ")";
            return false;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (!impl->context) {
            error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
            SDL_DestroyWindow(impl->window);
            impl->window = nullptr;
            return false;
        }
        return true;
    };
    // Multisampled first. A driver that offers no such surface gets a plain one, and so does a
    // software rasteriser, where four samples double what a frame costs (pictures taken with
    // Capture are multisampled on their own). An offscreen surface is never seen, so it is
    // plain from the start: no second window and context (a tenth of the start on Mesa's
    // software driver).
    bool opened = options.samples > 0 && !offscreen && open(options.samples);
    if (opened && SoftwareRasteriser()) {
        SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        impl->context = nullptr;
        impl->window = nullptr;
        opened = false;
    }
    if (!opened && !open(0)) return nullptr;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    impl->samples = samples;
    if (!options.hidden) SDL_ShowWindow(impl->window);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
        error = std::string("OpenGL ES 3.0 is not available (got ") + (version ? version : "nothing") + ")";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
    Screen::SetSize(window->Width(), window->Height());
    return window;
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(impl_->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Screen::SetSize(Width(), Height());
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::Samples() const { return impl_->samples; }

void* Window::NativeWindow() const { return impl_->window; }

bool Window::PumpEvents() {
    // Only the window's own events are taken from the queue; pointer, key and controller events
    // stay for the input system, which runs before this one.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_SYSWMEVENT)) > 0) {
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = events[i];
            if (e.type == SDL_QUIT) impl_->closeRequested = true;
            if (e.type != SDL_WINDOWEVENT) continue;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) impl_->closeRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(Width(), Height());
        }
    }
    return !impl_->closeRequested;
}

}  // namespace engine
