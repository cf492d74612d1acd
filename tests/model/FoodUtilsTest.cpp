#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/TransformData.h"
#include "platform/core/Random.h"
#include "platform/core/Engine.h"

namespace {

using engine::Color32;
using engine::Vector3;

// NONE has a row of its own, an opaque grey, while a value outside the table gets transparent
// black. The two agree on empty names and zero scales, so the colour is what tells them apart.
TEST(FoodCatalogue, NoneAndOutOfRangeRows) {
    EXPECT_EQ(FoodUtils::GetNameByFoodType(FoodType::NONE), "");
    EXPECT_EQ(FoodUtils::GetColorByFoodType(FoodType::NONE), (Color32{185, 185, 185, 255}));
    EXPECT_EQ(FoodUtils::GetScaleByType(FoodType::NONE), Vector3(0.0f));
    EXPECT_EQ(FoodUtils::GetFoodHeight(FoodType::NONE), 0.0f);
    const engine::Color grey = FoodUtils::GetGradientByFoodType(FoodType::NONE).Evaluate(0.5f);
    EXPECT_NEAR(grey.r, 185 / 255.0f, 1e-6f);

    // The values lie just below the table, just past its end (the last type is 13) and far
    // outside, to catch a bounds check that is off by one or one-sided.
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

// The whole catalogue, row by row, as the game's tables give it; a typo in any cell fails here.
TEST(FoodCatalogue, EveryRowOfTheTable) {
    // How the basket scale follows from the scale passed in: unchanged, multiplied by 1.5, or zero
    // for types that never go in a basket.
    enum Basket { Kept, TimesOneAndAHalf, Zero };
    struct Row {
        FoodType type;
        const char* name;
        const char* folder;
        Color32 colour;
        Vector3 scale;
        float height;
        Basket basket;
        FoodType plant;
    };
    using F = FoodType;
    // The plants have a name and a scale of 8 but an empty folder, and the colour of an unknown
    // type. The name round trip further down relies on that empty folder to tell them from foods.
    const Row rows[] = {
        {F::NONE, "", "", {185, 185, 185, 255}, {0, 0, 0}, 0.0f, Zero, F::NONE},
        {F::APPLE, "Apple", "Fruits", {220, 40, 75, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, Kept, F::NONE},
        {F::ORANGE, "Orange", "Fruits", {255, 120, 45, 255}, {2, 2, 2}, 0.5f, Kept, F::NONE},
        {F::PEAR, "Pear", "Fruits", {255, 240, 75, 255}, {1.5f, 1.5f, 1}, 0.5f, Kept, F::NONE},
        {F::CHERRY, "Cherry", "Fruits", {255, 104, 104, 255}, {2, 2, 2}, 0.3f, Kept, F::NONE},
        {F::TOMATO, "Tomato", "Fields", {220, 40, 75, 255}, {3, 3, 3}, 0.5f, TimesOneAndAHalf, F::TOMATO_PLANT},
        {F::PUMPKIN, "Pumpkin", "Fields", {255, 120, 45, 255}, {2, 1.5f, 2}, 0.5f, TimesOneAndAHalf, F::PUMPKIN_PLANT},
        {F::EGGPLANT, "Eggplant", "Fields", {118, 27, 109, 255}, {2, 2, 2}, 0.5f, TimesOneAndAHalf, F::EGGPLANT_PLANT},
        {F::TOMATO_PLANT, "TomatoPlant", "", {0, 0, 0, 0}, {8, 8, 8}, 0.0f, Zero, F::NONE},
        {F::EGGPLANT_PLANT, "EggplantPlant", "", {0, 0, 0, 0}, {8, 8, 8}, 0.0f, Zero, F::NONE},
        {F::PUMPKIN_PLANT, "PumpkinPlant", "", {0, 0, 0, 0}, {8, 8, 8}, 0.0f, Zero, F::NONE},
        {F::MILK, "Milk", "Animals", {118, 27, 109, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, TimesOneAndAHalf, F::NONE},
        {F::EGG, "Egg", "Animals", {92, 109, 183, 255}, {5, 5, 5}, 0.5f, TimesOneAndAHalf, F::NONE},
        {F::MEAT, "Meat", "Animals", {255, 104, 104, 255}, {1.5f, 1.5f, 1.5f}, 0.5f, TimesOneAndAHalf, F::NONE},
        {static_cast<F>(-1), "", "", {0, 0, 0, 0}, {0, 0, 0}, 0.0f, Zero, F::NONE},
        {static_cast<F>(14), "", "", {0, 0, 0, 0}, {0, 0, 0}, 0.0f, Zero, F::NONE},
    };
    // Three different components, so a swapped axis or one factor taken from a single axis shows
    // up.
    const Vector3 current(1, 2, 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(FoodUtils::GetNameByFoodType(row.type), row.name);
        EXPECT_EQ(FoodUtils::GetPrefabFolderByType(row.type), row.folder);
        EXPECT_EQ(FoodUtils::GetColorByFoodType(row.type), row.colour);
        EXPECT_EQ(FoodUtils::GetScaleByType(row.type), row.scale);
        EXPECT_EQ(FoodUtils::GetFoodHeight(row.type), row.height);
        // The expected value comes from the scale passed in, not from the row's own scale: a
        // tomato, 3 in the table, still gives (1.5, 3, 4.5) here.
        const Vector3 inBasket = row.basket == Kept ? current : row.basket == TimesOneAndAHalf ? 1.5f * current : Vector3(0);
        EXPECT_EQ(FoodUtils::GetScaleInBasket(row.type, current), inBasket);
        EXPECT_EQ(FoodUtils::GetPlantTypeByFoodType(row.type), row.plant);
        // Sampling halfway between the keys shows that the gradient is one flat colour. Channels
        // are scaled from bytes to 0..1, so an apple's red of 220 reads as about 0.863.
        const engine::Color c = FoodUtils::GetGradientByFoodType(row.type).Evaluate(0.5f);
        EXPECT_NEAR(c.r, row.colour.r / 255.0f, 1e-6f);
        EXPECT_NEAR(c.g, row.colour.g / 255.0f, 1e-6f);
        EXPECT_NEAR(c.b, row.colour.b / 255.0f, 1e-6f);
    }
}

// Case and trailing spaces count, and plant names give NONE although the name lookup returns them.
// "Egg" and "Eggplant" are both here because one begins with the other, so a prefix match would
// confuse them.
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

// The table lists the foods as tomato, pumpkin, eggplant but their plants as tomato, eggplant,
// pumpkin. Stepping a fixed distance along that order would swap the last two.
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

// The colour channels are fractions, an egg's blue being 183/255 or about 0.718, but the alpha
// keys hold the raw 255. Code reading these keys must not assume one range for both.
TEST(FoodCatalogue, GradientHoldsTheFoodColourAndAlpha255) {
    const engine::Gradient g = FoodUtils::GetGradientByFoodType(FoodType::EGG);
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    ASSERT_EQ(g.AlphaKeys().size(), 2u);
    EXPECT_NEAR(g.ColorKeys()[0].color.b, 183 / 255.0f, 1e-6f);
    EXPECT_EQ(g.ColorKeys()[1].time, 1.0f);
    EXPECT_EQ(g.AlphaKeys()[0].alpha, 255.0f);
    EXPECT_EQ(g.AlphaKeys()[1].alpha, 255.0f);
}

// The sprite path lower-cases the name while the light beam path keeps its capital. NONE still
// yields the bare prefix, so an empty-path check does not detect a missing food.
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
    // The text before "Tree" must be a food's name with its capital. A copy's suffix such as "
    // (2)" does no harm, and "Tree" alone leaves no name, hence NONE.
    for (const Row row : {Row{"CherryTree", FoodType::CHERRY}, Row{"Tree", FoodType::NONE}, Row{"PearTree (2)", FoodType::PEAR},
                          Row{"OrangeTree", FoodType::ORANGE}, Row{"appleTree", FoodType::NONE}}) {
        EXPECT_EQ(FoodUtils::GetTypeByTree(scene.CreateObject(row.name)), row.expected) << row.name;
    }
}

// A caller may use up the list it gets: after one entry is erased from the first, the second must
// still hold 4, where shared storage would leave 3. The comparisons also fix the order of the
// entries.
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
    // A step without foods gives no list at all rather than an empty one, so the result has to be
    // tested before it is dereferenced.
    EXPECT_FALSE(FoodUtils::GetFoodTypeByStep(LevelStep::STEP_4));
    EXPECT_FALSE(FoodUtils::GetFoodTypeByStep(static_cast<LevelStep>(9)));
}

// A random kind is the list entry at an index drawn as an integer in [0, n): the same draw on a
// re-seeded generator names the entry. Every entry comes up, and a step without a list draws
// nothing.
TEST(FoodCatalogue, RandomKindIsTheListEntryAtOneDrawnIndex) {
    const struct {
        LevelStep step;
        std::vector<FoodType> list;  // in the order the index picks
    } rows[] = {
        {LevelStep::STEP_1, {FoodType::APPLE, FoodType::CHERRY, FoodType::ORANGE, FoodType::PEAR}},
        {LevelStep::STEP_2, {FoodType::TOMATO, FoodType::EGGPLANT, FoodType::PUMPKIN}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.step));
        std::set<FoodType> seen;
        for (std::uint64_t seed = 1; seed <= 64; ++seed) {
            engine::Random::Seed(seed);
            const int index = engine::Random::Range(0, static_cast<int>(row.list.size()));
            const int after = engine::Random::Range(0, 1 << 30);
            engine::Random::Seed(seed);
            const FoodType kind = FoodUtils::GetRandomFoodType(row.step);
            EXPECT_EQ(kind, row.list[static_cast<std::size_t>(index)]) << "seed " << seed;
            EXPECT_EQ(engine::Random::Range(0, 1 << 30), after) << "one draw, seed " << seed;
            seen.insert(kind);
        }
        EXPECT_EQ(seen.size(), row.list.size()) << "every entry comes up";
    }
    for (const LevelStep step : {LevelStep::STEP_3, LevelStep::STEP_4}) {
        engine::Random::Seed(7);
        const int next = engine::Random::Range(0, 1 << 30);
        engine::Random::Seed(7);
        EXPECT_EQ(FoodUtils::GetRandomFoodType(step), FoodType::NONE);
        EXPECT_EQ(engine::Random::Range(0, 1 << 30), next) << "nothing drawn";
    }
}

// Three cases: a parent and nothing preset, a parent and a preset value, and neither. The tomato
// hangs under the tree as well, so getting the field back proves that a preset value wins over the
// actual parent.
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

    // One frame lets the component's callbacks run before the checks; the preset has to survive
    // them, and the milk without a parent has to stay null.
    engine.Step(1.0f / 60);
    EXPECT_EQ(fromTree.PreviousParent.Get(), &tree);
    EXPECT_EQ(fromField.PreviousParent.Get(), &field);
    EXPECT_EQ(loose.PreviousParent.Get(), nullptr);
}

// The world position adds the parent's (1, 0, 0) to the local (0, 2, 0), giving (1, 2, 0). Moving
// the object to (9, 9, 9) afterwards must leave both stored positions alone, while the parent is
// kept as a reference to the same transform, not a copy.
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
