#include "flow/WinMenuManager.h"

#include "flow/MainMenuManager.h"
#include "model/Constants.h"
#include "model/DataState.h"
#include "platform/core/Input.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"

void WinMenuManager::VisitFields(engine::FieldVisitor& v) { v.Field("TapToContinue", TapToContinue); }

void WinMenuManager::Awake() { Instance = this; }

void WinMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WinMenuManager::Win() {
    if (DataState::GameState == GameState::END_GAME_WIN) return;
    DataState::GameState = GameState::END_GAME_WIN;
    DataState::CurrentLevel += 1;
    Tamwick::Storage::PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, DataState::CurrentLevel);
    StartRoutine("EnableTapToContinue", EnableTapToContinue());
}

engine::Routine WinMenuManager::EnableTapToContinue() {
    co_await engine::Wait(TapDelay);
    if (TapToContinue) TapToContinue->SetEnabled(true);
}

void WinMenuManager::Update() {
    if (TapToContinue && TapToContinue->Enabled() && DataState::IsWinMenu() && engine::Input::PointerReleased() &&
        MainMenuManager::Instance) {
        MainMenuManager::Instance->GoToMainMenu();
    }
}
