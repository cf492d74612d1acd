/*
 * Checks the frame by frame state that Input derives from queued keys, text and gamepad events.
 * The tests queue events, step the engine once to apply them, then read flags that mark a change
 * for one frame and states that last until the opposite event. Input is reached through static
 * calls, so its state is shared by the engines in a process, and the last test checks that a new
 * engine does not inherit it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

using namespace engine;

namespace {

class InputState : public ::testing::Test {
protected:
    void Step() { engine.Step(1.0f / 60.0f); }
    Engine engine;
};

TEST_F(InputState, KeysGoDownAndUpForOneFrameAndStayHeldBetween) {
    Input::QueueKeyDown(KeyCode::Space);
    Input::QueueKeyDown(KeyCode::Space);  // the key repeating while held is not a new press
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Nothing is queued for this frame, so the flag for the press drops while the held state
    // remains until a release arrives.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::QueueKeyUp(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // A tap inside one frame is seen both ways; typed text comes in order with the keys.
    Input::QueueText("h");
    Input::QueueKeyDown(KeyCode::Backspace);
    Input::QueueKeyUp(KeyCode::Backspace);
    Input::QueueText("i");
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    // The four entries are the text "h", the press, the release and the text "i". Index 2 is the
    // release, which is why the second text is at 3. A field that edits from this list depends on
    // that order: "h", Backspace, "i" leaves "i".
    ASSERT_EQ(Input::KeyEvents().size(), 4u);
    EXPECT_EQ(Input::KeyEvents()[0].text, "h");
    EXPECT_EQ(Input::KeyEvents()[1].key, KeyCode::Backspace);
    EXPECT_EQ(Input::KeyEvents()[3].text, "i");
    Step();
    EXPECT_TRUE(Input::KeyEvents().empty());
}

TEST_F(InputState, TheGamepadReportsButtonsAxesAndItsDeparture) {
    EXPECT_FALSE(Input::GamepadConnected());
    Input::QueueGamepadConnected(true);
    Input::QueueGamepadButton(GamepadButton::South, true);
    Input::QueueGamepadAxis(GamepadAxis::LeftX, -0.5f);
    // Values beyond an axis's range are clamped when applied: 3.0 becomes 1 on a stick and -1.0
    // becomes 0 on a trigger, while -0.5 is in range and stays as it is.
    Input::QueueGamepadAxis(GamepadAxis::LeftY, 3.0f);
    Input::QueueGamepadAxis(GamepadAxis::RightTrigger, -1.0f);
    Step();
    EXPECT_TRUE(Input::GamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.5f);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f) << "sticks stay in [-1, 1]";
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f) << "triggers stay in [0, 1]";
    Step();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));

    // South is still held and LeftX still at -0.5 here. No release or centring is queued, so both
    // must follow from the disconnection, or a game would go on seeing a held button and a tilted
    // stick.
    Input::QueueGamepadConnected(false);
    Step();
    EXPECT_FALSE(Input::GamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South)) << "a pad that goes lets go of its buttons";
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST_F(InputState, ANewEngineStartsFromNoInput) {
    Input::QueueKeyDown(KeyCode::A);
    Input::QueueGamepadConnected(true);
    Step();
    // This is a direct setting and not a queued event, so clearing the event queue alone would not
    // undo it.
    Input::SetTextEntryWanted(true);
    // The first engine is still alive at this point, so the reset cannot depend on its
    // destruction.
    Engine next;
    next.Step(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GamepadConnected());
    EXPECT_FALSE(Input::TextEntryWanted());
}

}  // namespace
