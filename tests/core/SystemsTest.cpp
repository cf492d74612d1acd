// Backends of the loop: a hook that adds a system (a sound played or a canvas made in a physics
// event adds the audio or interface backend) must not upset the pass that is running.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

struct Counter : EngineSystem {
    int steps = 0;
    int renders = 0;
    void FixedStep(float) override { ++steps; }
    void Render() override { ++renders; }
};

// Adds a batch of systems from inside the fixed step, enough to move the list in memory.
struct Spawner : EngineSystem {
    Engine* engine = nullptr;
    bool spawned = false;
    void FixedStep(float) override {
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 16; ++i) engine->AddSystem<Counter>();
    }
};

TEST(Systems, OneAddedDuringAPassTakesPartFromThatPassOn) {
    Engine engine;
    auto& spawner = engine.AddSystem<Spawner>();
    spawner.engine = &engine;
    engine.Step(0.02f);  // one fixed step, in which the counters are added
    const Counter* first = engine.GetSystem<Counter>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->steps, 1) << "added in the step, it still gets that step's call";
    EXPECT_EQ(first->renders, 1);
    engine.Step(0.02f);
    EXPECT_EQ(first->steps, 2);
}

}  // namespace
