#pragma once
// The steering direction asked for by the keyboard (arrow keys and WASD) or the gamepad (left
// stick or pad): right is +x, up is +y, unit length, or zero when nothing is held. Diagonals
// come out at the same length as straight lines.

#include "platform/core/MathUtil.h"

namespace SteeringInput {

// Below this the left stick counts as centred: worn sticks rest a little off centre.
constexpr float kStickDeadZone = 0.25f;

engine::Vector2 Direction();

}  // namespace SteeringInput
