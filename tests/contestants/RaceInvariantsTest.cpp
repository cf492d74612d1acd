// A whole race on the real scene, the three bots playing while the human stands at the start:
// every frame each contestant's basket and quotas must stay within their rules, and the race
// must end with one winner and everyone else lost.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/RegisterAll.h"
#include "contestants/PlayerController.h"
#include "flow/FindingOpponentManager.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/Canvas.h"
#include "support/FreshGame.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// What must hold for one contestant in every frame.
void CheckContestant(const PlayerController& p, int lastCounts[3]) {
    const std::string who = p.GetGameObject().Name();
    ASSERT_GE(p.CountItemBasket, 0) << who;
    ASSERT_LE(p.CountItemBasket, p.MaxCountBasket) << who;
    if (p.CountItemBasket > 0) {
        ASSERT_NE(p.CurrentFoodType, FoodType::NONE) << who;
        // Every carried item, landed or flying in, is of the basket's kind.
        int carried = 0;
        for (engine::Transform* t : p.Basket->GetTransform().Children()) {
            if (t->GetGameObject().IsDestroyPending()) continue;
            ++carried;
            ASSERT_EQ(FoodUtils::GetFoodTypeByName(t->GetGameObject().Name()), p.CurrentFoodType) << who;
        }
        ASSERT_GE(carried, p.CountItemBasket) << who << ": fewer items under the anchor than counted";
    }
    const DataFood* quotas[3] = {&p.DataFood1, &p.DataFood2, &p.DataFood3};
    for (int i = 0; i < 3; ++i) {
        const DataFood& q = *quotas[i];
        ASSERT_GE(q.Count, 0) << who;
        if (q.IsComplete) {
            ASSERT_EQ(q.Count, 1) << who << ": a quota completes when its count is 1";
        }
        // Within a step a quota only counts down; a new step starts afresh.
        if (lastCounts[i] >= 0) {
            ASSERT_LE(q.Count, lastCounts[i]) << who;
        }
        lastCounts[i] = q.Count;
    }
}

TEST(RaceInvariants, BotsRaceToTheEndWithinTheRules) {
    test_support::StartFresh(GameState::MAIN_MENU);
    engine::Random::Seed(11);

    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    engine.Step(kFrame);
    ASSERT_TRUE(FindingOpponentManager::Instance);
    FindingOpponentManager::Instance->GoToFindingOpponent();
    for (int i = 0; i < 600 && DataState::GameState != GameState::TUTORIAL; ++i) engine.Step(kFrame);
    ASSERT_EQ(DataState::GameState, GameState::TUTORIAL);
    engine::Input::QueuePointerDown({100, 100});
    engine.Step(kFrame);
    engine::Input::QueuePointerUp({100, 100});
    engine.Step(kFrame);
    for (int i = 0; i < 600 && !DataState::IsPlaying(); ++i) engine.Step(kFrame);
    ASSERT_TRUE(DataState::IsPlaying());

    std::vector<PlayerController*> contestants = engine::FindObjectsOfType<PlayerController>();
    ASSERT_EQ(contestants.size(), 4u);
    std::vector<std::array<int, 3>> lastCounts(4, {-1, -1, -1});
    const double limit = engine::Time::ElapsedPrecise() + 1500.0;
    while (DataState::IsPlaying() && engine::Time::ElapsedPrecise() < limit) {
        engine.Step(kFrame);
        for (std::size_t i = 0; i < contestants.size(); ++i) {
            // A new step's quotas arrive during the vanish sequence.
            if (contestants[i]->State == PlayerState::DISAPEAR) lastCounts[i] = {-1, -1, -1};
            CheckContestant(*contestants[i], lastCounts[i].data());
            if (HasFatalFailure()) return;
        }
    }
    ASSERT_FALSE(DataState::IsPlaying()) << "no winner within the time limit";
    engine.Step(kFrame);

    int winners = 0;
    for (const PlayerController* p : contestants) {
        if (p->State == PlayerState::WIN) {
            ++winners;
            EXPECT_TRUE(p->IsBot);
            EXPECT_EQ(p->CurrentStep, LevelStep::STEP_4);
        } else {
            EXPECT_EQ(p->State, PlayerState::LOSE) << p->GetGameObject().Name();
        }
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(DataState::GameState, GameState::END_GAME_LOOSE) << "a bot's win opens the lose screen";
    EXPECT_EQ(engine::FailureCount(), 0) << "a callback failed during the race";
    DataState::GameState = GameState::MAIN_MENU;
}

}  // namespace
