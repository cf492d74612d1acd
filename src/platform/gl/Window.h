#pragma once
// A desktop (or phone) window with an OpenGL ES 3.0 context, on SDL2. With
// SDL_VIDEODRIVER=offscreen it is a surface in memory (Mesa's EGL), with no display at all.
// This header stays free of SDL and GL so that the app can include it.

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Farm Race";
    // 0 x 0: a phone held upright (9:16), as large as fits the desktop's usable area.
    int width = 0;
    int height = 0;
    bool hidden = false;  // for screenshots and tests
    bool vsync = true;
    // Multisampling asked of the surface; a driver that offers none gets a plain surface.
    int samples = 4;
};

class Window {
public:
    // nullptr, with the reason in error, when there is no display or no GL ES 3 context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawing surface in pixels.
    int Width() const;
    int Height() const;
    // Shows what was drawn since the last call.
    void Present();
    // Between a window and the whole screen.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Samples per pixel of the drawing surface (0 without multisampling).
    int Samples() const;
    // Handles the pending window events (close, resize) and leaves input events to the input
    // system. False once the window was asked to close.
    bool PumpEvents();
    // The SDL_Window, for backend code and tests that need it.
    void* NativeWindow() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
