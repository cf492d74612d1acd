#include "platform/device/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

class GamepadRumble final : public RumbleMotor {
public:
    ~GamepadRumble() override {
        if (pad_) SDL_GameControllerClose(pad_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Start(std::chrono::milliseconds duration) override {
        if (duration.count() <= 0) return Stop();
        if (SDL_GameController* pad = Pad()) {
            const auto ms = static_cast<Uint32>(std::min<std::int64_t>(duration.count(), 60'000));
            SDL_GameControllerRumble(pad, kStrength, kStrength, ms);
        }
    }

    void Stop() override {
        if (pad_) SDL_GameControllerRumble(pad_, 0, 0, 0);
    }

private:
    static constexpr Uint16 kStrength = 0xC000;

    // The open gamepad, looked for again when none is open or it was unplugged.
    SDL_GameController* Pad() {
        if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
        if (pad_) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        if (!initialised_) {
            if (failed_) return nullptr;
            // SDL counts subsystem users, so this sits well beside a window that uses SDL too.
            initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            failed_ = !initialised_;
            if (!initialised_) return nullptr;
        }
        SDL_GameControllerUpdate();  // picks up gamepads plugged in since the last look
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (pad && SDL_GameControllerHasRumble(pad)) return pad_ = pad;
            if (pad) SDL_GameControllerClose(pad);
        }
        return nullptr;
    }

    SDL_GameController* pad_ = nullptr;
    bool initialised_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<RumbleMotor> MakeGamepadRumble() { return std::make_unique<GamepadRumble>(); }

}  // namespace engine
