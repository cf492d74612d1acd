#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace {

using engine::Vector3;

// Keeps slot order, so comparing two results checks which food sits in which slot as well as which
// foods were picked.
std::vector<FoodType> Types(const DataStep& s) { return {s.Food1.Type, s.Food2.Type, s.Food3.Type}; }

TEST(LevelGeneration, HundredLevelsWithSlotCountsAndThreeDifferentFoodsOfEachStep) {
    // A fixed seed makes the draws repeatable; the left-out check below depends on which foods
    // they give.
    engine::Random::Seed(42);
    const std::vector<Level> levels = LevelManager::GenerateLevels(LevelManager::kLevelCount);
    ASSERT_EQ(levels.size(), 100u);
    // The first step has four fruits for three slots, so a level leaves one out. Collecting those
    // over a hundred levels shows that no fruit is permanently favoured.
    std::set<FoodType> leftOut;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const Level& level = levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.IndexLevel, i);
        // The finish step is not in this list because it has no quota: GetDataStep returns an
        // empty optional for it, which must not be dereferenced.
        for (const LevelStep step : {LevelStep::STEP_1, LevelStep::STEP_2, LevelStep::STEP_3}) {
            const DataStep data = *level.GetDataStep(step);
            // The three quotas grow by two per level. Level 0 asks for 5, 6 and 4, and level 99
            // for 203, 204 and 202.
            EXPECT_EQ(data.Food1.Count, 2 * i + 5);
            EXPECT_EQ(data.Food2.Count, 2 * i + 6);
            EXPECT_EQ(data.Food3.Count, 2 * i + 4);
            EXPECT_FALSE(data.Food1.IsComplete || data.Food2.IsComplete || data.Food3.IsComplete);
            std::vector<FoodType> got = Types(data);
            std::vector<FoodType> allowed = *FoodUtils::GetFoodTypeByStep(step);
            for (const FoodType t : got) EXPECT_NE(std::find(allowed.begin(), allowed.end(), t), allowed.end());
            // A set drops duplicates, so two equal foods would leave a size of 2.
            EXPECT_EQ(std::set<FoodType>(got.begin(), got.end()).size(), 3u) << "three different foods";
            if (step == LevelStep::STEP_1) {
                for (const FoodType t : allowed) {
                    if (std::find(got.begin(), got.end(), t) == got.end()) leftOut.insert(t);
                }
            }
        }
    }
    EXPECT_EQ(leftOut.size(), 4u) << "each fruit is the one left out in some level";

    // The same seed and the same number of levels must replay the same draws. A generator with its
    // own private state would ignore this call and give other foods.
    engine::Random::Seed(42);
    const std::vector<Level> again = LevelManager::GenerateLevels(100);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(Types(again[i].DataStep2), Types(levels[i].DataStep2)) << "draws come from the shared generator";
    }
}

// The order of the 900 draws: level by level, in each the three steps in order, in each step
// slot 1, 2, 3, each an index in [0, foods left) into the step's list with the earlier picks
// taken out. The expected foods are worked out here from the raw draws of the same seed.
TEST(LevelGeneration, DrawsGoLevelByLevelStepByStepSlotBySlot) {
    const LevelStep steps[] = {LevelStep::STEP_1, LevelStep::STEP_2, LevelStep::STEP_3};
    for (const std::uint64_t seed : {1u, 42u, 2027u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        std::vector<std::vector<FoodType>> expected;  // per level and step: slots 1 to 3
        for (int level = 0; level < 100; ++level) {
            for (const LevelStep step : steps) {
                std::vector<FoodType> left = *FoodUtils::GetFoodTypeByStep(step);
                std::vector<FoodType> picked;
                for (int slot = 0; slot < 3; ++slot) {
                    const int index = engine::Random::Range(0, static_cast<int>(left.size()));
                    picked.push_back(left[static_cast<std::size_t>(index)]);
                    left.erase(left.begin() + index);
                }
                expected.push_back(picked);
            }
        }
        const int afterDraws = engine::Random::Range(0, 1 << 30);

        engine::Random::Seed(seed);
        const std::vector<Level> levels = LevelManager::GenerateLevels(100);
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), afterDraws) << "900 draws, no more";
        for (int level : {0, 1, 50, 99}) {
            for (int s = 0; s < 3; ++s) {
                EXPECT_EQ(Types(*levels[static_cast<std::size_t>(level)].GetDataStep(steps[s])),
                          expected[static_cast<std::size_t>(level * 3 + s)])
                    << "level " << level << ", step " << s + 1;
            }
        }
    }
}

TEST(LevelGeneration, LevelZeroAndOneCounts) {
    struct Row {
        int level;
        int food1, food2, food3;
    };
    // Worked rows for the growth by two: level 10 gives 2 * 10 + 5 = 25 for the first slot, then
    // 26 and 24.
    for (const Row row : {Row{0, 5, 6, 4}, Row{1, 7, 8, 6}, Row{10, 25, 26, 24}}) {
        const Level level = LevelManager::GenerateLevel(row.level);
        for (const DataStep& s : {level.DataStep1, level.DataStep2, level.DataStep3}) {
            EXPECT_EQ(s.Food1.Count, row.food1);
            EXPECT_EQ(s.Food2.Count, row.food2);
            EXPECT_EQ(s.Food3.Count, row.food3);
        }
    }
    const DataStep finish = LevelManager::GenerateDataStep(LevelStep::STEP_4, 3);
    EXPECT_EQ(finish, DataStep{}) << "the finish has no quotas";
}

TEST(LevelLookups, LevelsByNumberAndNumbersOutOfRange) {
    engine::Engine engine;
    auto& manager = engine.GetScene().CreateObject("LevelManager").AddComponent<LevelManager>();
    // Instance is set as soon as the component is added; no frame has run yet.
    EXPECT_EQ(LevelManager::Instance, &manager);
    ASSERT_EQ(manager.Levels.size(), 100u);
    struct Row {
        int asked;
        int served;
    };
    // Past the last level the hardest one repeats; below the first, the first.
    for (const Row row : {Row{1, 1}, Row{57, 57}, Row{99, 99}, Row{100, 99}, Row{250, 99}, Row{-3, 0}}) {
        SCOPED_TRACE(row.asked);
        const Level level = manager.GetDataLevel(row.asked);
        EXPECT_EQ(level.IndexLevel, row.served);
        // For 250 the last index, 99, is served, so the first quota is 2 * 99 + 5 = 203 and not
        // one computed from 250.
        EXPECT_EQ(level.DataStep1.Food1.Count, 2 * row.served + 5);
        // Foods are random, so matching the stored entry shows that the lookup serves the
        // generated list instead of drawing a new level.
        EXPECT_EQ(Types(level.DataStep1), Types(manager.Levels[static_cast<std::size_t>(row.served)].DataStep1));
    }
    manager.Levels.clear();
    EXPECT_EQ(manager.GetDataLevel(4).DataStep1, DataStep{}) << "no levels: empty quotas, no crash";

    // The check on Instance waits for a frame, giving the destruction time to take effect.
    engine::Destroy(&manager.GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(LevelManager::Instance, nullptr) << "a reloaded scene's manager is not reached through the old one";
}

TEST(LevelLookups, SpawnPointsStepOrderAndCounts) {
    struct Row {
        int step;
        Vector3 spawn;
        LevelStep next;
        int dropAreas;
    };
    // The last two rows are numbers outside the enum. They yield the origin, STEP_1 and no drop
    // areas; the spawn height of 0 instead of 0.5 tells this fallback from the real first step.
    // STEP_4 wraps round to STEP_1.
    for (const Row row : {Row{0, {0, 0.5f, 0}, LevelStep::STEP_2, 3}, Row{1, {0, 0.5f, 54}, LevelStep::STEP_3, 3},
                          Row{2, {0, 0.5f, 122}, LevelStep::STEP_4, 3}, Row{3, {0, 0.5f, 193}, LevelStep::STEP_1, 4},
                          Row{7, {0, 0, 0}, LevelStep::STEP_1, 0}, Row{-1, {0, 0, 0}, LevelStep::STEP_1, 0}}) {
        SCOPED_TRACE(row.step);
        const auto step = static_cast<LevelStep>(row.step);
        EXPECT_EQ(LevelManager::GetSpawnPosition(step), row.spawn);
        EXPECT_EQ(LevelManager::GetNextStep(step), row.next);
        EXPECT_EQ(LevelManager::GetDropAreaCountByStep(step), row.dropAreas);
    }
    Level level = LevelManager::GenerateLevel(2);
    EXPECT_FALSE(level.GetDataStep(LevelStep::STEP_4).has_value());
    EXPECT_EQ(*level.GetDataStep(LevelStep::STEP_3), level.DataStep3);

    struct Count {
        FoodType type;
        int expected;
    };
    // This count goes by food type, not by slot. At level 10 the quotas are 25, 26 and 24, yet
    // apple gives 27 and cherry 23; a plant or NONE gives 0.
    for (const Count c : {Count{FoodType::APPLE, 27}, Count{FoodType::ORANGE, 26}, Count{FoodType::PEAR, 24},
                          Count{FoodType::CHERRY, 23}, Count{FoodType::EGG, 27}, Count{FoodType::MEAT, 23},
                          Count{FoodType::TOMATO_PLANT, 0}, Count{FoodType::NONE, 0}}) {
        EXPECT_EQ(LevelManager::GetCountFoodByLevel(10, c.type), c.expected) << static_cast<int>(c.type);
    }
}

TEST(LevelLookups, FoodByTypeFallsBackToTheThirdQuota) {
    const DataStep s{{FoodType::APPLE, 5, false}, {FoodType::PEAR, 6, false}, {FoodType::CHERRY, 4, false}};
    EXPECT_EQ(s.GetFoodByType(FoodType::PEAR).Count, 6);
    EXPECT_EQ(s.GetFoodByType(FoodType::APPLE).Count, 5);
    // Milk is in none of the slots, so the cherry quota comes back. A caller that needs to know
    // whether the food was found has to compare the returned Type.
    EXPECT_EQ(s.GetFoodByType(FoodType::MILK).Type, FoodType::CHERRY);
}

// The course shuffle on a scene built in code: trees and field groups under their steps, with
// other children (drop areas) that must be left alone.
class CourseShuffle : public ::testing::Test {
protected:
    void SetUp() override {
        // Trees and fields here have no models to load; only their kinds and names matter.
        engine::Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content");
        // The failure count is shared by the process, so it starts from zero here for TearDown to
        // judge this test alone.
        engine::ResetFailureCount();
        engine::Random::Seed(3);
    }
    // Fails a test whose scene reported a failure even if its own checks passed, then points the
    // shared resource root back at the real content for the tests that follow.
    void TearDown() override {
        EXPECT_EQ(engine::FailureCount(), 0);
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }

    engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
        return scene().CreateObject(name, &parent.GetTransform());
    }
    engine::Scene& scene() { return engine.GetScene(); }

    engine::Engine engine;
};

TEST_F(CourseShuffle, TreesGetEveryFruitOncePerRunOfFourBeforeTheySetThemselvesUp) {
    // The trees come before the manager, so their set-up would run first if nothing ordered it.
    engine::GameObject& step1 = scene().CreateObject("Step1");
    std::vector<TreeController*> trees;
    // Five trees are one more than a full run of four fruits, so the last one shows a second run
    // starting.
    for (int i = 0; i < 5; ++i) {
        trees.push_back(&Child("Tree", step1).AddComponent<TreeController>());
        // Standing between the second and third trees, it would use up the third deal if it were
        // counted. The first four real trees would then hold deals 1, 2, 4 and 5 and could miss a
        // fruit.
        if (i == 1) Child("DeadTree", step1);  // named like a tree but none: skipped, takes no fruit
    }
    Child("DropAreaApple", step1);
    scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    engine.RunFrames(1);

    std::set<FoodType> firstFour;
    for (int i = 0; i < 4; ++i) firstFour.insert(trees[static_cast<std::size_t>(i)]->Type);
    EXPECT_EQ(firstFour, (std::set<FoodType>{FoodType::APPLE, FoodType::ORANGE, FoodType::PEAR, FoodType::CHERRY}));
    EXPECT_TRUE(firstFour.contains(trees[4]->Type)) << "the fifth repeats one";
    for (TreeController* tree : trees) {
        // The name shows the order of events: a tree that set itself up before the deal would
        // carry the name of its earlier kind.
        EXPECT_EQ(tree->GetGameObject().Name(), FoodUtils::GetNameByFoodType(tree->Type) + "Tree")
            << "the tree named itself after the kind it was dealt";
    }
    // Step1 has seven children: five trees, DeadTree and the drop area. Six come back, so the
    // result is neither all children nor just those with a TreeController.
    EXPECT_EQ(LevelManager::GetParentFoods(LevelStep::STEP_1).size(), 6u);
    EXPECT_EQ(LevelManager::GetParentFoods(LevelStep::STEP_3).size(), 0u) << "no Step3 object";
}

TEST_F(CourseShuffle, FieldGroupsGetOneVegetableEachAndEveryVegetableOncePerRunOfThree) {
    engine::GameObject& step2 = scene().CreateObject("Step2");
    // Four groups of three plots: the first three groups make a full run of vegetables, and the
    // fourth starts another.
    std::vector<std::vector<FieldController*>> groups(4);
    for (auto& fields : groups) {
        engine::GameObject& group = Child("Field", step2);
        for (int f = 0; f < 3; ++f) fields.push_back(&Child("Plot", group).AddComponent<FieldController>());
    }
    Child("DropAreaTomato", step2);
    scene().CreateObject("LevelManager").AddComponent<LevelManager>();
    engine.RunFrames(1);

    std::set<FoodType> firstThree;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        // Plots are compared with the first of their group, so a deal made per plot instead of per
        // group would show up here.
        for (FieldController* f : groups[g]) EXPECT_EQ(f->Type, groups[g][0]->Type) << "one kind per group";
        // The fourth group is left out because it may repeat any of the three kinds.
        if (g < 3) firstThree.insert(groups[g][0]->Type);
    }
    EXPECT_EQ(firstThree, (std::set<FoodType>{FoodType::EGGPLANT, FoodType::TOMATO, FoodType::PUMPKIN}));
    // This scene has no Step4 object, and the lookup answers with an empty list.
    EXPECT_EQ(LevelManager::GetParentFoods(LevelStep::STEP_4).size(), 0u);
}

}  // namespace
