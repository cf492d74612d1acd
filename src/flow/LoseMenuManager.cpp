#include "flow/LoseMenuManager.h"

#include "flow/MainMenuManager.h"
#include "model/DataState.h"
#include "platform/core/Input.h"
#include "platform/ui/Text.h"

void LoseMenuManager::VisitFields(engine::FieldVisitor& v) { v.Field("TapToRetry", TapToRetry); }

void LoseMenuManager::Awake() { Instance = this; }

void LoseMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoseMenuManager::Lose() {
    if (DataState::GameState == GameState::END_GAME_LOOSE) return;
    DataState::GameState = GameState::END_GAME_LOOSE;
    StartRoutine("EnableTapToRetry", EnableTapToRetry());
}

engine::Routine LoseMenuManager::EnableTapToRetry() {
    co_await engine::Wait(TapDelay);
    if (TapToRetry) TapToRetry->SetEnabled(true);
}

void LoseMenuManager::Update() {
    if (TapToRetry && TapToRetry->Enabled() && DataState::IsLoseMenu() && engine::Input::PointerReleased() &&
        MainMenuManager::Instance) {
        MainMenuManager::Instance->GoToMainMenu();
    }
}
