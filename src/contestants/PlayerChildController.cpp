/*
 * Compares an animation event's name with the four clip-end names and calls the method of the same
 * name on the PlayerController found up the hierarchy. A name that matches none is ignored, and so
 * is a known one when no controller is found.
 */
#include "contestants/PlayerChildController.h"

#include "contestants/PlayerController.h"
#include "model/SceneContract.h"

// Looked up anew for each event, so no pointer is kept that could outlive its controller.
PlayerController* PlayerChildController::Player() const { return GetComponentInParent<PlayerController>(); }

void PlayerChildController::OnAnimationEvent(std::string_view name) {
    if (name == AnimationNames::OnCompleteShakeAnimation) {
        OnCompleteShakeAnimation();
    } else if (name == AnimationNames::OnCompleteFallAnimation) {
        OnCompleteFallAnimation();
    } else if (name == AnimationNames::OnCompleteDisapearAnimation) {
        OnCompleteDisapearAnimation();
    } else if (name == AnimationNames::OnCompleteApearAnimation) {
        OnCompleteApearAnimation();
    }
}

void PlayerChildController::OnCompleteShakeAnimation() {
    if (PlayerController* p = Player()) p->OnCompleteShakeAnimation();
}

void PlayerChildController::OnCompleteFallAnimation() {
    if (PlayerController* p = Player()) p->OnCompleteFallAnimation();
}

void PlayerChildController::OnCompleteDisapearAnimation() {
    if (PlayerController* p = Player()) p->OnCompleteDisapearAnimation();
}

void PlayerChildController::OnCompleteApearAnimation() {
    if (PlayerController* p = Player()) p->OnCompleteApearAnimation();
}
