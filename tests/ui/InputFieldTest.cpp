#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using ui_scene::UiScene;

namespace {

// A nickname field in the middle of the screen with its label and placeholder, recording every
// value-changed and end-of-edit call.
class TextEntry : public ::testing::Test, protected UiScene {
protected:
    // The box spans x 240 to 840 and y 910 to 1010, so taps at (540, 960) and (700, 980) hit it
    // and one at (100, 100) misses. The closing step runs a frame with the finished field before
    // the test's first input.
    void SetUp() override {
        GameObject& canvas = MakeCanvas("canvas");
        GameObject& box = MakeElement("field", canvas, {540, 960}, {600, 100});
        field = &box.AddComponent<InputField>();
        GameObject& label = scene.CreateObject("Text", &box.GetTransform());
        GameObject& hint = scene.CreateObject("Placeholder", &box.GetTransform());
        field->TextComponent = &label.AddComponent<Text>();
        field->Placeholder = &hint.AddComponent<Text>();
        field->OnValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        Step();
    }
    void Type(const std::string& text) {
        Input::QueueText(text);
        Step();
    }
    // Press and release go into the same frame. The field edits on the press, and the release that
    // follows must not edit a second time.
    void Key(KeyCode key) {
        Input::QueueKeyDown(key);
        Input::QueueKeyUp(key);
        Step();
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

using Strings = std::vector<std::string>;

TEST_F(TextEntry, TypingAfterAPressOnTheFieldReportsEveryKeystroke) {
    Type("x");
    EXPECT_TRUE(changes.empty()) << "no focus, no typing";
    EXPECT_FALSE(Input::TextEntryWanted());

    Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextEntryWanted()) << "the phone's keyboard is asked for";
    Type("a");
    Type("b");
    Type("c");
    Key(KeyCode::Backspace);
    Type("d");
    EXPECT_EQ(changes, (Strings{"a", "ab", "abc", "ab", "abd"}));
    EXPECT_EQ(field->GetText(), "abd");
    EXPECT_EQ(field->TextComponent->GetText(), "abd") << "the label shows the text";
    EXPECT_FALSE(field->Placeholder->Enabled());

    // The text is "abd", so three presses remove a character and report "ab", "a" and "". The
    // fourth finds nothing to remove.
    for (int i = 0; i < 4; ++i) Key(KeyCode::Backspace);
    EXPECT_EQ(changes, (Strings{"a", "ab", "abc", "ab", "abd", "ab", "a", ""}))
        << "a Backspace on an empty field changes nothing and reports nothing";
    EXPECT_TRUE(field->Placeholder->Enabled());
}

TEST_F(TextEntry, EditingKeysAndTheCharacterLimit) {
    struct Case {
        const char* name;
        int limit;
        std::vector<Input::KeyEvent> keys;
        std::string text;
        // Counts the calls to the listener, one for each character that goes in or comes out.
        // Caret moves and refused characters add nothing: "abc", two Lefts and "X" make 4.
        std::size_t changes;
    };
    using K = Input::KeyEvent;
    const K left{Input::KeyEventKind::Down, KeyCode::Left, {}};
    auto text = [](const char* t) { return K{Input::KeyEventKind::Text, KeyCode::Unknown, t}; };
    auto down = [](KeyCode k) { return K{Input::KeyEventKind::Down, k, {}}; };
    // A limit of 0 means no limit. In the byte case the typed text is 5 characters in 7 bytes, and
    // a limit of 4 keeps 4 characters in 6 bytes. A limit on bytes would stop earlier and could
    // split a two-byte character.
    const Case cases[] = {
        {"one change per character of a longer text", 0, {text("hello")}, "hello", 5},
        {"limit cuts the typing", 5, {text("abcdefg"), text("h")}, "abcde", 5},
        {"limit counts characters, not bytes", 4, {text("h\xC3\xA9l\xC3\xB6w")}, "h\xC3\xA9l\xC3\xB6", 4},
        {"Backspace removes a whole character", 0, {text("w\xC3\xB6"), down(KeyCode::Backspace)}, "w", 3},
        {"typing at the caret", 0, {text("abc"), left, left, text("X")}, "aXbc", 4},
        {"Delete takes the character after the caret", 0, {text("abc"), down(KeyCode::Home), down(KeyCode::Delete)}, "bc", 4},
        {"End goes back to the end", 0, {text("ab"), down(KeyCode::Home), down(KeyCode::End), text("c")}, "abc", 3},
        {"the caret stops at the start", 0, {text("ab"), left, left, left, down(KeyCode::Backspace)}, "ab", 2},
        {"control characters are not text", 0, {text("a\tb\nc\x7f")}, "abc", 3},
        {"key releases do nothing", 0, {text("a"), K{Input::KeyEventKind::Up, KeyCode::Backspace, {}}}, "a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One field serves all the cases, so text left by the last one has to go first. The quiet
        // setter and the clear keep that reset out of the counted changes.
        field->SetTextWithoutNotify("");
        field->CharacterLimit = c.limit;
        changes.clear();
        field->ActivateInputField();
        for (const K& k : c.keys) field->HandleKey(k);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(changes.size(), c.changes);
    }
}

TEST_F(TextEntry, ThePressElsewhereOrReturnEndsTheEdit) {
    Tap({540, 960});
    Type("Bob");
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextEntryWanted());
    EXPECT_EQ(ended, (Strings{"Bob"}));
    // The text is typed after the focus has gone, so it must not reach the field, though "Bob" is
    // still there.
    Type("x");
    EXPECT_EQ(field->GetText(), "Bob");

    Tap({540, 960});
    Tap({700, 980});  // a second press on the field keeps the focus
    EXPECT_TRUE(field->IsFocused());
    // Return reports the end of the edit even though this second edit changed nothing, hence "Bob"
    // twice in the list.
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (Strings{"Bob", "Bob"}));

    Tap({540, 960});
    // No step follows, so switching the object off must itself drop the focus and the request for
    // a keyboard.
    field->GetGameObject().SetActive(false);
    EXPECT_FALSE(field->IsFocused()) << "a hidden field gives up the focus";
    EXPECT_FALSE(Input::TextEntryWanted());
}

TEST_F(TextEntry, SetTextReportsOnlyAChange) {
    field->SetText("Player1");
    // The same text again is no change, and the quiet setter below reports nothing either, which
    // leaves one entry from three calls. The label is read without a step, so the setter has to
    // update it directly.
    field->SetText("Player1");
    field->SetTextWithoutNotify("Quiet");
    EXPECT_EQ(changes, (Strings{"Player1"}));
    EXPECT_EQ(field->TextComponent->GetText(), "Quiet");
    field->CharacterLimit = 3;
    // A text set from code is cut to the limit just like typed text, and the caret ends behind the
    // last character kept, at 3.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(field->CaretPosition(), 3u);
}

}  // namespace

// The widest nickname stays inside its field only where the label shrinks to fit; a short one
// keeps its size; the caret after the last letter stays inside too.
TEST_F(TextEntry, AWideNicknameShrinksToStayInsideTheField) {
    Text& label = *field->TextComponent.Get();
    label.FontSize = 72;
    label.Alignment = TextAnchor::MiddleLeft;
    const Rect rect{{240, 910}, {600, 100}};
    struct Case {
        const char* text;
        bool shrink;
        bool inside;
        bool fullSize;
    };
    for (const Case& c : {Case{"WWWWWWWWWWWWWW", false, false, true}, Case{"WWWWWWWWWWWWWW", true, true, false},
                          Case{"Player1", true, true, true}}) {
        SCOPED_TRACE(std::string(c.text) + (c.shrink ? " shrinking" : " fixed"));
        label.ShrinkToFit = c.shrink;
        field->SetTextWithoutNotify(c.text);
        const Text::Placement p = label.Place(rect);
        const GlyphAtlas::Block block = GlyphAtlas::Default().Layout(c.text, p.lineHeight, p.align, nullptr);
        const float right = p.baseline.x + block.max.x;
        EXPECT_EQ(right <= rect.Max().x + 0.5f && p.baseline.x + block.min.x >= rect.min.x - 0.5f, c.inside) << right;
        EXPECT_EQ(p.lineHeight == 72.0f, c.fullSize) << p.lineHeight;
        if (c.inside) {
            EXPECT_LE(rect.min.x + label.PrefixWidth(label.GetText().size(), rect), rect.Max().x + 0.5f);
        }
    }
}
