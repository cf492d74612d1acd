#pragma once
// The on-screen stick of the race screen. Presses, drags and releases on its area become a
// move direction and a speed fraction; while the finger is down the routine "PlayerMove" feeds
// them to the human contestant every frame and turns the contestant towards the direction.
// Held arrow keys, WASD or the gamepad's left stick steer through the same path: a key going
// down is a press, every frame it is held a drag to the rim in its direction, letting go the
// release; the knob shows the direction meanwhile. A finger on the stick takes precedence.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class PlayerController;

class JoystickController : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(JoystickController)
public:
    // --- set in the scene and by the spawner
    // The base, moved under the finger at each press; half its width is the knob's reach.
    engine::Ref<engine::ui::RectTransform> JoystickContainer;
    // The human contestant's root, turned towards the move direction.
    engine::Ref<engine::GameObject> Player;
    engine::Ref<::PlayerController> PlayerController;

    // --- state, readable by others
    // Unit length in the horizontal plane, or zero.
    engine::Vector3 Move{0.0f};
    // The knob: the base's first child, found when created.
    engine::Ref<engine::Transform> JoystickContent;
    // Climbs from 0 to 1 while dragging; the speed fraction given to the contestant.
    float Velocity = 0.0f;
    bool IsDragging = false;
    bool IsPointerDown = false;
    bool IsPlayerMove = false;  // "PlayerMove" is running

    // How fast Velocity climbs, per second of dragging, and how fast the contestant turns.
    static constexpr float kAcceleration = 2.5f;
    static constexpr float kTurnRate = 5.0f;
    // How fast the stick shows under a finger and fades once let go, per second.
    static constexpr float kFadeRate = 6.0f;
    // Held where it would cover the farmer (a thumb in the middle of a wide screen, or keys
    // steering with the stick at its place), the stick shows only this much of its look, so
    // that the farmer stays in sight; the farmer's outline reaches from its root this far down
    // and up.
    static constexpr float kOverFarmerShown = 0.2f;
    static constexpr float kFarmerBelowRoot = 0.5f;
    static constexpr float kFarmerAboveRoot = 1.9f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    // The keyboard and gamepad steering (the pointer's handlers run before it, at the input step).
    void Update() override;

    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

    // Stops steering: the routine ends, the knob recentres, the speed drops to 0.
    void ResetData();

private:
    // The knob at the given offset (the base's units, clamped to its reach); Move follows it.
    void SetKnob(engine::Vector2 offset);
    engine::Routine PlayerMove();
    void StartPlayerMove();
    // True when there is no contestant to steer or it cannot move now.
    bool PlayerIsStatic() const;

    bool keyDown_ = false;  // a key or stick press accepted and not yet let go
    // The stick's look: shown_ from 0 (faded) to 1 (as authored) scales the images' alphas.
    void FadeStick();
    // Whether the base, where it is now, overlaps the farmer on the screen.
    bool CoversFarmer() const;
    engine::Ref<engine::ui::Image> baseImage_;
    engine::Ref<engine::ui::Image> knobImage_;
    float baseAlpha_ = 1.0f;
    float knobAlpha_ = 1.0f;
    float shown_ = 0.0f;
};
