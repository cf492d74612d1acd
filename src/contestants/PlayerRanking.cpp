// The contestant's entry on the ranking board, and its two floating labels drawn on top.
#include <string>

#include "contestants/PlayerController.h"
#include "contestants/RaceScreens.h"
#include "contestants/RankingController.h"
#include "model/Nickname.h"
#include "model/SceneContract.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"

namespace {

// Found anew at every call: the board belongs to the scene, not to the contestant.
RankingController* EntryOf(int indexPlayer) {
    engine::GameObject* board = RaceLayout::Current ? RaceLayout::Current->RankingBoard() : nullptr;
    if (!board) return nullptr;
    return RankingController::FindEntry(board, indexPlayer);
}

}  // namespace

// Shows the stored nickname, or the default for this index when none is stored, after passing it
// through FitNickname.
void PlayerController::SetPseudo() {
    RankingController* entry = EntryOf(IndexPlayer);
    if (!entry || !entry->Pseudo) return;
    const std::string pseudo = Tamwick::Storage::PreferenceService::Get<std::string>(
        RankingController::PseudoKey(IndexPlayer), std::string(RankingController::DefaultPseudo(IndexPlayer)));
    entry->Pseudo->SetText(FitNickname(pseudo));
}

// Reloads the entry from the level's quotas for CurrentStep, so delivery progress shown there is
// replaced by the full counts.
void PlayerController::RefreshRankingData() {
    if (RankingController* entry = EntryOf(IndexPlayer)) entry->RefreshDisplayByStep(CurrentStep);
}

// Sends one quota; the entry finds the slot by the quota's Type, so no slot number is needed here.
void PlayerController::SetRankingData(const DataFood& dataFood) {
    if (RankingController* entry = EntryOf(IndexPlayer)) entry->SetRankingData(dataFood);
}

void PlayerController::ManagerOrder() {
    engine::GameObject* character = Character();
    if (!character) return;
    for (const char* name : {ObjectNames::PseudoPlayer, ObjectNames::IndicatorBasket}) {
        engine::Transform* label = character->GetTransform().Find(name);
        if (!label) continue;
        // Covers the renderers on the label object itself, not those on its children.
        for (auto* renderer : label->GetGameObject().GetComponents<engine::Renderer>()) renderer->SortingOrder = 10;
    }
}
