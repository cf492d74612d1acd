// The bot's questions about its own progress and about the scene of its step. Every one is a
// read, except GetParentFood in the third step, which records the animal it drew.
#include <cctype>
#include <limits>
#include <string_view>

#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "flow/GameManager.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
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
        // The casts are needed because tolower is undefined for negative char values other than
        // EOF.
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

// Whether name is prefix followed by rest, without building the joined name.
bool IsJoined(std::string_view name, std::string_view prefix, std::string_view rest) {
    return name.size() == prefix.size() + rest.size() && name.starts_with(prefix) && name.ends_with(rest);
}

// Every food item in existence, active or not, carried ones included, with the food's name and
// the given source.
template <class Keep>
void ForEachFoodOf(const GameObject* source, FoodType type, Keep keep) {
    if (!source || type == FoodType::NONE) return;
    const std::string name = FoodUtils::GetNameByFoodType(type);
    if (name.empty()) return;
    engine::ForEachObjectOfType<FoodController>(
        [&](FoodController& food) {
            GameObject& o = food.GetGameObject();
            if (o.Name() == name && food.PreviousParent.Get() == source) keep(o);
        },
        /*includeInactive=*/true);
}

// A tree's fruit spots that hold fruit: its children with a body, leaving out "DontAdd".
template <class Keep>
void ForEachFruitOf(const GameObject* tree, Keep keep) {
    if (!tree) return;
    for (engine::Transform* child : tree->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (o.CompareTag(Tags::DontAdd) || !o.GetComponent<engine::Rigidbody>()) continue;
        keep(o);
    }
}

// The fields of a group that are not mown.
template <class Keep>
void ForEachUnmownField(const GameObject* fieldParent, Keep keep) {
    if (!fieldParent) return;
    for (engine::Transform* child : fieldParent->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        const auto* field = o.GetComponent<FieldController>();
        if (field && !field->IsMow) keep(o);
    }
}

template <class Visit>
std::vector<GameObject*> Gathered(Visit visit) {
    std::vector<GameObject*> list;
    visit([&](GameObject& o) { list.push_back(&o); });
    return list;
}

// The nearest of the items offered in turn, strictly: ties keep the earlier. An item offered
// that is gone makes the answer none.
class Nearest {
public:
    explicit Nearest(const Vector3& from) : from_(from) {}
    void Offer(GameObject* food) {
        if (gone_) return;
        if (!food || !food->IsAlive()) {
            gone_ = true;
            return;
        }
        const float distance = engine::math::Distance(food->GetTransform().Position(), from_);
        if (distance < best_) {
            best_ = distance;
            closest_ = food;
        }
    }
    GameObject* Found() const { return gone_ ? nullptr : closest_; }

private:
    Vector3 from_;
    float best_ = std::numeric_limits<float>::infinity();
    GameObject* closest_ = nullptr;
    bool gone_ = false;
};

}  // namespace

// --- step and source lookup

GameObject* IAController::GetStepObject(LevelStep step) const {
    // No manager, or a step outside the three, gives null, and the lookups built on this then
    // report nothing found.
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
    const std::string food = FoodUtils::GetNameByFoodType(type);
    const std::string suffix = GetSuffixByStep(step);
    const auto isCandidate = [&](const GameObject& o) {
        if (!IsJoined(o.Name(), food, suffix)) return false;
        if (step != LevelStep::STEP_3) return true;
        const auto* animal = o.GetComponent<AnimalController>();
        if (!animal || !animal->HasFoods) return false;
        // An animal this bot gave up as out of reach (IABehaviour) is left alone a while.
        return &o != givenUp_.Get() || engine::Time::ElapsedPrecise() >= givenUpUntil_;
    };
    // Counted, then the one drawn is found again: no list of candidates to gather.
    const auto& children = stepObject->GetTransform().Children();
    int count = 0;
    for (const engine::Transform* child : children) count += isCandidate(child->GetGameObject());
    if (count == 0) return nullptr;
    int drawn = engine::Random::Range(0, count);
    for (engine::Transform* child : children) {
        GameObject& o = child->GetGameObject();
        if (isCandidate(o) && drawn-- == 0) return &o;
    }
    return nullptr;
}

// PlayerController is used without a test here and in the queries below, so it must be set before
// any of them runs. The reactions check it first.
GameObject* IAController::GetTree(FoodType type) const { return FindRandomChild(type, PlayerController->CurrentStep); }

GameObject* IAController::GetAnimal(FoodType type) const { return FindRandomChild(type, PlayerController->CurrentStep); }

GameObject* IAController::GetField(FoodType type) const {
    return ClosestFoodOf(FindRandomChild(type, PlayerController->CurrentStep), FoodType::NONE);
}

GameObject* IAController::GetParentFood(FoodType type) {
    switch (PlayerController->CurrentStep) {
        case LevelStep::STEP_1: return GetTree(type);
        case LevelStep::STEP_2: return GetField(type);
        case LevelStep::STEP_3: {
            GameObject* animal = GetAnimal(type);
            // Recorded even when null, so a failed draw also stops Update from following the
            // previous animal.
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

template <class Visit>
bool IAController::ForEachFoodParent(GameObject* parent, FoodType type, Visit visit) const {
    switch (PlayerController->CurrentStep) {
        case LevelStep::STEP_1: ForEachFruitOf(parent, visit); return true;
        case LevelStep::STEP_2: ForEachUnmownField(parent, visit); return true;
        case LevelStep::STEP_3: ForEachFoodOf(parent, type, visit); return true;
        default: return false;
    }
}

IAController::ObjectList IAController::GetFoodParent(GameObject* parent, FoodType type) const {
    std::vector<GameObject*> list;
    if (!ForEachFoodParent(parent, type, [&](GameObject& o) { list.push_back(&o); })) return std::nullopt;
    return list;
}

IAController::ObjectList IAController::GetFoodParent(GameObject* parent) const {
    return GetFoodParent(parent, FoodType::NONE);
}

std::vector<GameObject*> IAController::GetFruitsTree(const GameObject* tree) {
    return Gathered([&](auto keep) { ForEachFruitOf(tree, keep); });
}

std::vector<GameObject*> IAController::GetFoodsField(const GameObject* fieldParent) {
    return Gathered([&](auto keep) { ForEachUnmownField(fieldParent, keep); });
}

std::vector<GameObject*> IAController::GetFoodsAnimal(const GameObject* animal, FoodType type) {
    return Gathered([&](auto keep) { ForEachFoodOf(animal, type, keep); });
}

std::vector<GameObject*> IAController::GetFoodsFieldDrop(FoodType type, const GameObject* parent) {
    return GetFoodsAnimal(parent, type);
}

GameObject* IAController::GetFoodAssociateToField(const GameObject* field, FoodType type) {
    GameObject* last = nullptr;
    // Each match replaces the one before, so with several vegetables from one field the last one
    // visited is returned.
    ForEachFoodOf(field, type, [&](GameObject& o) { last = &o; });
    return last;
}

int IAController::GetCountNotMow(const GameObject* parent) {
    int count = 0;
    ForEachUnmownField(parent, [&](GameObject&) { ++count; });
    return count;
}

// --- nearest item and its position

GameObject* IAController::GetClosestFood(const ObjectList& foods) const {
    if (!foods) return nullptr;
    Nearest nearest(GetTransform().Position());
    for (GameObject* food : *foods) nearest.Offer(food);
    return nearest.Found();
}

GameObject* IAController::ClosestFoodOf(GameObject* parent, FoodType type) const {
    Nearest nearest(GetTransform().Position());
    ForEachFoodParent(parent, type, [&](GameObject& o) { nearest.Offer(&o); });
    return nearest.Found();
}

Vector3 IAController::GetClosestFoodPosition(GameObject* parent, FoodType type) const {
    const GameObject* closest = ClosestFoodOf(parent, type);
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
        // One open quota of this type is enough, even if another of the same type is complete.
        if (quota->Type == type && !quota->IsComplete) return true;
    }
    return false;
}

template <class Visit>
bool IAController::ForEachDropAreaNeeded(FoodType exclude, Visit visit) const {
    const GameObject* stepObject = GetStepObject(PlayerController->CurrentStep);
    if (!stepObject) return false;
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (!StartsWith(o.Name(), ObjectNames::DropAreaPrefix)) continue;
        const DropAreaController* area = DropAreaControllerOf(o);
        if (area && area->Type != exclude && !area->IsComplete) visit(o);
    }
    return true;
}

IAController::ObjectList IAController::GetDropAreasNeeded(FoodType exclude) const {
    std::vector<GameObject*> areas;
    if (!ForEachDropAreaNeeded(exclude, [&](GameObject& o) { areas.push_back(&o); })) return std::nullopt;
    return areas;
}

FoodType IAController::GetTypeNeeded(FoodType excludeType) const {
    bool anyArea = false;
    ForEachDropAreaNeeded(excludeType, [&](GameObject&) { anyArea = true; });
    if (!anyArea) return FoodType::NONE;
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
    const std::string food = FoodUtils::GetNameByFoodType(type);
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        if (IsJoined(child->GetGameObject().Name(), ObjectNames::DropAreaPrefix, food)) return &child->GetGameObject();
    }
    return GetFirstDropArea();
}

GameObject* IAController::GetFirstDropArea() const {
    const GameObject* stepObject = GetStepObject(PlayerController->CurrentStep);
    if (!stepObject) return nullptr;
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        // Ignores case, unlike the exact match in GetDropArea, so an area whose prefix is written
        // differently is still found as a fallback.
        if (StartsWithIgnoringCase(child->GetGameObject().Name(), ObjectNames::DropAreaPrefix))
            return &child->GetGameObject();
    }
    return nullptr;
}

bool IAController::BasketIsFull() const {
    // With a capacity of 10 this is true from 8 items on. With a capacity of 2 it holds for an
    // empty basket too, so OnBlockChecked tests for an empty basket first.
    return PlayerController->CountItemBasket >= PlayerController->MaxCountBasket - 2;
}
