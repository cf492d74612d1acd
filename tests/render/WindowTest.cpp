// The desktop window: it opens on a real X server (a private Xvfb), the loop runs in it, and
// closing it ends the loop; where no window can be had, the reason is told, not a crash.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "RenderTestScene.h"
#include "XClose.h"
#include "platform/core/Time.h"

using namespace engine;
using namespace render_test;

namespace {

// A private X server on a free display number, stopped with the test.
class Xvfb {
public:
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            unsetenv("LD_PRELOAD");  // the sanitizer run preloads libraries meant for the test only
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        char buffer[16] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) display_ = ':' + std::string(buffer, static_cast<std::size_t>(n - (buffer[n - 1] == '\n')));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Closes the window the way its close button would, some frames into the run; a system, so
// that it keeps counting frames while the engine is paused.
class CloseAfter : public EngineSystem {
public:
    void* window = nullptr;
    int pauseAt = -1;  // the frame from which the engine is paused, if any
    int frames = 0;
    bool sent = false;
    void AfterInput() override {
        ++frames;
        if (frames == pauseAt) Engine::Current()->SetPaused(true);
        if (frames == 20) sent = SendWindowClose(window);
        // A loop that the close never reaches must still end the test.
        if (frames > 600) Engine::Current()->RequestQuit();
    }
};

TEST(DesktopWindow, OpensOnAnXServerRunsTheLoopAndEndsWhenClosedPausedOrNot) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "closed while paused" : "closed while running");
        // Servers started at the same moment by other test runs can race for a display number
        // and one of them gives up; a fresh server then picks the next free one.
        std::unique_ptr<Xvfb> x;
        std::unique_ptr<Window> window;
        std::string error;
        WindowOptions options;
        options.width = 320;
        options.height = 240;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        for (int attempt = 0; attempt < 5 && !window; ++attempt) {
            x = std::make_unique<Xvfb>();
            if (x->Display().empty()) continue;
            setenv("DISPLAY", x->Display().c_str(), 1);
            window = Window::Open(options, error);
        }
        ASSERT_TRUE(window) << error;
        void* native = window->NativeWindow();
        {
            Engine engine;
            auto& closer = engine.AddSystem<CloseAfter>();
            engine.AddSystem<RenderSystem>(std::move(window));
            AddCamera(engine.GetScene(), {0, 2, -6}, {15, 0, 0});
            AddMesh(engine.GetScene(), "Box", PrimitiveType::Box, {0, 0.5f, 0}, {1, 1, 1}, {0.8f, 0.2f, 0.2f, 1});
            closer.window = native;
            closer.pauseAt = paused ? 10 : -1;
            EXPECT_EQ(RunRealTime(engine), 0);
            EXPECT_TRUE(closer.sent);
            EXPECT_GT(closer.frames, 20);
            EXPECT_LT(closer.frames, 600) << "closing the window did not end the loop";
            if (!paused) {
                EXPECT_GT(Time::Elapsed(), 0.2f) << "the loop runs at real time";
            }
        }
        unsetenv("DISPLAY");
    }
}

TEST(DesktopWindow, NoDisplayGivesAReasonInsteadOfACrash) {
    for (const char* driver : {"x11", "no-such-driver"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        unsetenv("DISPLAY");
        std::string error;
        EXPECT_EQ(Window::Open({}, error), nullptr) << driver;
        EXPECT_NE(error.find("no display"), std::string::npos) << driver << ": " << error;
    }
}

}  // namespace
