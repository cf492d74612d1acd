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
    for (const Row row : {Row{2.0f, {0, 45, 0}, 90.0f}, Row{0.0f, {0, 45, 0}, 0.0f}, Row{3.0f, {0, 0, 0}, 0.0f}}) {
        GameObject& o = engine.GetScene().CreateObject("spinner");
        const engine::Quaternion start = engine::math::Euler(0, 10, 0);
        o.GetTransform().SetRotation(start);
        auto& r = o.AddComponent<Rotate>();
        r.speed = row.speed;
        r.eulerAngles = row.euler;
        engine.RunFrames(1);  // Start
        const engine::Quaternion before = o.GetTransform().Rotation();
        engine.RunSeconds(1.0, 0.02f);
        const engine::Quaternion after = o.GetTransform().Rotation();
        if (row.expectedYaw == 0.0f) {
            EXPECT_EQ(after, before) << "speed " << row.speed;
        } else {
            EXPECT_NEAR(engine::math::EulerAngles(after).y - engine::math::EulerAngles(before).y, row.expectedYaw, 0.05f);
        }
        engine::Destroy(&o);
    }
}

}  // namespace
