#include "model/LevelManager.h"

#include <algorithm>
#include <string>

#include "model/FoodSource.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Random.h"

void LevelManager::Awake() {
    Instance = this;
    Levels = GenerateLevels(kLevelCount);
}

// Does nothing if the course was already shuffled by an earlier call.
void LevelManager::Start() { EnsureCourseShuffled(); }

std::vector<Level> LevelManager::GenerateLevels(int countLevel) {
    std::vector<Level> levels;
    // A negative count would turn into a huge size and make reserve throw; with the clamp the
    // result is an empty list.
    levels.reserve(static_cast<std::size_t>(std::max(countLevel, 0)));
    for (int i = 0; i < countLevel; ++i) levels.push_back(GenerateLevel(i));
    return levels;
}

Level LevelManager::GenerateLevel(int indexLevel) {
    Level level;
    level.IndexLevel = indexLevel;
    level.DataStep1 = GenerateDataStep(LevelStep::STEP_1, indexLevel);
    level.DataStep2 = GenerateDataStep(LevelStep::STEP_2, indexLevel);
    level.DataStep3 = GenerateDataStep(LevelStep::STEP_3, indexLevel);
    return level;
}

// Draws three different foods for the step's three slots. The counts follow the slot: level 0 asks
// for 5, 6 and 4 items, level 3 for 11, 12 and 10.
DataStep LevelManager::GenerateDataStep(LevelStep step, int indexLevel) {
    DataStep data;
    std::optional<std::vector<FoodType>> foods = FoodUtils::GetFoodTypeByStep(step);
    // A step without foods, such as STEP_4, keeps three default quotas of type NONE and count 0.
    if (!foods || foods->empty()) return data;
    // The counts belong to the slot, not to the food.
    const int counts[] = {2 * indexLevel + 5, 2 * indexLevel + 6, 2 * indexLevel + 4};
    DataFood* slots[] = {&data.Food1, &data.Food2, &data.Food3};
    for (int slot = 0; slot < 3 && !foods->empty(); ++slot) {
        const int index = engine::Random::Range(0, static_cast<int>(foods->size()));
        *slots[slot] = DataFood{(*foods)[static_cast<std::size_t>(index)], counts[slot], false};
        // Removing the drawn food keeps it from filling a second slot. STEP_1 has four fruits, so
        // one is left out of each level.
        foods->erase(foods->begin() + index);
    }
    return data;
}

// Numbers outside the generated range are clamped: -1 gives the first level and anything past the
// end the last. The result then carries its own IndexLevel, not the number asked for.
Level LevelManager::GetDataLevel(int level) const {
    for (const Level& l : Levels) {
        if (l.IndexLevel == level) return l;
    }
    // Must come before front and back, which are undefined on an empty vector.
    if (Levels.empty()) return Level{level, {}, {}, {}};
    return level < Levels.front().IndexLevel ? Levels.front() : Levels.back();
}

// The steps lie along the z axis, at 0, 54, 122 and 193.
engine::Vector3 LevelManager::GetSpawnPosition(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1: return {0.0f, 0.5f, 0.0f};
        case LevelStep::STEP_2: return {0.0f, 0.5f, 54.0f};
        case LevelStep::STEP_3: return {0.0f, 0.5f, 122.0f};
        case LevelStep::STEP_4: return {0.0f, 0.5f, 193.0f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

LevelStep LevelManager::GetNextStep(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1: return LevelStep::STEP_2;
        case LevelStep::STEP_2: return LevelStep::STEP_3;
        case LevelStep::STEP_3: return LevelStep::STEP_4;
        // STEP_4 wraps round to STEP_1, as do invalid values, so a caller that must stop at the
        // last step has to test for it.
        default: return LevelStep::STEP_1;
    }
}

int LevelManager::GetDropAreaCountByStep(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1:
        case LevelStep::STEP_2:
        case LevelStep::STEP_3: return 3;
        case LevelStep::STEP_4: return 4;
        default: return 0;
    }
}

// These counts go by food, while those in GenerateDataStep go by slot, so they need not agree: at
// level 0 a cherry gives 3 here, but 4, 5 or 6 as a quota.
int LevelManager::GetCountFoodByLevel(int level, FoodType type) {
    switch (type) {
        case FoodType::APPLE:
        case FoodType::TOMATO:
        case FoodType::EGG: return 2 * level + 7;
        case FoodType::ORANGE: return 2 * level + 6;
        case FoodType::PEAR:
        case FoodType::EGGPLANT:
        case FoodType::MILK: return 2 * level + 4;
        case FoodType::CHERRY:
        case FoodType::PUMPKIN:
        case FoodType::MEAT: return 2 * level + 3;
        default: return 0;
    }
}

std::vector<engine::GameObject*> LevelManager::GetParentFoods(LevelStep step) {
    std::vector<engine::GameObject*> found;
    const std::string name = ObjectNames::Numbered(ObjectNames::StepFormat, static_cast<int>(step) + 1);
    engine::GameObject* stepObject = engine::GameObject::Find(name);
    // Without the step's object the list is empty, and the shuffles then change nothing.
    if (!stepObject) return found;
    const std::string_view suffix = step == LevelStep::STEP_1   ? ObjectNames::TreeSuffix
                                    : step == LevelStep::STEP_2 ? ObjectNames::FieldSuffix
                                                                : "";
    // Looks at direct children only. The pointers returned belong to the scene and hold only while
    // those objects exist.
    for (engine::Transform* child : stepObject->GetTransform().Children()) {
        const std::string& childName = child->GetGameObject().Name();
        if (childName.ends_with(suffix)) found.push_back(&child->GetGameObject());
    }
    return found;
}

namespace {

// Deals the kinds out of a pool that refills in its original order when it runs dry, so every
// kind is used once per run through the pool.
class KindPool {
public:
    // The pool starts empty, so the first Draw fills it. The list of kinds must not be empty, or
    // Draw would have nothing to pick from.
    explicit KindPool(std::vector<FoodType> kinds) : kinds_(std::move(kinds)) {}
    FoodType Draw() {
        // With four kinds and nine trees, the first eight trees get each kind twice and the ninth
        // gets a random one.
        if (pool_.empty()) pool_ = kinds_;
        const int index = engine::Random::Range(0, static_cast<int>(pool_.size()));
        const FoodType kind = pool_[static_cast<std::size_t>(index)];
        pool_.erase(pool_.begin() + index);
        return kind;
    }

private:
    std::vector<FoodType> kinds_;
    std::vector<FoodType> pool_;
};

}  // namespace

void LevelManager::ChangeRandomTreeType() {
    KindPool pool({FoodType::APPLE, FoodType::CHERRY, FoodType::PEAR, FoodType::ORANGE});
    for (engine::GameObject* tree : GetParentFoods(LevelStep::STEP_1)) {
        // Something named like a tree without being one takes no kind.
        auto* source = tree->GetComponent<FoodSource>();
        if (!source || source->SourceStep() != LevelStep::STEP_1) continue;
        source->DealKind(pool.Draw());
    }
}

void LevelManager::ChangeRandomFieldType() {
    KindPool pool({FoodType::EGGPLANT, FoodType::TOMATO, FoodType::PUMPKIN});
    for (engine::GameObject* group : GetParentFoods(LevelStep::STEP_2)) {
        // An empty group uses up its kind all the same.
        const FoodType kind = pool.Draw();
        for (engine::Transform* field : group->GetTransform().Children()) {
            auto* source = field->GetGameObject().GetComponent<FoodSource>();
            if (source && source->SourceStep() == LevelStep::STEP_2) source->DealKind(kind);
        }
    }
}

// Lets other code make sure the kinds are dealt before it reads them, whatever the order of the
// Start calls. Before Awake there is no instance, so the call does nothing and a later one still
// shuffles.
void LevelManager::EnsureCourseShuffled() {
    LevelManager* manager = Instance.Get();
    if (!manager || manager->courseShuffled_) return;
    // The flag belongs to the manager, so a new manager after a scene reload deals new kinds.
    manager->courseShuffled_ = true;
    manager->ChangeRandomTreeType();
    manager->ChangeRandomFieldType();
}
