// The contestant's working half: contacts with trees, food and animals, the basket, the
// scythe's fields and the scatter when a sheep knocks the contestant over.
#include <algorithm>
#include <cmath>
#include <string>

#include "contestants/ContestantBrain.h"
#include "contestants/PlayerController.h"
#include "contestants/ScytheController.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "services/SoundsHelper.h"
#include "services/VibrationsHelper.h"
#include "world/AnimalController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

// --- contacts

void PlayerController::ManageColliderEnter(engine::Collider& collider, const Callback& onCollisionTree,
                                           const Callback& onCollisionFood, const Callback& onCollisionAnimal) {
    engine::GameObject& other = collider.GetGameObject();
    if (other.CompareTag(Tags::Tree)) {
        TreeController* tree = other.GetComponentInParent<TreeController>();
        if (tree && !tree->AlreadyShake) {
            SetVelocityAnimator(0.0f);
            Shake();
            engine::Transform& self = GetTransform();
            const engine::Vector3 toTree = tree->GetTransform().Position() - self.Position();
            if (glm::dot(toTree, toTree) > 1e-10f) {
                self.SetRotation(engine::math::Slerp(self.Rotation(), engine::math::LookRotation(toTree),
                                                     engine::Time::DeltaTime() * 5.0f));
            }
            tree->Shake();
        }
        if (onCollisionTree) onCollisionTree();
    } else if (other.CompareTag(Tags::Food)) {
        const engine::Transform* parent = other.GetTransform().Parent();
        if (parent && parent->GetGameObject().Name() == ObjectNames::Basket) return;
        AddFoodInBasket(other);
        if (onCollisionFood) onCollisionFood();
    } else if (other.CompareTag(Tags::Animal)) {
        AnimalController* animal = other.GetComponentInParent<AnimalController>();
        if (animal && animal->HasFoods) {
            if (!IsBot) VibrationsHelper::Vibrate(75);
            animal->GetFoodsOnAnimal();
        }
        if (onCollisionAnimal) onCollisionAnimal();
    }
}

void PlayerController::ManageTriggerStay(engine::Collider& collider, const Callback& onDropFood) {
    engine::GameObject& volume = collider.GetGameObject();
    if (volume.CompareTag(Tags::DropArea)) {
        if (!isRunningRemoveFruits_) StartRoutine(RemoveFoodInBasket(&volume, onDropFood));
    } else if (volume.CompareTag(Tags::Field)) {
        if (Scythe) {
            if (auto* scythe = Scythe->GetComponent<ScytheController>()) scythe->EnableCollider();
        }
        if (auto* field = volume.GetComponentInParent<FieldController>()) MoveSpeed = field->MoveSpeed;
        if (PlayerAnimator) {
            PlayerAnimator->SetLayerWeight(AnimationNames::HarvestLayer, State == PlayerState::FALL ? 0.0f : 1.0f);
        }
    }
}

void PlayerController::ManageTriggerExit(engine::Collider& collider) {
    if (!collider.GetGameObject().CompareTag(Tags::Field)) return;
    if (Scythe) {
        if (auto* scythe = Scythe->GetComponent<ScytheController>()) scythe->DisableCollider();
    }
    MoveSpeed = MoveSpeedDefault;
    if (PlayerAnimator) PlayerAnimator->SetLayerWeight(AnimationNames::HarvestLayer, 0.0f);
}

// --- the basket

void PlayerController::AddFoodInBasket(engine::GameObject& food) {
    // Nothing is counted that is not carried: without its anchor the contestant cannot carry the
    // item, which would stay on the ground to be counted again at every touch. A vanishing
    // contestant takes items as at any other time (its clips shrink it to a tiny size, never to
    // zero, so the anchor stays invertible); it carries them into the next step, where any drop
    // area takes them off its hands.
    if (!Basket) return;
    const FoodType kind = FoodUtils::GetFoodTypeByName(food.Name());
    if (CountItemBasket <= 0) {
        CurrentFoodType = kind;
    } else if (kind != CurrentFoodType) {
        ++RefusedFoodTouches;
        return;  // one kind at a time: the item stays where it is
    }
    if (CountItemBasket >= MaxCountBasket) return;
    ++CountItemBasket;
    if (!IsBot) {
        if (CircleIndicator) CircleIndicator->ColorGradient = FoodUtils::GetGradientByFoodType(kind);
        VibrationsHelper::Vibrate(40);
        SoundsHelper::PlaySound(SoundsHelper::ExtraSound::PICKUP);
    }
    SetIndicatorBasket(CountItemBasket);

    const engine::Vector3 start = food.GetTransform().Position();
    engine::GameObject& copy = engine::Instantiate(food, start, engine::math::kIdentity, &Basket->GetTransform());
    auto& trail = copy.AddComponent<engine::TrailRenderer>();
    if (engine::GameObject* look = engine::Resources::LoadTemplate(ResourcePaths::TrailFood)) {
        if (auto* source = look->GetComponentInChildren<engine::TrailRenderer>(true)) {
            trail.Duration = source->Duration;
            trail.SharedMaterial = source->SharedMaterial;
            trail.WidthCurve = source->WidthCurve;
        }
    }
    trail.ColorGradient = FoodUtils::GetGradientByFoodType(kind);
    copy.SetName(food.Name());
    auto* copyMarker = copy.GetComponent<FoodController>();
    if (auto* marker = food.GetComponent<FoodController>(); marker && copyMarker) {
        copyMarker->PreviousParent = marker->PreviousParent;
    }
    copy.GetTransform().SetLocalScale(
        FoodUtils::GetScaleInBasket(CurrentFoodType, FoodUtils::GetScaleByType(CurrentFoodType)));
    if (auto* body = copy.GetComponent<engine::Rigidbody>()) {
        // Off at once, not at the end of the frame: until then the copy would be a body of its
        // own, free to bump into the contestant that carries it.
        body->SetEnabled(false);
        engine::Destroy(body);
    }
    // A carried item touches nothing: a solid one riding at the height where fruit hangs would
    // knock it off the trees, and one left solid under the anchor would shove whatever it met.
    for (engine::Collider* collider : copy.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    StartRoutine(PickUpAnimation(&copy, start, CountItemBasket, 0.5f));
    engine::Destroy(&food);
}

engine::Routine PlayerController::PickUpAnimation(engine::Ref<engine::GameObject> food, engine::Vector3 startPosition,
                                                  int countItemBasket, float time) {
    if (!food) co_return;
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime() / time;
        if (food && Basket) {
            const engine::Transform& anchor = Basket->GetTransform();
            const engine::Vector3 target = anchor.Position() +
                engine::Vector3(0.0f, FoodUtils::GetFoodHeight(CurrentFoodType) * static_cast<float>(countItemBasket), 0.0f);
            const engine::Vector3 at = engine::math::Lerp(startPosition, target, engine::math::SmoothStep(0.0f, 1.0f, t));
            // In the anchor's frame without its scale, which is 1 but for the vanishing between
            // steps: an item taken then shrinks and grows back with its carrier and so rides on
            // its place in the column, instead of keeping an offset made for the shrunken size.
            food->GetTransform().SetLocalPosition(glm::inverse(anchor.Rotation()) * (at - anchor.Position()));
        }
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    if (food) {
        if (auto* trail = food->GetComponent<engine::TrailRenderer>()) engine::Destroy(trail);
    }
}

void PlayerController::SetIndicatorBasket(int count) {
    if (!IndicatorBasket) return;
    IndicatorBasket->Text = std::to_string(count) + " / " + std::to_string(MaxCountBasket);
}

void PlayerController::RemoveAllFoodsBasket() {
    if (Basket) {
        for (engine::Transform* child : Basket->GetTransform().Children()) engine::Destroy(&child->GetGameObject());
    }
    SetIndicatorBasket(0);
    CurrentFoodType = FoodType::NONE;
    CountItemBasket = 0;
}

void PlayerController::FallFoods() {
    const std::string name = FoodUtils::GetNameByFoodType(CurrentFoodType);
    const std::string path = "Prefabs/" + FoodUtils::GetPrefabFolderByType(CurrentFoodType) + "/" + name;
    engine::GameObject* model = CountItemBasket > 0 ? engine::Resources::LoadTemplate(path) : nullptr;
    const engine::Vector3 scale = FoodUtils::GetScaleInBasket(CurrentFoodType, FoodUtils::GetScaleByType(CurrentFoodType));
    const engine::Vector3 anchor = Basket ? Basket->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; model && i < CountItemBasket; ++i) {
        engine::GameObject& item = engine::Instantiate(*model, anchor, engine::math::kIdentity);
        if (auto* marker = item.GetComponent<FoodController>()) marker->PreviousParent = &GetGameObject();
        item.SetName(name);
        item.GetTransform().SetLocalScale(scale);
        // Upward first, then the two sideways components: the draw order is part of the behaviour.
        const float y = engine::Random::Range(0.5f, 1.0f);
        const float x = engine::Random::Range(-4.0f, 4.0f);
        const float z = engine::Random::Range(-4.0f, 4.0f);
        if (auto* sphere = item.GetComponent<engine::SphereCollider>()) sphere->IsTrigger = false;
        auto* body = item.GetComponent<engine::Rigidbody>();
        if (!body) body = &item.AddComponent<engine::Rigidbody>();
        // A fruit's body comes from a template made to hang on its tree, without gravity; a
        // thrown item must fall, or it would float out of everyone's reach for the rest of the
        // race, and the thrown items are there to be picked up again.
        body->SetUseGravity(true);
        body->SetVelocity({x, y, z});
        body->Mass = 100.0f;
        body->Drag = 2.0f;
    }
    RemoveAllFoodsBasket();
}

void PlayerController::Mow(engine::GameObject& field) {
    auto* controller = field.GetComponentInParent<FieldController>();
    if (!controller) return;
    if (IA) {
        controller->Mow([this](engine::GameObject& mown) {
            if (IA) IA->OnMow(mown);
        });
    } else {
        controller->Mow();
    }
}
