#include "platform/device/BrowserVibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser may refuse (no gesture yet, a hidden page); that is no fault of the game.
EM_JS(void, farmrace_vibrate, (int milliseconds), {
    try {
        if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
#endif

namespace engine {

namespace {

class BrowserVibration : public RumbleMotor {
public:
    explicit BrowserVibration(std::unique_ptr<RumbleMotor> gamepad) : gamepad_(std::move(gamepad)) {}

    void Start(std::chrono::milliseconds duration) override {
        Vibrate(static_cast<int>(duration.count()));
        if (gamepad_) gamepad_->Start(duration);
    }
    void Stop() override {
        Vibrate(0);
        if (gamepad_) gamepad_->Stop();
    }

private:
    static void Vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
        farmrace_vibrate(milliseconds);
#endif
    }

    std::unique_ptr<RumbleMotor> gamepad_;
};

}  // namespace

std::unique_ptr<RumbleMotor> MakeBrowserVibration(std::unique_ptr<RumbleMotor> gamepad) {
    return std::make_unique<BrowserVibration>(std::move(gamepad));
}

}  // namespace engine
