#include "FarmerScene.h"

using namespace engine;

namespace animation_test {
namespace {

using ClipEvents = FarmerScene;

TEST_F(ClipEvents, ClipEndEventFiresOncePerPlayAfterTheClipsDuration) {
    for (int play = 1; play <= 2; ++play) {
        animator->SetTrigger("Shake");
        Step();  // Shake starts at 0 s in this frame
        // These frames show 0.125, 0.25 and 0.375 s, all short of the end; the next shows 0.5 s.
        Step(3);
        EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), play - 1) << "not before 0.5 s, play " << play;
        Step();
        EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), play) << "at 0.5 s, play " << play;
        Step(6);
        EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), play) << "once, play " << play;
    }
}

TEST_F(ClipEvents, HeldLastPoseFiresOnlyOnce) {
    animator->SetTrigger("Win");  // Win has no way out and holds its end
    Step(24);
    EXPECT_EQ(State(), "Win");
    EXPECT_EQ(listener->Count("OnCompleteWinAnimation"), 1);
}

TEST_F(ClipEvents, LoopingClipFiresNone) {
    animator->SetFloat("Velocity", 0.5f);
    // The first frame shows 0 s, so it takes 25 frames, not 24, to reach 3 s.
    Step(8 * 3 + 1);  // three cycles of the one-second Walk
    EXPECT_EQ(State(), "Walk");
    EXPECT_EQ(listener->Count("OnStep"), 0);
}

TEST_F(ClipEvents, PlayLeftBeforeItsEndFiresNone) {
    animator->SetTrigger("Shake");
    // Shake has reached only 0.125 s when Fall takes over.
    Step(2);
    animator->SetTrigger("Fall");
    Step(10);
    EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), 0);
    EXPECT_EQ(listener->Count("OnCompleteFallAnimation"), 1);
}

TEST_F(ClipEvents, EventReachesEveryEnabledComponentOfTheAnimatorsObjectOnly) {
    auto& second = farmer->AddComponent<Listener>();
    auto& disabled = farmer->AddComponent<Listener>();
    disabled.SetEnabled(false);
    // Body is moved by this animator, yet events stay on the object that holds the Animator.
    auto& onChild = body->AddComponent<Listener>();
    animator->SetTrigger("Shake");
    Step(5);
    EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), 1);
    EXPECT_EQ(second.Count("OnCompleteShakeAnimation"), 1);
    EXPECT_TRUE(disabled.heard.empty());
    EXPECT_TRUE(onChild.heard.empty());
}

TEST_F(ClipEvents, EventsArriveAfterEveryPoseOfTheFrameIsWritten) {
    GameObject& other = scene().CreateObject("Other");
    auto& otherAnimator = other.AddComponent<Animator>();
    // The parts carry the same names as the farmer's because clips find them by path.
    GameObject& otherBody = scene().CreateObject("Body", &other.GetTransform());
    scene().CreateObject("Arm", &otherBody.GetTransform());
    otherAnimator.Controller = animator->Controller;
    // Neither pose gives -1, so a handler that never ran cannot pass; an x of 1 would mean the
    // second animator was still in Shake.
    float otherXWhenHeard = -1.0f;
    listener->onEvent = [&](std::string_view) { otherXWhenHeard = otherBody.GetTransform().LocalPosition().x; };
    animator->SetTrigger("Shake");
    otherAnimator.SetTrigger("Shake");
    Step(5);  // both shakes end in this frame; the first animator's event is delivered...
    EXPECT_FLOAT_EQ(otherXWhenHeard, 0.0f) << "...when the second animator has already returned to Idle";
}

TEST_F(ClipEvents, HandlerMaySetParametersForTheNextFrame) {
    listener->onEvent = [&](std::string_view name) {
        if (name == "OnCompleteShakeAnimation") animator->SetTrigger("Win");
    };
    animator->SetTrigger("Shake");
    Step(5);
    EXPECT_EQ(State(), "Idle") << "the frame's evaluation is over when the event arrives";
    Step();
    EXPECT_EQ(State(), "Win");
}

TEST_F(ClipEvents, HandlerThatDestroysTheObjectEndsTheDelivery) {
    int heard = 0;
    listener->onEvent = [&](std::string_view) {
        ++heard;
        Destroy(farmer);
    };
    bool laterComponentHeard = false;
    farmer->AddComponent<Listener>().onEvent = [&](std::string_view) { laterComponentHeard = true; };
    // The fixture's raw pointers dangle once the farmer is gone; a Ref can still be asked whether
    // its object lives.
    Ref<GameObject> handle(farmer);
    animator->SetTrigger("Shake");
    Step(5);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(laterComponentHeard);
    EXPECT_FALSE(handle) << "gone at the end of the frame";
    // Further frames must run without the destroyed animator; nothing may touch farmer, body or
    // arm from here on.
    Step(3);
}

// Stands for a mesh: a component that only draws.
class Drawing : public Component {
    ENGINE_COMPONENT(Drawing)
public:
    bool OnlyDraws() const override { return true; }
};

TEST_F(ClipEvents, UnseenPartsThatOnlyDrawKeepTheirRestPoseAndEventsKeepTheirFrames) {
    body->AddComponent<Drawing>();
    arm->AddComponent<Drawing>();
    engine.SetVisualsSkipped(true);
    animator->SetTrigger("Shake");  // Body to x 1 at once, the farmer turned about z
    Step(2);
    EXPECT_FLOAT_EQ(BodyPosition().x, 0.0f) << "Body and all under it only draw";
    EXPECT_GT(std::abs(farmer->GetTransform().LocalEulerAngles().z), 1.0f) << "the farmer holds game code";
    Step(2);
    EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), 0);
    Step(1);
    EXPECT_EQ(listener->Count("OnCompleteShakeAnimation"), 1) << "at 0.5 s, as when seen";

    // Something under Body that is more than a drawing makes Body's pose matter again.
    arm->AddComponent<Driver>();
    animator->Rebind();
    animator->SetTrigger("Shake");
    Step(2);
    EXPECT_GT(BodyPosition().x, 0.1f);
}

TEST_F(ClipEvents, FailingHandlerIsReportedAndTheNextComponentStillHearsIt) {
    listener->onEvent = [](std::string_view) { throw std::runtime_error("handler broke"); };
    auto& after = farmer->AddComponent<Listener>();
    animator->SetTrigger("Shake");
    testing::internal::CaptureStderr();
    Step(5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("handler broke"), std::string::npos);
    EXPECT_EQ(after.Count("OnCompleteShakeAnimation"), 1);
    EXPECT_EQ(FailureCount(), 1);
    // TearDown expects no failures, so the one provoked here has to be cleared.
    ResetFailureCount();
}

}  // namespace
}  // namespace animation_test
