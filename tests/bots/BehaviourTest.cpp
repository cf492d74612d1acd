// The bot's behaviour loop on a small course: walking, the standstill check, the first-step
// rule, and the reactions to contacts, mowing and deliveries.
#include <functional>
#include <set>

#include "BotCourse.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace bot_test;

// Quotas are built as type, count and completion flag. The tests here set them by hand through
// Quotas, so which foods a bot still wants is fixed, and with it the target it must choose.
class BotBehaviour : public BotCourse {
protected:
    static float Velocity(IAController& bot) { return Player(bot).PlayerAnimator->GetFloat(AnimationNames::Velocity); }
    static const DataFood Open(FoodType t) { return {t, 7, false}; }
    static const DataFood Done(FoodType t) { return {t, 1, true}; }
};

TEST_F(BotBehaviour, WalksStraightAtFullSpeedOnlyWhileTheRaceIsOn) {
    IAController& bot = Bot({0, 0.5f, 0});
    ASSERT_EQ(Player(bot).State, PlayerState::RUN) << "a bot runs from its creation";
    // 50 units away along a 3-4-5 triangle, so the expected direction is easy to check.
    bot.MoveDestination = {30, 0.5f, 40};
    // SetUp left the game in TUTORIAL, so a whole second passes without the race being on.
    Run(1.0);
    EXPECT_EQ(At(bot.GetGameObject()), Vector3(0, 0.5f, 0)) << "the countdown is not the race";
    EXPECT_EQ(Velocity(bot), 0.0f);

    DataState::GameState = GameState::IN_GAME;
    // One frame on its own, to catch a walk that starts late; the run below is shortened by that
    // frame so that the two add up to one second.
    Step();
    EXPECT_EQ(Velocity(bot), 2.0f) << "walking from the first frame of the race";
    Run(1.0 - kFrame);
    const Vector3 p = At(bot.GetGameObject());
    EXPECT_NEAR(glm::length(p - Vector3(0, 0.5f, 0)), Player(bot).MoveSpeed * 1.0f, 0.05f) << "MoveSpeed units a second";
    EXPECT_NEAR(p.x / p.z, 30.0f / 40.0f, 1e-3f) << "on the straight line";
    const Vector3 facing = bot.GetTransform().Forward();
    // A dot product above 0.99 allows about 8 degrees, which leaves room for a turn that is still
    // settling.
    EXPECT_GT(glm::dot(glm::normalize(Vector3(facing.x, 0, facing.z)), glm::normalize(Vector3(30, 0, 40))), 0.99f)
        << "turned towards where it goes";
}

TEST_F(BotBehaviour, StandsWhereItArrivedUntilTheStandstillCheckGivesANewTarget) {
    GameObject& tree = Tree(FoodType::PEAR, {8, 0, 30});
    // A food counts as needed only if the step also has an open drop area for it, so without this
    // one the pear tree would not be chosen.
    DropArea(LevelStep::STEP_1, FoodType::PEAR, {-3, 0, 5});
    IAController& bot = Bot({0, 0.5f, 0});
    // With pears alone still open and one pear tree on the course, the random choice of a source
    // has a single outcome.
    Quotas(bot, Open(FoodType::PEAR), Done(FoodType::APPLE), Done(FoodType::ORANGE));
    DataState::GameState = GameState::IN_GAME;
    bot.MoveDestination = {0, 0.5f, 2};
    double arrived = -1.0;
    // At most 180 frames, or three seconds. The loop ends as soon as the bot replaces its target,
    // and the arrival is timed on the first frame in which the bot stands exactly on the old one.
    for (int frame = 0; frame < 180 && bot.MoveDestination == Vector3(0, 0.5f, 2); ++frame) {
        Step();
        if (arrived < 0 && At(bot.GetGameObject()) == Vector3(0, 0.5f, 2)) arrived = engine::Time::ElapsedPrecise();
    }
    ASSERT_GE(arrived, 0.0) << "never arrived";
    EXPECT_EQ(bot.MoveDestination, Flat(tree)) << "a source of the food still needed, at walking height";
    // A check compares positions 0.6 s apart. One that was already running on arrival may still
    // have seen the bot walk, so a second full check can be needed: 1.2 s, plus two frames of
    // slack.
    EXPECT_LE(engine::Time::ElapsedPrecise() - arrived, 0.6 + 0.6 + 2 * kFrame) << "within about a check of arriving";
}

// Both passes set up the same shaken target and differ in LastShakeTree alone. When it is null the
// bot keeps its tree although someone else shook it; when it is set, one frame is enough to drop
// the tree and draw again.
TEST_F(BotBehaviour, GivesUpATreeSomeoneElseShookOnlyAfterTouchingANeededTreeItself) {
    GameObject& shaken = Tree(FoodType::PEAR, {-8, 0, 30});
    GameObject& other = Tree(FoodType::PEAR, {8, 0, 30});
    GameObject& touched = Tree(FoodType::APPLE, {0, 0, 40});
    DropArea(LevelStep::STEP_1, FoodType::PEAR, {-3, 0, 5});
    for (bool touchedBefore : {false, true}) {
        SCOPED_TRACE(touchedBefore ? "after touching a tree" : "before touching any tree");
        IAController& bot = Bot({0, 0.5f, 0});
        Quotas(bot, Open(FoodType::PEAR), Done(FoodType::APPLE), Done(FoodType::ORANGE));
        bot.CurrentTree = &shaken;
        bot.LastShakeTree = touchedBefore ? &touched : nullptr;
        // Far beyond the trees, so that neither an arrival nor a draw could leave this value
        // behind by chance.
        bot.MoveDestination = {0, 0.5f, 60};
        // The tree's controller is disabled, so the flag stays set, also for the second pass.
        shaken.GetComponent<TreeController>()->AlreadyShake = true;
        DataState::GameState = GameState::IN_GAME;
        Step();
        if (touchedBefore) {
            EXPECT_EQ(bot.CurrentTree.Get(), nullptr);
            // The draw does not leave out the shaken tree, so either pear tree is a correct
            // result.
            EXPECT_TRUE(bot.MoveDestination == At(shaken) || bot.MoveDestination == At(other)) << "a pear tree, drawn again";
        } else {
            EXPECT_EQ(bot.CurrentTree.Get(), &shaken);
            EXPECT_EQ(bot.MoveDestination, Vector3(0, 0.5f, 60));
        }
        // Leaving the race first matters: the step below and the one inside Bot would otherwise
        // run with the race on, and the next bot could walk or react before its fields are set.
        DataState::GameState = GameState::TUTORIAL;
        engine::Destroy(&bot.GetGameObject());
        Step();
    }
}

// Calls OnFoodTouched directly for each state of basket, quota and source. The rows run from the
// reasons to go and deliver to the reasons to go on collecting. Some results are the raw position
// of the object and others are moved to the walking height of 0.5, and the expected values keep
// the two apart.
TEST_F(BotBehaviour, TouchingFoodPicksTheNextTarget) {
    GameObject& tree = Tree(FoodType::APPLE, {-6, 0, 12});
    // From the bot at (-4, 0.5, 8) this fruit is about 3.7 away and the next one 7, so the nearest
    // is clear.
    GameObject& nearFruit = Fruit(tree, {-5, 2.5f, 11});
    Fruit(tree, {-7, 2.5f, 14});
    GameObject& bare = Tree(FoodType::PEAR, {6, 0, 16});
    // Created before the other areas, so it is the first one of the step. Its height of 0.2 shows
    // that the fallback uses the position as it is: (0, 0.2, 5) and not (0, 0.5, 5).
    GameObject& firstArea = DropArea(LevelStep::STEP_1, FoodType::CHERRY, {0, 0.2f, 5});
    GameObject& appleArea = DropArea(LevelStep::STEP_1, FoodType::APPLE, {-3, 0, 5});
    GameObject& pearArea = DropArea(LevelStep::STEP_1, FoodType::PEAR, {3, 0, 5});
    IAController& bot = Bot({-4, 0.5f, 8});
    PlayerController& player = Player(bot);
    // The basket and the apple quota as they stand when the apple is touched, and where the bot
    // must head next.
    struct Row {
        const char* what;
        FoodType basketFood;
        int basket;
        DataFood apples;
        GameObject* touchedSource;  // the apple's source
        Vector3 expected;
    };
    const Row rows[] = {
        {"refused: the basket holds pears", FoodType::PEAR, 3, Open(FoodType::APPLE), &tree, Flat(pearArea)},
        {"apples no longer needed", FoodType::NONE, 0, Done(FoodType::APPLE), &tree, At(firstArea)},
        {"basket as good as full", FoodType::APPLE, 8, Open(FoodType::APPLE), &tree, Flat(appleArea)},
        {"more fruit on the same tree", FoodType::APPLE, 2, Open(FoodType::APPLE), &tree, Flat(nearFruit)},
        {"its source is bare: a tree of that fruit", FoodType::APPLE, 2, Open(FoodType::APPLE), &bare, At(tree)},
    };
    for (const Row& row : rows) {
        Quotas(bot, row.apples, Open(FoodType::PEAR), Open(FoodType::CHERRY));
        player.CurrentFoodType = row.basketFood;
        player.CountItemBasket = row.basket;
        // No row expects the origin, so a reaction that sets nothing cannot pass on the result of
        // the row before.
        bot.MoveDestination = Vector3(0.0f);
        GameObject& apple = Food(FoodType::APPLE, {-4, 0.3f, 9}, row.touchedSource);
        bot.OnFoodTouched(&apple);
        EXPECT_EQ(bot.MoveDestination, row.expected) << row.what;
        engine::Destroy(&apple);
    }
}

// A step without drop areas: every branch that would head for a delivery finds none and keeps
// the destination instead of walking to the world's origin.
TEST_F(BotBehaviour, WithoutADropAreaEveryDeliveryBranchKeepsTheDestination) {
    GameObject& cow = Animal(FoodType::MILK, {0, 0, 130});
    // A bare apple tree outside the step: no apple source is found.
    GameObject& strayTree = scene.CreateObject(Name(FoodType::APPLE) + "Tree");
    strayTree.SetTag(Tags::Tree);
    IAController& bot = Bot({-4, 0.5f, 8});
    PlayerController& player = Player(bot);
    // The lowest count that BasketIsFull accepts: two items below the maximum.
    const int full = player.MaxCountBasket - 2;
    // The reaction is stored as a function, since the rows enter the bot through different
    // callbacks. The lambdas hold references to objects of this test and so must not outlive it.
    struct Row {
        const char* what;
        LevelStep step;
        FoodType basketFood;
        int basket;
        std::function<void(IAController&)> react;
    };
    const Row rows[] = {
        {"standstill, basket as good as full", LevelStep::STEP_1, FoodType::APPLE, full,
         [](IAController& b) { b.OnBlockChecked(true); }},
        {"standstill, no source of the basket's food", LevelStep::STEP_1, FoodType::APPLE, 2,
         [](IAController& b) { b.OnBlockChecked(true); }},
        {"needed tree bare, no other tree of its fruit", LevelStep::STEP_1, FoodType::NONE, 0,
         [&](IAController& b) { b.OnTreeTouched(&strayTree); }},
        {"food refused: the basket holds pears", LevelStep::STEP_1, FoodType::PEAR, 3,
         [&](IAController& b) { b.OnFoodTouched(&Food(FoodType::APPLE, {-4, 0.3f, 9}, &strayTree)); }},
        {"food taken, basket as good as full", LevelStep::STEP_1, FoodType::APPLE, full,
         [&](IAController& b) { b.OnFoodTouched(&Food(FoodType::APPLE, {-4, 0.3f, 9}, &strayTree)); }},
        {"food taken, its source bare and no other", LevelStep::STEP_1, FoodType::APPLE, 2,
         [&](IAController& b) { b.OnFoodTouched(&Food(FoodType::APPLE, {-4, 0.3f, 9}, &strayTree)); }},
        {"animal touched, basket as good as full", LevelStep::STEP_3, FoodType::MILK, full,
         [&](IAController& b) { b.OnAnimalTouchedDelayed(&cow); }},
    };
    for (const Row& row : rows) {
        // The same three open quotas for each row, so a destination that stays is due to the
        // missing drop area and not to a food that is done.
        Quotas(bot, Open(FoodType::APPLE), Open(FoodType::PEAR), Open(FoodType::MILK));
        player.CurrentStep = row.step;
        player.CurrentFoodType = row.basketFood;
        player.CountItemBasket = row.basket;
        // A marker that is neither the origin nor the place of an object, so both a fallback to
        // zero and a real target would show.
        bot.MoveDestination = {1, 0.5f, 1};
        row.react(bot);
        EXPECT_EQ(bot.MoveDestination, Vector3(1, 0.5f, 1)) << row.what;
    }
}

// The steps build on each other: a bare tree, the same tree with a fruit, a tree whose food is
// done, and last no apple tree at all. CurrentTree and LastShakeTree are carried from one to the
// next.
TEST_F(BotBehaviour, TouchingATreePicksItsNearestFruitOrAnotherTree) {
    GameObject& apples = Tree(FoodType::APPLE, {-6, 0, 12});
    GameObject& pears = Tree(FoodType::PEAR, {6, 0, 16});
    GameObject& appleArea = DropArea(LevelStep::STEP_1, FoodType::APPLE, {-3, 0, 5});
    IAController& bot = Bot({-5, 0.5f, 10});
    Quotas(bot, Open(FoodType::APPLE), Done(FoodType::PEAR), Done(FoodType::CHERRY));

    bot.OnTreeTouched(&apples);
    EXPECT_EQ(bot.MoveDestination, At(apples)) << "no fruit left: any apple tree, this one included";
    EXPECT_EQ(bot.CurrentTree.Get(), &apples);
    EXPECT_EQ(bot.LastShakeTree.Get(), &apples);

    // The same touch now has a fruit to go for, and the target changes from the tree's own
    // position to the fruit's, at height 0.5.
    GameObject& fruit = Fruit(apples, {-5, 2.5f, 11});
    bot.OnTreeTouched(&apples);
    EXPECT_EQ(bot.MoveDestination, Flat(fruit)) << "the fruit about to fall";

    bot.MoveDestination = Vector3(0.0f);
    bot.OnTreeTouched(&pears);
    EXPECT_EQ(bot.CurrentTree.Get(), nullptr) << "pears are done";
    // A touched tree of a finished food does not replace the last shaken one, which is still the
    // apple tree.
    EXPECT_EQ(bot.LastShakeTree.Get(), &apples);
    EXPECT_EQ(bot.MoveDestination, At(apples)) << "a tree of a food still needed";

    const Vector3 before = bot.MoveDestination;
    // Apples stay needed, with their quota and drop area open, but their only source is gone. The
    // search comes back empty and must not overwrite the target.
    engine::Destroy(&apples);
    Step();
    bot.OnTreeTouched(&pears);
    EXPECT_EQ(bot.MoveDestination, before) << "nothing found: the destination stays";
    (void)appleArea;
}

// Three calls for the same mown field: with nothing lying about, with a tomato thrown out of it,
// and with tomatoes no longer needed.
TEST_F(BotBehaviour, AfterMowingHeadsForTheVegetableOrTheNextField) {
    GameObject& tomatoes = FieldGroup(FoodType::TOMATO);
    GameObject& mown = Field(tomatoes, FoodType::TOMATO, {-7, 0, 64}, /*mown=*/true);
    GameObject& next = Field(tomatoes, FoodType::TOMATO, {-7, 0, 70});
    GameObject& pumpkins = FieldGroup(FoodType::PUMPKIN);
    GameObject& pumpkinField = Field(pumpkins, FoodType::PUMPKIN, {7, 0, 68});
    DropArea(LevelStep::STEP_2, FoodType::TOMATO, {-3, 0, 58});
    DropArea(LevelStep::STEP_2, FoodType::PUMPKIN, {3, 0, 58});
    IAController& bot = Bot({-6, 0.5f, 62}, LevelStep::STEP_2);
    Quotas(bot, Open(FoodType::TOMATO), Open(FoodType::PUMPKIN), Done(FoodType::EGGPLANT));

    bot.OnMow(mown);
    EXPECT_EQ(bot.MoveDestination, Flat(next)) << "no vegetable yet: the nearest field of the group not mown";
    // The field is recorded as the tomato's source, and that is how the bot links the two; the
    // item itself lies outside the field's hierarchy.
    GameObject& tomato = Food(FoodType::TOMATO, {-9, 1.5f, 66}, &mown);
    bot.OnMow(mown);
    EXPECT_EQ(bot.MoveDestination, Flat(tomato)) << "the vegetable it threw out";

    // The tomato still lies there, but a finished quota goes before it, so the bot turns to the
    // only other open food.
    Quotas(bot, Done(FoodType::TOMATO), Open(FoodType::PUMPKIN), Done(FoodType::EGGPLANT));
    bot.OnMow(mown);
    EXPECT_EQ(bot.MoveDestination, At(pumpkinField)) << "tomatoes done: a field of another food";
}

TEST_F(BotBehaviour, AfterADeliveryHeadsForTheNextSourceAndRearmsTheNotice) {
    GameObject& tree = Tree(FoodType::CHERRY, {-6, 0, 12});
    DropArea(LevelStep::STEP_1, FoodType::CHERRY, {-3, 0, 5});
    IAController& bot = Bot({-3, 0.5f, 5});
    PlayerController& player = Player(bot);
    Quotas(bot, Open(FoodType::CHERRY), Done(FoodType::APPLE), Done(FoodType::PEAR));

    player.SetHasCalledDropFood(true);
    bot.OnDropFood();
    EXPECT_FALSE(player.GetHasCalledDropFood());
    EXPECT_EQ(bot.MoveDestination, At(tree));

    engine::Destroy(&tree);
    Step();
    player.SetHasCalledDropFood(true);
    bot.MoveDestination = {1, 0.5f, 1};
    bot.OnDropFood();
    EXPECT_TRUE(player.GetHasCalledDropFood()) << "no source: not notified again until the standstill moves it on";
    EXPECT_EQ(bot.MoveDestination, Vector3(1, 0.5f, 1));
}

// The race stays off, so the bot does not walk and the distances to the milk hold still while the
// second of following runs down.
TEST_F(BotBehaviour, FollowsATouchedAnimalForASecondThenItsNearestProduct) {
    GameObject& cow = Animal(FoodType::MILK, {0, 0, 130});
    GameObject& other = Animal(FoodType::MILK, {8, 0, 150});
    DropArea(LevelStep::STEP_3, FoodType::MILK, {0, 0, 123});
    IAController& bot = Bot({0, 0.5f, 126}, LevelStep::STEP_3);
    Quotas(bot, Open(FoodType::MILK), Done(FoodType::EGG), Done(FoodType::MEAT));

    // Its milk already lies about: the nearest one.
    GameObject& near = Food(FoodType::MILK, {2, 0.4f, 129}, &cow);
    Food(FoodType::MILK, {-4, 0.4f, 135}, &cow);
    // Set by hand because the touch is called directly, without the earlier choice of an animal
    // that would have recorded it.
    bot.CurrentAnimal = &cow;
    bot.OnAnimalTouched(&cow);
    Run(0.9);
    EXPECT_EQ(bot.CurrentAnimal.Get(), &cow) << "still following";
    // 0.9 s and 0.2 s make 1.1 s, so the end of the one second of following falls between the two
    // checks.
    Run(0.2);
    EXPECT_EQ(bot.CurrentAnimal.Get(), nullptr);
    EXPECT_EQ(bot.MoveDestination, Flat(near));

    // No milk about and room in the basket: another cow that still has milk.
    engine::Destroy(&near);
    // The milk is looked up by its source, which also clears the second item, for which the test
    // kept no reference.
    for (GameObject* milk : IAController::GetFoodsAnimal(&cow, FoodType::MILK)) engine::Destroy(milk);
    // An animal without food is no candidate for a new target, so the other cow is the only
    // possible draw.
    cow.GetComponent<AnimalController>()->HasFoods = false;
    Step();
    bot.OnAnimalTouched(&cow);
    Run(1.1);
    EXPECT_EQ(bot.CurrentAnimal.Get(), &other);
    EXPECT_EQ(bot.MoveDestination, Flat(other));
}

// The course's animals have no collider: the bot can follow one but never touch it, as an animal
// it cannot reach.
TEST_F(BotBehaviour, GivesUpAnAnimalItCannotReachAndLeavesItAloneAWhile) {
    GameObject& stuck = Animal(FoodType::MILK, {0, 0, 150});
    GameObject& other = Animal(FoodType::MILK, {8, 0, 140}, /*hasFoods=*/false);
    DropArea(LevelStep::STEP_3, FoodType::MILK, {0, 0, 123});
    IAController& bot = Bot({0, 0.5f, 126}, LevelStep::STEP_3);
    Quotas(bot, Open(FoodType::MILK), Done(FoodType::EGG), Done(FoodType::MEAT));
    DataState::GameState = GameState::IN_GAME;
    bot.CurrentAnimal = &stuck;
    Run(IAController::kChaseGiveUpSeconds - 1.0);
    EXPECT_EQ(bot.CurrentAnimal.Get(), &stuck) << "a long chase is not cut short";
    Run(2.0);
    EXPECT_EQ(bot.CurrentAnimal.Get(), nullptr) << "given up, and no other animal has milk";
    EXPECT_EQ(bot.GetParentFood(FoodType::MILK), nullptr);

    other.GetComponent<AnimalController>()->HasFoods = true;
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(bot.GetParentFood(FoodType::MILK), &other) << "draw " << draw;

    other.GetComponent<AnimalController>()->HasFoods = false;
    Run(IAController::kGivenUpSeconds);
    EXPECT_EQ(bot.GetParentFood(FoodType::MILK), &stuck) << "left alone only for a while";
}

// Goes through real physics from the walk to the pickup, where the other tests call the reactions
// by hand.
TEST_F(BotBehaviour, WalkingIntoLooseFoodTakesItAndReacts) {
    GameObject& tree = Tree(FoodType::APPLE, {-6, 0, 12});
    GameObject& remaining = Fruit(tree, {-6, 2.5f, 13});
    IAController& bot = Bot({0, 0.5f, 0});
    Quotas(bot, Open(FoodType::APPLE), Done(FoodType::PEAR), Done(FoodType::CHERRY));
    // The real template is needed here: the Food helper adds no collider, and without one there
    // would be no contact.
    GameObject* original = engine::Resources::LoadTemplate("Prefabs/Fruits/Apple");
    ASSERT_NE(original, nullptr);
    GameObject& apple = engine::Instantiate(*original, Vector3(0, 0.3f, 4), engine::math::kIdentity);
    apple.GetComponent<FoodController>()->PreviousParent = &tree;
    // A body that gravity does not pull marks a fruit still hanging on its tree, so gravity is
    // switched on to make this one loose.
    if (auto* body = apple.GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
    DataState::GameState = GameState::IN_GAME;
    bot.MoveDestination = {0, 0.5f, 8};
    // Stops in the frame of the pickup, or after two seconds, so that the target is read before
    // later frames can change it.
    for (int frame = 0; frame < 120 && Player(bot).CountItemBasket == 0; ++frame) Step();
    EXPECT_EQ(Player(bot).CountItemBasket, 1) << "the contact reached the contestant";
    EXPECT_EQ(Player(bot).CurrentFoodType, FoodType::APPLE);
    EXPECT_EQ(bot.MoveDestination, Flat(remaining)) << "the brain reacted: the next fruit of its tree";
}

}  // namespace
