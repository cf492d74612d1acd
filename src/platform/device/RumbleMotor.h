#pragma once
// Something that can shake in the player's hands: on the desktop, a connected gamepad.

#include <chrono>

namespace engine {

class RumbleMotor {
public:
    virtual ~RumbleMotor() = default;
    // Shakes for `duration`, replacing any shaking under way.
    virtual void Start(std::chrono::milliseconds duration) = 0;
    virtual void Stop() = 0;
};

}  // namespace engine
