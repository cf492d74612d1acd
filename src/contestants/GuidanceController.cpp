#include "contestants/GuidanceController.h"

#include <cmath>

#include "contestants/PlayerController.h"
#include "contestants/RaceScreens.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "world/DropAreaController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace {

// Over a tree's crown, and over the plants of a field group.
constexpr float kTreeIconHeight = 5.2f;
constexpr float kFieldIconHeight = 2.2f;
constexpr float kMarkerHeight = 4.2f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Every sprite and text under the object in this colour, keeping each one's own alpha scaled.
void Tint(engine::GameObject& object, engine::Color color) {
    object.ForEachComponentInChildren<engine::SpriteRenderer>([&](engine::SpriteRenderer& sprite) { sprite.Color = color; });
    object.ForEachComponentInChildren<engine::TextLabel>([&](engine::TextLabel& text) { text.Color = color; });
}

}  // namespace

void GuidanceController::VisitFields(engine::FieldVisitor& v) {
    v.Field("TargetMarker", TargetMarker);
    v.Field("TargetGlow", TargetGlow);
    v.Field("GroundArrow", GroundArrow);
    v.Field("Warning", Warning);
    v.Field("BasketIcon", BasketIcon);
}

PlayerController* GuidanceController::Human() {
    if (!human_) human_ = PlayerController::FindHuman();
    return human_.Get();
}

void GuidanceController::FindAreas(LevelStep step) {
    areasStep_ = step;
    areasFound_ = true;
    areas_.clear();
    areaPlaces_.clear();
    for (DropAreaController* area : engine::FindObjectsOfType<DropAreaController>()) {
        if (DropAreaController::GetLevelStepByIndex(area->IndexStep) != step) continue;
        areas_.emplace_back(area);
        areaPlaces_.push_back({area->Type, area->GetTransform().Position()});
    }
}

void GuidanceController::PlaceIcons() {
    iconsPlaced_ = true;
    engine::GameObject* look = engine::Resources::LoadTemplate(ResourcePaths::AnimalIndicator);
    if (!look) return;
    auto place = [&](const engine::Vector3& at, FoodType food, LevelStep step, float scale) {
        engine::GameObject& icon = engine::Instantiate(*look, at, engine::math::kIdentity);
        icon.SetName("SourceIcon");
        icon.GetTransform().SetLocalScale(engine::Vector3(scale));
        if (engine::Transform* image = icon.GetTransform().Find(ObjectNames::IndicatorFoodImage)) {
            if (auto* sprite = image->GetGameObject().GetComponent<engine::SpriteRenderer>()) {
                sprite->Sprite = FoodUtils::GetSpriteByFoodType(food);
            }
        }
        icon.SetActive(false);
        icons_.push_back({&icon, food, step});
    };
    for (const TreeController* tree : engine::FindObjectsOfType<TreeController>()) {
        place(tree->GetTransform().Position() + engine::Vector3(0.0f, kTreeIconHeight, 0.0f), tree->Type,
              LevelStep::STEP_1, 1.2f);
    }
    // One icon over each group of fields, whose fields all grow one vegetable.
    engine::GameObject* fields = RaceLayout::Current ? RaceLayout::Current->StepArea(LevelStep::STEP_2) : nullptr;
    if (fields) {
        for (engine::Transform* group : fields->GetTransform().Children()) {
            const auto* field = group->GetGameObject().GetComponentInChildren<FieldController>();
            if (!field) continue;
            place(group->Position() + engine::Vector3(0.0f, kFieldIconHeight, 0.0f), field->Type, LevelStep::STEP_2, 1.0f);
        }
    }
}

void GuidanceController::ShowIcons(const PlayerController& human) {
    const std::array<DataFood, 3> quotas = human.Quotas();
    // Sources left behind would loom large right in front of the camera.
    const float behind = human.GetTransform().Position().z - kIconsBehind;
    for (const SourceIcon& s : icons_) {
        if (!s.icon) continue;
        SetShown(s.icon.Get(), s.step == human.CurrentStep && GuidanceRules::StillNeeded(quotas, s.food) &&
                                   s.icon->GetTransform().Position().z >= behind);
    }
}

void GuidanceController::ShowBasketIcon(const PlayerController& human) {
    const bool carrying = human.CountItemBasket > 0 && human.IndicatorBasket;
    if (carrying) {
        // Beside the "n / 10" label, on the camera's right of it.
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 right = camera ? camera->GetTransform().Right() : engine::Vector3(1, 0, 0);
        BasketIcon->GetTransform().SetPosition(human.IndicatorBasket->GetTransform().Position() + right * kBasketIconOffset);
        if (auto* sprite = BasketIcon->GetComponent<engine::SpriteRenderer>(); sprite && shownBasketFood_ != human.CurrentFoodType) {
            sprite->Sprite = FoodUtils::GetSpriteByFoodType(human.CurrentFoodType);
            shownBasketFood_ = human.CurrentFoodType;
        }
    }
    SetShown(BasketIcon.Get(), carrying);
}

void GuidanceController::HideAll() {
    SetShown(TargetMarker.Get(), false);
    SetShown(TargetGlow.Get(), false);
    SetShown(GroundArrow.Get(), false);
    SetShown(Warning.Get(), false);
    SetShown(BasketIcon.Get(), false);
    glowing_ = nullptr;
    warned_ = nullptr;
}

void GuidanceController::LateUpdate() {
    PlayerController* human = DataState::IsPlaying() ? Human() : nullptr;
    if (!human || human->State == PlayerState::DISAPEAR) {
        HideAll();
        for (const SourceIcon& s : icons_) SetShown(s.icon.Get(), false);
        return;
    }
    if (!iconsPlaced_) PlaceIcons();
    if (!areasFound_ || areasStep_ != human->CurrentStep) FindAreas(human->CurrentStep);
    ShowIcons(*human);
    if (BasketIcon) ShowBasketIcon(*human);

    const engine::Vector3 at = human->GetTransform().Position();
    const engine::Vector3 moved = at - lastPosition_;
    // Kept while standing, so that a farmer stopping at the edge of a wrong area is still warned.
    if (glm::dot(moved, moved) > 1e-6f) heading_ = moved;
    lastPosition_ = at;

    GuidanceRules::Situation s;
    s.carried = human->CurrentFoodType;
    s.basket = human->CountItemBasket;
    s.quotas = human->Quotas();
    s.position = at;
    s.heading = heading_;
    const GuidanceRules::Advice advice = GuidanceRules::Advise(s, areaPlaces_);
    glowing_ = advice.glowing >= 0 ? areas_[static_cast<std::size_t>(advice.glowing)].Get() : nullptr;
    warned_ = advice.warning >= 0 ? areas_[static_cast<std::size_t>(advice.warning)].Get() : nullptr;

    const float t = engine::Time::Elapsed();
    const float pulse = 0.5f + 0.5f * std::sin(t * 6.0f);
    if (glowing_) {
        const engine::Vector3 target = glowing_->GetTransform().Position();
        const engine::Color food = engine::ToColor(FoodUtils::GetColorByFoodType(glowing_->Type));
        if (TargetMarker) {
            TargetMarker->GetTransform().SetPosition(target + engine::Vector3(0.0f, kMarkerHeight + 0.3f * pulse, 0.0f));
            Tint(*TargetMarker, {food.r, food.g, food.b, 1.0f});
        }
        if (TargetGlow) {
            TargetGlow->GetTransform().SetPosition(engine::Vector3(target.x, 0.06f, target.z));
            TargetGlow->GetTransform().SetLocalScale(engine::Vector3(3.2f + 0.4f * pulse));
            Tint(*TargetGlow, {food.r, food.g, food.b, 0.55f + 0.45f * pulse});
        }
        const engine::Vector2 to(target.x - at.x, target.z - at.z);
        const float distance = glm::length(to);
        const bool arrow = distance > kArrowMinDistance;
        if (GroundArrow && arrow) {
            const engine::Vector2 dir = to / distance;
            GroundArrow->GetTransform().SetPosition(
                engine::Vector3(at.x + dir.x * kArrowReach, 0.07f, at.z + dir.y * kArrowReach));
            const float yaw = glm::degrees(std::atan2(dir.x, dir.y));
            GroundArrow->GetTransform().SetRotation(engine::math::Euler(90.0f, yaw, 0.0f));
            Tint(*GroundArrow, {food.r, food.g, food.b, 0.9f});
        }
        SetShown(GroundArrow.Get(), arrow);
    } else {
        SetShown(GroundArrow.Get(), false);
    }
    SetShown(TargetMarker.Get(), glowing_ != nullptr);
    SetShown(TargetGlow.Get(), glowing_ != nullptr);

    if (warned_ && Warning) {
        const engine::Vector3 p = warned_->GetTransform().Position();
        Warning->GetTransform().SetPosition(engine::Vector3(p.x, 0.08f, p.z));
        Warning->ForEachComponentInChildren<engine::SpriteRenderer>([&](engine::SpriteRenderer& sprite) {
            sprite.Color = {0.95f, 0.15f, 0.12f, 0.45f + 0.55f * pulse};
        });
    }
    SetShown(Warning.Get(), warned_ != nullptr);
}
