/*
 * Checks how poses are mixed: layers by weight, states by cross-fade, and keys within a clip by
 * time. The scene tests set parameters or weights on the fixture's animator, step frames of 0.125
 * s and compare the transforms of body and arm with values worked out by hand. The frame that
 * takes a trigger shows the new state or fade at time 0, so n steps show it at (n - 1) * 0.125 s.
 * The ClipSampling tests need no scene and call the track and clip directly.
 */
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "FarmerScene.h"

using namespace engine;

namespace animation_test {
namespace {

using Blending = FarmerScene;

// Gives the size of the arm's local turn in degrees; glm::angle carries no axis, so an equal turn
// about another axis would read the same.
float ArmTurnAboutZ(const GameObject& arm) { return glm::degrees(glm::angle(arm.GetTransform().LocalRotation())); }

// Layer 1 ("Mowing") lifts the body to y = 5 and turns the arm 90 degrees; the base layer keeps
// the body at y = 0 and leaves the arm alone.
TEST_F(Blending, LayerWeightScalesTheLayersEffectAndZeroRemovesIt) {
    struct Case {
        float weight;
        float bodyY;
        float armDegrees;
    };
    // The cases share one animator, so 0 after 1 also shows that the lifted pose does not linger.
    // The weight of 3 comes last because the clamped value is read back after the loop.
    const Case cases[] = {{1.0f, 5.0f, 90.0f}, {0.0f, 0.0f, 0.0f}, {0.5f, 2.5f, 45.0f}, {3.0f, 5.0f, 90.0f}};
    for (const Case& c : cases) {
        animator->SetLayerWeight(1, c.weight);
        Step();
        EXPECT_NEAR(BodyPosition().y, c.bodyY, 1e-5f) << "weight " << c.weight;
        EXPECT_NEAR(ArmTurnAboutZ(*arm), c.armDegrees, 1e-3f) << "weight " << c.weight;
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f) << "weights are clamped to [0, 1]";
}

TEST_F(Blending, WeightedLayerBlendsOverWhatTheBaseLayerPlays) {
    animator->SetTrigger("Shake");  // Shake puts the body at x = 1
    animator->SetLayerWeight(1, 0.5f);
    Step();
    // The layer mixes towards its own position instead of adding to the base: x goes halfway from
    // Shake's 1 to the layer's 0, y halfway from 0 to 5.
    EXPECT_NEAR(BodyPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(BodyPosition().y, 2.5f, 1e-5f);
}

TEST_F(Blending, CrossFadeMovesFromTheOldStateToTheNewOverTheFade) {
    animator->SetTrigger("Win");  // Idle (z = 0) to Win (z = 4) with a 0.5 s fade
    // The fade lasts 0.5 / 0.125 = 4 frames, so z climbs by 1 a frame; frame 4 is the first with
    // the fade over.
    const float expected[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 4.0f};
    int frame = 0;
    for (float z : expected) {
        Step();
        EXPECT_NEAR(BodyPosition().z, z, 1e-5f) << "frame " << frame;
        EXPECT_EQ(animator->IsInTransition(), frame < 4) << "frame " << frame;
        ++frame;
    }
}

TEST_F(Blending, InterruptedFadeGoesOnFromThePoseOnScreen) {
    animator->SetTrigger("Win");
    Step(3);  // halfway to Win: z = 2
    ASSERT_NEAR(BodyPosition().z, 2.0f, 1e-5f);
    animator->SetTrigger("Fall");  // 0.25 s fade into a clip that leaves the body's place alone
    // Two frames of fade, starting from the mixed z = 2 and not from Win's 4 or Idle's 0.
    const float expected[] = {2.0f, 1.0f, 0.0f};
    int frame = 0;
    for (float z : expected) {
        Step();
        EXPECT_NEAR(BodyPosition().z, z, 1e-5f) << "frame " << frame++;
    }
}

TEST_F(Blending, OnlyWhatSomeClipAnimatesBelongsToTheAnimator) {
    Step();
    farmer->GetTransform().SetLocalPosition({5, 0, 0});  // the root is only ever turned
    body->GetTransform().SetLocalScale({2, 2, 2});       // no clip scales the body
    arm->GetTransform().SetLocalPosition({0, 3, 0});     // the arm is only ever turned
    animator->SetFloat("Velocity", 0.5f);
    // Walk moves the body, which proves that the animator is still writing while it leaves the
    // three values set above alone.
    Step(3);
    EXPECT_EQ(farmer->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(body->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(arm->GetTransform().LocalPosition(), Vector3(0, 3, 0));
    EXPECT_NEAR(BodyPosition().y, 0.5f, 1e-5f) << "Walk at 0.25 s";
}

TEST_F(Blending, MissingPartIsReportedAndTheOthersStillPlay) {
    // The missing part's track stands ahead of the good one, so a reader that gave up at the first
    // problem would leave the body unmoved.
    const auto controller = std::make_shared<AnimatorController>(AnimatorController::FromJson(
        nlohmann::json::parse(R"({"clips": [{"name": "Up", "duration": 1, "tracks": [
            {"path": "Body/Leg", "position": [[0, 0, 9, 0]]},
            {"path": "Body", "position": [[0, 0, 7, 0]]}]}],
          "layers": [{"states": [{"name": "Up", "clip": "Up"}]}]})"),
        "inline"));
    animator->Controller = controller;
    testing::internal::CaptureStderr();
    Step(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no part 'Body/Leg'"), std::string::npos) << err;
    EXPECT_FLOAT_EQ(BodyPosition().y, 7.0f);
}

TEST(ClipSampling, KeysInterpolateBetweenAndHoldOutside) {
    KeyTrack<Vector3> track;
    // Two keys at time 1 make a jump: x nears 2 just before it, and at exactly 1 the later key's 5
    // counts.
    track.keys = {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {1.0f, {5, 0, 0}}, {2.0f, {5, 4, 0}}};
    const std::pair<float, Vector3> cases[] = {
        {-1.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {5, 0, 0}}, {1.5f, {5, 2, 0}}, {3.0f, {5, 4, 0}}};
    for (const auto& [time, value] : cases) EXPECT_EQ(track.Sample(time), value) << "at " << time;

    KeyTrack<Quaternion> turn;
    turn.keys = {{0.0f, math::Euler(0, 0, 0)}, {1.0f, math::Euler(0, 90, 0)}};
    EXPECT_NEAR(math::EulerAngles(turn.Sample(0.5f)).y, 45.0f, 1e-3f);
}

TEST(ClipSampling, LoopingClipsWrapAndOthersStopAtTheirEnd) {
    AnimationClip clip;
    clip.duration = 1.0f;
    // Without looping, 2.25 s is held at the clip's end of 1 s; with looping, two whole cycles
    // drop out and 0.25 s is left.
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25f), 1.0f);
    clip.loop = true;
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25f), 0.25f);
}

}  // namespace
}  // namespace animation_test
