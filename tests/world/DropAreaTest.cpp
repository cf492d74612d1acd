// Drop areas: the quota of their slot in the current level, shown and dressed at start.

#include <algorithm>
#include <optional>
#include <string>

#include "FarmWorld.h"
#include "model/Constants.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "services/storage/PreferenceService.h"
#include "world/DropAreaController.h"

namespace {

using engine::GameObject;

// Spawns drop areas beside a level manager and checks that starting one picks the quota for its
// step and slot from the current level, then applies it to the area's name, count text, colours
// and beam. Tests choose the stored level or the indices first, run a step so the area starts, and
// compare the result with the quota read directly from the manager. The manager has to exist
// before any area starts, which is why the fixture creates it. The last test does the same for a
// whole course piece that also holds animals.
class DropAreas : public farm_world::FarmWorld {
protected:
    void SetUp() override {
        FarmWorld::SetUp();
        Scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    }

    // A drop area from the course's template of that step and slot, indices then overridden.
    DropAreaController& Area(int step, int slot, std::optional<int> indexStep = {},
                             std::optional<int> indexDropArea = {}) {
        // Step 2 and slot 3 give "Prefabs/Course/DropAreas/Step2Food3". Both count from 1, while
        // the index overrides count from 0.
        GameObject& root = Spawn("Prefabs/Course/DropAreas/Step" + std::to_string(step) + "Food" +
                                 std::to_string(slot));
        // The controller sits on the child named DropArea; the spawned root above it is the object
        // that gets renamed and that the tests destroy.
        auto* area = root.GetTransform().Find("DropArea")->GetGameObject().GetComponent<DropAreaController>();
        // Set before the caller's first Step, because the area reads its indices when it starts.
        if (indexStep) area->IndexStep = *indexStep;
        if (indexDropArea) area->IndexDropArea = *indexDropArea;
        return *area;
    }

    static DataFood Quota(int level, LevelStep step, int slot) {
        const DataStep data = *LevelManager::Instance->GetDataLevel(level).GetDataStep(step);
        // Any slot other than 1 or 2 gives the third quota, the same fallback the areas are
        // expected to have.
        return slot == 1 ? data.Food1 : slot == 2 ? data.Food2 : data.Food3;
    }
};

TEST_F(DropAreas, ShowTheQuotaOfTheirSlotInTheStoredLevel) {
    struct Row {
        std::optional<int> storedLevel;  // none: nothing stored yet
        int step, slot;
        int expectedLevel;
        int expectedCount;
    };
    // Past the last generated level (99) the hardest quotas stay.
    for (const Row row : {Row{{}, 1, 1, 1, 7}, Row{{}, 2, 2, 1, 8}, Row{10, 3, 3, 10, 24}, Row{4, 3, 1, 4, 13},
                          Row{150, 2, 1, 150, 203}}) {
        SCOPED_TRACE("step " + std::to_string(row.step) + " slot " + std::to_string(row.slot));
        // A fresh store for each row keeps one row's level from reaching the next, and leaves rows
        // without a stored level with nothing to read.
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        if (row.storedLevel) Tamwick::Storage::PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, *row.storedLevel);
        // No row expects 77, so the check on CurrentLevel passes only if starting the area
        // replaced it.
        DataState::CurrentLevel = 77;
        DropAreaController& area = Area(row.step, row.slot);
        area.Type = FoodType::APPLE;  // a scene value, replaced at start
        Step();
        EXPECT_EQ(DataState::CurrentLevel, row.expectedLevel);
        // For the stored level 150 the quota comes from level 99, while CurrentLevel is still
        // expected to be 150. The row's step counts from 1 and the enum from 0, hence the
        // subtraction.
        const DataFood quota = Quota(std::min(row.expectedLevel, 99), static_cast<LevelStep>(row.step - 1), row.slot);
        EXPECT_EQ(area.Type, quota.Type);
        EXPECT_EQ(area.Count, row.expectedCount);
        const std::string name = FoodUtils::GetNameByFoodType(quota.Type);
        EXPECT_EQ(area.GetTransform().Parent()->GetGameObject().Name(), "DropArea" + name);
        EXPECT_EQ(area.FoodRemaining->Text, 'x' + std::to_string(row.expectedCount));
        EXPECT_TRUE(area.FoodRemaining->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(area.Success->GetGameObject().ActiveSelf());

        // Dressed in the food's colours, icon and beam.
        const engine::Color color = engine::ToColor(FoodUtils::GetColorByFoodType(quota.Type));
        EXPECT_EQ(area.IndicatorContainer->Color, color);
        EXPECT_EQ(area.IndicatorContent->Color, color);
        EXPECT_EQ(area.FoodImage->Sprite, FoodUtils::GetSpriteByFoodType(quota.Type));
        ASSERT_NE(area.FoodImage->Sprite, nullptr);
        const engine::Gradient gradient = FoodUtils::GetGradientByFoodType(quota.Type);
        EXPECT_EQ(area.GetComponent<engine::LineRenderer>()->ColorGradient, gradient);
        EXPECT_EQ(area.AuraSuccess->Trails.ColorOverTrail, gradient);
        ASSERT_NE(area.LightBeam->SharedMaterial(), nullptr);
        // Compares pointers: the beam must use the very material FoodUtils hands out, not a copy
        // of it.
        EXPECT_EQ(area.LightBeam->SharedMaterial(), FoodUtils::GetLightBeam(quota.Type));
        // Destroys the root rather than the controller's own object, so nothing of this row
        // remains. Destruction is deferred, and the following Step carries it out before the next
        // row spawns.
        engine::Destroy(&area.GetTransform().Parent()->GetGameObject());
        Step();
    }
}

TEST_F(DropAreas, IndicesOutsideTheFirstTwoMeanTheThirdStepAndTheThirdQuota) {
    struct Row {
        int indexStep, indexDropArea;
        LevelStep step;
        int slot;
    };
    // Indices 0 and 1 map to the first and second step or slot, and everything else to the third:
    // {1, 0} means step 2, slot 1, while {3, 3} and {-1, -1} both end at step 3, slot 3.
    for (const Row row : {Row{0, 1, LevelStep::STEP_1, 2}, Row{1, 0, LevelStep::STEP_2, 1}, Row{2, 2, LevelStep::STEP_3, 3},
                          Row{3, 3, LevelStep::STEP_3, 3}, Row{-1, -1, LevelStep::STEP_3, 3}}) {
        SCOPED_TRACE(std::to_string(row.indexStep) + ", " + std::to_string(row.indexDropArea));
        EXPECT_EQ(DropAreaController::GetLevelStepByIndex(row.indexStep), row.step);
        // The template is the same for every row, so differences in type and count come from the
        // overridden indices alone.
        DropAreaController& area = Area(1, 1, row.indexStep, row.indexDropArea);
        Step();
        const DataFood quota = Quota(1, row.step, row.slot);
        EXPECT_EQ(area.Type, quota.Type);
        EXPECT_EQ(area.Count, quota.Count);
        engine::Destroy(&area.GetTransform().Parent()->GetGameObject());
        Step();
    }
}

TEST_F(DropAreas, SuccessReplacesTheCountUntilTheSceneReloads) {
    DropAreaController& area = Area(2, 3);
    Step();
    area.DisplaySuccess();
    Step();
    EXPECT_FALSE(area.FoodRemaining->GetGameObject().ActiveSelf());
    // ActiveInHierarchy also requires every parent to be active, so the success mark is really
    // shown and not merely switched on.
    EXPECT_TRUE(area.Success->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(area.Count, 6) << "the area never counts down its own quota";
}

}  // namespace

#include "platform/core/Failure.h"
#include "world/AnimalController.h"

namespace {

TEST_F(DropAreas, Step3PieceNamesItsAreasAfterTheLevelsThirdStepAndItsAnimalsGetReady) {
    // The failure count outlives a single test, so it is cleared to make the check below cover
    // only this piece.
    engine::ResetFailureCount();
    GameObject& step3 = Spawn("Prefabs/Course/Step3", {0, 0, 122});
    Run(3.0);
    EXPECT_EQ(engine::FailureCount(), 0);
    const DataStep quotas = *LevelManager::Instance->GetDataLevel(1).GetDataStep(LevelStep::STEP_3);
    // In slot order, because it is indexed with each area's zero-based IndexDropArea. The order of
    // the children in the piece doesn't matter.
    const FoodType bySlot[] = {quotas.Food1.Type, quotas.Food2.Type, quotas.Food3.Type};
    int areas = 0, animals = 0;
    for (engine::Transform* t : step3.GetTransform().Children()) {
        // Children are told apart by component first and by name prefix second; those that are
        // neither animal nor drop area are passed over.
        if (auto* animal = t->GetGameObject().GetComponent<AnimalController>()) {
            ++animals;
            EXPECT_TRUE(animal->HasFoods) << t->GetGameObject().Name();
            continue;
        }
        if (!t->GetGameObject().Name().starts_with("DropArea")) continue;
        auto* area = t->Find("DropArea")->GetGameObject().GetComponent<DropAreaController>();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(t->GetGameObject().Name(), "DropArea" + FoodUtils::GetNameByFoodType(bySlot[area->IndexDropArea]));
        ++areas;
    }
    EXPECT_EQ(areas, 3);
    EXPECT_GT(animals, 0);
}

}  // namespace
