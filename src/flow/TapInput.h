#pragma once
// "A tap was released anywhere in this frame" for the screens that wait for one: the pointer,
// or Enter, Space or the gamepad's bottom face button pressed in this frame.

#include "platform/core/Input.h"

inline bool TapReleased() {
    using engine::Input;
    using engine::KeyCode;
    return Input::PointerReleased() || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
           Input::GetGamepadButtonDown(engine::GamepadButton::South);
}
