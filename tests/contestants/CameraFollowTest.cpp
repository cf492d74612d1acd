/*
 * Runs the two camera components on a live engine, frame by frame, and checks where they leave the
 * camera or turn a label. The follow tests place camera and target, run one frame so that the
 * offset between them is taken, then move or replace the target and compare the camera with target
 * plus offset. The last test compares forward vectors in world space, so it holds whatever parent
 * the label hangs under.
 */
#include <gtest/gtest.h>

#include "contestants/ForceLookCamera.h"
#include "contestants/MainCameraController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

// The engine is declared first because the two references below are initialised from its scene;
// members are built in the order they are declared.
struct CameraScene {
    Engine engine;
    GameObject& camera = engine.GetScene().CreateObject("Main Camera");
    GameObject& target = engine.GetScene().CreateObject("target");

    // Positions are set before the component is added and no frame runs in here, so the caller's
    // first frame sees both objects in place. Without a target, PlayerTransform keeps its initial
    // value.
    MainCameraController& Follow(Vector3 cameraAt, Vector3 targetAt, bool withTarget = true) {
        camera.GetTransform().SetPosition(cameraAt);
        target.GetTransform().SetPosition(targetAt);
        auto& follower = camera.AddComponent<MainCameraController>();
        if (withTarget) follower.PlayerTransform = &target;
        return follower;
    }
};

TEST(CameraFollow, HalvesTheAngleAndTheDistanceGapToAStillTargetEveryFrame) {
    CameraScene s;
    // Offset (0, 10, -9) taken at the first frame; then the target jumps away and stands still.
    auto& follower = s.Follow({2, 10.5f, -9}, {2, 0.5f, 0});
    s.engine.RunFrames(1);
    const Vector3 offset = follower.CameraOffset();
    EXPECT_NEAR(offset.y, 10.0f, 1e-5f);
    EXPECT_NEAR(offset.z, -9.0f, 1e-5f);
    s.target.GetTransform().SetPosition({-6, 0.5f, 40});
    // The goal is (-6, 0.5, 40) + (0, 10, -9) = (-6, 10.5, 31), and it stays fixed during the loop
    // because the target no longer moves.
    const Vector3 goal = Vector3(-6, 0.5f, 40) + offset;

    float angle = engine::math::Angle(s.camera.GetTransform().Position(), goal);
    // Angle and gap are both measured from the world origin, not from the target: the camera's
    // position vector swings towards the goal's while its length closes in separately.
    float gap = glm::length(goal) - glm::length(s.camera.GetTransform().Position());
    // Six halvings leave 1/64 of the angle. Starting above 1, that is still more than 0.015, so
    // the 1e-2 tolerance cannot hide a camera that stopped early.
    ASSERT_GT(angle, 1.0f);
    for (int frame = 0; frame < 6; ++frame) {
        s.engine.RunFrames(1);
        const Vector3 p = s.camera.GetTransform().Position();
        const float nextAngle = engine::math::Angle(p, goal);
        const float nextGap = glm::length(goal) - glm::length(p);
        EXPECT_NEAR(nextAngle, angle * 0.5f, 1e-2f) << "frame " << frame;
        EXPECT_NEAR(nextGap, gap * 0.5f, 1e-3f) << "frame " << frame;
        // The next frame is judged against the measured value, so small errors do not add up over
        // the six frames.
        angle = nextAngle;
        gap = nextGap;
    }
}

TEST(CameraFollow, TheFractionIgnoresTheFrameTime) {
    for (float frameTime : {1.0f / 30.0f, 1.0f / 120.0f}) {
        CameraScene s;
        s.Follow({0, 10, -10}, {0, 0, 0});
        s.engine.RunFrames(1, frameTime);
        s.target.GetTransform().SetPosition({0, 0, 20});
        // The goal is now (0, 10, 10), at a right angle to the camera's (0, 10, -10) and equally
        // long. Halfway along the arc is about (0, 14.14, 0), not the straight midpoint (0, 10,
        // 0).
        s.engine.RunFrames(1, frameTime);
        // One frame covers half the way at any frame rate.
        const Vector3 expected = engine::math::Slerp(Vector3(0, 10, -10), Vector3(0, 10, 10), 0.5f);
        EXPECT_NEAR(glm::length(s.camera.GetTransform().Position() - expected), 0.0f, 1e-4f) << frameTime;
    }
}

TEST(CameraFollow, ANewTargetIsFollowedAtTheOldOffset) {
    CameraScene s;
    auto& follower = s.Follow({2, 11, -9}, {2, 0.5f, 0});
    s.engine.RunFrames(1);
    GameObject& player = s.engine.GetScene().CreateObject("Player");
    player.GetTransform().SetPosition({0, 0.5f, 54});
    follower.PlayerTransform = &player;
    // With half the way covered per frame, 40 frames leave a negligible rest, so the camera must
    // be at the new player plus the offset from the old target.
    s.engine.RunFrames(40);
    const Vector3 expected = Vector3(0, 0.5f, 54) + Vector3(0, 10.5f, -9);
    EXPECT_LT(glm::length(s.camera.GetTransform().Position() - expected), 1e-3f);
}

TEST(CameraFollow, WithoutATargetTheCameraStaysPut) {
    struct Row {
        const char* what;
        bool setTarget;
        bool destroyTarget;
    };
    for (const Row row : {Row{"never set", false, false}, Row{"destroyed", true, true}}) {
        CameraScene s;
        s.Follow({1, 8, -7}, {0, 0, 0}, row.setTarget);
        s.engine.RunFrames(1);
        if (row.destroyTarget) {
            s.target.GetTransform().SetPosition({30, 0, 30});  // it would pull the camera along
            engine::Destroy(&s.target);
            s.engine.RunFrames(1);  // followed for this last frame, gone at its end
        }
        // Read only after the destroyed target's last frame, which may still move the camera. From
        // here on the comparison is exact, without a tolerance.
        const Vector3 before = s.camera.GetTransform().Position();
        s.engine.RunFrames(10);
        EXPECT_EQ(s.camera.GetTransform().Position(), before) << row.what;
    }
}

TEST(ForceLookCamera, FacesTheWayTheMainCameraLooks) {
    Engine engine;
    GameObject& camera = engine.GetScene().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetEulerAngles({48, 20, 0});
    GameObject& label = engine.GetScene().CreateObject("PseudoPlayer");
    label.GetTransform().SetEulerAngles({0, 180, 0});
    label.AddComponent<ForceLookCamera>();
    engine.RunFrames(1);
    EXPECT_LT(glm::length(label.GetTransform().Forward() - camera.GetTransform().Forward()), 1e-4f);
    // Equal forward vectors still leave the roll about that axis open; the upward part of Up rules
    // out an upside-down label.
    EXPECT_GT(label.GetTransform().Up().y, 0.0f) << "kept upright";

    camera.GetTransform().SetEulerAngles({30, -60, 0});  // the camera turns: the label follows
    engine.RunFrames(1);
    EXPECT_LT(glm::length(label.GetTransform().Forward() - camera.GetTransform().Forward()), 1e-4f);

    // Under a contestant that turns, and after something else turned the label itself.
    GameObject& contestant = engine.GetScene().CreateObject("Player");
    label.GetTransform().SetParent(&contestant.GetTransform());
    // The parent's quarter turn would carry the label along, so the label has to make up for it to
    // keep its world direction.
    contestant.GetTransform().SetEulerAngles({0, 90, 0});
    engine.RunFrames(1);
    EXPECT_LT(glm::length(label.GetTransform().Forward() - camera.GetTransform().Forward()), 1e-4f);
    label.GetTransform().SetEulerAngles({0, 10, 0});
    engine.RunFrames(1);
    EXPECT_LT(glm::length(label.GetTransform().Forward() - camera.GetTransform().Forward()), 1e-4f);
}

}  // namespace
