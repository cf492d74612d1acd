#pragma once
// The scene's level manager: generates the hundred levels when the scene is created, serves
// them by number, knows the course's spawn points and step order, and before the race deals
// random fruit kinds to the trees of "Step1" and vegetables to the field groups of "Step2".

#include <vector>

#include "model/Level.h"
#include "model/LevelStep.h"
#include "platform/core/GameObject.h"

class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager)
public:
    static constexpr int kLevelCount = 100;

    // The current scene's manager; none once its scene is gone.
    static inline engine::Ref<LevelManager> Instance;

    // Levels 0 to 99 in order, generated anew at every scene load.
    std::vector<Level> Levels;

    // --- lifecycle
    void Awake() override;  // Instance and Levels
    void Start() override;  // the course shuffle, unless a tree or field asked for it first

    // --- generation (draws from the shared generator in level, step, slot order)
    static std::vector<Level> GenerateLevels(int countLevel);
    static Level GenerateLevel(int indexLevel);
    static DataStep GenerateDataStep(LevelStep step, int indexLevel);

    // --- lookups
    // The level with that number. A number with no generated level (below 0, above 99) gets
    // the nearest one, so a player past the last level keeps racing the hardest quotas; with
    // no levels at all, a level of empty quotas.
    Level GetDataLevel(int level) const;
    static engine::Vector3 GetSpawnPosition(LevelStep step);
    // STEP_1 -> STEP_2 -> STEP_3 -> STEP_4 -> STEP_1.
    static LevelStep GetNextStep(LevelStep step);
    static int GetDropAreaCountByStep(LevelStep step);
    static int GetCountFoodByLevel(int level, FoodType type);

    // --- course shuffle
    // Direct children of the active "Step{n}" whose names end with "Tree" (STEP_1), "Field"
    // (STEP_2) or anything (other steps); empty when the step object is missing.
    static std::vector<engine::GameObject*> GetParentFoods(LevelStep step);
    void ChangeRandomTreeType();
    void ChangeRandomFieldType();
    // Trees and fields call this before they set themselves up from their Type, so the shuffle
    // comes first whatever order the scene starts its components in. Runs once per manager.
    static void EnsureCourseShuffled();

private:
    bool courseShuffled_ = false;
};
