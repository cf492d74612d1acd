#include "flow/WinMenuManager.h"

#include <string>

#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "flow/MainMenuManager.h"
#include "flow/TapInput.h"
#include "model/Constants.h"
#include "model/LevelNumber.h"
#include "model/DataState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"

void WinMenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("TapToContinue", TapToContinue);
    v.Field("LevelText", LevelText);
    v.Field("PlaceText", PlaceText);
    v.Field("WonLevelText", WonLevelText);
}

void WinMenuManager::Awake() {
    Instance = this;
    WinScreen = this;
}

void WinMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (WinScreen == this) WinScreen = nullptr;
}

void WinMenuManager::Win() {
    if (DataState::GameState == GameState::END_GAME_WIN) return;
    DataState::GameState = GameState::END_GAME_WIN;
    if (WonLevelText) WonLevelText->SetText("LEVEL " + std::to_string(DataState::CurrentLevel) + " COMPLETE");
    DataState::CurrentLevel = LevelAfterWin(DataState::CurrentLevel);
    Tamwick::Storage::PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, DataState::CurrentLevel);
    if (LevelText) LevelText->SetText("LEVEL " + std::to_string(DataState::CurrentLevel));
    if (PlaceText) PlaceText->SetText(FinishingPlace::PlaceText(FinishingPlace::PlaceOfHuman(
                       engine::FindObjectsOfType<PlayerController>())));
    StartRoutine("EnableTapToContinue", EnableTapToContinue());
}

engine::Routine WinMenuManager::EnableTapToContinue() {
    // The delay keeps a tap still meant for the race from closing the screen at once.
    co_await engine::Wait(TapDelay);
    if (TapToContinue) TapToContinue->SetEnabled(true);
}

void WinMenuManager::Update() {
    // The state check ends this once GoToMainMenu has set MAIN_MENU.
    if (TapToContinue && TapToContinue->Enabled() && DataState::IsWinMenu() && TapReleased() &&
        MainMenuManager::Instance) {
        MainMenuManager::Instance->GoToMainMenu();
    }
}
