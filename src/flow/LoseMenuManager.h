#pragma once
// The lose screen: after two seconds accepts a tap that goes back to the main menu. The level
// is left as it is, so a lost level is offered again.

#include "contestants/RaceScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Text;
}

class LoseMenuManager : public RaceEndScreen {
    ENGINE_COMPONENT(LoseMenuManager)
public:
    // Disabled in the scene; enabled when taps are accepted.
    engine::Ref<engine::ui::Text> TapToRetry;
    // Under the title: the winner's nickname ("WINNER: Name") and the human's place.
    engine::Ref<engine::ui::Text> WinnerText;
    engine::Ref<engine::ui::Text> PlaceText;
    // The four places with their nicknames, one a line (FinishingPlace::StandingsText). Optional.
    engine::Ref<engine::ui::Text> StandingsText;
    static inline engine::Ref<LoseMenuManager> Instance;

    static constexpr float TapDelay = 2.0f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the lose screen; a repeated call while it shows does nothing.
    void Lose();
    void Open() override { Lose(); }

private:
    engine::Routine EnableTapToRetry();
};
