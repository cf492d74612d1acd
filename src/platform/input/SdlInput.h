#pragma once
// Turns SDL's pointer, keyboard, text and game-controller events into the engine's queued Input.
// Backend code only: this header brings in SDL.
//
// The mouse's left button and the first finger on a touch screen are the one pointer; mouse
// events SDL makes up from touches are dropped, so a touch is never seen twice. Positions become
// drawable pixels with y up. The first game controller connected is the gamepad.

#include <SDL.h>

#include <optional>

#include "platform/core/InputCodes.h"
#include "platform/core/MathUtil.h"

namespace engine {

class SdlInputTranslator {
public:
    SdlInputTranslator() = default;
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Queues what the event means for Input; false for events it does not handle.
    bool Handle(const SDL_Event& event);

private:
    // Window points (y down) to drawable pixels (y up).
    Vector2 FromWindow(Uint32 windowId, int x, int y) const;
    // A touch position (0 to 1 across the screen, y down) to drawable pixels.
    Vector2 FromTouch(float x, float y) const;
    void OpenPad(int deviceIndex);
    void ClosePad();

    std::optional<SDL_FingerID> finger_;  // the finger that is the pointer
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
};

KeyCode ToKeyCode(SDL_Keycode key);

}  // namespace engine
