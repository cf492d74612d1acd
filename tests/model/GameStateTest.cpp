#include <gtest/gtest.h>

#include "model/DataState.h"
#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "model/PlayerState.h"
#include "platform/core/Engine.h"

namespace {

struct Predicates {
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
    const GameState saved = DataState::GameState;
    for (const Row& row : rows) {
        DataState::GameState = row.state;
        Predicates p = Read();
        bool* all[] = {&p.playing, &p.starting, &p.mainMenu, &p.win, &p.lose, &p.tutorial, &p.finding};
        int trueCount = 0;
        for (bool* b : all) trueCount += *b;
        EXPECT_EQ(trueCount, row.expected ? 1 : 0) << "state " << static_cast<int>(row.state);
        if (row.expected) {
            EXPECT_TRUE(p.*row.expected) << "state " << static_cast<int>(row.state);
        }
    }
    DataState::GameState = saved;
}

TEST(GameStateVocabulary, NumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(GameState::END_GAME_LOOSE), 3);
    EXPECT_EQ(static_cast<int>(GameState::IS_ENDING), 7);
    EXPECT_EQ(static_cast<int>(FoodType::EGGPLANT), 7);
    EXPECT_EQ(static_cast<int>(FoodType::EGGPLANT_PLANT), 9);
    EXPECT_EQ(static_cast<int>(FoodType::MEAT), 13);
    EXPECT_EQ(static_cast<int>(LevelStep::STEP_4), 3);
    EXPECT_EQ(static_cast<int>(PlayerState::LOSE), 7);
    EXPECT_EQ(ToPlayerState(false), PlayerState::IDLE);
    EXPECT_EQ(ToPlayerState(true), PlayerState::RUN);
}

TEST(GameStateVocabulary, StateWrittenBeforeAReloadIsThereAfterIt) {
    engine::Engine engine;
    DataState::GameState = GameState::END_GAME_WIN;
    DataState::CurrentLevel = 4;
    engine.LoadScene("Farm");
    engine.Step(1.0f / 60);
    DataState::GameState = GameState::MAIN_MENU;  // as the end screen does just before reloading
    engine.LoadScene("Farm");
    engine.Step(1.0f / 60);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_EQ(DataState::CurrentLevel, 4);
    DataState::CurrentLevel = 1;
}

}  // namespace
