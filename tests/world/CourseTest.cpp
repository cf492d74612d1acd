// The first two steps of the real course, dealt by the level manager and played through once:
// every tree and field set up with the kind it was dealt, trees shaken, fields mown.

#include <map>

#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "platform/physics/Rigidbody.h"
#include "world/FarmScene.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace {

using engine::GameObject;

// Builds two course pieces next to a level manager, then checks that the kind dealt to each tree
// or field agrees with its object name, its produce and how that produce moves. The fixture's
// tests go through the manager's parent lists, trigger a shake or a mow, and let simulated time
// pass before measuring heights. A separate test loads the whole scene twice with its own engine
// and compares the two deals.
class Course : public world_test::FarmScene {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        scene().CreateObject("LevelManager").AddComponent<LevelManager>();
        for (const char* piece : {"Prefabs/Course/Step1", "Prefabs/Course/Step2"}) {
            GameObject* original = engine::Resources::LoadTemplate(piece);
            // A fatal assertion returns from SetUp before the null template is dereferenced, and
            // gtest then skips the test body.
            ASSERT_NE(original, nullptr) << piece;
            engine::Instantiate(*original);
        }
        // The pieces need frames to start up after being instantiated; the tests read the dealt
        // kinds and names straight away.
        engine.RunFrames(2);
    }
};

TEST_F(Course, TreesHangFruitOfTheKindTheyWereDealtAndDropItWhenShaken) {
    // Keyed by kind, so its size is the number of different fruits however many trees share one.
    std::map<FoodType, int> kinds;
    std::vector<TreeController*> trees;
    for (GameObject* tree : LevelManager::GetParentFoods(LevelStep::STEP_1)) {
        auto* controller = tree->GetComponent<TreeController>();
        ASSERT_NE(controller, nullptr);
        const std::string fruit = FoodUtils::GetNameByFoodType(controller->Type);
        EXPECT_EQ(tree->Name(), fruit + "Tree");
        EXPECT_FALSE(ChildrenNamed(*tree, fruit).empty()) << tree->Name();
        ++kinds[controller->Type];
        trees.push_back(controller);
    }
    EXPECT_EQ(kinds.size(), 4u) << "every fruit grows somewhere";
    // Two seconds of physics come before the shake so that fruit not held in place would have
    // dropped below the 2.0 checked next.
    Run(2.0);
    for (TreeController* tree : trees) {
        for (GameObject* fruit : ChildrenNamed(tree->GetGameObject(), FoodUtils::GetNameByFoodType(tree->Type))) {
            EXPECT_GT(fruit->GetTransform().Position().y, 2.0f) << "hanging fruit stays put until the shake";
        }
        tree->Shake();
    }
    Run(2.0);
    for (TreeController* tree : trees) {
        for (GameObject* fruit : ChildrenNamed(tree->GetGameObject(), FoodUtils::GetNameByFoodType(tree->Type))) {
            EXPECT_LT(fruit->GetTransform().Position().y, 0.6f) << tree->GetGameObject().Name() << " fruit on the ground";
        }
    }
}

TEST_F(Course, FieldGroupsGrowTheVegetableTheyWereDealtAndThrowItOutWhenMown) {
    std::map<FoodType, int> kinds;
    int fields = 0;
    for (GameObject* group : LevelManager::GetParentFoods(LevelStep::STEP_2)) {
        // The first field sets the kind expected of the whole group, and the loop below holds its
        // siblings to it. A group therefore needs at least one child.
        const FoodType kind = group->GetTransform().GetChild(0)->GetGameObject().GetComponent<FieldController>()->Type;
        EXPECT_EQ(group->Name(), FoodUtils::GetNameByFoodType(kind) + "Field");
        ++kinds[kind];
        for (engine::Transform* f : group->GetTransform().Children()) {
            auto* field = f->GetGameObject().GetComponent<FieldController>();
            EXPECT_EQ(field->Type, kind);
            field->Mow();
            ++fields;
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
    Run(2.0);
    int thrown = 0;
    for (const auto& [type, count] : kinds) {
        // Thrown vegetables are looked up among the scene's roots, not under their field. Going
        // through the map visits each kind once, so two groups of the same kind don't count their
        // items twice.
        for (GameObject* item : RootsNamed(scene(), FoodUtils::GetNameByFoodType(type))) {
            ++thrown;
            EXPECT_LT(item->GetTransform().Position().y, 1.0f) << "landed";
        }
    }
    // One item per mown field, summed over all groups.
    EXPECT_EQ(thrown, fields);
}

}  // namespace

namespace {

// The game's scene: its level manager deals the course it includes, at every load.
TEST(CourseInTheScene, EveryLoadDealsTheTreesAndFieldsAfreshBeforeTheySetUp) {
    RegisterAllComponents();
    engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    engine::ResetFailureCount();
    // Seeded once, outside the loop: the second load carries on the random sequence. Seeding
    // inside it would repeat the first deal and break the final comparison.
    engine::Random::Seed(5);
    engine::Engine engine;
    std::vector<std::string> names;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
        engine.RunFrames(2);
        LevelManager* manager = LevelManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        // On the second pass this catches an Instance still pointing at the manager of the scene
        // that was replaced.
        EXPECT_EQ(&manager->GetGameObject().GetScene(), &engine.GetScene());
        EXPECT_EQ(manager->Levels.size(), 100u);
        const auto trees = LevelManager::GetParentFoods(LevelStep::STEP_1);
        const auto groups = LevelManager::GetParentFoods(LevelStep::STEP_2);
        ASSERT_GE(trees.size(), 4u);
        ASSERT_GE(groups.size(), 3u);
        // The names joined in list order, so the same kinds dealt to other places also count as a
        // different deal.
        std::string order;
        for (GameObject* tree : trees) {
            const FoodType type = tree->GetComponent<TreeController>()->Type;
            EXPECT_NE(type, FoodType::NONE);
            EXPECT_EQ(tree->Name(), FoodUtils::GetNameByFoodType(type) + "Tree");
            order += tree->Name() + " ";
        }
        for (GameObject* group : groups) {
            EXPECT_NE(group->Name(), "Field") << "named after the vegetable it was dealt";
            order += group->Name() + " ";
        }
        names.push_back(order);
    }
    // Dealt anew at every load (with this seed the two deals differ).
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(engine::FailureCount(), 0);
}

}  // namespace
