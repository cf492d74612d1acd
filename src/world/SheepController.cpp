#include "world/SheepController.h"

#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "world/AnimalPen.h"
#include "world/SheepTarget.h"

namespace {
bool IsContestant(const engine::GameObject& object) {
    return object.CompareTag(Tags::Player) || object.CompareTag(Tags::BotPlayer);
}
}  // namespace

void SheepController::VisitFields(engine::FieldVisitor& v) {
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("RadiusDetection", RadiusDetection);
    v.Field("WarningImage", WarningImage);
}

void SheepController::Start() {
    DelayMove = GetRandomDelay();
    DirectionMove = GetRandomDirection();
    Period = 0.0f;
    SheepAnimator = GetComponent<engine::Animator>();
    SheepRigibody = GetComponent<engine::Rigidbody>();
    if (engine::Transform* detection = GetTransform().Find(ObjectNames::Detection)) {
        ColliderDetection = detection->GetGameObject().GetComponent<engine::SphereCollider>();
    }
    StateAnimation = kWalkAnimation;
    MoveSpeedDefault = MoveSpeed;
    if (ColliderDetection) ColliderDetection->Radius = RadiusDetection;
    Pen = GetComponentInParent<AnimalPen>();
}

void SheepController::FixedUpdate() {
    if (!FindSomeone) {
        if (Period > DelayMove) {
            DirectionMove = GetRandomDirection();
            DelayMove = GetRandomDelay();
            Period = 0.0f;
        }
        Period += engine::Time::DeltaTime();
    }
    Move(DirectionMove);
    // Put back at the edge, a wandering sheep draws a new direction at the next step; a chasing
    // one waits at the edge, and its quarry gets away.
    if (const AnimalPen* pen = Pen.Get(); pen && pen->PutBack(GetTransform()) != engine::Vector3(0.0f)) DelayMove = 0.0f;
}

// The length of move counts towards the speed. At a MoveSpeed of 2, a wandering move of (0.1, 0,
// 0) covers 0.2 units a second, while a chase's unit vector covers 2.
void SheepController::Move(const engine::Vector3& move) {
    const float dt = engine::Time::DeltaTime();
    if (SheepAnimator) SheepAnimator->SetInteger(AnimationNames::Animation, StateAnimation);
    engine::Transform& t = GetTransform();
    // The position is read before the turn, which leaves it as it is: the Transform works out its
    // world values once a step instead of twice.
    const engine::Vector3 position = t.Position();
    // Turns by a fraction of the remaining angle, so the sheep swings round gradually: at 0.02 s
    // and speed 2 that is 4 percent per step.
    t.SetRotation(engine::math::Slerp(t.Rotation(), engine::math::LookRotation(move), dt * MoveSpeed));
    t.SetPosition(position + move * MoveSpeed * dt);
}

void SheepController::DetectionStay(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!IsContestant(object)) return;
    auto* player = object.GetComponent<SheepTarget>();
    // A contestant already knocked down is ignored until DetectionExit clears the mark, so the
    // sheep does not hunt the same one without pause.
    if (!player || player->GetIsTouchBySheep()) return;
    if (WarningImage) WarningImage->SetActive(true);
    StateAnimation = kRunAnimation;
    FindSomeone = true;
    MoveSpeed = MoveSpeedDefault + kChaseBoost;
    const engine::Vector3 towards = object.GetTransform().Position() - GetTransform().Position();
    const float length = glm::length(towards);
    // When both stand on the same spot there is no direction to normalise, and the zero vector
    // avoids dividing by almost nothing.
    DirectionMove = length > 1e-5f ? towards / length : engine::Vector3(0.0f);
}

void SheepController::DetectionExit(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!IsContestant(object)) return;
    if (auto* player = object.GetComponent<SheepTarget>()) player->SetIsTouchBySheep(false);
    ForgetFinding();
}

void SheepController::OnCollisionEnter(const engine::Collision& collision) {
    // Applies to anything touched, walls included: a zero delay makes the wandering timer draw a
    // new direction as soon as Period is above zero.
    DelayMove = 0.0f;
    if (SheepRigibody) SheepRigibody->SetVelocity(engine::Vector3(0.0f));
    engine::GameObject& object = collision.GetGameObject();
    if (!IsContestant(object)) return;
    // The mark is set after the fall, so further contacts before the contestant leaves the trigger
    // cause no second fall or loss of food.
    if (auto* player = object.GetComponent<SheepTarget>(); player && !player->GetIsTouchBySheep()) {
        player->Fall();
        player->FallFoods();
        player->SetIsTouchBySheep(true);
    }
    ForgetFinding();
}

// Undoes everything DetectionStay set. As DelayMove becomes 0, the direction drawn here lasts only
// until the timer next fires.
void SheepController::ForgetFinding() {
    if (SheepRigibody) SheepRigibody->SetVelocity(engine::Vector3(0.0f));
    DirectionMove = GetRandomDirection();
    DelayMove = 0.0f;
    StateAnimation = kWalkAnimation;
    MoveSpeed = MoveSpeedDefault;
    if (WarningImage) WarningImage->SetActive(false);
    FindSomeone = false;
}

engine::Vector3 SheepController::GetRandomDirection() {
    const float x = engine::Random::Range(-0.1f, 0.1f);
    const float z = engine::Random::Range(-0.1f, 0.1f);
    return {x, 0.0f, z};
}

float SheepController::GetRandomDelay() { return engine::Random::Range(0.5f, 5.0f); }

// Like Run, changes only animation and speed; FindSomeone and the direction stay as they are.
void SheepController::Walk() {
    StateAnimation = kWalkAnimation;
    MoveSpeed = MoveSpeedDefault;
}

void SheepController::Run() {
    StateAnimation = kRunAnimation;
    MoveSpeed = MoveSpeedDefault + kChaseBoost;
}

engine::Routine SheepController::DisableColliderDetection(float duration) {
    if (ColliderDetection) ColliderDetection->SetEnabled(false);
    co_await engine::Wait(duration);
    // Checked again because the collider may have been destroyed during the wait.
    if (ColliderDetection) ColliderDetection->SetEnabled(true);
}

// Taking the action by value keeps it alive in the routine through the wait, given in whole
// seconds.
engine::Routine SheepController::DelayMethod(std::function<void()> action, int delay) {
    co_await engine::Wait(static_cast<float>(delay));
    if (action) action();
}
