#pragma once
// Rumbles the first connected gamepad that can rumble. With no gamepad, or no joystick support
// on the machine, it does nothing.

#include <memory>

#include "platform/device/RumbleMotor.h"

namespace engine {

std::unique_ptr<RumbleMotor> MakeGamepadRumble();

}  // namespace engine
