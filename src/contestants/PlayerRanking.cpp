// The contestant's entry on the ranking board, and its two floating labels drawn on top.
#include "contestants/PlayerController.h"
#include "model/SceneContract.h"
#include "platform/render/Renderer.h"

// The board's entries are pushed once the ranking board exists in the scene's code.
void PlayerController::SetPseudo() {}

void PlayerController::RefreshRankingData() {}

void PlayerController::SetRankingData(const DataFood&) {}

void PlayerController::ManagerOrder() {
    engine::GameObject* character = Character();
    if (!character) return;
    for (const char* name : {ObjectNames::PseudoPlayer, ObjectNames::IndicatorBasket}) {
        engine::Transform* label = character->GetTransform().Find(name);
        if (!label) continue;
        for (auto* renderer : label->GetGameObject().GetComponents<engine::Renderer>()) renderer->SortingOrder = 10;
    }
}
