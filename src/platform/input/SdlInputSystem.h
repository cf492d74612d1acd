#pragma once
// Reads the player's input from SDL at the input step: mouse and touch as the one pointer, the
// keyboard and typed text, and the first game controller (see SdlInput.h). It takes only input
// events from SDL's queue and leaves window events to the window, so add it to the engine before
// the render system, whose window handles the rest. It also shows the phone's on-screen
// keyboard while a text field asks for text entry, and reports a lost focus or the app being
// sent to the background (Input::FocusLost) without taking those events from the window.

#include <atomic>
#include <memory>

#include "platform/core/Engine.h"

namespace engine {

class SdlInputTranslator;

class SdlInputSystem : public EngineSystem {
public:
    // Starts SDL's event and game-controller parts; without them the pointer still works.
    SdlInputSystem();
    ~SdlInputSystem() override;

    void PollInput() override;

private:
    std::unique_ptr<SdlInputTranslator> translator_;
    bool controllers_ = false;
    bool textEntry_ = false;
    std::atomic<bool> focusLost_{false};  // set by SDL's event watch, taken at the input step
};

}  // namespace engine
