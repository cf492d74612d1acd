#include <gtest/gtest.h>

#include "contestants/JoystickController.h"
#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "model/PlayerState.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "ui/UiScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The race screen's stick over a 1080 x 1920 screen (pixels are canvas units), a 320-wide base
// with its knob, and a human contestant on the ground, steered by it.
struct JoystickScene : ui_scene::UiScene {
    GameObject& canvas = MakeCanvas("InGameMenu");
    GameObject& area = MakeElement("JoystickArea", canvas, {540, 960}, {1080, 1920});
    GameObject& base = MakeElement("JoystickContainer", area, {540, 400}, {320, 320});
    GameObject& knob = MakeElement("JoystickContent", base, {0, 0}, {140, 140});
    GameObject& player = scene.CreateObject("Player");
    PlayerController* contestant = nullptr;
    JoystickController* stick = nullptr;

    explicit JoystickScene(bool grounded = true, int width = 1080, int height = 1920) : UiScene(width, height) {
        base.GetComponent<engine::ui::Image>()->RaycastTarget = false;
        knob.GetComponent<engine::ui::Image>()->RaycastTarget = false;
        knob.GetComponent<engine::ui::RectTransform>()->AnchorMin = {0.5f, 0.5f};
        knob.GetComponent<engine::ui::RectTransform>()->AnchorMax = {0.5f, 0.5f};
        if (grounded) scene.CreateObject("Ground").AddComponent<engine::GroundCollider>();
        player.GetTransform().SetPosition({2, grounded ? 1.0f : 5.0f, 0});
        player.AddComponent<engine::CharacterController>();
        scene.CreateObject("character", &player.GetTransform());
        contestant = &player.AddComponent<PlayerController>();
        stick = &area.AddComponent<JoystickController>();
        stick->JoystickContainer = base.GetComponent<engine::ui::RectTransform>();
        stick->Awake();  // the base was set after the component woke: find the knob now
        stick->Player = &player;
        stick->PlayerController = contestant;
        DataState::GameState = GameState::IN_GAME;
        Step();
    }
    ~JoystickScene() { DataState::GameState = GameState::MAIN_MENU; }

    Vector3 At() const { return player.GetTransform().Position(); }
    Vector2 BaseAt() const {
        const Vector3 p = base.GetTransform().Position();
        return {p.x, p.y};
    }
    void Hold(double seconds) { engine.RunSeconds(seconds, 1.0f / 60.0f); }
};

TEST(Joystick, ADragRunsTheContestantThatWayAndTheReleaseStopsIt) {
    struct Row {
        const char* way;
        Vector2 to;       // from a press at (300, 500)
        Vector3 heading;  // on the ground
    };
    for (const Row row : {Row{"right", {420, 500}, {1, 0, 0}}, Row{"up", {300, 560}, {0, 0, 1}},
                          Row{"down left", {250, 450}, glm::normalize(Vector3(-1, 0, -1))}}) {
        JoystickScene s;
        const Vector3 start = s.At();
        s.Press({300, 500});
        EXPECT_EQ(s.BaseAt(), Vector2(300, 500)) << "the base jumps under the finger";
        EXPECT_EQ(s.contestant->State, PlayerState::RUN);
        s.Move(row.to);
        s.Hold(1.0);
        EXPECT_FLOAT_EQ(s.stick->Velocity, 1.0f);
        const Vector3 run = s.At() - start;
        const Vector3 flat(run.x, 0, run.z);
        // 0.4 s of ramp then full speed 8: about 6.5 units in the first second.
        EXPECT_NEAR(glm::length(flat), 8.0f * (1.0f + 1.0f / 60.0f) - 8.0f * 0.2f, 0.5f) << row.way;
        EXPECT_GT(glm::dot(glm::normalize(flat), row.heading), 0.999f) << row.way;
        EXPECT_GT(glm::dot(s.player.GetTransform().Forward(), row.heading), 0.99f) << row.way << ": turned that way";

        s.Release(row.to);
        EXPECT_EQ(s.contestant->State, PlayerState::IDLE);
        EXPECT_EQ(s.stick->Velocity, 0.0f);
        EXPECT_EQ(s.knob.GetTransform().LocalPosition(), Vector3(0.0f)) << "the knob recentres";
        const Vector3 stopped = s.At();
        s.Hold(0.5);
        EXPECT_LT(glm::length(s.At() - stopped), 1e-4f) << row.way << ": stands after the release";
    }
}

TEST(Joystick, SpeedComesFromTheDragsDurationNotItsLength) {
    // The knob stays on the rim at half the base's width however far the finger goes, and a
    // short and a long drag of the same duration cover the same ground.
    float distances[2];
    int i = 0;
    for (float reach : {30.0f, 900.0f}) {
        JoystickScene s;
        const Vector3 start = s.At();
        s.Press({300, 500});
        s.Move({300 + reach, 500});
        const float knobX = s.knob.GetTransform().LocalPosition().x;
        EXPECT_FLOAT_EQ(knobX, std::min(reach, 160.0f));
        s.Hold(0.25);
        EXPECT_NEAR(s.stick->Velocity, 0.25f * 2.5f + 2.5f / 60.0f, 0.05f) << "still ramping";
        distances[i++] = s.At().x - start.x;
    }
    EXPECT_NEAR(distances[0], distances[1], 1e-4f);
    EXPECT_GT(distances[0], 0.3f);
}

TEST(Joystick, TheKnobStaysUnderTheFingerOnAnySizeOfScreen) {
    // On a 540 x 960 screen the canvas is drawn at half size: the base of 320 units is 160
    // pixels wide, and the knob's reach is 80 pixels.
    struct Row {
        float right;  // pixels from the base's centre
        float knob;   // the knob's place in the base's units
    };
    for (const Row row : {Row{40, 80}, Row{80, 160}, Row{300, 160}}) {
        JoystickScene s(true, 540, 960);
        s.Press({200, 300});
        EXPECT_EQ(s.BaseAt(), Vector2(200, 300));
        s.Move({200 + row.right, 300});
        EXPECT_FLOAT_EQ(s.knob.GetTransform().LocalPosition().x, row.knob) << row.right;
        EXPECT_FLOAT_EQ(s.knob.GetTransform().Position().x, 200 + std::min(row.right, 80.0f)) << row.right;
    }
}

TEST(Joystick, AStaticContestantIgnoresThePressAndIsSteeredFromTheOldBaseLater) {
    JoystickScene s;
    DataState::GameState = GameState::TUTORIAL;  // not in progress: static
    s.Press({800, 700});
    EXPECT_EQ(s.BaseAt(), Vector2(540, 400)) << "the base stays where it was";
    EXPECT_EQ(s.contestant->State, PlayerState::IDLE);
    EXPECT_FALSE(s.stick->IsPointerDown);

    DataState::GameState = GameState::IN_GAME;
    const Vector3 start = s.At();
    s.Move({540, 600});  // above the base's old place: forwards
    s.Hold(0.5);
    const Vector3 run = s.At() - start;
    EXPECT_GT(run.z, 1.0f);
    EXPECT_NEAR(run.x, 0.0f, 1e-3f);
    EXPECT_EQ(s.contestant->State, PlayerState::IDLE) << "no press was accepted, so no RUN";

    // Static again mid-drag: the knob recentres and the speed drops, and the release that
    // follows clears the press without touching the state.
    s.contestant->State = PlayerState::SHAKE;
    s.Move({540, 650});
    EXPECT_EQ(s.stick->Velocity, 0.0f);
    EXPECT_EQ(s.knob.GetTransform().LocalPosition(), Vector3(0.0f));
    const Vector3 shaking = s.At();
    s.Hold(0.3);
    EXPECT_LT(glm::length(s.At() - shaking), 1e-4f);
    s.Release({540, 650});
    EXPECT_EQ(s.contestant->State, PlayerState::SHAKE);
    EXPECT_FALSE(s.stick->IsPointerDown);
    s.contestant->State = PlayerState::IDLE;
    s.Press({100, 900});
    EXPECT_EQ(s.BaseAt(), Vector2(100, 900)) << "the next press is accepted again";
}

TEST(Joystick, AZeroOffsetDragStillAppliesGravityButNeitherMovesNorTurns) {
    JoystickScene s(/*grounded=*/false);
    const engine::Quaternion facing = s.player.GetTransform().Rotation();
    const Vector3 start = s.At();
    s.Press({300, 500});
    s.Move({300, 500});
    s.Hold(0.5);
    EXPECT_LT(s.At().y, start.y - 0.5f) << "falls: Move runs with gravity";
    EXPECT_NEAR(s.At().x, start.x, 1e-4f);
    EXPECT_NEAR(s.At().z, start.z, 1e-4f);
    EXPECT_EQ(s.player.GetTransform().Rotation(), facing);
    EXPECT_EQ(s.stick->Move, Vector3(0.0f));
}

TEST(Joystick, HoldingStillKeepsRunningInTheLastDirection) {
    JoystickScene s;
    s.Press({300, 500});
    s.Move({300, 620});
    s.Hold(0.5);
    const Vector3 before = s.At();
    s.Hold(0.5);  // no pointer events at all
    EXPECT_NEAR(s.At().z - before.z, 8.0f * 0.5f, 0.3f);
    EXPECT_FLOAT_EQ(s.stick->Velocity, 1.0f);
}

}  // namespace
