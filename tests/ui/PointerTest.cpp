/*
 * Checks which element receives a press, what counts as a click and how drags are delivered.
 * Scripted pointer events go through Input and an engine step to the UI, where buttons raise click
 * counters and PointerRecorder elements log what reaches them. The element that takes the press
 * owns the rest of the gesture, so the tests vary what lies on top, what is switched off and where
 * the release happens. The last test reads the pointer flags of Input itself.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using ui_scene::PointerRecorder;
using ui_scene::UiScene;

namespace {

class Pointer : public ::testing::Test, protected UiScene {};

// A button from (400, 900) to (680, 1020) on a full-size canvas.
Button& MakeButton(UiScene& s, GameObject& canvas, int& clicks, const std::string& name = "button") {
    auto& b = s.MakeElement(name, canvas, {540, 960}, {280, 120}).AddComponent<Button>();
    // The listener keeps a reference to the caller's counter, so the counter must live as long as
    // clicks can still reach this button.
    b.OnClick.AddListener([&clicks] { ++clicks; });
    return b;
}

TEST_F(Pointer, APressEndingOnTheButtonClicksItAndOthersDoNot) {
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    };
    // A click needs both the press and the release on the button. The edge case presses its lowest
    // corner and releases on its highest, so both borders belong to it, while x 399 is one pixel
    // out.
    const Case cases[] = {
        {"inside", {540, 960}, {545, 955}, 1},
        {"on the edge", {400, 900}, {680, 1020}, 1},
        {"outside", {100, 100}, {100, 100}, 0},
        {"just outside", {399, 960}, {399, 960}, 0},
        {"slides off before release", {540, 960}, {900, 960}, 0},
        {"slides on before release", {900, 960}, {540, 960}, 0},
    };
    GameObject& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(*this, canvas, clicks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Press(c.down);
        EXPECT_EQ(clicks, 0) << "a click needs the release";
        Release(c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(Pointer, TheTopMostElementTakesThePress) {
    GameObject& low = MakeCanvas("low", 0);
    GameObject& high = MakeCanvas("high", 5);
    int lowClicks = 0, highClicks = 0, frontClicks = 0, backClicks = 0;
    MakeButton(*this, high, highClicks);  // made later but on the higher canvas
    MakeButton(*this, low, lowClicks);
    Tap({540, 960});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0) << "the canvas with the higher order is on top";

    // With the higher canvas hidden, three buttons of the lower one share the same rectangle. The
    // last one made must win, and the two beneath it must stay at 0.
    high.SetActive(false);
    MakeButton(*this, low, backClicks, "back");
    MakeButton(*this, low, frontClicks, "front");  // a later sibling draws over an earlier one
    Tap({540, 960});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks + lowClicks, 0);
}

TEST_F(Pointer, APressOnALabelInsideAButtonReachesTheButton) {
    GameObject& canvas = MakeCanvas("canvas");
    int clicks = 0;
    Button& button = MakeButton(*this, canvas, clicks);
    GameObject& label = scene.CreateObject("label", &button.GetTransform());
    label.AddComponent<Text>().SetText("PLAY");
    // The Text has to be added first, because this line uses a RectTransform that the test does
    // not add itself. The label has no click handler, so the press has to pass from it up to its
    // parent.
    label.GetComponent<RectTransform>()->SizeDelta = {200, 60};
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ElementsThatAreOffLetThePressThrough) {
    GameObject& canvas = MakeCanvas("canvas");
    int below = 0, above = 0;
    MakeButton(*this, canvas, below, "below");
    // Made second over the same rectangle, so it lies in front and would take the tap if it were
    // on.
    Button& cover = MakeButton(*this, canvas, above, "cover");
    struct Case {
        const char* name;
        void (*switchOff)(Button&);
        void (*switchOn)(Button&);
    };
    const Case cases[] = {
        {"not a raycast target", [](Button& b) { b.GetComponent<ui::Image>()->RaycastTarget = false; },
         [](Button& b) { b.GetComponent<ui::Image>()->RaycastTarget = true; }},
        {"image disabled", [](Button& b) { b.GetComponent<ui::Image>()->SetEnabled(false); },
         [](Button& b) { b.GetComponent<ui::Image>()->SetEnabled(true); }},
        {"object inactive", [](Button& b) { b.GetGameObject().SetActive(false); },
         [](Button& b) { b.GetGameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        below = above = 0;
        c.switchOff(cover);
        // The cover is off for both frames of the tap, press and release, and comes back on
        // afterwards so that the next case tests one cause alone.
        Tap({540, 960});
        c.switchOn(cover);
        EXPECT_EQ(below, 1);
        EXPECT_EQ(above, 0);
    }
    cover.Interactable = false;
    Tap({540, 960});
    EXPECT_EQ(above, 0) << "a button that is not interactable still covers but does not click";
    // The 1 is left from the last case of the loop, so this tap added nothing below: the cover
    // still took the press.
    EXPECT_EQ(below, 1);
}

TEST_F(Pointer, AnInactiveCanvasReceivesNothing) {
    GameObject& menu = MakeCanvas("menu");
    int clicks = 0;
    MakeButton(*this, menu, clicks);
    // Covers x 340 to 740 and y 100 to 500, clear of the button, so a press at (540, 300) reaches
    // the area and not the button.
    auto& area = MakeElement("area", menu, {540, 300}, {400, 400}).AddComponent<PointerRecorder>();
    menu.SetActive(false);
    Tap({540, 960});
    Press({540, 300});
    Move({560, 320});
    Release({560, 320});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(area.log.empty());

    // Hidden halfway through a press: the rest of the press goes nowhere.
    menu.SetActive(true);
    Press({540, 960});
    Press({540, 300});  // a second press without a release ends the first without a click
    // The area has had its press but no release when the menu goes. Neither the move nor the
    // release may reach it afterwards, which leaves the press as the sole entry in its log.
    menu.SetActive(false);
    Move({560, 320});
    Release({560, 320});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(area.log, (std::vector<std::string>{"down 540,300"}));
}

TEST_F(Pointer, DragsGoToTheElementPressedWithTheirPositions) {
    GameObject& canvas = MakeCanvas("canvas");
    auto& pad = MakeElement("pad", canvas, {300, 300}, {400, 400}).AddComponent<PointerRecorder>();
    auto& other = MakeElement("other", canvas, {800, 300}, {400, 400}).AddComponent<PointerRecorder>();
    // The pad spans 100 to 500 on both axes and the other element starts at x 600. The drag at
    // (810, 300) is thus over the other, and the release at (900, 1500) is over neither, yet both
    // go to the pad.
    Press({250, 260});
    Move({320, 340});
    Move({810, 300});  // over the other element, still the pressed one's drag
    Release({900, 1500});
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down 250,260", "drag 320,340", "drag 810,300", "up 900,1500"}));
    EXPECT_TRUE(other.log.empty());

    Move({300, 300});
    EXPECT_EQ(pad.log.size(), 4u) << "moving without a press is no drag";

    // Several events in one frame arrive in order.
    pad.log.clear();
    // Queued without a step between them, so one frame handles all three. Keeping just the last
    // position or state of the frame would lose the press and the drag.
    Input::QueuePointerDown({300, 300});
    Input::QueuePointerMove({310, 300});
    Input::QueuePointerUp({310, 300});
    Step();
    EXPECT_EQ(pad.log, (std::vector<std::string>{"down 300,300", "drag 310,300", "up 310,300"}));
}

TEST_F(Pointer, TheTapFlagHoldsOnlyInTheFrameOfTheRelease) {
    GameObject& canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton(*this, canvas, clicks);
    // A release over a button is a click and, like any release, a tap anywhere.
    for (const Vector2 at : {Vector2(540, 960), Vector2(50, 50)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        Press(at);
        EXPECT_TRUE(Input::PointerDown());
        EXPECT_FALSE(Input::PointerReleased());
        // A frame without new events separates the press from the release, to show that the flag
        // for the press drops while the held state stays.
        Step();
        EXPECT_FALSE(Input::PointerDown());
        EXPECT_TRUE(Input::PointerHeld());
        Release(at);
        EXPECT_TRUE(Input::PointerReleased());
        EXPECT_FALSE(Input::PointerHeld());
        Step();
        EXPECT_FALSE(Input::PointerReleased()) << "only in the frame of the release";
    }
    // Two taps were made, and the one at (50, 50) missed the button, so the count is 1.
    EXPECT_EQ(clicks, 1);
    Release({50, 50});
    EXPECT_FALSE(Input::PointerReleased()) << "a release without a press is no tap";
}

}  // namespace
