#include "world/TreeController.h"

#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace {

engine::GameObject* LoadFruit(FoodType type) {
    return engine::Resources::LoadTemplate(ResourcePaths::FruitsFolder + FoodUtils::GetNameByFoodType(type));
}

}  // namespace

std::string TreeController::FieldProblem() const {
    const engine::Vector3 scale = GetTransform().LossyScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (!(scale[axis] >= kMinScale && scale[axis] <= kMaxScale))
            return "the tree's scale lies outside 0.1 to 10";
    }
    return {};
}

void TreeController::VisitFields(engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("TimeRespawn", TimeRespawn);
    v.Field("AlreadyShake", AlreadyShake);
}

void TreeController::Start() {
    // Comes before anything that reads Type: the level manager deals it, and the tree's name,
    // fruit and scale all follow from it.
    LevelManager::EnsureCourseShuffled();
    // GetFruits only appends, so both lists are emptied before it fills them.
    Fruits_.clear();
    FruitsInformationsSaved_.clear();
    TreeAnimator = GetComponent<engine::Animator>();
    LeavesEffect = GetComponentInChildren<engine::ParticleSystem>();
    GetGameObject().SetName(FoodUtils::GetNameByFoodType(Type) + ObjectNames::TreeSuffix);
    // Runs before GetFruits so that the new fruit is already among the children to be recorded.
    RefreshFood();
    GetFruits();
}

void TreeController::RefreshFood() {
    engine::GameObject* fruit = LoadFruit(Type);
    if (!fruit) return;  // no template for this kind: the placeholders stay
    engine::Transform& tree = GetTransform();
    // Copies become children of the tree too, so the count is taken first: with 3 children at the
    // start, i ends at 2 and no copy is itself replaced.
    const int count = tree.ChildCount();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& placeholder = tree.GetChild(i)->GetGameObject();
        if (!placeholder.CompareTag(Tags::Food)) continue;
        engine::GameObject& copy = engine::Instantiate(*fruit, placeholder.GetTransform().Position(),
                                                       engine::math::kIdentity, &tree);
        copy.SetName(FoodUtils::GetNameByFoodType(Type));
        copy.GetTransform().SetLocalScale(FoodUtils::GetScaleByType(Type));
        copy.GetTransform().SetRotation(placeholder.GetTransform().Rotation());
        engine::Destroy(&placeholder);
    }
}

std::vector<engine::Ref<engine::GameObject>>& TreeController::GetFruits() {
    for (engine::Transform* child : GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        // A placeholder replaced this frame is still a child until the frame ends, so it is
        // recorded too: each spot is saved twice and regrows two coinciding fruits.
        if (object.CompareTag(Tags::DontAdd)) continue;
        Fruits_.emplace_back(&object);
        FruitsInformationsSaved_.push_back(TransformUtils::Clone(object));
    }
    return Fruits_;
}

void TreeController::Shake() {
    AlreadyShake = true;
    if (LeavesEffect) LeavesEffect->Play();
    StartRoutine(RoutineNames::DropFruits, DropFruits());
}

engine::Routine TreeController::DropFruits() {
    co_await engine::Wait(0.5f);
    if (TreeAnimator) TreeAnimator->SetTrigger(AnimationNames::Shake);
    for (const engine::Ref<engine::GameObject>& fruit : Fruits_) {
        engine::GameObject* object = fruit.Get();
        // Fruit may have been destroyed or retagged since it was recorded, and regrown fruit never
        // passed the tag test in GetFruits.
        if (!object || object->CompareTag(Tags::DontAdd)) continue;
        if (auto* body = object->GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
    }
    StartRoutine(RoutineNames::RespawnFruits, RespawnFruits());
}

// The wait counts from the fall, not the shake: with TimeRespawn 10, new fruit is full-grown about
// 0.5 + 10 + 4 = 14.5 seconds after Shake.
engine::Routine TreeController::RespawnFruits() {
    co_await engine::Wait(TimeRespawn);
    // Fallen fruit nobody took stays on the ground, no longer tracked.
    Fruits_.clear();
    engine::GameObject* fruit = LoadFruit(Type);
    const std::size_t n = FruitsInformationsSaved_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TransformData& spot = FruitsInformationsSaved_[i];
        const bool isLast = i + 1 == n;
        if (!fruit) {
            // No template for this kind: nothing grows, but the tree still becomes ready again.
            if (isLast) AlreadyShake = false;
            continue;
        }
        engine::GameObject& copy = engine::Instantiate(*fruit, spot.position, spot.rotation, &GetTransform());
        copy.SetName(FoodUtils::GetNameByFoodType(Type));
        // Without this the new fruit would drop while growing; DropFruits turns gravity on.
        if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
        Fruits_.emplace_back(&copy);
        StartRoutine(GrowFruits(&copy, engine::Vector3(0.0f), FoodUtils::GetScaleByType(Type), 4.0f, isLast));
    }
}

// Parameters are taken by value because the coroutine outlives the call that starts it, and
// references to the caller's temporaries would dangle.
engine::Routine TreeController::GrowFruits(engine::Ref<engine::GameObject> fruit, engine::Vector3 startScale,
                                           engine::Vector3 endScale, float time, bool isLast) {
    if (!fruit) co_return;
    const float rate = 1.0f / time;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() * rate;
        // A fruit picked up while growing stops changing, but the clock runs on.
        if (engine::GameObject* f = fruit.Get()) {
            // SmoothStep eases both ends: one second into four, t = 0.25 gives 0.25 * 0.25 * (3 -
            // 0.5), about 0.16 of full size.
            f->GetTransform().SetLocalScale(engine::math::Lerp(startScale, endScale, engine::math::SmoothStep(0.0f, 1.0f, t)));
        }
        co_await engine::NextFrame();
    }
    if (isLast) AlreadyShake = false;
}
