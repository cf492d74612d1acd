/*
 * Relays trigger events to the sheep that owns this detector. An empty lookup is tried again at
 * the next event, which is otherwise dropped.
 */
#include "world/SheepChildController.h"

#include "world/SheepController.h"

SheepController* SheepChildController::Sheep() {
    if (!sheep_) sheep_ = GetComponentInParent<SheepController>();
    return sheep_.Get();
}

void SheepChildController::OnTriggerStay(engine::Collider& other) {
    if (SheepController* sheep = Sheep()) sheep->DetectionStay(other);
}

void SheepChildController::OnTriggerExit(engine::Collider& other) {
    if (SheepController* sheep = Sheep()) sheep->DetectionExit(other);
}
