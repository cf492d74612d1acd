// The scene as the code expects it: the managers with every reference set, the six screens,
// the step roots, the ranking board, the countdown, the fireworks, the camera and the joystick
// area, with the names, components and first states the game relies on.

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>

#include "app/RegisterAll.h"
#include "flow/GameManager.h"
#include "flow/LoseMenuManager.h"
#include "flow/MainMenuManager.h"
#include "flow/SettingsMenu.h"
#include "flow/WinMenuManager.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

namespace {

// Loads the real "Farm" scene for each test and checks that the objects and references the game
// looks up are there. SetUp registers the components and sets the content root before loading,
// because the load depends on both. Tests reach the managers through Only, which insists on
// exactly one instance, then follow their references to screens, buttons and child objects. No
// test steps the engine after the load, so the values seen are the scene's first states.
class FarmSceneContract : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    }

    template <class T>
    T& Only() {
        const auto all = engine.GetScene().FindObjectsOfType<T>(true);
        // Throws instead of using ASSERT, which needs a function returning void; the exception
        // ends the test before a missing or doubled manager can be used.
        if (all.size() != 1) throw std::runtime_error("expected one " + std::string(T::kTypeName) + ", found " +
                                                      std::to_string(all.size()));
        return *all[0];
    }

    engine::Engine engine;
};

TEST_F(FarmSceneContract, GameManagerHoldsSixScreensAndTheSceneObjects) {
    GameManager& gm = Only<GameManager>();
    // A set drops repeats: if two of the six references pointed at one canvas, its size would be
    // 5.
    std::set<engine::ui::Canvas*> canvases;
    for (auto* canvas : {gm.MainMenu.Get(), gm.FindingOpponentMenu.Get(), gm.TutorialMenu.Get(), gm.InGameMenu.Get(),
                         gm.WinMenu.Get(), gm.LoseMenu.Get()}) {
        // Null is ruled out before the insert, since a single null would otherwise count as a
        // distinct screen.
        ASSERT_NE(canvas, nullptr);
        canvases.insert(canvas);
    }
    EXPECT_EQ(canvases.size(), 6u) << "six distinct screens";

    // Step roots are found by name too, and the first two must be active when the level manager starts.
    const engine::Ref<engine::GameObject> steps[] = {gm.Step1, gm.Step2, gm.Step3};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(steps[i]) << i;
        // Names count from one while the array counts from zero, so steps[0] must be "Step1" and
        // steps[2] "Step3".
        EXPECT_EQ(steps[i]->Name(), "Step" + std::to_string(i + 1));
        EXPECT_EQ(steps[i]->GetTransform().Parent(), nullptr) << "found by name from the top";
        EXPECT_TRUE(steps[i]->ActiveInHierarchy());
    }

    ASSERT_TRUE(gm.Ranking);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Ranking entries count from zero, unlike the step roots: "RankingPlayer0" to
        // "RankingPlayer3".
        engine::Transform* entry = gm.Ranking->GetTransform().Find("RankingPlayer" + std::to_string(i));
        ASSERT_NE(entry, nullptr);
        engine::Transform* content = entry->Find("ContentFood");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->ChildCount(), 3) << "one slot per quota";
    }

    ASSERT_TRUE(gm.CounterStart);
    EXPECT_TRUE(gm.CounterStart->ActiveSelf());
    engine::Transform* text = gm.CounterStart->GetTransform().Find("Text");
    ASSERT_NE(text, nullptr);
    auto* label = text->GetGameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    int first = 0;
    const std::string& t = label->GetText();
    // Reads the label as a whole number. For "3" the parse ends at the end of the text; "3s" stops
    // one character early and an empty text gives an error, so both fail the check below.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), first);
    EXPECT_TRUE(error == std::errc() && end == t.data() + t.size() && first >= 1) << "countdown starts at '" << t << "'";

    ASSERT_TRUE(gm.Fireworks);
    // The reference is set although the object is switched off, so the fireworks have to be
    // reached through it and turned on later.
    EXPECT_FALSE(gm.Fireworks->ActiveSelf());
}

TEST_F(FarmSceneContract, MenusAndEndScreensHaveTheirElements) {
    MainMenuManager& menu = Only<MainMenuManager>();
    for (const auto& button : {menu.SettingsButton, menu.PlayButton, menu.MaleButton, menu.FemaleButton}) {
        ASSERT_TRUE(button);
        EXPECT_NE(button->GetComponent<engine::ui::Button>(), nullptr) << button->Name();
    }
    for (const auto& gender : {menu.MaleButton, menu.FemaleButton}) {
        // The gender buttons need an outline on top of the button component checked above.
        EXPECT_NE(gender->GetComponent<engine::ui::Outline>(), nullptr) << gender->Name();
    }
    EXPECT_TRUE(menu.LevelText && menu.MaleText && menu.FemaleText && menu.PseudoField);

    SettingsMenu& settings = Only<SettingsMenu>();
    for (const auto& button : {settings.SoundsButton, settings.VibrateButton}) {
        ASSERT_TRUE(button);
        EXPECT_NE(button->GetComponent<engine::ui::Button>(), nullptr);
        EXPECT_NE(button->GetComponent<engine::ui::Image>(), nullptr);
    }

    // The prompts start hidden; the end-screen components live on objects that stay active, so
    // their delays run while the race screen still shows.
    WinMenuManager& win = Only<WinMenuManager>();
    LoseMenuManager& lose = Only<LoseMenuManager>();
    ASSERT_TRUE(win.TapToContinue && lose.TapToRetry);
    // Here the prompt component itself is off. The checks below look at the managers' objects
    // instead, which must be active through all their parents.
    EXPECT_FALSE(win.TapToContinue->Enabled());
    EXPECT_FALSE(lose.TapToRetry->Enabled());
    EXPECT_TRUE(win.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(lose.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(menu.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Only<GameManager>().GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Only<LevelManager>().GetGameObject().ActiveInHierarchy());
}

TEST_F(FarmSceneContract, CameraAndJoystickAreaArePresent) {
    engine::GameObject* camera = engine.GetScene().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);

    // The touch area takes presses over the whole race screen; its base's first child is the knob.
    engine::Transform* area = Only<GameManager>().InGameMenu->GetTransform().Find("JoystickArea");
    // Each lookup is asserted before its result is used, so a renamed child fails with a clear
    // message instead of a null access.
    ASSERT_NE(area, nullptr);
    auto* image = area->GetGameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->RaycastTarget);
    engine::Transform* base = area->Find("JoystickContainer");
    ASSERT_NE(base, nullptr);
    // At least one child must exist for a first child to be taken as the knob; further children
    // are allowed.
    ASSERT_GE(base->ChildCount(), 1);
}

}  // namespace
