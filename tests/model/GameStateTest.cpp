/*
 * Checks the game's state vocabulary: which predicate answers for which global state, which
 * numbers the enum values carry, and what survives a scene reload. Read() takes all seven
 * DataState predicates in one snapshot, so a test can write DataState::GameState and then examine
 * the answers together. That state is global and outlives a test, so the tests that write it set
 * it again at their end. The reload test goes further and runs the real scene with a stored level.
 */
#include <gtest/gtest.h>

#include "model/DataState.h"
#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "model/PlayerState.h"
#include "model/Constants.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/GameObject.h"
#include "services/storage/PreferenceService.h"
#include "support/FreshGame.h"

namespace {

struct Predicates {
    // Read() fills these by position and they share one type, so swapping two names here without
    // swapping the calls there would still compile and mix up the answers.
    bool playing, starting, mainMenu, win, lose, tutorial, finding;
};

Predicates Read() {
    return {DataState::IsPlaying(),  DataState::IsStarting(),     DataState::IsMainMenu(),
            DataState::IsWinMenu(), DataState::IsLoseMenu(),     DataState::IsTutorialMenu(),
            DataState::IsFindingOpponentMenu()};
}

// Every test here puts the global state back, so this sees the program's initial values.
TEST(GameStateVocabulary, StartsInTheMainMenuAtLevelOne) {
    const Predicates p = Read();
    EXPECT_TRUE(p.mainMenu);
    EXPECT_FALSE(p.playing || p.starting || p.win || p.lose || p.tutorial || p.finding);
    EXPECT_EQ(DataState::CurrentLevel, 1);
}

// The state is written straight into the global, and the snapshot is then judged twice: by how
// many predicates are true, and by whether the true one is the expected member.
TEST(GameStateVocabulary, EachStateButEndingHasExactlyOnePredicate) {
    struct Row {
        GameState state;
        bool Predicates::*expected;  // null: none is true
    };
    const Row rows[] = {
        {GameState::MAIN_MENU, &Predicates::mainMenu},  {GameState::IN_GAME, &Predicates::playing},
        {GameState::END_GAME_WIN, &Predicates::win},    {GameState::END_GAME_LOOSE, &Predicates::lose},
        {GameState::TUTORIAL, &Predicates::tutorial},   {GameState::FINDING_OPPONENT, &Predicates::finding},
        {GameState::IS_STARTING, &Predicates::starting}, {GameState::IS_ENDING, nullptr},
    };
    // Restored after the loop. The checks in between are EXPECTs, which do not return on failure,
    // so a failing row still reaches the restore.
    const GameState saved = DataState::GameState;
    for (const Row& row : rows) {
        DataState::GameState = row.state;
        Predicates p = Read();
        // A predicate added to the struct must be added here too, or the count would miss it.
        bool* all[] = {&p.playing, &p.starting, &p.mainMenu, &p.win, &p.lose, &p.tutorial, &p.finding};
        int trueCount = 0;
        for (bool* b : all) trueCount += *b;
        // TUTORIAL must count 1; IS_ENDING has a null member pointer and must count 0. The count
        // alone would accept the wrong predicate, which is why the named one is checked as well.
        EXPECT_EQ(trueCount, row.expected ? 1 : 0) << "state " << static_cast<int>(row.state);
        if (row.expected) {
            EXPECT_TRUE(p.*row.expected) << "state " << static_cast<int>(row.state);
        }
    }
    DataState::GameState = saved;
}

// Content and the preference store keep these as numbers, and tables are indexed by them: every
// value is pinned.
TEST(GameStateVocabulary, NumbersAreFixed) {
    struct Row {
        int actual;
        int expected;
        const char* name;
    };
// The cast lets one table hold values of four enum types, and #value keeps the enumerator's
// spelling for the failure message.
#define ROW(value, number) Row{static_cast<int>(value), number, #value}
    const Row rows[] = {
        ROW(FoodType::NONE, 0),           ROW(FoodType::APPLE, 1),           ROW(FoodType::ORANGE, 2),
        ROW(FoodType::PEAR, 3),           ROW(FoodType::CHERRY, 4),          ROW(FoodType::TOMATO, 5),
        ROW(FoodType::PUMPKIN, 6),        ROW(FoodType::EGGPLANT, 7),        ROW(FoodType::TOMATO_PLANT, 8),
        ROW(FoodType::EGGPLANT_PLANT, 9), ROW(FoodType::PUMPKIN_PLANT, 10),  ROW(FoodType::MILK, 11),
        ROW(FoodType::EGG, 12),           ROW(FoodType::MEAT, 13),
        ROW(GameState::MAIN_MENU, 0),     ROW(GameState::IN_GAME, 1),        ROW(GameState::END_GAME_WIN, 2),
        ROW(GameState::END_GAME_LOOSE, 3), ROW(GameState::TUTORIAL, 4),      ROW(GameState::FINDING_OPPONENT, 5),
        ROW(GameState::IS_STARTING, 6),   ROW(GameState::IS_ENDING, 7),
        ROW(LevelStep::STEP_1, 0),        ROW(LevelStep::STEP_2, 1),         ROW(LevelStep::STEP_3, 2),
        ROW(LevelStep::STEP_4, 3),
        ROW(PlayerState::IDLE, 0),        ROW(PlayerState::RUN, 1),          ROW(PlayerState::HARVEST, 2),
        ROW(PlayerState::SHAKE, 3),       ROW(PlayerState::DISAPEAR, 4),     ROW(PlayerState::FALL, 5),
        ROW(PlayerState::WIN, 6),         ROW(PlayerState::LOSE, 7),
    };
#undef ROW
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
    // Checked at compile time: a changed underlying size stops the build rather than failing a
    // row.
    static_assert(sizeof(FoodType) == 4 && sizeof(GameState) == 4 && sizeof(LevelStep) == 4 && sizeof(PlayerState) == 4);
    EXPECT_EQ(ToPlayerState(false), PlayerState::IDLE);
    EXPECT_EQ(ToPlayerState(true), PlayerState::RUN);
}

// The real scene, reloaded as the end screens do: the global state set just before the reload
// is what the new scene starts in; the level is the stored one, which the main menu reads.
TEST(GameStateVocabulary, StateWrittenBeforeAReloadIsThereAfterIt) {
    test_support::StartFresh(GameState::END_GAME_WIN);
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    engine.Step(1.0f / 60);
    // The store gets 4 and the variable gets 9, so a final 4 can come from reading the store and
    // not from a value left in memory.
    Tamwick::Storage::PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, 4);
    DataState::CurrentLevel = 9;
    DataState::GameState = GameState::MAIN_MENU;  // as the end screen does just before reloading
    engine.LoadScene("Farm");
    engine.Step(1.0f / 60);
    ASSERT_NE(engine::GameObject::Find("GameManager"), nullptr) << "the scene came back";
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine::FailureCount(), 0) << "the scene loaded and ran";
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_EQ(DataState::CurrentLevel, 4) << "the main menu read the stored level";
    // Leaves the state at the main menu again, which the initial-value test relies on if it runs
    // later.
    test_support::StartFresh(GameState::MAIN_MENU);
}

}  // namespace
