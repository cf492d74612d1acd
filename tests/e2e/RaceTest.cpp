// A whole race on the real content, headless, with a fixed seed: the screens are tapped as a
// player would, the human's farmer is steered by the bot brain, and a winner must be decided
// and the matching end screen shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RaceDirector.h"
#include "app/RaceRun.h"
#include "app/RaceTrace.h"
#include "app/RegisterAll.h"
#include "bots/AutoPilot.h"
#include "flow/GameManager.h"
#include "model/DataState.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "support/FreshGame.h"

namespace {

class HeadlessRace : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::StartFresh(GameState::MAIN_MENU);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::Seed(1);
    }

    // Runs until the director has seen every race end, or the simulated time runs out.
    void Play(engine::Engine& engine, double limitSeconds) {
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
        while (!engine.QuitRequested() && engine::Time::ElapsedPrecise() < limitSeconds) engine.Step(1.0f / 60.0f);
    }
};

TEST_F(HeadlessRace, AutoplayedRaceIsWonAndItsEndScreenShows) {
    // One file per process: several checkouts run this suite at once on one machine.
    const std::string tracePath = ::testing::TempDir() + "farmrace-e2e-trace-" + std::to_string(getpid()) + ".jsonl";
    std::remove(tracePath.c_str());
    RaceResult race;
    {
        engine::Engine engine;
        ASSERT_TRUE(engine.AddSystem<RaceTrace>(tracePath).Ok());
        auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
        director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };

        const double start = engine::Time::ElapsedPrecise();
        Play(engine, start + 1500.0);

        ASSERT_TRUE(director.Finished()) << "no race end within the time limit";
        ASSERT_EQ(director.Results().size(), 1u);
        race = director.Results()[0];
        ASSERT_TRUE(race.decided);
        EXPECT_GT(race.raceSeconds, 10.0) << "three steps of quotas take a while";
        const bool humanWon = race.winner == "Player";
        EXPECT_EQ(race.winnerIsBot, !humanWon);
        EXPECT_TRUE(humanWon || race.winner == "BotPlayer1" || race.winner == "BotPlayer2" ||
                    race.winner == "BotPlayer3")
            << race.winner;

        // The end screen of the result is the one showing.
        ASSERT_TRUE(GameManager::Instance);
        GameManager& manager = *GameManager::Instance;
        EXPECT_EQ(DataState::GameState, humanWon ? GameState::END_GAME_WIN : GameState::END_GAME_LOOSE);
        EXPECT_TRUE((humanWon ? manager.WinMenu : manager.LoseMenu)->GetGameObject().ActiveSelf());
        EXPECT_FALSE((humanWon ? manager.LoseMenu : manager.WinMenu)->GetGameObject().ActiveSelf());
        EXPECT_FALSE(manager.InGameMenu->GetGameObject().ActiveSelf());
        EXPECT_EQ(engine::FailureCount(), 0) << "no callback failed during the race";
    }  // the trace is complete once its engine is gone

    // The trace tells the same story: the race started, food was delivered, every step was
    // reached by the winner, and the winner line names the same contestant.
    std::ifstream in(tracePath);
    ASSERT_TRUE(in) << tracePath;
    std::string line, all;
    int deliveries = 0, steps = 0, pickups = 0;
    const std::string winner = "\"contestant\":\"" + race.winner + "\"";
    while (std::getline(in, line)) {
        all += line + "\n";
        if (line.find("\"event\":\"delivery\"") != std::string::npos) ++deliveries;
        if (line.find("\"event\":\"pickup\"") != std::string::npos) ++pickups;
        if (line.find("\"event\":\"step\"") != std::string::npos && line.find(winner) != std::string::npos) ++steps;
    }
    EXPECT_NE(all.find("\"state\":\"IN_GAME\""), std::string::npos);
    EXPECT_GE(deliveries, 3 * (7 + 8 + 6)) << "the winner alone fills nine quotas of level 1";
    EXPECT_GE(pickups, deliveries) << "every delivered item was picked up first";
    EXPECT_EQ(steps, 3) << "the winner went through steps 2, 3 and the finish";
    EXPECT_NE(all.find("\"contestant\":\"Player\",\"event\":\"spawn\""), std::string::npos);
    EXPECT_NE(all.find("\"contestant\":\"BotPlayer3\",\"event\":\"spawn\""), std::string::npos);
    EXPECT_NE(all.find("\"event\":\"winner\""), std::string::npos);
    EXPECT_NE(all.find(winner + ",\"event\":\"winner\""), std::string::npos) << "the same winner";
    in.close();
    std::remove(tracePath.c_str());
}

TEST(RaceTimeLimit, FollowsTheItemsOfTheLevel) {
    EXPECT_EQ(RaceDirector::ItemsToDeliver(LevelManager::GenerateLevel(1)), 63);
    EXPECT_EQ(RaceDirector::ItemsToDeliver(LevelManager::GenerateLevel(99)), 1827);
    EXPECT_GE(RaceDirector::RaceTimeLimitForItems(63), 1200.0) << "level 1 keeps the room it had";
    double previous = 0.0;
    for (int level = 1; level < LevelManager::kLevelCount; ++level) {
        const int items = RaceDirector::ItemsToDeliver(LevelManager::GenerateLevel(level));
        const double limit = RaceDirector::RaceTimeLimitForItems(items);
        EXPECT_GT(limit, previous) << "level " << level;
        // The slowest decided races measured take about 4.5 s an item.
        EXPECT_GE(limit, 9.0 * items) << "level " << level;
        previous = limit;
    }
}

// --autoplay --races 2 in a window plays its two races as the headless run does, the same
// races for one seed, and then stops.
TEST_F(HeadlessRace, AutoplayInAWindowStopsAfterItsRacesWithTheHeadlessResults) {
    std::vector<std::vector<RaceResult>> results;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--autoplay", "--races", "2"},
                                                 std::vector<std::string>{"--autoplay", "--races", "2"}}) {
        SCOPED_TRACE(args[0]);
        const ParseResult parsed = ParseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        test_support::StartFresh(GameState::MAIN_MENU);
        engine::Random::Seed(4);
        engine::Engine engine;
        auto& director = engine.AddSystem<RaceDirector>(RaceDirectorOptions(parsed.options));
        director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
        Play(engine, engine::Time::ElapsedPrecise() + 3000.0);
        EXPECT_TRUE(engine.QuitRequested()) << "the run stops by itself";
        EXPECT_TRUE(director.Finished());
        ASSERT_EQ(director.Results().size(), 2u);
        results.push_back(director.Results());
    }
    for (std::size_t race = 0; race < 2; ++race) {
        EXPECT_EQ(results[1][race].winner, results[0][race].winner) << "race " << race + 1;
        EXPECT_EQ(results[1][race].raceSeconds, results[0][race].raceSeconds) << "race " << race + 1;
    }
}

TEST_F(HeadlessRace, ARaceThatRunsOutOfTimeStopsTheRunAsFailed) {
    engine::Engine engine;
    auto& director = engine.AddSystem<RaceDirector>(
        RaceDirector::Options{.races = 2, .autoplay = false, .quitWhenDone = true, .raceTimeLimit = 5.0});
    Play(engine, engine::Time::ElapsedPrecise() + 300.0);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(director.Failed());
    EXPECT_FALSE(director.Finished());
    ASSERT_EQ(director.Results().size(), 1u) << "the run stops at the first race out of time";
    EXPECT_FALSE(director.Results()[0].decided);
    EXPECT_NEAR(director.Results()[0].raceSeconds, 5.0, 0.1);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME) << "stopped in the middle of the race";
}

}  // namespace
