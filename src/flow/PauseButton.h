#pragma once
// The race screen's pause button, for a touch screen where there is no Escape key: a tap
// pauses the race as Escape does (PauseMenuManager::Pause). On the Button of its own object.

#include "platform/core/Component.h"

class PauseButton : public engine::Component {
    ENGINE_COMPONENT(PauseButton)
public:
    void Awake() override;
};
