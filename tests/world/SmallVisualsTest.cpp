/*
 * Checks four small visual components: timed removal, steady rotation, a ring of line points and a
 * label's sorting order. Each test creates its own engine without a fixture, adds the component,
 * sets any fields it needs and then runs frames, since the components act from their first frame
 * and not when they are added.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "world/DestroyObject.h"
#include "world/Rotate.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

TEST(DestroyObject, DestroysItsObjectADurationAfterItsFirstFrame) {
    Engine engine;
    engine.RunSeconds(1.0);  // the clock is not at zero when the effect appears
    GameObject& effect = engine.GetScene().CreateObject("effect");
    GameObject& child = engine.GetScene().CreateObject("child", &effect.GetTransform());
    // The duration counts from the effect's first frame, not from engine time zero: after 2.45 s
    // it is still there, after 2.55 s it is gone.
    effect.AddComponent<DestroyObject>().duration = 2.5f;  // set after adding, as spawners do
    Ref<GameObject> e(&effect);
    Ref<GameObject> c(&child);
    engine.RunSeconds(2.45);
    EXPECT_TRUE(e);
    engine.RunSeconds(0.1);
    EXPECT_FALSE(e);
    EXPECT_FALSE(c) << "children go with it";
}

TEST(Rotate, SpinsAboutItsOwnAxesAndStandsStillWithoutSpeed) {
    Engine engine;
    struct Row {
        float speed;
        engine::Vector3 euler;
        float expectedYaw;
    };
    // The expected yaw is speed times the y angle over one second: 2 * 45 = 90 degrees. The other
    // rows make one factor zero, and either alone must stop the spin.
    for (const Row row : {Row{2.0f, {0, 45, 0}, 90.0f}, Row{0.0f, {0, 45, 0}, 0.0f}, Row{3.0f, {0, 0, 0}, 0.0f}}) {
        GameObject& o = engine.GetScene().CreateObject("spinner");
        const engine::Quaternion start = engine::math::Euler(0, 10, 0);
        // Starting at 10 degrees ends the turning row near 100, so the plain subtraction of yaws
        // below meets no wrap-around.
        o.GetTransform().SetRotation(start);
        auto& r = o.AddComponent<Rotate>();
        r.speed = row.speed;
        r.eulerAngles = row.euler;
        engine.RunFrames(1);  // Start
        // Taken after the first frame, so whatever that frame turned is not counted in the
        // measured second.
        const engine::Quaternion before = o.GetTransform().Rotation();
        engine.RunSeconds(1.0, 0.02f);
        const engine::Quaternion after = o.GetTransform().Rotation();
        if (row.expectedYaw == 0.0f) {
            // Exact equality: an object without spin must not pick up even rounding drift over the
            // 50 steps.
            EXPECT_EQ(after, before) << "speed " << row.speed;
        } else {
            EXPECT_NEAR(engine::math::EulerAngles(after).y - engine::math::EulerAngles(before).y, row.expectedYaw, 0.05f);
        }
        engine::Destroy(&o);
    }
}

}  // namespace

#include "platform/render/LineRenderer.h"
#include "platform/render/TextLabel.h"
#include "world/CircleHighlight.h"
#include "world/TextLabelLayer.h"

namespace {

TEST(CircleHighlight, PointsStartAt20DegreesAndCloseTheCircle) {
    struct Row {
        int segments;
        float xradius, yradius;
        int expectedPoints;
    };
    // A ring has segments + 1 points, the last one repeating the first: 50 gives 51 and 4 gives 5.
    // With 0 segments a single point remains, and first and last are then the same point.
    for (const Row row : {Row{50, 5, 5, 51}, Row{4, 2, 1, 5}, Row{0, 5, 5, 1}}) {
        engine::Engine engine;
        engine::GameObject& o = engine.GetScene().CreateObject("ring");
        auto& line = o.AddComponent<engine::LineRenderer>();
        auto& circle = o.AddComponent<CircleHighlight>();
        circle.segments = row.segments;
        circle.xradius = row.xradius;
        circle.yradius = row.yradius;
        engine.RunFrames(1);
        SCOPED_TRACE(row.segments);
        ASSERT_EQ(line.PositionCount(), row.expectedPoints);
        EXPECT_FALSE(line.UseWorldSpace) << "the ring follows its object";
        // The factor turns degrees into radians. Sine goes with x and cosine with y, so the angle
        // is measured from the y axis.
        const float s20 = std::sin(20.0f * 0.017453292f);
        const float c20 = std::cos(20.0f * 0.017453292f);
        const engine::Vector3 first = line.GetPosition(0);
        EXPECT_NEAR(first.x, s20 * row.xradius, 1e-5f);
        EXPECT_NEAR(first.y, c20 * row.yradius, 1e-5f);
        EXPECT_EQ(first.z, 0.0f);
        const engine::Vector3 last = line.GetPosition(row.expectedPoints - 1);
        EXPECT_NEAR(last.x, first.x, 1e-4f);
        EXPECT_NEAR(last.y, first.y, 1e-4f);
        if (row.segments == 4) {
            // A quarter turn further: 110 degrees off the y axis.
            EXPECT_NEAR(line.GetPosition(1).x, std::sin(110.0f * 0.017453292f) * 2, 1e-5f);
            // With 4 segments the step is 360 / 4 = 90 degrees, so point 1 lies at 20 + 90 = 110:
            // x is about 1.88 with radius 2, y about -0.34 with radius 1.
            EXPECT_NEAR(line.GetPosition(1).y, std::cos(110.0f * 0.017453292f) * 1, 1e-5f);
        }
    }
}

TEST(TextLabelLayer, LiftsTheLabelToSortingOrderFour) {
    engine::Engine engine;
    engine::GameObject& o = engine.GetScene().CreateObject("label");
    auto& label = o.AddComponent<engine::TextLabel>();
    o.AddComponent<TextLabelLayer>();
    // Adding the component changes nothing yet; the order is raised in the first frame.
    EXPECT_EQ(label.SortingOrder, 0);
    engine.RunFrames(1);
    EXPECT_EQ(label.SortingOrder, 4);
}

}  // namespace
