#pragma once
// In the browser, timed vibrations shake the phone through navigator.vibrate where the browser
// has it (most phone browsers; none on a desktop), and the gamepad as well.

#include <memory>

#include "platform/device/RumbleMotor.h"

namespace engine {

std::unique_ptr<RumbleMotor> MakeBrowserVibration(std::unique_ptr<RumbleMotor> gamepad);

}  // namespace engine
