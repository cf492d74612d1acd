// The bot's questions about its progress and its step's scene, on a small course.
#include <set>

#include "BotCourse.h"

namespace {

using namespace bot_test;

// Adds nothing to the fixture but a suite name of its own.
class BotWorld : public BotCourse {};

// Each food has at most one matching source here, so the random pick has a fixed result. The null
// rows cover a food without a source, a food asked for in the wrong step, an animal without
// products, no food, and a step without an object.
TEST_F(BotWorld, SourcesAreFoundByExactNameInTheStepAndAnimalsOnlyWithFood) {
    GameObject& apple = Tree(FoodType::APPLE, {-6, 0, 12});
    Tree(FoodType::PEAR, {6, 0, 16});
    GameObject& tomatoes = FieldGroup(FoodType::TOMATO);
    GameObject& cow = Animal(FoodType::MILK, {0, 0, 130});
    Animal(FoodType::EGG, {3, 0, 130}, /*hasFoods=*/false);
    Child(*steps[0], "appleTree", {0, 0, 20});  // another case: not a source
    IAController& bot = Bot({0, 0.5f, 0});

    EXPECT_EQ(bot.GetStepObject(LevelStep::STEP_1), steps[0]);
    EXPECT_EQ(bot.GetStepObject(LevelStep::STEP_3), steps[2]);
    EXPECT_EQ(bot.GetStepObject(LevelStep::STEP_4), nullptr);
    struct Row {
        FoodType type;
        LevelStep step;
        GameObject* expected;
    };
    for (const Row row : {Row{FoodType::APPLE, LevelStep::STEP_1, &apple}, Row{FoodType::CHERRY, LevelStep::STEP_1, nullptr},
                          Row{FoodType::APPLE, LevelStep::STEP_2, nullptr}, Row{FoodType::TOMATO, LevelStep::STEP_2, &tomatoes},
                          Row{FoodType::MILK, LevelStep::STEP_3, &cow}, Row{FoodType::EGG, LevelStep::STEP_3, nullptr},
                          Row{FoodType::NONE, LevelStep::STEP_1, nullptr}, Row{FoodType::APPLE, LevelStep::STEP_4, nullptr}}) {
        // The steps count from zero in the enumeration, so the message adds one.
        EXPECT_EQ(bot.FindRandomChild(row.type, row.step), row.expected)
            << Name(row.type) << " in step " << static_cast<int>(row.step) + 1;
    }
}

// 200 draws between two trees make it practically impossible to miss one of them, as long as the
// draw is even.
TEST_F(BotWorld, ARandomSourceIsAnyOfTheMatchingOnes) {
    GameObject& first = Tree(FoodType::APPLE, {-6, 0, 12});
    Tree(FoodType::PEAR, {6, 0, 16});
    GameObject& second = Tree(FoodType::APPLE, {-7, 0, 22});
    IAController& bot = Bot({0, 0.5f, 0});
    std::set<GameObject*> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(bot.GetTree(FoodType::APPLE));
    EXPECT_EQ(drawn, (std::set<GameObject*>{&first, &second}));
}

// The same call answers with a tree, a field or an animal, depending on CurrentStep. In the third
// step it has a side effect as well: it writes the result to CurrentAnimal, null included, so an
// old animal is not followed further.
TEST_F(BotWorld, WhereToFetchAFoodDependsOnTheStep) {
    GameObject& tree = Tree(FoodType::CHERRY, {-6, 0, 12});
    GameObject& group = FieldGroup(FoodType::PUMPKIN);
    // Closer to the bot than the other two fields, so a search that forgot to skip mown fields
    // would return it.
    Field(group, FoodType::PUMPKIN, {-7, 0, 60}, /*mown=*/true);
    GameObject& near = Field(group, FoodType::PUMPKIN, {-7, 0, 64});
    Field(group, FoodType::PUMPKIN, {-7, 0, 90});
    GameObject& allMown = FieldGroup(FoodType::EGGPLANT);
    Field(allMown, FoodType::EGGPLANT, {7, 0, 64}, /*mown=*/true);
    GameObject& pig = Animal(FoodType::MEAT, {0, 0, 130});
    IAController& bot = Bot({0, 0.5f, 55});
    PlayerController& player = Player(bot);

    player.CurrentStep = LevelStep::STEP_1;
    EXPECT_EQ(bot.GetParentFood(FoodType::CHERRY), &tree);
    player.CurrentStep = LevelStep::STEP_2;
    EXPECT_EQ(bot.GetParentFood(FoodType::PUMPKIN), &near) << "the nearest field not mown";
    EXPECT_EQ(bot.GetParentFood(FoodType::EGGPLANT), nullptr) << "every field of the group is mown";
    EXPECT_EQ(bot.GetCountNotMow(&group), 2);
    player.CurrentStep = LevelStep::STEP_3;
    EXPECT_EQ(bot.GetParentFood(FoodType::MEAT), &pig);
    EXPECT_EQ(bot.CurrentAnimal.Get(), &pig) << "the animal drawn is the one to follow";
    EXPECT_EQ(bot.GetParentFood(FoodType::EGG), nullptr);
    EXPECT_EQ(bot.CurrentAnimal.Get(), nullptr) << "none is recorded too";
    player.CurrentStep = LevelStep::STEP_4;
    EXPECT_EQ(bot.GetParentFood(FoodType::MEAT), nullptr);
    // The caller can tell a missing step from a source that has no products: the first gives no
    // value, the second an empty list.
    EXPECT_FALSE(bot.GetFoodParent(&pig).has_value()) << "no step object: none, not an empty list";
}

// Items are matched by the source they record and by their food, not by where they hang in the
// scene. That takes in inactive ones and those already in a basket, and leaves out the other cow's
// milk and this cow's egg.
TEST_F(BotWorld, ProductsOfASourceAreFoundWhereverTheyAreEvenInABasket) {
    GameObject& cow = Animal(FoodType::MILK, {0, 0, 130});
    GameObject& otherCow = Animal(FoodType::MILK, {9, 0, 130});
    GameObject& loose = Food(FoodType::MILK, {2, 0.3f, 128}, &cow);
    GameObject& hidden = Food(FoodType::MILK, {20, 0.3f, 150}, &cow);
    hidden.SetActive(false);
    Food(FoodType::MILK, {1, 0.3f, 131}, &otherCow);
    Food(FoodType::EGG, {1, 0.3f, 131}, &cow);  // another food of the same animal
    IAController& bot = Bot({0, 0.5f, 125}, LevelStep::STEP_3);
    GameObject& carried = Food(FoodType::MILK, {0, 2, 125}, &cow);
    carried.GetTransform().SetParent(&Player(bot).Basket->GetTransform());

    const auto milk = IAController::GetFoodsAnimal(&cow, FoodType::MILK);
    // Compared as sets, because the order of the search is not what is tested.
    EXPECT_EQ(std::set<GameObject*>(milk.begin(), milk.end()), (std::set<GameObject*>{&loose, &hidden, &carried}));
    EXPECT_TRUE(IAController::GetFoodsAnimal(&cow, FoodType::NONE).empty());
    EXPECT_EQ(bot.GetClosestFood(bot.GetFoodParent(&cow, FoodType::MILK)), &carried)
        << "the milk the bot carries is the nearest";
}

// The answer does not depend on distance: the second tomato lies about 4.2 from the field and the
// first about 2.8, yet the second is returned.
TEST_F(BotWorld, AVegetableOfAFieldIsTheLastOneFound) {
    GameObject& group = FieldGroup(FoodType::TOMATO);
    GameObject& field = Field(group, FoodType::TOMATO, {-7, 0, 64});
    GameObject& other = Field(group, FoodType::TOMATO, {7, 0, 64});
    EXPECT_EQ(IAController::GetFoodAssociateToField(&field, FoodType::TOMATO), nullptr);
    Food(FoodType::TOMATO, {-5, 0.3f, 66}, &field);
    GameObject& second = Food(FoodType::TOMATO, {-4, 0.3f, 61}, &field);
    Food(FoodType::TOMATO, {6, 0.3f, 66}, &other);
    EXPECT_EQ(IAController::GetFoodAssociateToField(&field, FoodType::TOMATO), &second);
    EXPECT_EQ(IAController::GetFoodAssociateToField(&field, FoodType::PUMPKIN), nullptr);
}

// Zero stands for a bare tree. With two fruits, the one about 12.2 from the bot wins over the one
// at about 14.5, and (-5, 2, 11) is returned as (-5, 0.5, 11).
TEST_F(BotWorld, NearestFruitPositionIsAtWalkingHeightAndZeroWhenTheTreeIsBare) {
    GameObject& tree = Tree(FoodType::APPLE, {-6, 0, 12});
    IAController& bot = Bot({0, 0.5f, 0});
    EXPECT_EQ(bot.GetClosestFoodPosition(&tree), Vector3(0.0f));
    Fruit(tree, {-6, 3, 13});
    GameObject& low = Fruit(tree, {-5, 2, 11});
    EXPECT_EQ(bot.GetClosestFoodPosition(&tree), Flat(low));
}

// Each row collects what GetTypeNeeded can draw. A food drops out when its quota is complete or
// when it is the excluded one, and NONE appears only when nothing is left, even if the excluded
// food is still open.
TEST_F(BotWorld, WhatIsStillNeededComesFromTheOwnQuotasAndTheStepsDropAreas) {
    DropArea(LevelStep::STEP_1, FoodType::APPLE, {-3, 0, 5});
    DropArea(LevelStep::STEP_1, FoodType::PEAR, {0, 0, 5});
    DropArea(LevelStep::STEP_1, FoodType::ORANGE, {3, 0, 5});
    IAController& bot = Bot({0, 0.5f, 0});
    const DataFood apple{FoodType::APPLE, 7, false}, pear{FoodType::PEAR, 8, false}, orange{FoodType::ORANGE, 6, false};
    // Works on its own copy, so the open quotas above can be used again in other rows.
    auto done = [](DataFood d) {
        d.IsComplete = true;
        return d;
    };
    struct Row {
        const char* what;
        DataFood a, b, c;
        FoodType exclude;
        std::set<FoodType> possible;
    };
    const Row rows[] = {
        {"all open", apple, pear, orange, FoodType::NONE, {FoodType::APPLE, FoodType::PEAR, FoodType::ORANGE}},
        {"one excluded", apple, pear, orange, FoodType::PEAR, {FoodType::APPLE, FoodType::ORANGE}},
        {"one complete", apple, done(pear), orange, FoodType::NONE, {FoodType::APPLE, FoodType::ORANGE}},
        {"only the excluded left", done(apple), pear, done(orange), FoodType::PEAR, {FoodType::NONE}},
        {"all complete", done(apple), done(pear), done(orange), FoodType::NONE, {FoodType::NONE}},
    };
    for (const Row& row : rows) {
        Quotas(bot, row.a, row.b, row.c);
        std::set<FoodType> drawn;
        // With three foods to draw from evenly, 100 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 100; ++i) drawn.insert(bot.GetTypeNeeded(row.exclude));
        EXPECT_EQ(drawn, row.possible) << row.what;
    }
    Quotas(bot, apple, done(pear), orange);
    EXPECT_TRUE(bot.CheckTypeNeeded(FoodType::APPLE));
    EXPECT_FALSE(bot.CheckTypeNeeded(FoodType::PEAR)) << "complete";
    EXPECT_FALSE(bot.CheckTypeNeeded(FoodType::CHERRY)) << "not a quota";
    // Whichever open food is drawn, apple or orange, there is no source for it, so the result does
    // not depend on the draw.
    EXPECT_EQ(bot.GetParentFood(bot.GetTypeNeeded(FoodType::NONE)), nullptr) << "no trees at all";
}

// All three quotas are open, but each food fails for another reason: tomatoes are excluded, the
// pumpkin area is complete, and eggplants have no area in the step.
TEST_F(BotWorld, NothingIsNeededWhereTheOnlyDropAreaTakesTheExcludedFood) {
    DropArea(LevelStep::STEP_2, FoodType::TOMATO, {0, 0, 58});
    DropArea(LevelStep::STEP_2, FoodType::PUMPKIN, {3, 0, 58}, /*complete=*/true);
    IAController& bot = Bot({0, 0.5f, 55}, LevelStep::STEP_2);
    Quotas(bot, {FoodType::TOMATO, 7, false}, {FoodType::PUMPKIN, 8, false}, {FoodType::EGGPLANT, 6, false});
    EXPECT_EQ(bot.GetTypeNeeded(FoodType::TOMATO), FoodType::NONE);
    const auto areas = bot.GetDropAreasNeeded(FoodType::NONE);
    ASSERT_TRUE(areas.has_value());
    EXPECT_EQ(areas->size(), 1u) << "a drop area marked complete does not count";
    // A step without an object gives no list at all, and the food needed is then NONE.
    Player(bot).CurrentStep = LevelStep::STEP_4;
    EXPECT_FALSE(bot.GetDropAreasNeeded(FoodType::NONE).has_value());
    EXPECT_EQ(bot.GetTypeNeeded(FoodType::NONE), FoodType::NONE);
}

// The exact name for the food is tried first. If there is none, as for cherries or NONE, the first
// child whose name begins like a drop area is taken, which passes over the fence although it comes
// earlier.
TEST_F(BotWorld, DropAreaByItsFoodElseTheFirstOfTheStep) {
    Child(*steps[0], "Fence", {0, 0, 1});
    GameObject& first = DropArea(LevelStep::STEP_1, FoodType::PEAR, {0, 0, 5});
    first.SetName("dropareaPear");  // the fallback ignores letter case
    GameObject& apple = DropArea(LevelStep::STEP_1, FoodType::APPLE, {4, 0, -12});
    IAController& bot = Bot({0, 0.5f, 0});
    EXPECT_EQ(bot.GetDropArea(FoodType::APPLE), &apple);
    EXPECT_EQ(bot.GetDropArea(FoodType::CHERRY), &first);
    EXPECT_EQ(bot.GetDropArea(FoodType::NONE), &first);
    EXPECT_EQ(bot.GetFirstDropArea(), &first);
    EXPECT_EQ(IAController::GetDropAreaPosition(bot.GetDropArea(FoodType::APPLE)), Vector3(4, 0.5f, -12));
    Player(bot).CurrentStep = LevelStep::STEP_3;
    EXPECT_EQ(bot.GetDropArea(FoodType::APPLE), nullptr) << "the third step has none";
}

// The margin is a fixed two items and not a share of the basket: it starts at 8 of 10, but already
// at 2 of 4.
TEST_F(BotWorld, BasketCountsAsFullTwoItemsEarly) {
    IAController& bot = Bot({0, 0.5f, 0});
    PlayerController& player = Player(bot);
    struct Row {
        int max, count;
        bool full;
    };
    for (const Row row : {Row{10, 7, false}, Row{10, 8, true}, Row{10, 10, true}, Row{4, 1, false}, Row{4, 2, true}}) {
        player.MaxCountBasket = row.max;
        player.CountItemBasket = row.count;
        EXPECT_EQ(bot.BasketIsFull(), row.full) << row.count << " of " << row.max;
    }
}

}  // namespace
