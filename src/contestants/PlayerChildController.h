#pragma once
// Sits on the contestant's model, next to its animator, and hands the end-of-clip events of the
// shake, fall, disappear and appear animations to the PlayerController above it.

#include "platform/core/GameObject.h"

class PlayerController;

class PlayerChildController : public engine::Component {
    ENGINE_COMPONENT(PlayerChildController)
public:
    void OnAnimationEvent(std::string_view name) override;

    // The end of a shake or fall: RUN for a bot, IDLE for the human.
    void OnCompleteShakeAnimation();
    void OnCompleteFallAnimation();
    void OnCompleteDisapearAnimation();
    void OnCompleteApearAnimation();

private:
    PlayerController* Player() const;
};
