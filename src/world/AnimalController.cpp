#include "world/AnimalController.h"

#include <algorithm>
#include <cmath>

#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "world/AnimalPen.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kFoodMass = 100.0f;
constexpr float kFoodDrag = 2.0f;
constexpr float kFoodScaleFactor = 2.0f;
// Each of x and z of a walking direction lies within plus or minus this.
constexpr float kDirectionBound = 0.1f;
}  // namespace

void AnimalController::VisitFields(engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("TimeRespawn", TimeRespawn);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("FoodCount", FoodCount);
    v.Field("HasFoods", HasFoods);
}

void AnimalController::Start() {
    AnimalAnimator = GetComponent<engine::Animator>();
    AnimalRigibody = GetComponent<engine::Rigidbody>();
    DelayMove = GetRandomDelay();
    DirectionMove = GetRandomDirection();
    Period = 0.0f;
    Spawn = GetTransform().Find(ObjectNames::Spawn);
    SpawnFoods = GetTransform().Find(ObjectNames::SpawnFoods);
    Pen = GetComponentInParent<AnimalPen>();
    SpawnIndicatorFood();
}

void AnimalController::FixedUpdate() {
    // Whatever moved it since the last step (the physics' push-out included) is undone first.
    KeepInPen();
    if (Period > DelayMove) {
        DirectionMove = AwayFromContacts(GetRandomDirection());
        DelayMove = GetRandomDelay();
        Period = 0.0f;
    }
    Period += engine::Time::DeltaTime();
    Move(DirectionMove);
    KeepInPen();
}

void AnimalController::LateUpdate() { KeepInPen(); }

void AnimalController::KeepInPen() {
    const AnimalPen* pen = Pen.Get();
    if (!pen) return;
    engine::Transform& t = GetTransform();
    const InsideAt now{pen, t.Version(), pen->GetTransform().Version(), pen->Center, pen->Size};
    if (insideAt_ == now) return;
    const engine::Vector3 inward = pen->PutBack(t);
    if (inward == engine::Vector3(0.0f)) {
        insideAt_ = now;
        return;
    }
    insideAt_.reset();
    Contacts[1] = Contacts[0];
    Contacts[0] = {inward, GetTransform().Position()};
    DelayMove = 0.0f;
}

void AnimalController::OnCollisionEnter(const engine::Collision& collision) {
    DelayMove = 0.0f;
    const engine::Vector3 away(collision.Normal.x, 0.0f, collision.Normal.z);
    if (glm::dot(away, away) > 1e-6f) {
        Contacts[1] = Contacts[0];
        Contacts[0] = {glm::normalize(away), GetTransform().Position()};
    }
    if (AnimalRigibody) AnimalRigibody->SetVelocity(engine::Vector3(0.0f));
}

engine::Vector3 AnimalController::AwayFromContacts(engine::Vector3 direction) {
    const engine::Vector3 here = GetTransform().Position();
    for (Contact& c : Contacts) {
        if (c.away == engine::Vector3(0.0f)) continue;
        if (engine::math::Distance(here, c.where) > kContactReach) {
            c = {};
            continue;
        }
        const float into = glm::dot(direction, c.away);
        if (into < 0.0f) direction -= 2.0f * into * c.away;
    }
    // Mirrored across a slanted wall, a direction keeps its length but may leave the square
    // x, z in [-0.1, 0.1] every direction is drawn from. Shortened along itself back into it, it
    // still points away from the wall and never walks faster than a drawn direction could.
    const float widest = std::max(std::abs(direction.x), std::abs(direction.z));
    if (widest > kDirectionBound) {
        // The clamp only takes off what rounding leaves over the bound.
        direction = glm::clamp(direction * (kDirectionBound / widest), -kDirectionBound, kDirectionBound);
    }
    return direction;
}

void AnimalController::Move(const engine::Vector3& move) {
    const float dt = engine::Time::DeltaTime();
    if (AnimalAnimator) AnimalAnimator->SetInteger(AnimationNames::Animation, 1);
    engine::Transform& t = GetTransform();
    // The position is read before the turn, which leaves it as it is: the Transform works out its
    // world values once a step instead of twice.
    const engine::Vector3 position = t.Position();
    t.SetRotation(engine::math::Slerp(t.Rotation(), engine::math::LookRotation(move), dt * MoveSpeed));
    t.SetPosition(position + move * MoveSpeed * dt);
}

void AnimalController::GetFoodsOnAnimal() { RemoveIndicatorFood(); }

void AnimalController::SpawnIndicatorFood() {
    HasFoods = true;
    // Without its anchor or the indicator art the product is still ready; only the sign is
    // missing.
    if (!Spawn) return;
    engine::GameObject* indicatorTemplate = engine::Resources::LoadTemplate(ResourcePaths::AnimalIndicator);
    if (!indicatorTemplate) return;
    engine::GameObject& indicator =
        engine::Instantiate(*indicatorTemplate, Spawn->Position(), engine::math::kIdentity, Spawn.Get());
    if (engine::Transform* image = indicator.GetTransform().Find(ObjectNames::IndicatorFoodImage)) {
        if (auto* sprite = image->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
            sprite->Sprite = FoodUtils::GetSpriteByFoodType(Type);
        }
    }
    indicator.SetName(ObjectNames::Indicator);
}

void AnimalController::RemoveIndicatorFood() {
    SpawnFood();
    HasFoods = false;
    if (Spawn) {
        if (engine::Transform* indicator = Spawn->Find(ObjectNames::Indicator)) {
            engine::Destroy(&indicator->GetGameObject());
        }
    }
    StartRoutine(RoutineNames::RespawnFoods, RespawnFoods());
}

engine::Routine AnimalController::RespawnFoods() {
    co_await engine::Wait(TimeRespawn);
    SpawnIndicatorFood();
}

void AnimalController::SpawnFood() {
    if (FoodCount <= 0) return;
    const std::string name = FoodUtils::GetNameByFoodType(Type);
    engine::GameObject* foodTemplate = engine::Resources::LoadTemplate(ResourcePaths::AnimalsFolder + name);
    if (!foodTemplate) return;
    // Products come out where SpawnFoods is; an animal without it drops them at its feet.
    engine::Transform& origin = SpawnFoods ? *SpawnFoods : GetTransform();
    engine::GameObject* source =
        SpawnFoods && SpawnFoods->Parent() ? &SpawnFoods->Parent()->GetGameObject() : &GetGameObject();
    const engine::Vector3 scale = kFoodScaleFactor * FoodUtils::GetScaleByType(Type);
    for (int i = 0; i < FoodCount; ++i) {
        engine::GameObject& item = engine::Instantiate(*foodTemplate, origin.Position(), engine::math::kIdentity);
        if (auto* marker = item.GetComponent<FoodController>()) marker->PreviousParent = source;
        item.SetName(name);
        item.GetTransform().SetLocalScale(scale);
        engine::Vector3 velocity;
        velocity.x = engine::Random::Range(-2.5f, 2.5f);
        velocity.y = engine::Random::Range(0.75f, 1.5f);
        velocity.z = engine::Random::Range(-2.5f, 2.5f);
        if (auto* sphere = item.GetComponent<engine::SphereCollider>()) sphere->IsTrigger = false;
        auto& body = item.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(true);
        body.SetVelocity(velocity);
        body.Mass = kFoodMass;
        body.Drag = kFoodDrag;
    }
}

float AnimalController::GetRandomDelay() { return engine::Random::Range(0.5f, 5.0f); }

engine::Vector3 AnimalController::GetRandomDirection() {
    const float x = engine::Random::Range(-kDirectionBound, kDirectionBound);
    const float z = engine::Random::Range(-kDirectionBound, kDirectionBound);
    return {x, 0.0f, z};
}
