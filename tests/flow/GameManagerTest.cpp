// Which screen shows in each state, the tap that starts the countdown, the countdown into the
// race, and the reminders asked for at every scene load.

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "FarmScene.h"
#include "model/Constants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Failure.h"
#include "platform/device/Analytics.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotifications.h"
#include "services/storage/PreferenceService.h"

namespace {

using farm_scene::FarmScene;
using Tamwick::Storage::PreferenceService;

class GameManagerFlow : public FarmScene {};

// Each case loads its own scene from MAIN_MENU, since the race states keep the screen that is
// already up. Their expected "MainMenu" holds only because the first frame showed it. Changing the
// state before Load would test something else.
TEST_F(GameManagerFlow, EachStateShowsItsScreenAndOnlyRaceEndsShowFireworks) {
    struct Case {
        GameState state;
        const char* showing;  // after the main menu's first frame
        bool fireworks;
    };
    const Case cases[] = {
        {GameState::MAIN_MENU, "MainMenu", false},
        {GameState::FINDING_OPPONENT, "FindingOpponentMenu", false},
        {GameState::TUTORIAL, "TutorialMenu", false},
        {GameState::END_GAME_WIN, "WinMenu", true},
        {GameState::END_GAME_LOOSE, "LoseMenu", true},
        // The race states leave whatever screen is up.
        {GameState::IN_GAME, "MainMenu", false},
        {GameState::IS_STARTING, "MainMenu", false},
        {GameState::IS_ENDING, "MainMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        ASSERT_EQ(Showing(), "MainMenu");
        DataState::GameState = c.state;
        // Three frames check that the screen and the fireworks stay as they are, not just that the
        // first frame gets them right.
        for (int i = 0; i < 3; ++i) {
            Step();
            EXPECT_EQ(Showing(), c.showing);
            EXPECT_EQ(Object("Fireworks").ActiveSelf(), c.fireworks);
        }
    }
}

TEST_F(GameManagerFlow, TutorialTapCountsDownIntoTheRaceWithTheStoredLevel) {
    PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, 5);
    Load();
    DataState::GameState = GameState::TUTORIAL;
    Step();
    ASSERT_EQ(Showing(), "TutorialMenu");

    Tap();
    EXPECT_EQ(DataState::GameState, GameState::IS_STARTING) << "the release frame starts the countdown";
    EXPECT_EQ(Showing(), "InGameMenu");
    engine::ui::Text& counter = TextOf("InGameMenu/CounterStart/Text");
    EXPECT_EQ(counter.GetText(), "3");

    // Each second beeps as it shows, "GO !" on a tone of its own, and each pops in large.
    const auto& played = engine::AudioSystem::Current()->Played();
    const std::size_t before = played.size();
    const struct {
        const char* text;
        const char* clip;
    } seconds[] = {{"3", "Sounds/beep"}, {"2", "Sounds/beep"}, {"1", "Sounds/beep"}, {"GO !", "Sounds/go"}};
    for (const auto& second : seconds) {
        Step();
        EXPECT_GT(counter.GetTransform().LocalScale().x, 1.2f) << second.text << " pops in";
        Run(0.5);
        EXPECT_EQ(counter.GetText(), second.text);
        EXPECT_NEAR(counter.GetTransform().LocalScale().x, 1.0f, 1e-4f) << second.text << " settles";
        EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);
        Run(0.5 - 1.0 / 60.0);
    }
    std::vector<std::string> clips;
    for (std::size_t i = before; i < played.size(); ++i) clips.push_back(played[i].clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"Sounds/beep", "Sounds/beep", "Sounds/beep", "Sounds/go"}));
    Run(0.1);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME) << "four seconds after the tap";
    EXPECT_FALSE(Object("InGameMenu/CounterStart").ActiveSelf());
    EXPECT_EQ(Showing(), "InGameMenu");
    EXPECT_EQ(DataState::CurrentLevel, 5);
    const auto& reports = engine::Analytics::Current().Reports();
    ASSERT_EQ(reports.size(), 1u);
    const auto report = nlohmann::json::parse(reports[0]);
    EXPECT_EQ(report["event"], "game_started");
    EXPECT_EQ(report["level"], "5");
}

TEST_F(GameManagerFlow, CountdownLengthFollowsTheLabelsFirstNumber) {
    struct Case {
        const char* first;
        double raceAfter;  // seconds after the tap; < 0: never
    };
    // The race starts after the first number in seconds plus one second of "GO !": "1" gives 2 s
    // and "5" gives 6 s.
    const Case cases[] = {
        {"1", 2.0},
        {"5", 6.0},
        {"0", 2.0},   // ends like 1 instead of counting below zero for ever
        {"3x", -1},   // not a number: the countdown stops with a message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        // The label belongs to the loaded scene, so it is changed after Load, and before the tap
        // that starts the countdown from it.
        TextOf("InGameMenu/CounterStart/Text").SetText(c.first);
        DataState::GameState = GameState::TUTORIAL;
        Step();
        // Reset after loading, so that the count covers the countdown alone.
        engine::ResetFailureCount();
        // GoogleTest allows one stderr capture at a time, so both branches below must end this one
        // before the next case begins.
        testing::internal::CaptureStderr();
        Tap();
        if (c.raceAfter < 0) {
            // Longer than the 6 s of the slowest valid case, so a countdown that was merely late
            // would be noticed.
            Run(8.0);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);
            EXPECT_EQ(engine::FailureCount(), 1);
            continue;
        }
        // The start is bracketed to within 0.1 s: for "5" the state is still IS_STARTING at 5.9 s
        // and IN_GAME at 6.1 s.
        Run(c.raceAfter - 0.1);
        EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);
        Run(0.2);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
        EXPECT_EQ(DataState::CurrentLevel, 1) << "nothing stored: level 1";
        EXPECT_EQ(engine::FailureCount(), 0);
    }
}

TEST_F(GameManagerFlow, TapsOutsideTheTutorialDoNotStartTheRace) {
    for (GameState state : {GameState::MAIN_MENU, GameState::FINDING_OPPONENT, GameState::IN_GAME}) {
        SCOPED_TRACE(static_cast<int>(state));
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        DataState::GameState = state;
        // The point must miss the play button, which would move the MAIN_MENU case on to
        // FINDING_OPPONENT.
        Tap({60, 1000});
        // A countdown from "3" takes 4 s, so one started by mistake would be over by now. In the
        // IN_GAME case the state alone would not reveal it, which is why the counter and its label
        // are checked too.
        Run(5.0);
        EXPECT_EQ(DataState::GameState, state);
        EXPECT_TRUE(Object("InGameMenu/CounterStart").ActiveSelf());
        EXPECT_EQ(TextOf("InGameMenu/CounterStart/Text").GetText(), "3");
    }
}

TEST_F(GameManagerFlow, EverySceneLoadReplacesTheRemindersWithFiveFromNow) {
    using std::chrono::hours;
    const engine::LocalTime now = engine::LocalClock::Parse("2026-03-01 09:30:00").value();
    // The fire times are compared for equality, so the clock must not move between this line and
    // the scheduling.
    engine::LocalClock::Freeze(now);
    // The second load is the real check of replacing: reminders that were added instead would make
    // ten.
    for (int load = 0; load < 2; ++load) {
        Load();
        const auto scheduled = engine::LocalNotifications::Current().Scheduled();
        ASSERT_EQ(scheduled.size(), 5u) << "load " << load;
        std::vector<engine::LocalTime> due;
        for (const auto& p : scheduled) {
            EXPECT_EQ(p.notification.title, "The race will start soon !");
            EXPECT_EQ(p.notification.text, "Come on, a player is missing for the race");
            due.push_back(p.notification.fireTime);
        }
        // Sorted because the test does not depend on the order in which the reminders are listed.
        std::sort(due.begin(), due.end());
        const int days[] = {1, 3, 7, 14, 30};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(due[i], now + hours(24 * days[i]));
    }
    engine::LocalClock::UseSystem();
}

}  // namespace
