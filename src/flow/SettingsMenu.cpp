/*
 * Ties two buttons to the sound and vibration settings held by SoundService. A click flips the
 * setting in the service, then the matching refresh reads it back and picks the icon. The
 * component keeps no copy of either setting, so a setting changed elsewhere shows only after the
 * next refresh.
 */
#include "flow/SettingsMenu.h"

#include "model/SceneContract.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/sound/SoundService.h"

using Tamwick::Sound::SoundService;

namespace {

void SetIcon(const engine::Ref<engine::GameObject>& button, const char* path) {
    if (!button) return;
    // A button without an Image is left as it is; the click still flips the setting.
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->Sprite = engine::Sprite::LoadResource(path);
}

}  // namespace

void SettingsMenu::VisitFields(engine::FieldVisitor& v) {
    v.Field("SoundsButton", SoundsButton);
    v.Field("VibrateButton", VibrateButton);
}

void SettingsMenu::Awake() {
    Instance = this;
    if (SoundsButton) {
        if (auto* button = SoundsButton->GetComponent<engine::ui::Button>()) {
            button->OnClick.AddListener([this] { SoundClicked(); });
        }
    }
    if (VibrateButton) {
        if (auto* button = VibrateButton->GetComponent<engine::ui::Button>()) {
            button->OnClick.AddListener([this] { VibrateClicked(); });
        }
    }
    // Shows the current settings before the first click.
    RefreshSound();
    RefreshVibrate();
}

void SettingsMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SettingsMenu::ToggleMenu() {
    // Each button flips from its own flag, so if one is shown and the other hidden, they swap
    // instead of lining up.
    if (SoundsButton) SoundsButton->SetActive(!SoundsButton->ActiveSelf());
    if (VibrateButton) VibrateButton->SetActive(!VibrateButton->ActiveSelf());
}

void SettingsMenu::SoundClicked() {
    // The flip must come before the refresh, or the icon would show the old state.
    SoundService::EnableOrDisableSound();
    RefreshSound();
}

void SettingsMenu::VibrateClicked() {
    SoundService::EnableOrDisableVibrate();
    RefreshVibrate();
}

void SettingsMenu::RefreshSound() {
    SetIcon(SoundsButton, SoundService::GetStateSound() ? ResourcePaths::SoundOnIcon : ResourcePaths::SoundOffIcon);
}

void SettingsMenu::RefreshVibrate() {
    SetIcon(VibrateButton, SoundService::GetStateVibrate() ? ResourcePaths::VibrateOnIcon : ResourcePaths::VibrateOffIcon);
}
