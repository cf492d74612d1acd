#pragma once
// Shows the notifications that fall due while the game runs. On the desktop "showing" prints
// one line per notification on stdout; the notification then counts as displayed.

#include "platform/core/Engine.h"

namespace engine {

class ReminderDisplay : public EngineSystem {
public:
    void EndOfFrame() override;
};

}  // namespace engine
