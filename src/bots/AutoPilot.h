#pragma once
// Lets the bot brain steer the human's farmer (the program's --autoplay). The human contestant
// stands in IDLE where a bot runs, and gets no new target when it reappears at the next step;
// this does what the joystick press and the bot's reappearance would: it puts the farmer in
// RUN while the race is on, and gives the brain the first target of each new step.

#include "model/LevelStep.h"
#include "platform/core/GameObject.h"

class IAController;
class PlayerController;

class AutoPilot : public engine::Component {
    ENGINE_COMPONENT(AutoPilot)
public:
    // Adds the brain and the pilot to a human contestant's root; returns the pilot.
    static AutoPilot& Attach(engine::GameObject& contestant);

    void Start() override;
    void Update() override;

private:
    engine::Ref<PlayerController> player_;
    engine::Ref<IAController> brain_;
    LevelStep step_ = LevelStep::STEP_1;
};
