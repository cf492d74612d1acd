#include "flow/LoseMenuManager.h"

#include <string>
#include <vector>

#include "contestants/MainCameraController.h"
#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "flow/MainMenuManager.h"
#include "flow/TapInput.h"
#include "model/DataState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "services/SoundsHelper.h"

void LoseMenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("TapToRetry", TapToRetry);
    v.Field("WinnerText", WinnerText);
    v.Field("PlaceText", PlaceText);
    v.Field("StandingsText", StandingsText);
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
    SoundsHelper::PlaySound(SoundsHelper::ExtraSound::STING);
    const std::vector<PlayerController*> contestants = engine::FindObjectsOfType<PlayerController>();
    PlayerController* winner = FinishingPlace::Winner(contestants);
    if (WinnerText) WinnerText->SetText(winner ? "WINNER: " + FinishingPlace::Nickname(*winner) : std::string());
    if (StandingsText) StandingsText->SetText(FinishingPlace::StandingsText(contestants));
    // The screen shows the race's end where it happened: the camera leaves the human for the winner.
    if (winner) {
        for (MainCameraController* camera : engine::FindObjectsOfType<MainCameraController>()) {
            camera->PlayerTransform = &winner->GetGameObject();
        }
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
