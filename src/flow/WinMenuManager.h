#pragma once
// The win screen: advances and stores the level, then after a second accepts a tap that goes
// back to the main menu.

#include "contestants/RaceScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Text;
}

class WinMenuManager : public RaceEndScreen {
    ENGINE_COMPONENT(WinMenuManager)
public:
    // Disabled in the scene; enabled when taps are accepted.
    engine::Ref<engine::ui::Text> TapToContinue;
    // Under the title: "LEVEL {n}" reached with this win, and the human's place ("1ST PLACE").
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Text> PlaceText;
    // "LEVEL {n} COMPLETE": the level just won (LevelText shows the next one). Optional.
    engine::Ref<engine::ui::Text> WonLevelText;
    static inline engine::Ref<WinMenuManager> Instance;

    static constexpr float TapDelay = 1.0f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the win screen; a repeated call while it shows does nothing.
    void Win();
    void Open() override { Win(); }

private:
    engine::Routine EnableTapToContinue();
};
