#include "platform/gl/Window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

#include "platform/render/DrawList2D.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool closeRequested = false;
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver; a window nobody can see is no
    // window, unless the offscreen surface was asked for (screenshots, SDL_VIDEODRIVER).
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.hidden && driver && std::strcmp(driver, "offscreen") == 0 &&
        !(wanted && std::strcmp(wanted, "offscreen") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (only an offscreen surface is available)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("the window cannot be created (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return nullptr;
    }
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
