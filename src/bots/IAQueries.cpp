// The bot's questions about its own progress and about the scene of its step. Every one is a
// read, except GetParentFood in the third step, which records the animal it drew.
#include <cctype>

#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "flow/GameManager.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "world/AnimalController.h"
#include "world/DropAreaController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

using engine::GameObject;
using engine::Vector3;

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// The controller of a drop-area root: on its child named "DropArea".
DropAreaController* DropAreaControllerOf(const GameObject& root) {
    for (engine::Transform* child : root.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (o.Name() == ObjectNames::DropArea) return o.GetComponent<DropAreaController>();
    }
    return nullptr;
}

// Every food item in existence, active or not, carried ones included, with the food's name and
// the given source.
template <class Keep>
void ForEachFoodOf(const GameObject* source, FoodType type, Keep keep) {
    if (!source || type == FoodType::NONE) return;
    const std::string name = FoodUtils::GetNameByFoodType(type);
    if (name.empty()) return;
    for (FoodController* food : engine::FindObjectsOfType<FoodController>(/*includeInactive=*/true)) {
        GameObject& o = food->GetGameObject();
        if (o.Name() == name && food->PreviousParent.Get() == source) keep(o);
    }
}

}  // namespace

// --- step and source lookup

GameObject* IAController::GetStepObject(LevelStep step) const {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return nullptr;
    switch (step) {
        case LevelStep::STEP_1: return manager->Step1.Get();
        case LevelStep::STEP_2: return manager->Step2.Get();
        case LevelStep::STEP_3: return manager->Step3.Get();
        default: return nullptr;
    }
}

GameObject* IAController::FindRandomChild(FoodType type, LevelStep step) const {
    const GameObject* stepObject = GetStepObject(step);
    if (!stepObject) return nullptr;
    const std::string wanted = FoodUtils::GetNameByFoodType(type) + GetSuffixByStep(step);
    std::vector<GameObject*> candidates;
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (o.Name() != wanted) continue;
        if (step == LevelStep::STEP_3) {
            const auto* animal = o.GetComponent<AnimalController>();
            if (!animal || !animal->HasFoods) continue;
            // An animal this bot gave up as out of reach (IABehaviour) is left alone a while.
            if (&o == givenUp_.Get() && engine::Time::ElapsedPrecise() < givenUpUntil_) continue;
        }
        candidates.push_back(&o);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

GameObject* IAController::GetTree(FoodType type) const { return FindRandomChild(type, PlayerController->CurrentStep); }

GameObject* IAController::GetAnimal(FoodType type) const { return FindRandomChild(type, PlayerController->CurrentStep); }

GameObject* IAController::GetField(FoodType type) const {
    return GetClosestFood(GetFoodParent(FindRandomChild(type, PlayerController->CurrentStep), FoodType::NONE));
}

GameObject* IAController::GetParentFood(FoodType type) {
    switch (PlayerController->CurrentStep) {
        case LevelStep::STEP_1: return GetTree(type);
        case LevelStep::STEP_2: return GetField(type);
        case LevelStep::STEP_3: {
            GameObject* animal = GetAnimal(type);
            CurrentAnimal = animal;
            return animal;
        }
        default: return nullptr;
    }
}

TreeController* IAController::GetTreeController(const GameObject* tree) {
    return tree ? tree->GetComponent<TreeController>() : nullptr;
}

// --- food items of a source

IAController::ObjectList IAController::GetFoodParent(GameObject* parent, FoodType type) const {
    switch (PlayerController->CurrentStep) {
        case LevelStep::STEP_1: return GetFruitsTree(parent);
        case LevelStep::STEP_2: return GetFoodsField(parent);
        case LevelStep::STEP_3: return GetFoodsAnimal(parent, type);
        default: return std::nullopt;
    }
}

IAController::ObjectList IAController::GetFoodParent(GameObject* parent) const {
    return GetFoodParent(parent, FoodType::NONE);
}

std::vector<GameObject*> IAController::GetFoodsField(const GameObject* fieldParent) {
    std::vector<GameObject*> fields;
    if (!fieldParent) return fields;
    for (engine::Transform* child : fieldParent->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        const auto* field = o.GetComponent<FieldController>();
        if (field && !field->IsMow) fields.push_back(&o);
    }
    return fields;
}

std::vector<GameObject*> IAController::GetFoodsAnimal(const GameObject* animal, FoodType type) {
    std::vector<GameObject*> foods;
    ForEachFoodOf(animal, type, [&](GameObject& o) { foods.push_back(&o); });
    return foods;
}

std::vector<GameObject*> IAController::GetFoodsFieldDrop(FoodType type, const GameObject* parent) {
    return GetFoodsAnimal(parent, type);
}

GameObject* IAController::GetFoodAssociateToField(const GameObject* field, FoodType type) {
    GameObject* last = nullptr;
    ForEachFoodOf(field, type, [&](GameObject& o) { last = &o; });
    return last;
}

int IAController::GetCountNotMow(const GameObject* parent) { return static_cast<int>(GetFoodsField(parent).size()); }

// --- nearest item and its position

Vector3 IAController::GetClosestFoodPosition(GameObject* parent, FoodType type) const {
    const GameObject* closest = GetClosestFood(GetFoodParent(parent, type));
    return closest ? AtWalkingHeight(*closest) : Vector3(0.0f);
}

Vector3 IAController::GetClosestFoodPosition(GameObject* parent) const {
    return GetClosestFoodPosition(parent, FoodType::NONE);
}

Vector3 IAController::GetClosestField(GameObject* parent) const { return GetClosestFoodPosition(parent, FoodType::NONE); }

// --- needs and delivery

bool IAController::CheckTypeNeeded(FoodType type) const {
    const ::PlayerController& p = *PlayerController;
    for (const DataFood* quota : {&p.DataFood1, &p.DataFood2, &p.DataFood3}) {
        if (quota->Type == type && !quota->IsComplete) return true;
    }
    return false;
}

IAController::ObjectList IAController::GetDropAreasNeeded(FoodType exclude) const {
    const GameObject* stepObject = GetStepObject(PlayerController->CurrentStep);
    if (!stepObject) return std::nullopt;
    std::vector<GameObject*> areas;
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (!StartsWith(o.Name(), ObjectNames::DropAreaPrefix)) continue;
        const DropAreaController* area = DropAreaControllerOf(o);
        if (area && area->Type != exclude && !area->IsComplete) areas.push_back(&o);
    }
    return areas;
}

FoodType IAController::GetTypeNeeded(FoodType excludeType) const {
    const ObjectList areas = GetDropAreasNeeded(excludeType);
    if (!areas || areas->empty()) return FoodType::NONE;
    FoodType candidates[3];
    int n = 0;
    const ::PlayerController& p = *PlayerController;
    for (const DataFood* quota : {&p.DataFood1, &p.DataFood2, &p.DataFood3}) {
        if (!quota->IsComplete && quota->Type != excludeType) candidates[n++] = quota->Type;
    }
    if (n == 0) return FoodType::NONE;
    return candidates[engine::Random::Range(0, n)];
}

GameObject* IAController::GetDropArea(FoodType type) const {
    const GameObject* stepObject = GetStepObject(PlayerController->CurrentStep);
    if (!stepObject) return nullptr;
    const std::string wanted = std::string(ObjectNames::DropAreaPrefix) + FoodUtils::GetNameByFoodType(type);
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        if (child->GetGameObject().Name() == wanted) return &child->GetGameObject();
    }
    return GetFirstDropArea();
}

GameObject* IAController::GetFirstDropArea() const {
    const GameObject* stepObject = GetStepObject(PlayerController->CurrentStep);
    if (!stepObject) return nullptr;
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        if (StartsWithIgnoringCase(child->GetGameObject().Name(), ObjectNames::DropAreaPrefix))
            return &child->GetGameObject();
    }
    return nullptr;
}

bool IAController::BasketIsFull() const {
    return PlayerController->CountItemBasket >= PlayerController->MaxCountBasket - 2;
}
