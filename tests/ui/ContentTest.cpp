/*
 * Makes a menu from a template in the test content and works it with taps and keys, to show that
 * the copy stands on its own. It checks the references between components, the layout on screen,
 * and that input reaches the copy's field and button. The resource root is shared by the process,
 * so the fixture points it at the test content and afterwards back at the game's.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

using namespace engine;
using namespace engine::ui;
using ui_scene::UiScene;

namespace {

class UiContent : public ::testing::Test, protected UiScene {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content");
    }
    void TearDown() override { Resources::SetRoot(FARMRACE_CONTENT_DIR); }
};

TEST_F(UiContent, AMenuFromATemplateWorksInItsCopy) {
    const GameObject* menuTemplate = Resources::LoadTemplate("Prefabs/Ui/NicknameMenu");
    ASSERT_TRUE(menuTemplate);
    GameObject& menu = Instantiate(*menuTemplate);
    Step();

    auto* field = menu.GetTransform().Find("PseudoField")->GetGameObject().GetComponent<InputField>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->CharacterLimit, 12);
    EXPECT_EQ(field->TextComponent->GetText(), "Player1");
    EXPECT_TRUE(field->TextComponent->GetTransform().IsChildOf(menu.GetTransform()))
        << "the field shows its text in the copy, not in the template";
    EXPECT_FALSE(field->Placeholder->Enabled());
    EXPECT_EQ(field->TextComponent->Alignment, TextAnchor::MiddleLeft);

    // Pinned to the top centre, 200 below the top edge: y from 1720 - 120 to 1720.
    const Rect box = field->GetComponent<RectTransform>()->ScreenRect();
    // The canvas is 1920 high, so 200 below the top is 1720. The field is 700 wide and centred on
    // x 540, which gives 190 to 890.
    EXPECT_EQ(box.min, Vector2(190, 1600));
    EXPECT_EQ(box.Max(), Vector2(890, 1720));

    std::vector<std::string> typed;
    field->OnValueChanged.AddListener([&](const std::string& t) { typed.push_back(t); });
    // The tap hits the middle of the field and gives it the focus that the keys need. Both inputs
    // are queued for a single step, yet each reports its own change, in order.
    Tap({540, 1660});
    Input::QueueKeyDown(KeyCode::Backspace);
    Input::QueueText("X");
    Step();
    EXPECT_EQ(typed, (std::vector<std::string>{"Player", "PlayerX"}));

    GameObject& male = menu.GetTransform().Find("MaleButton")->GetGameObject();
    EXPECT_FALSE(male.GetComponent<Outline>()->Enabled());
    int clicks = 0;
    male.GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    Tap({340, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(field->IsFocused()) << "the press on the button took the focus away";
}

}  // namespace
