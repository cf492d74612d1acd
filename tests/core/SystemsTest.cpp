// Backends of the loop: a hook that adds a system (a sound played or a canvas made in a physics
// event adds the audio or interface backend) must not upset the pass that is running.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

struct Counter : EngineSystem {
    int steps = 0;
    int inputs = 0;
    int renders = 0;
    int ends = 0;
    void FixedStep(float) override { ++steps; }
    void AfterInput() override { ++inputs; }
    void Render() override { ++renders; }
    void EndOfFrame() override { ++ends; }
};

// Counts its updates and how far its routines got.
class Ticker : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    struct Counts {
        int fixed = 0, updates = 0, late = 0, ticks = 0, started = 0;
        bool woke = false;
    } n;
    void Start() override { ++n.started; }
    void FixedUpdate() override { ++n.fixed; }
    void Update() override { ++n.updates; }
    void LateUpdate() override { ++n.late; }
    Routine Tick() {
        for (;;) {
            ++n.ticks;
            co_await NextFrame();
        }
    }
    Routine WakeAfter(float seconds) {
        co_await Wait(seconds);
        n.woke = true;
    }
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

TEST(Systems, APausedEngineReadsInputAndDrawsButItsGameStandsStill) {
    Engine engine;
    auto& counter = engine.AddSystem<Counter>();
    auto& ticker = engine.GetScene().CreateObject("ticker").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.Tick());
    ticker.StartRoutine(ticker.WakeAfter(0.5f));
    engine.RunSeconds(0.25);
    const Ticker::Counts before = ticker.n;
    const Counter systemsBefore = counter;
    const double time = Time::ElapsedPrecise();
    GameObject& late = engine.GetScene().CreateObject("made while paused");
    auto& newcomer = late.AddComponent<Ticker>();

    engine.SetPaused(true);
    engine.RunSeconds(2.0);
    EXPECT_EQ(Time::ElapsedPrecise(), time) << "no time passes";
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(ticker.n.fixed, before.fixed);
    EXPECT_EQ(ticker.n.updates, before.updates);
    EXPECT_EQ(ticker.n.late, before.late);
    EXPECT_EQ(ticker.n.ticks, before.ticks) << "routines wait, even those of one frame";
    EXPECT_FALSE(ticker.n.woke);
    EXPECT_EQ(newcomer.n.started, 0) << "nothing starts";
    EXPECT_EQ(counter.steps, systemsBefore.steps);
    EXPECT_EQ(counter.inputs, systemsBefore.inputs + 120) << "input is still routed";
    EXPECT_EQ(counter.renders, systemsBefore.renders + 120) << "and frames still drawn";
    EXPECT_EQ(counter.ends, systemsBefore.ends + 120);

    engine.SetPaused(false);
    engine.RunSeconds(0.2);
    EXPECT_FALSE(ticker.n.woke) << "the wait goes on where it was: 0.45 s of 0.5 s";
    engine.RunSeconds(0.1);
    EXPECT_TRUE(ticker.n.woke);
    EXPECT_EQ(newcomer.n.started, 1);
    EXPECT_GT(ticker.n.ticks, before.ticks);
}

}  // namespace
