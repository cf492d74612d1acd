#pragma once
// Plays the tap sound when the Button on the same object is clicked.

#include "platform/core/Component.h"

class ButtonSound : public engine::Component {
    ENGINE_COMPONENT(ButtonSound)
public:
    void Awake() override;
};
