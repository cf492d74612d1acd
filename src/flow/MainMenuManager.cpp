#include "flow/MainMenuManager.h"

#include <string>

#include "flow/FindingOpponentManager.h"
#include "flow/SettingsMenu.h"
#include "model/Constants.h"
#include "model/LevelNumber.h"
#include "model/DataState.h"
#include "model/Nickname.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"

using Tamwick::Storage::PreferenceService;

namespace {

// A missing object or Button drops the handler quietly, so a scene may leave a button out.
void OnClick(const engine::Ref<engine::GameObject>& object, std::function<void()> handler) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->OnClick.AddListener(std::move(handler));
}

void SetOutline(const engine::Ref<engine::GameObject>& object, bool enabled) {
    if (!object) return;
    if (auto* outline = object->GetComponent<engine::ui::Outline>()) outline->SetEnabled(enabled);
}

void SetColour(const engine::Ref<engine::ui::Text>& text, engine::Color32 colour) {
    if (text) text->Color = engine::ToColor(colour);
}

}  // namespace

void MainMenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("SettingsButton", SettingsButton);
    v.Field("PlayButton", PlayButton);
    v.Field("LevelText", LevelText);
    v.Field("MaleButton", MaleButton);
    v.Field("FemaleButton", FemaleButton);
    v.Field("MaleText", MaleText);
    v.Field("FemaleText", FemaleText);
    v.Field("PseudoField", PseudoField);
}

void MainMenuManager::Awake() { Instance = this; }

void MainMenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainMenuManager::Start() {
    DataState::CurrentLevel = PlayableLevel(PreferenceService::Get<int>(Constants::CURRENT_LEVEL_KEY, 1));
    if (LevelText) LevelText->SetText("LEVEL " + std::to_string(DataState::CurrentLevel));
    if (PseudoField) {
        PseudoField->CharacterLimit = kNicknameLimit;
        PseudoField->SetTextWithoutNotify(
            PreferenceService::Get<std::string>(Constants::PLAYER_PSEUDO_KEY, std::string("Player1")));
        PseudoField->OnValueChanged.AddListener(
            [](const std::string& text) { PreferenceService::Set<std::string>(Constants::PLAYER_PSEUDO_KEY, text); });
    }
    OnClick(SettingsButton, [this] { SettingsClicked(); });
    OnClick(PlayButton, [this] { PlayClicked(); });
    OnClick(MaleButton, [this] { ChangeGender(0); });
    OnClick(FemaleButton, [this] { ChangeGender(1); });
    LoadGender();
}

void MainMenuManager::LoadGender() {
    ShowGender(PreferenceService::Get<bool>(Constants::PLAYER_IS_FEMALE_GENDER_KEY, true));
}

void MainMenuManager::ChangeGender(int index) {
    const bool isFemale = index != 0;
    PreferenceService::Set<bool>(Constants::PLAYER_IS_FEMALE_GENDER_KEY, isFemale);
    ShowGender(isFemale);
}

// Sets both buttons on each call, so the earlier choice loses its outline and colour as the new
// one gains them.
void MainMenuManager::ShowGender(bool isFemale) {
    SetOutline(MaleButton, !isFemale);
    SetOutline(FemaleButton, isFemale);
    SetColour(isFemale ? FemaleText : MaleText, ChosenColor);
    SetColour(isFemale ? MaleText : FemaleText, OtherColor);
}

void MainMenuManager::SettingsClicked() {
    if (SettingsMenu::Instance) SettingsMenu::Instance->ToggleMenu();
}

void MainMenuManager::PlayClicked() {
    if (FindingOpponentManager::Instance) FindingOpponentManager::Instance->GoToFindingOpponent();
}

void MainMenuManager::GoToMainMenu() {
    // The state is global and outlasts the scene, so it is set before the current scene is loaded
    // again by name; the new GameManager then finds MAIN_MENU and shows that canvas.
    DataState::GameState = GameState::MAIN_MENU;
    engine::Engine* engine = engine::Engine::Current();
    engine->LoadScene(engine->GetScene().Name());
}
