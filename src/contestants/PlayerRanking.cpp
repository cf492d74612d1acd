// The contestant's entry on the ranking board, and its two floating labels drawn on top.
#include <string>

#include "contestants/PlayerController.h"
#include "contestants/RankingController.h"
#include "flow/GameManager.h"
#include "model/SceneContract.h"
#include "platform/render/Renderer.h"
#include "services/storage/PreferenceService.h"

namespace {

// The entry is looked up anew on each call, as the board may be rebuilt with the scene.
RankingController* EntryOf(int indexPlayer) {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? RankingController::FindEntry(manager->Ranking.Get(), indexPlayer) : nullptr;
}

}  // namespace

void PlayerController::SetPseudo() {
    RankingController* entry = EntryOf(IndexPlayer);
    if (!entry) return;
    entry->SetPseudo(Tamwick::Storage::PreferenceService::Get<std::string>(
        RankingController::PseudoKey(IndexPlayer), RankingController::DefaultPseudo(IndexPlayer)));
}

void PlayerController::RefreshRankingData() {
    if (RankingController* entry = EntryOf(IndexPlayer)) entry->RefreshDisplayByStep(CurrentStep);
}

void PlayerController::SetRankingData(const DataFood& dataFood) {
    if (RankingController* entry = EntryOf(IndexPlayer)) entry->SetRankingData(dataFood);
}

void PlayerController::ManagerOrder() {
    engine::GameObject* character = Character();
    if (!character) return;
    for (const char* name : {ObjectNames::PseudoPlayer, ObjectNames::IndicatorBasket}) {
        engine::Transform* label = character->GetTransform().Find(name);
        if (!label) continue;
        for (auto* renderer : label->GetGameObject().GetComponents<engine::Renderer>()) renderer->SortingOrder = 10;
    }
}
