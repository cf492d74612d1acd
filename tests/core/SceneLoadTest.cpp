/*
 * Checks loading a scene at once against asking for a load. LoadSceneNow builds the scene before
 * it returns and reports success, while LoadScene leaves the work to the end of the next Step. The
 * tests follow the change through a Ref, which turns false once its object is destroyed, and
 * through the probes' log of callbacks, counted with CountOf. Awake is logged by the load itself,
 * Start in a later frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Resources.h"

using namespace engine;
using testing_probe::CountOf;
using testing_probe::Log;
using testing_probe::Probe;

namespace {

int gSurvivor = 0;  // a process-wide static, as the game's global state is

class SceneLoad : public testing_probe::FixtureContentTest {};

TEST_F(SceneLoad, BuildsObjectsAndTemplatesFromTheFile) {
    ASSERT_TRUE(engine.LoadSceneNow("Counter"));
    GameObject* spawned = GameObject::Find("Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_FLOAT_EQ(spawned->GetTransform().Position().z, 3.0f);
    EXPECT_NE(spawned->GetTransform().Find("Left"), nullptr);
    EXPECT_EQ(CountOf("counter.Awake"), 1);
}

TEST_F(SceneLoad, ALoadAskedForWhilePausedIsDoneAndTheNewSceneRuns) {
    ASSERT_TRUE(engine.LoadSceneNow("Counter"));
    Ref<GameObject> before(GameObject::Find("Counter"));
    engine.SetPaused(true);
    engine.LoadScene("Counter");
    engine.Step(1.0f / 60);
    EXPECT_FALSE(before) << "loaded at the end of the paused frame";
    EXPECT_FALSE(engine.Paused()) << "a pause belongs to the scene it was made in";
    engine.Step(1.0f / 60);
    // The first scene's probe saw no unpaused frame and so did not start; the 1 belongs to the new
    // scene.
    EXPECT_EQ(CountOf("counter.Start"), 1);
}

TEST_F(SceneLoad, ReloadAtTheEndOfTheFrameRebuildsEverythingButStatics) {
    ASSERT_TRUE(engine.LoadSceneNow("Counter"));
    Ref<GameObject> before(GameObject::Find("Counter"));
    GameObject::Find("Counter")->GetComponent<Probe>()->Count = 42;
    gSurvivor = 7;
    engine.LoadScene("Counter");
    EXPECT_TRUE(before) << "the load waits for the end of the frame";
    engine.Step(1.0f / 60);
    EXPECT_FALSE(before);
    GameObject* after = GameObject::Find("Counter");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetComponent<Probe>()->Count, 0) << "scene values start afresh";
    EXPECT_EQ(gSurvivor, 7) << "statics survive the reload";
    EXPECT_EQ(CountOf("counter.OnDestroy"), 1);
    EXPECT_EQ(CountOf("counter.Awake"), 2);
    engine.Step(1.0f / 60);
    // One Start for each scene: the old probe's in the frame that ended with the reload, the new
    // one's in this frame.
    EXPECT_EQ(CountOf("counter.Start"), 2);
}

TEST_F(SceneLoad, MissingSceneIsReportedNotFatal) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.LoadSceneNow("NoSuchScene"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchScene"), std::string::npos);
    // A failed load must leave an engine that can still run frames, here on an empty scene.
    engine.RunFrames(2);
    EXPECT_TRUE(engine.GetScene().Roots().empty());
}

// A reload at the end of a frame has no caller to return false to: it counts as a failure, so a
// test relying on it cannot pass on an empty scene.
TEST_F(SceneLoad, FailedReloadCountsAsAFailure) {
    ASSERT_TRUE(engine.LoadSceneNow("Counter"));
    ResetFailureCount();
    engine.LoadScene("Counter");
    engine.Step(1.0f / 60);
    EXPECT_EQ(FailureCount(), 0);
    testing::internal::CaptureStderr();
    engine.LoadScene("NoSuchScene");
    engine.Step(1.0f / 60);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchScene"), std::string::npos);
    EXPECT_EQ(FailureCount(), 1);
    // This failure was expected, so it is not left on the count for whatever reads it next.
    ResetFailureCount();
}

}  // namespace
