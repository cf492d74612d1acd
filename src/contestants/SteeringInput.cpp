/*
 * Polls the keyboard and, when one is connected, the gamepad, adds every contribution into one
 * vector and normalises the sum. Opposite keys cancel, and two devices pushed the same way steer
 * no faster than one.
 */
#include "contestants/SteeringInput.h"

#include "platform/core/Input.h"

namespace SteeringInput {

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

float Held(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }
float Held(GamepadButton b) { return Input::GetGamepadButton(b) ? 1.0f : 0.0f; }

}  // namespace

engine::Vector2 Direction() {
    engine::Vector2 keys(Held(KeyCode::Right, KeyCode::D) - Held(KeyCode::Left, KeyCode::A),
                         Held(KeyCode::Up, KeyCode::W) - Held(KeyCode::Down, KeyCode::S));
    if (Input::GamepadConnected()) {
        keys += engine::Vector2(Held(GamepadButton::DPadRight) - Held(GamepadButton::DPadLeft),
                                Held(GamepadButton::DPadUp) - Held(GamepadButton::DPadDown));
        const engine::Vector2 stick(Input::GetGamepadAxis(GamepadAxis::LeftX), Input::GetGamepadAxis(GamepadAxis::LeftY));
        if (glm::length(stick) >= kStickDeadZone) keys += stick;
    }
    const float length = glm::length(keys);
    // The threshold keeps a near-zero sum from being divided; Right with Up gives (1, 1), length
    // 1.41, and returns about (0.71, 0.71).
    return length > 1e-4f ? keys / length : engine::Vector2(0.0f);
}

}  // namespace SteeringInput
