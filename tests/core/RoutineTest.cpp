/*
 * Checks when a component's routines run and what ends them. A test starts a routine on a
 * component in the engine's scene, moves the engine on by whole frames, then reads the counters
 * the routine left and, in some tests, how many routines the engine still holds. The failure count
 * is reached through free functions and not through the engine, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Failure.h"

using namespace engine;

namespace {

// Counts how far its routines got.
class Runner : public Component {
    ENGINE_COMPONENT(Runner)
public:
    int ticks = 0;
    float wokeAt = -1.0f;

    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine WaitThenMark(float seconds) {
        co_await Wait(seconds);
        wokeAt = Time::Elapsed();
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { ResetFailureCount(); }
    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // is built from the engine's scene.
    Runner& runner = engine.GetScene().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(Routines, RunsAtOnceThenOncePerFrame) {
    runner.StartRoutine(runner.Tick());
    EXPECT_EQ(runner.ticks, 1) << "a routine runs up to its first wait when started";
    engine.RunFrames(3);
    EXPECT_EQ(runner.ticks, 4);
}

TEST_F(Routines, WaitResumesInTheFirstFrameAfterItsTime) {
    runner.StartRoutine(runner.WaitThenMark(0.5f));
    // 29 frames of 1/60 s make about 0.483 s, short of the wait. The two further frames below
    // bring it to about 0.517 s, just past it.
    engine.RunFrames(29, 1.0f / 60);
    EXPECT_LT(runner.wokeAt, 0.0f);
    engine.RunFrames(2, 1.0f / 60);
    EXPECT_NEAR(runner.wokeAt, 0.5f, 1.0f / 60 + 1e-4f);
}

TEST_F(Routines, StopByNameStopsOnlyThatName) {
    runner.StartRoutine("Tick", runner.Tick());
    runner.StartRoutine("Other", runner.WaitThenMark(0.1f));
    runner.StopRoutine("Tick");
    engine.RunFrames(20);
    EXPECT_EQ(runner.ticks, 1);
    EXPECT_GT(runner.wokeAt, 0.0f);
}

TEST_F(Routines, StopByHandle) {
    const RoutineHandle h = runner.StartRoutine(runner.Tick());
    engine.RunFrames(2);
    runner.StopRoutine(h);
    engine.RunFrames(5);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, EndWithTheirObject) {
    runner.StartRoutine(runner.Tick());
    Destroy(&runner.GetGameObject());
    engine.RunFrames(5);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivated) {
    runner.StartRoutine(runner.Tick());
    runner.GetGameObject().SetActive(false);
    // Activating the object again does not bring the routine back, so ticks keeps the 1 from its
    // start.
    runner.GetGameObject().SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(runner.ticks, 1);
}

struct SelfStopper : Component {
    ENGINE_COMPONENT(SelfStopper)
public:
    int after = 0;
    Routine Run() {
        co_await NextFrame();
        // The body runs on to its next co_await after this call, but is not resumed from there.
        StopRoutine("Run");
        co_await NextFrame();
        ++after;
    }
};

TEST_F(Routines, ARoutineMayStopItselfByName) {
    auto& s = engine.GetScene().CreateObject("s").AddComponent<SelfStopper>();
    s.StartRoutine("Run", s.Run());
    engine.RunFrames(4);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(FailureCount(), 0);
}

struct Failing : Component {
    ENGINE_COMPONENT(Failing)
public:
    Routine Run() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

TEST_F(Routines, AFailingRoutineIsReportedAndEnds) {
    auto& f = engine.GetScene().CreateObject("f").AddComponent<Failing>();
    f.StartRoutine("Run", f.Run());
    engine.RunFrames(3);
    EXPECT_EQ(FailureCount(), 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
