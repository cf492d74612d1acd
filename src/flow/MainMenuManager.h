#pragma once
// The main menu: shows the level, edits the stored nickname and gender, opens the settings and
// starts the opponent search. Also the way back here after a race (a reload of the scene).

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

class MainMenuManager : public engine::Component {
    ENGINE_COMPONENT(MainMenuManager)
public:
    engine::Ref<engine::GameObject> SettingsButton;  // with a Button
    engine::Ref<engine::GameObject> PlayButton;      // with a Button
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::GameObject> MaleButton;    // with a Button and an Outline
    engine::Ref<engine::GameObject> FemaleButton;  // with a Button and an Outline
    engine::Ref<engine::ui::Text> MaleText;
    engine::Ref<engine::ui::Text> FemaleText;
    engine::Ref<engine::ui::InputField> PseudoField;
    static inline engine::Ref<MainMenuManager> Instance;

    // Caption colours of the chosen gender and of the other one.
    static constexpr engine::Color32 ChosenColor{253, 147, 49, 255};
    static constexpr engine::Color32 OtherColor{255, 255, 255, 255};

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the stored gender choice.
    void LoadGender();
    // 0 chooses male, any other value female; stores and shows the choice.
    void ChangeGender(int index);
    void SettingsClicked();
    void PlayClicked();
    // Back to the main menu: sets MAIN_MENU and reloads the current scene by its name.
    void GoToMainMenu();

private:
    void ShowGender(bool isFemale);
};
