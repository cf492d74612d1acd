#include "contestants/JoystickController.h"

#include "contestants/PlayerController.h"
#include "contestants/SteeringInput.h"
#include "model/PlayerState.h"
#include "model/SceneContract.h"
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"

void JoystickController::VisitFields(engine::FieldVisitor& v) {
    v.Field("JoystickContainer", JoystickContainer);
    v.Field("Player", Player);
    v.Field("PlayerController", PlayerController);
}

void JoystickController::Awake() {
    if (engine::ui::RectTransform* base = JoystickContainer.Get()) {
        const engine::Transform& t = base->GetTransform();
        if (t.ChildCount() > 0) JoystickContent = t.GetChild(0);
        baseImage_ = base->GetGameObject().GetComponent<engine::ui::Image>();
        if (JoystickContent) knobImage_ = JoystickContent->GetGameObject().GetComponent<engine::ui::Image>();
        if (baseImage_) baseAlpha_ = baseImage_->Color.a;
        if (knobImage_) knobAlpha_ = knobImage_->Color.a;
        // Hidden until a finger or a key steers: drawn over the farmer it hides where it runs.
        if (baseImage_) baseImage_->Color.a = 0.0f;
        if (knobImage_) knobImage_->Color.a = 0.0f;
    }
}

bool JoystickController::PlayerIsStatic() const {
    ::PlayerController* player = PlayerController.Get();
    return !player || player->IsStatic();
}

// One routine at most: two would call Move twice a frame and double the speed.
void JoystickController::StartPlayerMove() {
    StopRoutine(RoutineNames::PlayerMove);
    StartRoutine(RoutineNames::PlayerMove, PlayerMove());
}

void JoystickController::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (PlayerIsStatic()) {
        ResetData();
        return;
    }
    if (IsPointerDown) return;
    IsPointerDown = true;
    if (engine::ui::RectTransform* base = JoystickContainer.Get()) {
        base->GetTransform().SetPosition(engine::Vector3(e.position.x, e.position.y, 0.0f));
    }
    PlayerController->State = PlayerState::RUN;
    StartPlayerMove();
}

void JoystickController::OnDrag(const engine::ui::PointerEventData& e) {
    if (PlayerIsStatic()) {
        ResetData();
        return;
    }
    if (!IsPlayerMove) {
        IsPlayerMove = true;
        StartPlayerMove();
    }
    engine::ui::RectTransform* base = JoystickContainer.Get();
    if (!base) return;
    const engine::Vector3 basePosition = base->GetTransform().Position();
    // Pointer pixels into the base's own units, so that the knob stays under the finger on any
    // screen size (the canvas scales its tree to fit the screen).
    const float scale = base->GetTransform().LossyScale().x;
    engine::Vector2 offset = e.position - engine::Vector2(basePosition.x, basePosition.y);
    if (scale > 0.0f) offset /= scale;
    SetKnob(offset);
}

void JoystickController::SetKnob(engine::Vector2 offset) {
    const engine::ui::RectTransform* base = JoystickContainer.Get();
    const float reach = base ? base->GetRect().Width() * 0.5f : 0.0f;
    const float length = glm::length(offset);
    if (length > reach && length > 0.0f) offset *= reach / length;
    if (engine::Transform* knob = JoystickContent.Get()) {
        knob->SetLocalPosition(engine::Vector3(offset.x, offset.y, 0.0f));
    }
    // Knob right is world +x, knob up world +z; any offset at all gives a full unit direction.
    const engine::Vector3 direction(offset.x, 0.0f, offset.y);
    const float directionLength = glm::length(direction);
    Move = directionLength > 0.0f ? direction / directionLength : engine::Vector3(0.0f);
    IsDragging = true;
}

bool JoystickController::CoversFarmer() const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::GameObject* body = Player.Get();
    const engine::ui::RectTransform* base = JoystickContainer.Get();
    if (!camera || !body || !base) return false;
    // The canvas lays its tree out in screen pixels, as the pointer events come.
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const engine::Vector3 root = body->GetTransform().Position();
    const engine::Vector3 feet = camera->WorldToScreenPoint(root - engine::Vector3(0.0f, kFarmerBelowRoot, 0.0f), screen);
    const engine::Vector3 head = camera->WorldToScreenPoint(root + engine::Vector3(0.0f, kFarmerAboveRoot, 0.0f), screen);
    if (feet.z <= 0.0f || head.z <= 0.0f) return false;
    const engine::Vector2 centre = (engine::Vector2(feet) + engine::Vector2(head)) * 0.5f;
    const float farmerRadius = glm::distance(engine::Vector2(feet), engine::Vector2(head)) * 0.5f;
    const float baseRadius = base->GetRect().Width() * 0.5f * base->GetTransform().LossyScale().x;
    const engine::Vector3 at = base->GetTransform().Position();
    return glm::distance(engine::Vector2(at), centre) < baseRadius + farmerRadius;
}

void JoystickController::FadeStick() {
    const bool held = IsPointerDown || keyDown_;
    const float step = engine::Time::DeltaTime() * kFadeRate;
    const float target = held ? (CoversFarmer() ? kOverFarmerShown : 1.0f) : 0.0f;
    shown_ = shown_ < target ? std::min(shown_ + step, target) : std::max(shown_ - step, target);
    if (baseImage_) baseImage_->Color.a = baseAlpha_ * shown_;
    if (knobImage_) knobImage_->Color.a = knobAlpha_ * shown_;
}

void JoystickController::Update() {
    FadeStick();
    if (IsPointerDown) {
        keyDown_ = false;  // the finger has the stick; keys still held count again after it lets go
        return;
    }
    const engine::Vector2 direction = SteeringInput::Direction();
    if (direction == engine::Vector2(0.0f)) {
        if (!keyDown_) return;
        // Let go: as a finger lifted from the stick.
        keyDown_ = false;
        if (!PlayerIsStatic()) PlayerController->State = PlayerState::IDLE;
        IsDragging = false;
        ResetData();
        return;
    }
    if (PlayerIsStatic()) {
        // Held through a shake, a fall or the countdown: steering starts afresh once free, so
        // this counts as a release (a press of the stick later must not run on this direction).
        keyDown_ = false;
        IsDragging = false;
        ResetData();
        return;
    }
    if (!keyDown_) {
        keyDown_ = true;
        PlayerController->State = PlayerState::RUN;
        StartPlayerMove();
    } else if (!IsPlayerMove) {
        IsPlayerMove = true;
        StartPlayerMove();
    }
    // Far past the rim, so the knob sits on it whatever the base's size.
    SetKnob(direction * 1e4f);
}

void JoystickController::OnPointerUp(const engine::ui::PointerEventData&) {
    if (!PlayerIsStatic()) PlayerController->State = PlayerState::IDLE;
    IsDragging = false;
    IsPointerDown = false;
    ResetData();
}

void JoystickController::ResetData() {
    IsPlayerMove = false;
    StopRoutine(RoutineNames::PlayerMove);
    if (engine::Transform* knob = JoystickContent.Get()) knob->SetLocalPosition(engine::Vector3(0.0f));
    Velocity = 0.0f;
    if (::PlayerController* player = PlayerController.Get()) player->SetVelocityAnimator(0.0f);
}

engine::Routine JoystickController::PlayerMove() {
    IsPlayerMove = true;
    for (;;) {
        const float dt = engine::Time::DeltaTime();
        if (IsDragging) {
            if (::PlayerController* player = PlayerController.Get()) {
                // The speed depends on how long the finger has dragged, not how far.
                if (Velocity < 1.0f) {
                    Velocity += dt * kAcceleration;
                } else {
                    Velocity = 1.0f;
                }
                player->SetVelocityAnimator(Velocity);
                player->Move(Move, Velocity);
            }
        }
        if (!engine::math::ApproximatelyEqual(Move, engine::Vector3(0.0f))) {
            if (engine::GameObject* body = Player.Get()) {
                engine::Transform& t = body->GetTransform();
                t.SetRotation(engine::math::Slerp(t.Rotation(), engine::math::LookRotation(Move), dt * kTurnRate));
            }
        }
        co_await engine::NextFrame();
    }
}
