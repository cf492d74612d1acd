#pragma once
// The sound and vibration buttons of the main menu: each flips its setting and shows its state
// with an icon.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SettingsMenu : public engine::Component {
    ENGINE_COMPONENT(SettingsMenu)
public:
    static inline engine::Ref<SettingsMenu> Instance;
    engine::Ref<engine::GameObject> SoundsButton;   // with a Button and an Image
    engine::Ref<engine::GameObject> VibrateButton;  // with a Button and an Image

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Flips the active state of each of the two buttons on its own.
    void ToggleMenu();
    void SoundClicked();
    void VibrateClicked();
    void RefreshSound();
    void RefreshVibrate();
};
