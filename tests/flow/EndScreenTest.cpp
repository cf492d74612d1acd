// The win and lose screens: the level advanced and stored on a win only, taps ignored until the
// prompt shows, then a tap back to the main menu through a reload of the scene.

#include "FarmScene.h"
#include "flow/LoseMenuManager.h"
#include "flow/MainMenuManager.h"
#include "flow/WinMenuManager.h"
#include "model/Constants.h"
#include "services/storage/PreferenceService.h"

namespace {

using farm_scene::FarmScene;
using Tamwick::Storage::PreferenceService;

class EndScreens : public FarmScene {};

struct EndCase {
    bool win;
    const char* screen;
    const char* prompt;
    GameState state;
    double delay;
    int storedAfter;  // "CurrentLevel" in the store after the race on level 1
};
const EndCase kEndCases[] = {
    {true, "WinMenu", "WinMenu/TapToContinue", GameState::END_GAME_WIN, 1.0, 2},
    {false, "LoseMenu", "LoseMenu/TapToRetry", GameState::END_GAME_LOOSE, 2.0, 1},
};

void End(bool win) {
    if (win) {
        WinMenuManager::Instance->Win();
    } else {
        LoseMenuManager::Instance->Lose();
    }
}

TEST_F(EndScreens, StoreTheLevelThenAcceptATapAfterTheirDelayAndReload) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.screen);
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, 1);
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        DataState::GameState = GameState::IS_ENDING;
        Step();

        End(c.win);
        End(c.win);  // a repeated call neither advances again nor restarts the delay
        EXPECT_EQ(DataState::GameState, c.state);
        EXPECT_EQ(DataState::CurrentLevel, c.storedAfter);
        EXPECT_EQ(PreferenceService::Get<int>(Constants::CURRENT_LEVEL_KEY, 0), c.storedAfter);
        Step();
        EXPECT_EQ(Showing(), c.screen);
        EXPECT_TRUE(Object("Fireworks").ActiveSelf());

        engine::Ref<GameManager> before = GameManager::Instance;
        Run(c.delay - 0.2);
        EXPECT_FALSE(TextOf(c.prompt).Enabled());
        Tap();
        EXPECT_EQ(DataState::GameState, c.state) << "a tap before the prompt is ignored";
        Run(0.3);
        EXPECT_TRUE(TextOf(c.prompt).Enabled());
        EXPECT_TRUE(before);

        Tap();
        EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
        EXPECT_FALSE(before) << "the scene was reloaded";
        Step();
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_EQ(Showing(), "MainMenu");
        EXPECT_EQ(TextOf("MainMenu/LevelText").GetText(), "LEVEL " + std::to_string(c.storedAfter));
        EXPECT_FALSE(TextOf(c.prompt).Enabled()) << "the new scene's prompt starts hidden";
        EXPECT_FALSE(Object("Fireworks").ActiveSelf()) << "the reload is the reset";
    }
}

TEST_F(EndScreens, APromptShowingInAnotherStateDoesNotLeave) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.screen);
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        TextOf(c.prompt).SetEnabled(true);
        // The other end state, and a race in progress.
        for (GameState state : {c.win ? GameState::END_GAME_LOOSE : GameState::END_GAME_WIN, GameState::IN_GAME}) {
            DataState::GameState = state;
            engine::Ref<GameManager> before = GameManager::Instance;
            Tap();
            Step();
            EXPECT_TRUE(before);
            EXPECT_EQ(DataState::GameState, state);
        }
    }
}

}  // namespace
