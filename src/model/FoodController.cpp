/*
 * Takes the parent object as the source when none was set.
 */
#include "model/FoodController.h"

void FoodController::Start() {
    if (PreviousParent) return;
    if (engine::Transform* parent = GetTransform().Parent()) PreviousParent = &parent->GetGameObject();
}
