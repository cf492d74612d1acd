// Every screen fits on a portrait phone and in a landscape window: no element of the menus,
// the race screen, the end screens or the pause screen is cut off at the screen's edges.

#include "FarmScene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

using farm_scene::FarmScene;

class ScreenLayout : public FarmScene {};

TEST_F(ScreenLayout, EveryElementOfEveryScreenIsInsideTheScreen) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {720, 1600}, {1920, 1080}, {1280, 720}};
    const char* canvases[] = {"MainMenu", "FindingOpponentMenu", "TutorialMenu", "InGameMenu", "WinMenu", "LoseMenu",
                              "PauseMenu"};
    for (const auto& screen : screens) {
        engine::Screen::SetSize(screen.width, screen.height);
        Load();
        DataState::GameState = GameState::IN_GAME;  // the game manager then leaves the screens as set here
        for (const char* name : canvases) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            // Show this screen alone, with the settings toggles and the prompts out too.
            for (const char* other : canvases) Object(other).SetActive(std::string(other) == name);
            Object("MainMenu/SoundsButton").SetActive(true);
            Object("MainMenu/VibrateButton").SetActive(true);
            Step();
            int checked = 0;
            for (engine::ui::Graphic* g : engine.GetScene().FindObjectsOfType<engine::ui::Graphic>()) {
                engine::Transform* t = &g->GetTransform();
                while (t->Parent()) t = t->Parent();
                if (t->GetGameObject().Name() != name) continue;
                const auto* rect = g->GetGameObject().GetComponent<engine::ui::RectTransform>();
                ASSERT_NE(rect, nullptr);
                const engine::ui::Rect r = rect->ScreenRect();
                EXPECT_GE(r.min.x, -0.5f) << g->GetGameObject().Name();
                EXPECT_GE(r.min.y, -0.5f) << g->GetGameObject().Name();
                EXPECT_LE(r.Max().x, screen.width + 0.5f) << g->GetGameObject().Name();
                EXPECT_LE(r.Max().y, screen.height + 0.5f) << g->GetGameObject().Name();
                ++checked;
            }
            EXPECT_GT(checked, 0);
        }
    }
}

}  // namespace
