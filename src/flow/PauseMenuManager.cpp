#include "flow/PauseMenuManager.h"

#include "contestants/PlayerController.h"
#include "flow/MainMenuManager.h"
#include "flow/WinMenuManager.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace {

// Runs at the input step of every frame, paused or not.
class PauseInput : public engine::EngineSystem {
public:
    void AfterInput() override {
        // Instance is null before Awake and after OnDestroy, and the system then does nothing.
        if (PauseMenuManager* pause = PauseMenuManager::Instance.Get()) pause->ReadInput();
    }
};

void OnClick(const engine::Ref<engine::GameObject>& object, std::function<void()> handler) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->OnClick.AddListener(std::move(handler));
}

}  // namespace

void PauseMenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("PauseMenu", PauseMenu);
    v.Field("ResumeButton", ResumeButton);
    v.Field("QuitButton", QuitButton);
}

void PauseMenuManager::Awake() {
    Instance = this;
    OnClick(ResumeButton, [this] { Resume(); });
    OnClick(QuitButton, [this] { QuitToMenu(); });
    // Get-or-add keeps a later Awake, as after a scene reload, from adding a second PauseInput.
    // Two of them would read the same key press twice and pause and resume within one frame.
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetOrAddSystem<PauseInput>();
}

void PauseMenuManager::OnDestroy() {
    // A newer menu may already have registered itself, and its reference must stay.
    if (Instance == this) Instance = nullptr;
}

bool PauseMenuManager::RaceUnderWay() {
    // The three states have the numbers 6, 1 and 7, so a range test would not do.
    const GameState g = DataState::GameState;
    return g == GameState::IS_STARTING || g == GameState::IN_GAME || g == GameState::IS_ENDING;
}

bool PauseMenuManager::IsPaused() const {
    const engine::Engine* engine = engine::Engine::Current();
    return engine && engine->Paused();
}

void PauseMenuManager::Pause() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || engine->Paused() || !RaceUnderWay()) return;
    engine->SetPaused(true);
    if (PauseMenu) PauseMenu->SetActive(true);
}

void PauseMenuManager::Resume() {
    if (PauseMenu) PauseMenu->SetActive(false);
    if (engine::Engine* engine = engine::Engine::Current()) engine->SetPaused(false);
}

void PauseMenuManager::QuitToMenu() {
    Resume();
    // Between the human's arrival at the finish and the win screen the race is already won (and
    // reported so): leaving now keeps the win, the level reached is raised and stored first.
    if (DataState::GameState == GameState::IS_ENDING && WinMenuManager::Instance) {
        for (const PlayerController* p : engine::FindObjectsOfType<PlayerController>()) {
            if (!p->IsBot && p->State == PlayerState::WIN) {
                WinMenuManager::Instance->Win();
                break;
            }
        }
    }
    if (MainMenuManager::Instance) MainMenuManager::Instance->GoToMainMenu();
}

void PauseMenuManager::ReadInput() {
    using engine::Input;
    const bool toggle =
        Input::GetKeyDown(engine::KeyCode::Escape) || Input::GetGamepadButtonDown(engine::GamepadButton::Start);
    if (IsPaused()) {
        // While paused, only a key resumes; losing the focus again changes nothing.
        if (toggle) Resume();
    } else if (toggle || Input::FocusLost()) {
        Pause();
    }
}
