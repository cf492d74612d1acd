/*
 * Steps an animated farmer frame by frame and checks which state its animator is in after each
 * change of a parameter. Every test but the last works on the animator of its own fresh fixture:
 * it sets floats, ints or triggers, calls Step, and reads State() or BodyPosition(). A parameter
 * set between steps is acted on by the next step, and a route through two transitions takes two
 * steps, so the step counts are part of what is checked. The last test instantiates a model from
 * content twice to compare two animators.
 */
#include "FarmerScene.h"

using namespace engine;

namespace animation_test {
namespace {

using StateMachine = FarmerScene;

TEST_F(StateMachine, TriggerSetInUpdateStartsItsStateInThatFramesEvaluation) {
    Step(2);
    std::string seenInLateUpdate;
    auto& driver = farmer->AddComponent<Driver>();
    // Runs on every frame the driver updates, so a single Step follows; another would set the
    // trigger again.
    driver.update = [&] { animator->SetTrigger("Shake"); };
    driver.lateUpdate = [&] { seenInLateUpdate = State(); };
    Step();
    EXPECT_EQ(seenInLateUpdate, "Idle") << "the machine moves only after LateUpdate";
    EXPECT_EQ(State(), "Shake");
    EXPECT_FLOAT_EQ(BodyPosition().x, 1.0f) << "the Shake pose is on the parts in the same frame";
}

TEST_F(StateMachine, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    animator->SetTrigger("Shake");
    Step();
    ASSERT_EQ(State(), "Shake");
    Step(4);  // the 0.5 s clip ends and its end transition returns to Idle
    EXPECT_EQ(State(), "Idle");
    // Had the trigger survived, Idle would take it again within these frames, as it did in the
    // first step.
    Step(3);
    EXPECT_EQ(State(), "Idle") << "a used trigger does not fire again";
}

TEST_F(StateMachine, TriggerWithoutATransitionFromTheCurrentStateWaitsUntilOneTakesIt) {
    animator->SetFloat("Velocity", 0.5f);
    Step();
    ASSERT_EQ(State(), "Walk");
    animator->SetTrigger("Win");  // only Idle leads to Win
    Step(5);
    EXPECT_EQ(State(), "Walk");
    animator->SetFloat("Velocity", 0.0f);
    // This step is spent on Walk to Idle; Win, still waiting, is taken from Idle one step later.
    Step();
    EXPECT_EQ(State(), "Idle");
    Step();
    EXPECT_EQ(State(), "Win");
}

TEST_F(StateMachine, ResetTriggerWithdrawsAWaitingTrigger) {
    animator->SetFloat("Velocity", 0.5f);
    Step();
    animator->SetTrigger("Win");
    Step();
    animator->ResetTrigger("Win");
    animator->SetFloat("Velocity", 0.0f);
    // One step more than the Walk, Idle, Win route needs, so a trigger that was still set would
    // show.
    Step(3);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachine, AnyStateTransitionLeavesEveryStateButItsTarget) {
    animator->SetFloat("Velocity", 2.0f);
    // Run is reached by way of Walk, one transition per step.
    Step(2);
    ASSERT_EQ(State(), "Run");
    animator->SetTrigger("Fall");
    Step();
    EXPECT_EQ(State(), "Fall");
    animator->SetTrigger("Fall");
    Step(2);
    EXPECT_EQ(State(), "Fall") << "a second Fall does not restart the fall";
}

// Float and int conditions between idle, walk and run: one frame per row.
TEST_F(StateMachine, FloatAndIntConditionsMoveBetweenIdleWalkAndRun) {
    struct Row {
        const char* parameter;  // nullptr: change nothing
        float value;
        const char* expected;
    };
    // Rows build on each other, since state and parameters carry over. In row 12 the velocity
    // drops to 0.05 but "animation" is still 2 from row 10, so Run holds until row 13 sets it to
    // 0.
    const Row rows[] = {
        {"Velocity", 0.1f, "Idle"},  // "greater" is strict
        {"Velocity", 0.5f, "Walk"},
        {"Velocity", 2.0f, "Run"},
        {"Velocity", 1.0f, "Walk"},
        {"Velocity", 0.0f, "Idle"},
        {"animation", 1, "Walk"},
        {"animation", 2, "Run"},
        {"animation", 1, "Walk"},
        {"animation", 0, "Idle"},
        {"animation", 2, "Walk"},  // Idle has no way to Run: one step at a time
        {nullptr, 0, "Run"},
        {"Velocity", 0.05f, "Run"},  // Run to Walk needs both parameters low
        {"animation", 0, "Walk"},
        {"Velocity", 0.5f, "Walk"},  // Walk to Idle needs both low too
        {"Velocity", 0.0f, "Idle"},
    };
    int line = 0;
    for (const Row& row : rows) {
        ++line;
        // The null check comes first because a std::string must not be built from a null pointer.
        if (row.parameter && std::string(row.parameter) == "Velocity") animator->SetFloat("Velocity", row.value);
        if (row.parameter && std::string(row.parameter) == "animation")
            animator->SetInteger("animation", static_cast<int>(row.value));
        Step();
        EXPECT_EQ(State(), row.expected) << "row " << line;
    }
}

TEST_F(StateMachine, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { animator->SetFloat("Velocty", 1.0f); }, "no parameter 'Velocty'"},
        {[&] { animator->SetFloat("animation", 1.0f); }, "'animation' is an int, not a float"},
        {[&] { animator->SetTrigger("Velocity"); }, "'Velocity' is a float, not a trigger"},
        {[&] { animator->SetLayerWeight(2, 1.0f); }, "no layer 2"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        c.call();
        c.call();
        const std::string err = testing::internal::GetCapturedStderr();
        const auto first = err.find(c.message);
        EXPECT_NE(first, std::string::npos) << c.message << " in: " << err;
        // If the message was not found at all, first + 1 wraps to 0 and this searches the whole
        // text again, so the check above is the one that fails.
        EXPECT_EQ(err.find(c.message, first + 1), std::string::npos) << "reported twice: " << c.message;
    }
    // The mistyped 1.0 must not be converted and stored: an "animation" of 1 would move Idle to
    // Walk.
    EXPECT_EQ(animator->GetInteger("animation"), 0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.0f);
    Step();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachine, DisabledAnimatorLeavesItsPartsAlone) {
    animator->SetFloat("Velocity", 0.5f);
    Step(2);
    const float y = BodyPosition().y;
    animator->SetEnabled(false);
    Step(2);
    EXPECT_FLOAT_EQ(BodyPosition().y, y);
    EXPECT_EQ(State(), "Walk");
    // The two disabled steps add no clip time; only the two steps before and the one after count
    // towards the 0.25 s.
    animator->SetEnabled(true);
    Step();
    EXPECT_FLOAT_EQ(BodyPosition().y, 0.5f) << "it plays on from where it stopped: Walk at 0.25 s";
}

TEST_F(StateMachine, ControllerFromContentIsSharedByClonesThatKeepTheirOwnParameters) {
    GameObject* model = Resources::LoadTemplate("Animations/Model");
    ASSERT_NE(model, nullptr);
    GameObject& a = scene().Instantiate(*model);
    GameObject& b = scene().Instantiate(*model);
    Animator* animatorA = a.GetComponent<Animator>();
    Animator* animatorB = b.GetComponent<Animator>();
    ASSERT_NE(animatorA, nullptr);
    EXPECT_EQ(animatorA->Controller, animatorB->Controller);
    animatorA->SetFloat("Velocity", 0.5f);
    Step();
    EXPECT_EQ(animatorA->CurrentStateName(), "Walk");
    EXPECT_EQ(animatorB->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace animation_test
