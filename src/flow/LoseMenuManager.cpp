#include "flow/LoseMenuManager.h"

#include <string>
#include <vector>

#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "flow/MainMenuManager.h"
#include "flow/TapInput.h"
#include "model/DataState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

void LoseMenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("TapToRetry", TapToRetry);
    v.Field("WinnerText", WinnerText);
    v.Field("PlaceText", PlaceText);
}

void LoseMenuManager::Awake() {
    Instance = this;
    LoseScreen = this;
}

void LoseMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (LoseScreen == this) LoseScreen = nullptr;
}

void LoseMenuManager::Lose() {
    if (DataState::GameState == GameState::END_GAME_LOOSE) return;
    DataState::GameState = GameState::END_GAME_LOOSE;
    const std::vector<PlayerController*> contestants = engine::FindObjectsOfType<PlayerController>();
    if (WinnerText) {
        const PlayerController* winner = FinishingPlace::Winner(contestants);
        WinnerText->SetText(winner ? "WINNER: " + FinishingPlace::Nickname(*winner) : std::string());
    }
    if (PlaceText) PlaceText->SetText(FinishingPlace::PlaceText(FinishingPlace::PlaceOfHuman(contestants)));
    StartRoutine("EnableTapToRetry", EnableTapToRetry());
}

engine::Routine LoseMenuManager::EnableTapToRetry() {
    co_await engine::Wait(TapDelay);
    if (TapToRetry) TapToRetry->SetEnabled(true);
}

void LoseMenuManager::Update() {
    if (TapToRetry && TapToRetry->Enabled() && DataState::IsLoseMenu() && TapReleased() &&
        MainMenuManager::Instance) {
        MainMenuManager::Instance->GoToMainMenu();
    }
}
