#include <gtest/gtest.h>

#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/TransformData.h"
#include "platform/core/Engine.h"

namespace {

using engine::Color32;
using engine::Vector3;

TEST(FoodCatalogue, NoneAndOutOfRangeRows) {
    EXPECT_EQ(FoodUtils::GetNameByFoodType(FoodType::NONE), "");
    EXPECT_EQ(FoodUtils::GetColorByFoodType(FoodType::NONE), (Color32{185, 185, 185, 255}));
    EXPECT_EQ(FoodUtils::GetScaleByType(FoodType::NONE), Vector3(0.0f));
    EXPECT_EQ(FoodUtils::GetFoodHeight(FoodType::NONE), 0.0f);
    const engine::Color grey = FoodUtils::GetGradientByFoodType(FoodType::NONE).Evaluate(0.5f);
    EXPECT_NEAR(grey.r, 185 / 255.0f, 1e-6f);

    for (const int raw : {-1, 14, 1000}) {
        const auto type = static_cast<FoodType>(raw);
        SCOPED_TRACE(raw);
        EXPECT_EQ(FoodUtils::GetNameByFoodType(type), "");
        EXPECT_EQ(FoodUtils::GetColorByFoodType(type), (Color32{0, 0, 0, 0}));
        EXPECT_EQ(FoodUtils::GetScaleByType(type), Vector3(0.0f));
        EXPECT_EQ(FoodUtils::GetScaleInBasket(type, {1, 2, 3}), Vector3(0.0f));
        EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(type), FoodType::NONE);
        EXPECT_EQ(FoodUtils::GetPrefabFolderByType(type), "");
    }
}

TEST(FoodCatalogue, NamesMatchExactlyAndOnlyForFoods) {
    struct Row {
        const char* name;
        FoodType expected;
    };
    for (const Row row : {Row{"Apple", FoodType::APPLE}, Row{"Eggplant", FoodType::EGGPLANT}, Row{"Egg", FoodType::EGG},
                          Row{"Meat", FoodType::MEAT}, Row{"apple", FoodType::NONE}, Row{"TomatoPlant", FoodType::NONE},
                          Row{"EggplantPlant", FoodType::NONE}, Row{"PumpkinPlant", FoodType::NONE},
                          Row{"", FoodType::NONE}, Row{"Apple ", FoodType::NONE}}) {
        EXPECT_EQ(FoodUtils::GetFoodTypeByName(row.name), row.expected) << '"' << row.name << '"';
    }
    // Every quota food's name leads back to it.
    for (int raw = 1; raw <= 13; ++raw) {
        const auto type = static_cast<FoodType>(raw);
        if (FoodUtils::GetPrefabFolderByType(type).empty()) continue;  // the plants
        EXPECT_EQ(FoodUtils::GetFoodTypeByName(FoodUtils::GetNameByFoodType(type)), type);
    }
}

TEST(FoodCatalogue, PlantsFollowTheirTableNotTheNumbering) {
    EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(FoodType::TOMATO), FoodType::TOMATO_PLANT);
    EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(FoodType::PUMPKIN), FoodType::PUMPKIN_PLANT);
    EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(FoodType::EGGPLANT), FoodType::EGGPLANT_PLANT);
    EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(FoodType::APPLE), FoodType::NONE);
}

TEST(FoodCatalogue, ScaleInBasketRules) {
    EXPECT_EQ(FoodUtils::GetScaleInBasket(FoodType::MILK, {1, 2, 3}), Vector3(1.5f, 3.0f, 4.5f));
    EXPECT_EQ(FoodUtils::GetScaleInBasket(FoodType::PEAR, {1, 2, 3}), Vector3(1, 2, 3));
    EXPECT_EQ(FoodUtils::GetScaleInBasket(FoodType::TOMATO, {2, 2, 2}), Vector3(3, 3, 3));
    EXPECT_EQ(FoodUtils::GetScaleInBasket(FoodType::TOMATO_PLANT, {1, 2, 3}), Vector3(0.0f));
    EXPECT_EQ(FoodUtils::GetScaleInBasket(FoodType::NONE, {1, 2, 3}), Vector3(0.0f));
}

TEST(FoodCatalogue, GradientHoldsTheFoodColourAndAlpha255) {
    const engine::Gradient g = FoodUtils::GetGradientByFoodType(FoodType::EGG);
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    ASSERT_EQ(g.AlphaKeys().size(), 2u);
    EXPECT_NEAR(g.ColorKeys()[0].color.b, 183 / 255.0f, 1e-6f);
    EXPECT_EQ(g.ColorKeys()[1].time, 1.0f);
    EXPECT_EQ(g.AlphaKeys()[0].alpha, 255.0f);
    EXPECT_EQ(g.AlphaKeys()[1].alpha, 255.0f);
}

TEST(FoodCatalogue, ResourcePaths) {
    EXPECT_EQ(FoodUtils::GetSpritePath(FoodType::APPLE), "Images/icon-apple");
    EXPECT_EQ(FoodUtils::GetSpritePath(FoodType::EGGPLANT), "Images/icon-eggplant");
    EXPECT_EQ(FoodUtils::GetSpritePath(FoodType::NONE), "Images/icon-");
    EXPECT_EQ(FoodUtils::GetLightBeamPath(FoodType::MEAT), "Materials/LightBeam/LightBeamMeat");
    EXPECT_EQ(FoodUtils::GetPrefabFolderByType(FoodType::PUMPKIN), "Fields");
}

TEST(FoodCatalogue, TreeKindFromItsNamePrefix) {
    engine::Scene scene(nullptr, "trees", false);
    struct Row {
        const char* name;
        FoodType expected;
    };
    for (const Row row : {Row{"CherryTree", FoodType::CHERRY}, Row{"Tree", FoodType::NONE}, Row{"PearTree (2)", FoodType::PEAR},
                          Row{"OrangeTree", FoodType::ORANGE}, Row{"appleTree", FoodType::NONE}}) {
        EXPECT_EQ(FoodUtils::GetTypeByTree(scene.CreateObject(row.name)), row.expected) << row.name;
    }
}

TEST(FoodCatalogue, StepListsAreFreshEachTime) {
    auto first = FoodUtils::GetFoodTypeByStep(LevelStep::STEP_1);
    auto second = FoodUtils::GetFoodTypeByStep(LevelStep::STEP_1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, (std::vector{FoodType::APPLE, FoodType::ORANGE, FoodType::CHERRY, FoodType::PEAR}));
    first->erase(first->begin());
    EXPECT_EQ(second->size(), 4u);
    EXPECT_EQ(*FoodUtils::GetFoodTypeByStep(LevelStep::STEP_2),
              (std::vector{FoodType::EGGPLANT, FoodType::TOMATO, FoodType::PUMPKIN}));
    EXPECT_EQ(*FoodUtils::GetFoodTypeByStep(LevelStep::STEP_3), (std::vector{FoodType::MILK, FoodType::MEAT, FoodType::EGG}));
    EXPECT_FALSE(FoodUtils::GetFoodTypeByStep(LevelStep::STEP_4));
    EXPECT_FALSE(FoodUtils::GetFoodTypeByStep(static_cast<LevelStep>(9)));
}

TEST(FoodItem, PreviousParentIsTheSpawnersOrTheFirstParent) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::GameObject& tree = scene.CreateObject("AppleTree");
    engine::GameObject& field = scene.CreateObject("field");

    engine::GameObject& hanging = scene.CreateObject("Apple", &tree.GetTransform());
    auto& fromTree = hanging.AddComponent<FoodController>();
    engine::GameObject& thrown = scene.CreateObject("Tomato", &tree.GetTransform());
    auto& fromField = thrown.AddComponent<FoodController>();
    fromField.PreviousParent = &field;  // set by the spawner before the first frame
    auto& loose = scene.CreateObject("Milk").AddComponent<FoodController>();

    engine.Step(1.0f / 60);
    EXPECT_EQ(fromTree.PreviousParent.Get(), &tree);
    EXPECT_EQ(fromField.PreviousParent.Get(), &field);
    EXPECT_EQ(loose.PreviousParent.Get(), nullptr);
}

TEST(FoodItem, TransformSnapshotIsTakenAtTheCall) {
    engine::Scene scene(nullptr, "snap", false);
    engine::GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1, 0, 0});
    engine::GameObject& o = scene.CreateObject("o", &parent.GetTransform());
    o.GetTransform().SetLocalPosition({0, 2, 0});
    const TransformData snap = TransformUtils::Clone(o);
    o.GetTransform().SetLocalPosition({9, 9, 9});
    EXPECT_EQ(snap.position, Vector3(1, 2, 0));
    EXPECT_EQ(snap.localPosition, Vector3(0, 2, 0));
    EXPECT_EQ(snap.parent.Get(), &parent.GetTransform());
}

}  // namespace
