/*
 * Checks where anchored rectangles end up on screen, in pixels with y pointing up. Place builds an
 * element from an Anchoring, UpdateLayout is called directly without running a frame, and
 * ExpectRect compares the resulting screen rectangle. The later tests change the tree, the values,
 * the screen size or the transform between two layouts, since a layout must pick up changes made
 * after an earlier one. Each table case builds its own UiScene, which also sets the screen size
 * again.
 */
#include <gtest/gtest.h>

#include "UiScene.h"

using namespace engine;
using namespace engine::ui;
using ui_scene::UiScene;

namespace {

// On each axis the size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. The
// pivot is a fraction of the element, and position is its offset from the point at that same
// fraction between the two anchors. With equal anchors sizeDelta is therefore the whole size; with
// stretched ones it is a margin and may be negative.
struct Anchoring {
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Sets up a rectangle under parent with the given anchoring.
RectTransform& Place(UiScene& s, GameObject& parent, const Anchoring& a) {
    GameObject& o = s.scene.CreateObject("element", &parent.GetTransform());
    auto& r = o.AddComponent<RectTransform>();
    r.AnchorMin = a.anchorMin;
    r.AnchorMax = a.anchorMax;
    r.Pivot = a.pivot;
    r.AnchoredPosition = a.position;
    r.SizeDelta = a.sizeDelta;
    return r;
}

// Compares the far corner and not the size, so a wrong size shows up as a wrong maximum. The
// tolerance leaves room for float rounding when the canvas is scaled.
void ExpectRect(const Rect& r, Vector2 min, Vector2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.Max().x, max.x, 0.01f);
    EXPECT_NEAR(r.Max().y, max.y, 0.01f);
}

const Anchoring kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
const Anchoring kTopRight{{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}};
// On the 1080 x 1920 canvas the size is 1080 - 40 by 1920 - 40, or 1040 x 1880. Centred on (540,
// 960), that leaves 20 on all four sides.
const Anchoring kInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
// Stretched across the width but not the height: x gets the full 1080 and y just the 150 of
// sizeDelta, standing on the lower edge because the pivot's y is 0.
const Anchoring kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}};

TEST(Layout, AnchorsPlaceAndStretchElementsOnThePortraitReference) {
    struct Case {
        const char* name;
        Anchoring anchoring;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"centred", kCentred, {440, 910}, {640, 1010}},
        {"pinned to the top right", kTopRight, {960, 1800}, {1060, 1900}},
        {"stretched with margins", kInset, {20, 20}, {1060, 1900}},
        {"bar along the bottom", kBottomBar, {0, 0}, {1080, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        RectTransform& r = Place(s, s.MakeCanvas("canvas"), c.anchoring);
        s.Ui().UpdateLayout();
        ExpectRect(r.ScreenRect(), c.min, c.max);
    }
}

TEST(Layout, ChildrenLayOutInsideTheirParent) {
    UiScene s;
    RectTransform& panel = Place(s, s.MakeCanvas("canvas"), kInset);  // 20..1060 x 20..1900
    // Top-left corner of the panel, 10 in from both edges.
    RectTransform& badge = Place(s, panel.GetGameObject(), {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}});
    // The right half of the panel.
    RectTransform& half = Place(s, panel.GetGameObject(), {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    s.Ui().UpdateLayout();
    ExpectRect(badge.ScreenRect(), {30, 1840}, {80, 1890});
    ExpectRect(half.ScreenRect(), {540, 20}, {1060, 1900});
    EXPECT_EQ(half.Size(), Vector2(520, 1880));

    // The layout follows the tree as it changes between layouts: an element moved to another
    // parent, a rectangle added to an object that had none, an element added and one removed.
    badge.GetTransform().SetParent(&half.GetTransform(), false);
    GameObject& holder = s.scene.CreateObject("holder", &panel.GetTransform());
    RectTransform& inHolder = Place(s, holder, kCentred);
    s.Ui().UpdateLayout();
    ExpectRect(badge.ScreenRect(), {550, 1840}, {600, 1890});
    // A parent without a rectangle is a point: here the middle of the panel.
    ExpectRect(inHolder.ScreenRect(), {440, 910}, {640, 1010});
    // The rectangle spans 20 to 540 by 20 to 960, with its middle at (280, 490). The 200 x 100
    // child centred there runs from 180 to 380 and from 440 to 540.
    auto& holderRect = holder.AddComponent<RectTransform>();  // the panel's bottom left quarter
    holderRect.AnchorMin = {0, 0};
    holderRect.AnchorMax = {0.5f, 0.5f};
    holderRect.SizeDelta = {0, 0};
    Destroy(&half.GetGameObject());  // and the badge under it
    s.engine.Step(0.02f);
    s.Ui().UpdateLayout();
    ExpectRect(inHolder.ScreenRect(), {180, 440}, {380, 540});
}

TEST(Layout, ValuesChangedBetweenLayoutsWithTheTreeAsItWasAreFollowed) {
    struct Case {
        const char* name;
        void (*change)(RectTransform& panel, RectTransform& badge);
        Vector2 min, max;  // the badge's
    };
    // The badge hangs 10 in from the panel's top-left corner. With margins of 240 in total the
    // panel spans 120 to 960 by 120 to 1800, so the badge starts at x 130 and its top is at 1790.
    // With the pivot at (0, 0) the panel's lower-left corner moves to the canvas corner, its top
    // to 1880 and the badge's top to 1870. The first case is the control with no change.
    const Case cases[] = {
        {"nothing", [](RectTransform&, RectTransform&) {}, {30, 1840}, {80, 1890}},
        {"the parent's size", [](RectTransform& panel, RectTransform&) { panel.SizeDelta = {-240, -240}; },
         {130, 1740}, {180, 1790}},
        {"the parent's pivot", [](RectTransform& panel, RectTransform&) { panel.Pivot = {0, 0}; }, {10, 1820}, {60, 1870}},
        {"the element's place", [](RectTransform&, RectTransform& badge) { badge.AnchoredPosition = {20, -30}; },
         {40, 1820}, {90, 1870}},
        {"the element's anchors", [](RectTransform&, RectTransform& badge) { badge.AnchorMin = badge.AnchorMax = {1, 1}; },
         {1070, 1840}, {1120, 1890}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        RectTransform& panel = Place(s, s.MakeCanvas("canvas"), kInset);
        RectTransform& badge = Place(s, panel.GetGameObject(), {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}});
        s.Ui().UpdateLayout();
        // A second layout with nothing changed comes before the change, so a layout that skips
        // settled elements still has to notice a plain field being assigned.
        s.Ui().UpdateLayout();
        c.change(panel, badge);
        s.Ui().UpdateLayout();
        ExpectRect(badge.ScreenRect(), c.min, c.max);
    }
}

TEST(Layout, OtherScreensKeepTheReferenceAreaInView) {
    struct Case {
        const char* name;
        int width, height;
        Vector2 centredMin, centredMax, cornerMax;
    };
    // The scale is the smaller of width / 1080 and height / 1920, which keeps the whole reference
    // area visible. At 1080 x 2400 it is 1 and the spare 480 goes into the height, moving the
    // centre to y 1200. In landscape it is 0.5625, so the 200 wide element becomes 112.5 wide
    // around x 960.
    const Case cases[] = {
        {"half-size portrait", 540, 960, {220, 455}, {320, 505}, {530, 950}},
        {"taller phone: more room above and below", 1080, 2400, {440, 1150}, {640, 1250}, {1060, 2380}},
        // Landscape: scale 1080 / 1920; the canvas is wider than the reference and centred.
        {"landscape window", 1920, 1080, {903.75f, 511.875f}, {1016.25f, 568.125f}, {1908.75f, 1068.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s(c.width, c.height);
        GameObject& canvas = s.MakeCanvas("canvas");
        RectTransform& centred = Place(s, canvas, kCentred);
        RectTransform& corner = Place(s, canvas, kTopRight);
        s.Ui().UpdateLayout();
        ExpectRect(centred.ScreenRect(), c.centredMin, c.centredMax);
        EXPECT_NEAR(corner.ScreenRect().Max().x, c.cornerMax.x, 0.01f);
        EXPECT_NEAR(corner.ScreenRect().Max().y, c.cornerMax.y, 0.01f);
    }
}

TEST(Layout, MovingAnElementThroughItsTransformSticksAndFollowsItsAnchors) {
    UiScene s;
    RectTransform& knob = Place(s, s.MakeCanvas("canvas"), kTopRight);
    s.Ui().UpdateLayout();
    knob.GetTransform().SetPosition({300, 400, 0});  // as the joystick puts its base under a finger
    s.Ui().UpdateLayout();
    EXPECT_EQ(Vector2(knob.GetTransform().Position()), Vector2(300, 400)) << "the layout keeps the new place";
    // Position is the pivot point, here the element's top-right corner, and the anchor is at
    // (1080, 1920). The move is written back as an offset of (-780, -1520); without that, the next
    // layout would return the element to its old place.
    EXPECT_EQ(knob.AnchoredPosition, Vector2(300 - 1080, 400 - 1920));

    Screen::SetSize(1080, 2400);  // the top-right anchor moves up by 480
    s.Ui().UpdateLayout();
    // The width is unchanged, so the scale stays 1, and the new height of 2400 less the offset of
    // 1520 gives 880.
    EXPECT_EQ(Vector2(knob.GetTransform().Position()), Vector2(300, 880));
}

}  // namespace
