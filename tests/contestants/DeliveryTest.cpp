// Delivery in drop areas: one item per run, matching items count the contestant's own quota
// down, the last one completes it, three complete quotas end the step; bots hear when their
// basket is empty.

#include "contestants/ContestantScene.h"
#include "contestants/RankingController.h"
#include "flow/GameManager.h"
#include "platform/ui/Text.h"

namespace contestant_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Adds the two halves of a delivery to the scene: Fill loads the basket away from the areas, then
// Deliver puts the contestant into one and steps until nothing is left to hand over. Fill has to
// come first, since Deliver's loop does not run with an empty basket.
class Delivery : public ContestantScene {
protected:
    // Items start from z = 30 on, one unit apart, clear of the areas these tests put at z = 10.
    // The 0.6 s afterwards pass before the caller goes on to deliver.
    void Fill(PlayerController& p, FoodType type, int count) {
        for (int i = 0; i < count; ++i) p.AddFoodInBasket(Food(type, {0, 0.3f, 30.0f + i}));
        Run(0.6);
    }
    // Stands in the area until the basket is empty or the contestant vanishes; records the
    // area's label after every change.
    std::vector<std::string> Deliver(PlayerController& p, DropAreaController& area) {
        std::vector<std::string> labels;
        p.GetTransform().SetPosition(area.GetTransform().Position());
        // The 600 frames, ten seconds at kFrame, only bound the wait, so a delivery that stalls
        // fails the caller's checks instead of hanging the test.
        for (int i = 0; i < 600 && p.CountItemBasket > 0 && p.State != PlayerState::DISAPEAR; ++i) {
            Step();
            // The first step always adds an entry, even if the text has not changed yet, so the
            // list opens with the starting count when no item has landed by then.
            if (labels.empty() || labels.back() != area.FoodRemaining->Text) labels.push_back(area.FoodRemaining->Text);
        }
        Run(0.2);
        return labels;
    }
};

TEST_F(Delivery, AQuotaOfSevenTakesExactlySevenMatchingItems) {
    PlayerController& p = Spawn();
    Quotas(p, {FoodType::APPLE, 7, false}, {FoodType::PEAR, 2, false}, {FoodType::CHERRY, 2, false});
    DropAreaController& area = DropArea(FoodType::APPLE, {0, 0, 10});
    // Written by hand to agree with the quota set above; it is the first entry expected in the
    // list below.
    area.FoodRemaining->Text = "x7";
    Fill(p, FoodType::APPLE, 6);
    const std::vector<std::string> labels = Deliver(p, area);
    // Seven entries for six items: the starting text, then one for each item counted.
    EXPECT_EQ(labels, (std::vector<std::string>{"x7", "x6", "x5", "x4", "x3", "x2", "x1"}));
    EXPECT_EQ(p.DataFood1, (DataFood{FoodType::APPLE, 1, false})) << "six items leave it one short";
    EXPECT_EQ(p.CurrentFoodType, FoodType::APPLE) << "the kind stays when the basket empties";
    EXPECT_FALSE(area.AuraSuccess->IsPlaying());
    EXPECT_EQ(CarriedCount(p), 0);

    // One apple would do; the second is left over once the quota is full.
    Fill(p, FoodType::APPLE, 2);
    Deliver(p, area);
    // Count is 1 both with one item missing and when full, so only IsComplete tells the two apart.
    EXPECT_EQ(p.DataFood1, (DataFood{FoodType::APPLE, 1, true})) << "the seventh completes it, Count stays 1";
    EXPECT_TRUE(area.AuraSuccess->IsPlaying()) << "the human sees the burst";
    EXPECT_FALSE(area.FoodRemaining->GetGameObject().ActiveSelf()) << "and the success mark in place of the count";
    EXPECT_EQ(p.DataFood2.Count, 2) << "the other quotas are untouched";
    EXPECT_EQ(p.State, PlayerState::IDLE) << "one quota of three does not end the step";
}

TEST_F(Delivery, AnotherFoodsAreaOrACompletedQuotaUsesItemsUpWithoutCounting) {
    struct Row {
        const char* what;
        FoodType area;
        DataFood apples;
        DataFood expected;
    };
    // In both rows the basket must empty while the quotas stay put: the first brings apples to the
    // pear area, the second brings them to an apple quota that is already full.
    for (const Row row : {Row{"area of another food", FoodType::PEAR, {FoodType::APPLE, 5, false}, {FoodType::APPLE, 5, false}},
                          Row{"completed quota", FoodType::APPLE, {FoodType::APPLE, 1, true}, {FoodType::APPLE, 1, true}}}) {
        SCOPED_TRACE(row.what);
        PlayerController& p = Spawn();
        Quotas(p, row.apples, {FoodType::PEAR, 4, false}, {FoodType::CHERRY, 2, false});
        DropAreaController& area = DropArea(row.area, {0, 0, 10});
        Fill(p, FoodType::APPLE, 3);
        Deliver(p, area);
        EXPECT_EQ(p.CountItemBasket, 0);
        EXPECT_EQ(CarriedCount(p), 0);
        EXPECT_EQ(p.DataFood1, row.expected);
        EXPECT_EQ(p.DataFood2, (DataFood{FoodType::PEAR, 4, false}));
        engine::Destroy(&p.GetGameObject());
        // The label and the aura hang under the area's root, so the root goes rather than the area
        // alone. Both rows share one scene and use the same spot, and the step after this lets the
        // removal happen before the next row spawns.
        engine::Destroy(area.GetTransform().Parent() ? &area.GetTransform().Parent()->GetGameObject() : &area.GetGameObject());
        Step();
    }
}

TEST_F(Delivery, TheThirdCompleteQuotaEndsTheStepAndDropsTheRest) {
    PlayerController& p = Spawn();
    Quotas(p, {FoodType::APPLE, 1, true}, {FoodType::PEAR, 1, true}, {FoodType::CHERRY, 2, false});
    DropAreaController& area = DropArea(FoodType::CHERRY, {0, 0, 10});
    Fill(p, FoodType::CHERRY, 5);
    Deliver(p, area);
    EXPECT_EQ(p.State, PlayerState::DISAPEAR);
    EXPECT_EQ(p.CurrentStep, LevelStep::STEP_2);
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_EQ(CarriedCount(p), 0) << "items beyond the quota are removed";
    EXPECT_FALSE(p.GetHasCalledDropFood()) << "a finished step is no emptied basket";
}

TEST_F(Delivery, ABotHearsOnceWhenItsBasketIsEmptyUntilItsBrainRearms) {
    PlayerController& bot = SpawnBot({0, 0.5f, 0});
    Quotas(bot, {FoodType::APPLE, 9, false}, {FoodType::PEAR, 4, false}, {FoodType::CHERRY, 2, false});
    DropAreaController& area = DropArea(FoodType::APPLE, {0, 0, 10});
    area.FoodRemaining->Text = "x9";
    int notices = 0;
    const PlayerController::Callback onDrop = [&] { ++notices; };
    auto deliver = [&](int items) {
        Fill(bot, FoodType::APPLE, items);
        engine::Collider* volume = area.GetComponent<engine::Collider>();
        for (int i = 0; i < 120; ++i) {
            // The trigger handling of a bot, with its brain's callback.
            bot.ManageTriggerStay(*volume, onDrop);
            Step();
        }
    };
    deliver(2);
    EXPECT_EQ(notices, 1);
    deliver(2);
    EXPECT_EQ(notices, 1) << "latched until the brain clears it";
    bot.SetHasCalledDropFood(false);
    deliver(5);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(bot.DataFood1.IsComplete);
    EXPECT_FALSE(area.AuraSuccess->IsPlaying());
    EXPECT_TRUE(area.FoodRemaining->GetGameObject().ActiveSelf());
    EXPECT_EQ(bot.DataFood1.Count, 1);
    EXPECT_EQ(area.FoodRemaining->Text, "x9") << "a bot's deliveries leave the area's label alone";
}

TEST_F(Delivery, TheRankingEntryFollowsTheDeliveries) {
    GameObject& board = scene.CreateObject("Ranking");
    GameObject& entryObject = scene.CreateObject("RankingPlayer0", &board.GetTransform());
    auto& entry = entryObject.AddComponent<RankingController>();
    GameObject& countObject = scene.CreateObject("Count1", &entryObject.GetTransform());
    entry.CountFood1 = &countObject.AddComponent<engine::ui::Text>();
    GameManager& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    // The board is handed over before Spawn, which already runs a frame. The entry's name ends in
    // 0, the index Spawn gives by default.
    manager.Ranking = &board;
    PlayerController& p = Spawn();
    const Level level = levels->GetDataLevel(DataState::CurrentLevel);
    const DataFood quota = level.DataStep1.Food1;
    // One item is delivered below. A quota of 1 would be completed by it and keep Count at 1, so
    // the expected count minus one would not hold.
    ASSERT_GE(quota.Count, 2);
    DropAreaController& area = DropArea(quota.Type, {0, 0, 10});
    Fill(p, quota.Type, 1);
    Deliver(p, area);
    // The entry shows the bare number, without the "x" of the area's label: a quota of 7 would
    // read "6" here.
    EXPECT_EQ(entry.CountFood1->GetText(), std::to_string(quota.Count - 1));
}

}  // namespace
}  // namespace contestant_test
