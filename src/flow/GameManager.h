#pragma once
// Decides which of the six screens is visible, every frame, from the global game state; turns a
// tap on the tutorial screen into the start countdown and the countdown's end into the race.
// Also where the other subsystems find the step areas, the ranking board and the countdown.

#include <vector>

#include "contestants/RaceScreens.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

class GameManager : public RaceLayout {
    ENGINE_COMPONENT(GameManager)
public:
    // The current scene's game manager; reads as null once its scene is gone.
    static inline engine::Ref<GameManager> Instance;

    engine::Ref<engine::ui::Canvas> WinMenu;
    engine::Ref<engine::ui::Canvas> LoseMenu;
    engine::Ref<engine::ui::Canvas> MainMenu;
    engine::Ref<engine::ui::Canvas> FindingOpponentMenu;
    engine::Ref<engine::ui::Canvas> TutorialMenu;
    engine::Ref<engine::ui::Canvas> InGameMenu;
    engine::Ref<engine::GameObject> Step1;
    engine::Ref<engine::GameObject> Step2;
    engine::Ref<engine::GameObject> Step3;
    engine::Ref<engine::GameObject> Ranking;
    // Active in the scene (it shows with the in-game canvas); hidden when the countdown ends.
    engine::Ref<engine::GameObject> CounterStart;
    // Inactive in the scene; shown once a race has ended.
    engine::Ref<engine::GameObject> Fireworks;

    void VisitFields(engine::FieldVisitor& v) override;
    engine::GameObject* RankingBoard() const override { return Ranking.Get(); }
    engine::GameObject* StepArea(LevelStep step) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows canvasActive and hides every other canvas of the list, in list order.
    void DisplayCanvas(engine::ui::Canvas* canvasActive);
    // One second of the countdown; the caller starts it.
    engine::Routine StartLevel();
    // Replaces the pending reminders with a fresh series counted from now.
    void InitializeNotifications();

    // The countdown's last word, shown for a second before the race starts.
    static constexpr const char* GoText = "GO !";

private:
    engine::Ref<engine::ui::Text> CounterStartText;
    // MainMenu, FindingOpponentMenu, TutorialMenu, InGameMenu, WinMenu, LoseMenu.
    std::vector<engine::Ref<engine::ui::Canvas>> CanvasList;
};
