// Vanishing at the end of a step, reappearing at the next with one more unit of speed, and the
// decision of the race at the finish. The animations of the real controller drive the sequence.

#include "contestants/ContestantScene.h"
#include "contestants/PlayerChildController.h"
#include "platform/render/ParticleSystem.h"
#include "world/DestroyObject.h"

namespace contestant_test {
namespace {

using engine::Vector3;

class StepAndRace : public ContestantScene {
protected:
    // Vanishes and runs until the contestant has reappeared (or a few seconds have passed).
    void ChangeStep(PlayerController& p) {
        p.Disapear();
        // The state leaves DISAPEAR only when the animations have run through. If that never
        // happens the loop gives up after 300 frames, and the caller's checks on the state fail
        // instead of the test hanging.
        for (int i = 0; i < 300 && p.State == PlayerState::DISAPEAR; ++i) Step();
    }
};

TEST_F(StepAndRace, EachStepChangeMovesToTheNextSpawnPointOneUnitFaster) {
    PlayerController& p = Spawn();
    const Level level = levels->GetDataLevel(DataState::CurrentLevel);
    EXPECT_EQ(p.DataFood1.Type, level.DataStep1.Food1.Type) << "created with the first step's quotas";
    EXPECT_EQ(p.DataFood3.Count, level.DataStep1.Food3.Count);

    struct Row {
        LevelStep step;
        float speed;
        const DataStep* quotas;  // none at the finish: the step-3 copies stay
    };
    for (const Row row : {Row{LevelStep::STEP_2, 9, &level.DataStep2}, Row{LevelStep::STEP_3, 10, &level.DataStep3},
                          Row{LevelStep::STEP_4, 11, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(row.step));
        // Completing all three quotas first makes the checks below meaningful: the next step's
        // copies must come back with the flag false, while at the finish the flag has to survive.
        p.DataFood1.IsComplete = p.DataFood2.IsComplete = p.DataFood3.IsComplete = true;
        // Copied after the flags are set, so the comparison at the finish covers IsComplete as
        // well as type and count.
        const DataFood lastOfStep = p.DataFood2;
        p.MoveSpeed = 6;  // inside a field; leaving it would restore the default
        ChangeStep(p);
        EXPECT_EQ(p.CurrentStep, row.step);
        EXPECT_EQ(p.State, row.quotas ? PlayerState::IDLE : PlayerState::WIN) << "the human stands when it reappears";
        // The extra unit is added to the default speed and not to the current one: from a default
        // of 8 and a current 6 the first change gives 9, not 7.
        EXPECT_EQ(p.MoveSpeed, row.speed);
        EXPECT_EQ(p.MoveSpeedDefault, row.speed);
        EXPECT_EQ(At(p), LevelManager::GetSpawnPosition(row.step));
        if (row.quotas) {
            EXPECT_EQ(p.DataFood1, (DataFood{row.quotas->Food1.Type, row.quotas->Food1.Count, false}));
            EXPECT_EQ(p.DataFood2, (DataFood{row.quotas->Food2.Type, row.quotas->Food2.Count, false}));
            EXPECT_EQ(p.DataFood3, (DataFood{row.quotas->Food3.Type, row.quotas->Food3.Count, false}));
        } else {
            EXPECT_EQ(p.DataFood2, lastOfStep);
        }
    }
    // The level is fetched again and compared with the copy from the start of the test. A
    // contestant working on the level's quotas directly would show up here.
    EXPECT_EQ(levels->GetDataLevel(DataState::CurrentLevel).DataStep1.Food1.Count, level.DataStep1.Food1.Count)
        << "the level's own quotas never change";
}

TEST_F(StepAndRace, VanishingEmptiesTheBasketPlaysTheEffectAndHoldsStill) {
    PlayerController& p = Spawn();
    for (int i = 0; i < 3; ++i) p.AddFoodInBasket(Food(FoodType::APPLE, {0, 0.3f, 30.0f + i}));
    Step();
    p.Disapear();
    // Count, food type, label and state are checked before any Step, so Disapear itself has to
    // change them within the call.
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_EQ(p.CurrentFoodType, FoodType::NONE);
    EXPECT_EQ(Label(p), "0 / 10");
    EXPECT_EQ(p.State, PlayerState::DISAPEAR);
    engine::GameObject* effect = engine::GameObject::Find("Disapear");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponent<DestroyObject>()->duration, 2.5f);
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying());

    Step();
    // The carried objects are checked a frame later than the counters, once their removal has gone
    // through.
    EXPECT_EQ(CarriedCount(p), 0);
    p.Fall();
    EXPECT_EQ(p.State, PlayerState::DISAPEAR) << "a sheep cannot knock a vanishing contestant over";
    EXPECT_TRUE(p.IsStatic());
    // The Ref turns false when its object is destroyed. The raw pointer would dangle after the run
    // below, so only the Ref may be used from there on.
    engine::Ref<engine::GameObject> alive(effect);
    // Slightly longer than the effect's duration of 2.5 s.
    Run(2.6);
    EXPECT_FALSE(alive) << "the effect removes itself";
}

TEST_F(StepAndRace, EndsOfShakeAndFallGiveRunToABotAndIdleToTheHuman) {
    PlayerController& human = Spawn();
    PlayerController& bot = SpawnBot();
    EXPECT_EQ(bot.State, PlayerState::RUN) << "a bot starts running";
    EXPECT_EQ(human.State, PlayerState::IDLE);
    for (PlayerController* p : {&human, &bot}) {
        p->Shake();
        EXPECT_EQ(p->State, PlayerState::SHAKE);
        Run(1.0);  // the shake clip ends and its event comes back through PlayerChildController
        // ToPlayerState picks the state to return to: RUN for a bot, IDLE for the human. Each
        // contestant must be back there before Fall is tried, so that both endings are tested from
        // the normal state.
        EXPECT_EQ(p->State, ToPlayerState(p->IsBot));
        p->Fall();
        EXPECT_EQ(p->State, PlayerState::FALL);
        Run(1.5);
        EXPECT_EQ(p->State, ToPlayerState(p->IsBot));
    }
}

TEST_F(StepAndRace, FirstToReappearAtTheFinishWinsAndTheOthersLose) {
    struct Row {
        const char* what;
        bool botFirst;
    };
    for (const Row row : {Row{"the human wins", false}, Row{"a bot wins", true}}) {
        SCOPED_TRACE(row.what);
        // The row before ends with a decided race, so the game has to be running again before the
        // contestants of this row are created.
        DataState::GameState = GameState::IN_GAME;
        // A new instance starts with no reports, which lets each row expect exactly one.
        engine::Analytics::SetCurrent(std::make_unique<engine::Analytics>());
        PlayerController& human = Spawn();
        PlayerController& bot = SpawnBot();
        // One step short of the finish, so a single ChangeStep takes a contestant over the line.
        human.CurrentStep = bot.CurrentStep = LevelStep::STEP_3;
        PlayerController& first = row.botFirst ? bot : human;
        PlayerController& second = row.botFirst ? human : bot;

        ChangeStep(first);
        EXPECT_EQ(first.State, PlayerState::WIN);
        EXPECT_EQ(DataState::GameState, row.botFirst ? GameState::END_GAME_LOOSE : GameState::IS_ENDING)
            << "a bot winner opens the lose screen at once";
        EXPECT_NEAR(first.GetTransform().EulerAngles().y, 180.0f, 0.01f);
        ASSERT_EQ(engine::Analytics::Current().Reports().size(), 1u);
        EXPECT_NE(engine::Analytics::Current().Reports()[0].find(row.botFirst ? "\"completed\":false" : "\"completed\":true"),
                  std::string::npos)
            << engine::Analytics::Current().Reports()[0];
        // ChangeStep returns in the frame in which the race is decided, so the other contestant
        // has not reacted yet. This check pins the delay; without it the test would also accept
        // losing at once.
        EXPECT_NE(second.State, PlayerState::LOSE);
        Step();
        EXPECT_EQ(second.State, PlayerState::LOSE) << "the others lose in the next frame";
        EXPECT_EQ(second.PlayerAnimator->CurrentStateName(0), "Lose");
        if (!row.botFirst) {
            EXPECT_NE(engine::GameObject::Find(ObjectNames::Sound), nullptr) << "the victory sound plays at once";
            // The two runs bracket the delay of 2 s: after about 1.9 s the game is still ending,
            // and after about 2.1 s the win screen is open.
            Run(1.9);
            EXPECT_EQ(DataState::GameState, GameState::IS_ENDING);
            Run(0.2);
            EXPECT_EQ(DataState::GameState, GameState::END_GAME_WIN) << "the win screen 2 s later";
        }

        // The loser reaching the finish later does not win any more.
        second.State = PlayerState::RUN;
        // The loser goes from STEP_3 to the finish like the winner did, but the race is already
        // decided. It must lose again, and the report count below stays at one.
        ChangeStep(second);
        Step();
        EXPECT_EQ(second.State, PlayerState::LOSE);
        EXPECT_EQ(engine::Analytics::Current().Reports().size(), 1u);
        // Both contestants are removed so that the next row has only its own two in the scene.
        engine::Destroy(&human.GetGameObject());
        engine::Destroy(&bot.GetGameObject());
        Step();
    }
}

TEST_F(StepAndRace, TwoAppearingAtTheFinishInOneFrameMakeOneWinner) {
    PlayerController& a = SpawnBot({0, 0.5f, 0}, 1);
    PlayerController& b = SpawnBot({3, 0.5f, 0}, 2);
    for (PlayerController* p : {&a, &b}) {
        // Puts both bots at the very end of the sequence, with only the end of the reappearing
        // animation still to come.
        p->CurrentStep = LevelStep::STEP_4;
        p->State = PlayerState::DISAPEAR;
    }
    // The two endings are called back to back with no Step between them, as when both animations
    // finish in one frame. The first call decides the race; the second bot is merely set running,
    // as after any reappearance, and loses in the next frame.
    a.GetComponentInChildren<PlayerChildController>()->OnCompleteApearAnimation();
    b.GetComponentInChildren<PlayerChildController>()->OnCompleteApearAnimation();
    EXPECT_EQ(a.State, PlayerState::WIN);
    EXPECT_EQ(b.State, PlayerState::RUN);
    Step();
    EXPECT_EQ(b.State, PlayerState::LOSE);
    EXPECT_EQ(a.State, PlayerState::WIN);
}

}  // namespace
}  // namespace contestant_test
