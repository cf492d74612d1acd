// The main menu's level, nickname and gender, read from the store and written back on every
// change, and the settings buttons with their icons.

#include "FarmScene.h"
#include "flow/SettingsMenuItem.h"
#include "model/Constants.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "services/sound/SoundService.h"
#include "services/storage/PreferenceService.h"

namespace {

using farm_scene::FarmScene;
using Tamwick::Sound::SoundService;
using Tamwick::Storage::PreferenceService;

const engine::Color kOrange = engine::ToColor({253, 147, 49, 255});
const engine::Color kWhite = engine::ToColor({255, 255, 255, 255});

class Menus : public FarmScene {
protected:
    bool OutlineOn(const std::string& button) { return Object(button).GetComponent<engine::ui::Outline>()->Enabled(); }
    // Exactly one gender is highlighted: its button has the outline and its text is orange, while
    // the other has no outline and white text. Both sides are checked, so two highlighted buttons
    // fail as surely as none.
    void ExpectGender(bool female) {
        EXPECT_EQ(OutlineOn("MainMenu/FemaleButton"), female);
        EXPECT_EQ(OutlineOn("MainMenu/MaleButton"), !female);
        EXPECT_EQ(TextOf("MainMenu/FemaleText").Color, female ? kOrange : kWhite);
        EXPECT_EQ(TextOf("MainMenu/MaleText").Color, female ? kWhite : kOrange);
    }
    // Looked up again on each call, because Load replaces the scene and a reference kept from
    // before would dangle.
    engine::ui::InputField& Field() { return *Object("MainMenu/PseudoField").GetComponent<engine::ui::InputField>(); }
    // Comparing the result with LoadResource compares pointers, so the checks rely on the same
    // path giving the same shared sprite.
    std::shared_ptr<engine::Sprite> Icon(const std::string& button) {
        return Object(button).GetComponent<engine::ui::Image>()->Sprite;
    }
};

TEST_F(Menus, ShowTheStoredChoicesOrTheDefaults) {
    struct Case {
        bool stored;
        int level;
        std::string nickname;
        bool female;
    };
    // The first row stores nothing and expects the defaults. The last stores an empty nickname,
    // which must show as empty and not fall back to "Player1".
    const Case cases[] = {{false, 1, "Player1", true}, {true, 7, "Zed", false}, {true, 12, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new store for each case keeps the previous row's values from being read as this one's.
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        if (c.stored) {
            PreferenceService::Set<int>(Constants::CURRENT_LEVEL_KEY, c.level);
            PreferenceService::Set<std::string>(Constants::PLAYER_PSEUDO_KEY, c.nickname);
            PreferenceService::Set<bool>(Constants::PLAYER_IS_FEMALE_GENDER_KEY, c.female);
        }
        // No case uses level 99, so the check below passes only if loading the scene sets the
        // level.
        DataState::CurrentLevel = 99;
        Load();
        EXPECT_EQ(DataState::CurrentLevel, c.level);
        EXPECT_EQ(TextOf("MainMenu/LevelText").GetText(), "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(Field().GetText(), c.nickname);
        ExpectGender(c.female);
        EXPECT_EQ(Icon("MainMenu/SoundsButton"), engine::Sprite::LoadResource("Images/icon-sound-on"));
        EXPECT_EQ(Icon("MainMenu/VibrateButton"), engine::Sprite::LoadResource("Images/icon-vibrate-on"));
        EXPECT_FALSE(engine::PreferenceStore::Current().HasKey(Constants::PLAYER_PSEUDO_KEY) && !c.stored)
            << "showing the default writes nothing";
    }
}

TEST_F(Menus, GenderButtonsStoreAndShowTheChoice) {
    Load();
    // The first press leaves the default, female; the second repeats the current choice, which
    // must stay selected and not toggle; the third goes back.
    const struct {
        const char* button;
        bool female;
    } presses[] = {{"MainMenu/MaleButton", false}, {"MainMenu/MaleButton", false}, {"MainMenu/FemaleButton", true}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        TapOn(p.button);
        ASSERT_TRUE(engine::PreferenceStore::Current().HasKey(Constants::PLAYER_IS_FEMALE_GENDER_KEY));
        // The fallback is the opposite of the expected value, so a read that fell back to it could
        // not pass.
        EXPECT_EQ(PreferenceService::Get<bool>(Constants::PLAYER_IS_FEMALE_GENDER_KEY, !p.female), p.female);
        ExpectGender(p.female);
    }
}

TEST_F(Menus, EveryKeystrokeOfTheNicknameIsStoredAndKeptForTheNextStart) {
    Load();
    TapOn("MainMenu/PseudoField");
    ASSERT_TRUE(Field().IsFocused());
    // The fallback "absent" tells a nickname that was never stored from one stored as empty text.
    const auto nickname = [] { return PreferenceService::Get<std::string>(Constants::PLAYER_PSEUDO_KEY, "absent"); };
    EXPECT_EQ(nickname(), "absent") << "focusing changes nothing";
    engine::Input::QueueKeyDown(engine::KeyCode::Backspace);
    Step();
    EXPECT_EQ(nickname(), "Player");
    // "Player" has six letters, so six key presses queued for a single frame empty the field. It
    // also shows that no press in the queue is lost.
    for (int i = 0; i < 6; ++i) engine::Input::QueueKeyDown(engine::KeyCode::Backspace);
    Step();
    EXPECT_EQ(nickname(), "") << "an emptied field stores the empty text";
    engine::Input::QueueText("Ann");
    Step();
    EXPECT_EQ(nickname(), "Ann");

    Load();  // a later start of the game
    EXPECT_EQ(Field().GetText(), "Ann");
}

TEST_F(Menus, SettingsButtonShowsTwoTogglesThatFlipTheirSettingAndIcon) {
    Load();
    EXPECT_FALSE(Object("MainMenu/SoundsButton").ActiveSelf());
    EXPECT_FALSE(Object("MainMenu/VibrateButton").ActiveSelf());
    TapOn("MainMenu/SettingsButton");
    ASSERT_TRUE(Object("MainMenu/SoundsButton").ActiveSelf());
    ASSERT_TRUE(Object("MainMenu/VibrateButton").ActiveSelf());
    // Each entry must refer to its own image and object; with the two mixed up, a tap would change
    // the other button's icon.
    for (const char* entry : {"MainMenu/SoundsButton", "MainMenu/VibrateButton"}) {
        const auto* item = Object(entry).GetComponent<SettingsMenuItem>();
        ASSERT_NE(item, nullptr) << entry;
        EXPECT_EQ(item->ImageItem.Get(), Object(entry).GetComponent<engine::ui::Image>());
        EXPECT_EQ(item->TransformItem.Get(), &Object(entry));
    }

    struct Toggle {
        const char* button;
        bool (*state)();
        const char* on;
        const char* off;
    };
    const Toggle toggles[] = {
        {"MainMenu/SoundsButton", &SoundService::GetStateSound, "Images/icon-sound-on", "Images/icon-sound-off"},
        {"MainMenu/VibrateButton", &SoundService::GetStateVibrate, "Images/icon-vibrate-on", "Images/icon-vibrate-off"},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.button);
        // Both settings start on, so the first tap turns one off and the second turns it on again.
        // Each toggle is thus back on when the loop ends, which the checks after it build on.
        for (const bool expected : {false, true}) {
            TapOn(t.button);
            EXPECT_EQ(t.state(), expected);
            EXPECT_EQ(Icon(t.button), engine::Sprite::LoadResource(expected ? t.on : t.off));
        }
    }
    EXPECT_TRUE(SoundService::GetStateSound());
    TapOn("MainMenu/VibrateButton");
    EXPECT_TRUE(SoundService::GetStateSound()) << "each button flips only its own setting";
    EXPECT_FALSE(SoundService::GetStateVibrate());

    TapOn("MainMenu/SettingsButton");
    EXPECT_FALSE(Object("MainMenu/SoundsButton").ActiveSelf());
    EXPECT_FALSE(Object("MainMenu/VibrateButton").ActiveSelf());

    // Only the scene is replaced here; the store and the sound service's state carry over from the
    // taps above.
    Load();  // the setting outlives the scene, and its icon shows it
    EXPECT_EQ(Icon("MainMenu/VibrateButton"), engine::Sprite::LoadResource("Images/icon-vibrate-off"));
}

}  // namespace

namespace {

class PlayButton : public farm_scene::FarmScene {};

// Goes the whole way by taps and elapsed time, without setting any state by hand, so it also
// covers the links between the managers that other tests skip by assigning DataState.
TEST_F(PlayButton, LeadsThroughTheSearchAndTheTutorialIntoTheRace) {
    Load();
    TapOn("MainMenu/PlayButton");
    EXPECT_EQ(DataState::GameState, GameState::FINDING_OPPONENT);
    // The tap has changed the state, and one more frame lets the screen follow it before it is
    // read.
    Step();
    EXPECT_EQ(Showing(), "FindingOpponentMenu");
    EXPECT_NE(engine::GameObject::Find("Player"), nullptr) << "the human appears as the search starts";

    // Twenty line-ups 0.15 s apart take 3 s and the pause after the last takes 2 s; the remaining
    // 0.2 s is margin, giving 5.2 s in all.
    Run(20 * 0.15 + 2.0 + 0.2);
    ASSERT_EQ(DataState::GameState, GameState::TUTORIAL);
    Step();
    EXPECT_EQ(Showing(), "TutorialMenu");
    for (const char* bot : {"BotPlayer1", "BotPlayer2", "BotPlayer3"}) EXPECT_NE(engine::GameObject::Find(bot), nullptr) << bot;

    Tap();
    // Three counted seconds and one of "GO !" make 4 s, plus 0.1 s of margin.
    Run(4.1);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_EQ(Showing(), "InGameMenu");
}

}  // namespace
