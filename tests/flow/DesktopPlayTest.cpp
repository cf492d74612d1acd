// Playing on a desktop, on the real scene: keys and the gamepad steer the human through the
// stick's own path, Enter, Space and the gamepad's A tap the screens that wait for a tap, a
// race pauses and resumes where it was, the buttons and the tune sound while sound is on, and
// the end screens tell the place and the winner.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FarmScene.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/PlayerChildController.h"
#include "contestants/PlayerController.h"
#include "contestants/RankingController.h"
#include "flow/LoseMenuManager.h"
#include "flow/PlaceBadge.h"
#include "flow/PauseMenuManager.h"
#include "flow/WinMenuManager.h"
#include "model/Constants.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Failure.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Analytics.h"
#include "platform/device/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Image.h"
#include "services/storage/PreferenceService.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using farm_scene::FarmScene;

class DesktopPlay : public FarmScene {
protected:
    // Runs after every test here, so a callback that failed along the way fails the test even if
    // its own checks passed.
    void TearDown() override { EXPECT_EQ(engine::FailureCount(), 0) << "a callback failed"; }

    // Play, the search, the tap and the countdown, on a fixed seed: the same race every time.
    void StartRace() {
        DataState::GameState = GameState::MAIN_MENU;
        engine::Random::Seed(5);
        Load();
        TapOn("MainMenu/PlayButton");
        Run(5.1);
        Tap();
        Run(4.1);
        ASSERT_EQ(DataState::GameState, GameState::IN_GAME);
    }
    PlayerController& Human() {
        for (PlayerController* p : engine::FindObjectsOfType<PlayerController>()) {
            if (!p->IsBot) return *p;
        }
        throw std::runtime_error("no human contestant");
    }
    std::vector<PlayerController*> Bots() {
        std::vector<PlayerController*> bots;
        for (PlayerController* p : engine::FindObjectsOfType<PlayerController>()) {
            if (p->IsBot) bots.push_back(p);
        }
        return bots;
    }
    JoystickController& Stick() { return *Object("InGameMenu/JoystickArea").GetComponent<JoystickController>(); }
    Vector2 Knob() {
        const Vector3 p = Stick().JoystickContent->LocalPosition();
        return {p.x, p.y};
    }
    std::vector<Vector3> Positions() {
        std::vector<Vector3> out;
        for (PlayerController* p : engine::FindObjectsOfType<PlayerController>()) out.push_back(p->GetTransform().Position());
        return out;
    }
    std::size_t PlayedCount(const std::string& clip) {
        std::size_t n = 0;
        for (const auto& p : engine::AudioSystem::Current()->Played()) n += p.clip == clip;
        return n;
    }
    void Key(KeyCode key) {
        Input::QueueKeyDown(key);
        Step();
        Input::QueueKeyUp(key);
        Step();
    }
};

// How one way of steering starts and stops.
struct Steer {
    const char* how;
    std::function<void()> begin;  // the frame of the press
    std::function<void()> hold;   // the next frame (a drag for the pointer)
    std::function<void()> end;
};

// A screen point over the stick. The pause test taps it too, to show that the pause screen keeps
// the press from the stick below.
constexpr Vector2 kCentre{540, 400};
// These must all come to full speed to the right: the drag of 200 goes beyond the knob's reach of
// 160, a key is either down or up, and the axis at 0.8 has to give the same run. The drag stays
// first, since the test measures the others against entry 0.
const Steer kRight[] = {
    {"a drag on the stick", [] { Input::QueuePointerDown(kCentre); }, [] { Input::QueuePointerMove(kCentre + Vector2(200, 0)); },
     [] { Input::QueuePointerUp(kCentre + Vector2(200, 0)); }},
    {"the right arrow", [] { Input::QueueKeyDown(KeyCode::Right); }, [] {}, [] { Input::QueueKeyUp(KeyCode::Right); }},
    {"D", [] { Input::QueueKeyDown(KeyCode::D); }, [] {}, [] { Input::QueueKeyUp(KeyCode::D); }},
    {"the left stick",
     [] {
         Input::QueueGamepadConnected(true);
         Input::QueueGamepadAxis(GamepadAxis::LeftX, 0.8f);
     },
     [] {}, [] { Input::QueueGamepadAxis(GamepadAxis::LeftX, 0.1f); }},  // inside the dead zone is centred
};
// The drag is about 127 long (90 each way), short of the knob's reach of 160, yet it must cover
// the same ground as the two keys: here the direction counts and not the length of the drag. The
// test takes entry 0 as the drag and entry 1 as the keys.
const Steer kDiagonal[] = {
    {"a drag up and right", [] { Input::QueuePointerDown(kCentre); },
     [] { Input::QueuePointerMove(kCentre + Vector2(90, 90)); }, [] { Input::QueuePointerUp(kCentre + Vector2(90, 90)); }},
    {"W and the right arrow",
     [] {
         Input::QueueKeyDown(KeyCode::W);
         Input::QueueKeyDown(KeyCode::Right);
     },
     [] {},
     [] {
         Input::QueueKeyUp(KeyCode::W);
         Input::QueueKeyUp(KeyCode::Right);
     }},
};

TEST_F(DesktopPlay, KeysAndTheGamepadSteerAsTheStickDoesAndStopOnRelease) {
    const int frames = 30;
    // From the same race start, each way of steering, held for half a second.
    auto run = [&](const Steer& s, Vector2& knob) {
        // A new race for every way of steering gives the same start position and the same random
        // numbers, which is what allows the distances to be compared to within 1e-4.
        StartRace();
        PlayerController& human = Human();
        const Vector3 start = human.GetTransform().Position();
        s.begin();
        Step();
        // For the drag this is the press alone, without a direction yet: the state is already RUN
        // although the farmer has nowhere to go.
        EXPECT_EQ(human.State, PlayerState::RUN) << s.how;
        s.hold();
        // Half a second is longer than the 0.4 s ramp, so Velocity has reached 1 when it is read
        // below.
        for (int i = 0; i < frames; ++i) Step();
        // Read before the release, which sends the knob back to the centre.
        knob = Knob();
        EXPECT_FLOAT_EQ(Stick().Velocity, 1.0f) << s.how << ": the same ramp, to full speed in 0.4 s";
        const Vector3 moved = human.GetTransform().Position() - start;

        s.end();
        Step();
        EXPECT_EQ(human.State, PlayerState::IDLE) << s.how;
        EXPECT_EQ(Stick().Velocity, 0.0f) << s.how;
        EXPECT_EQ(Knob(), Vector2(0.0f)) << s.how << ": the knob recentres";
        // Measured after the frame of the release, so that frame's own movement does not count as
        // drifting on.
        const Vector3 stopped = human.GetTransform().Position();
        Run(0.5);
        const Vector3 after = human.GetTransform().Position();
        EXPECT_NEAR(after.x, stopped.x, 1e-4f) << s.how << ": released, the farmer stands";
        EXPECT_NEAR(after.z, stopped.z, 1e-4f) << s.how;
        return moved;
    };
    const float reach = 160.0f;  // half the base's width
    Vector2 knob;
    const Vector3 byDrag = run(kRight[0], knob);
    // Without a real move to the right the comparisons below would prove little: ways of steering
    // that all did nothing would agree too.
    ASSERT_GT(byDrag.x, 1.0f);
    EXPECT_NEAR(byDrag.z, 0.0f, 1e-3f);
    for (const Steer& s : kRight) {
        SCOPED_TRACE(s.how);
        const Vector3 moved = run(s, knob);
        EXPECT_NEAR(moved.x, byDrag.x, 1e-4f);
        EXPECT_NEAR(moved.z, byDrag.z, 1e-4f);
        EXPECT_NEAR(knob.x, reach, 1e-3f) << "the stick shows the direction";
        EXPECT_NEAR(knob.y, 0.0f, 1e-3f);
    }
    const Vector3 diagonalByDrag = run(kDiagonal[0], knob);
    const Vector3 diagonalByKeys = run(kDiagonal[1], knob);
    EXPECT_NEAR(diagonalByKeys.x, diagonalByDrag.x, 1e-4f);
    EXPECT_NEAR(diagonalByKeys.z, diagonalByDrag.z, 1e-4f);
    EXPECT_NEAR(diagonalByKeys.x, diagonalByKeys.z, 1e-3f);
    // Two keys at once must not add up: unscaled, they would give a run about 1.41 times as long,
    // far outside the 2 percent allowed.
    EXPECT_NEAR(glm::length(diagonalByKeys), glm::length(byDrag), 0.02f * glm::length(byDrag))
        << "a diagonal is no faster than a straight line";
    // The knob keeps its full reach on a diagonal, so each axis shows 160 / 1.414, about 113.
    EXPECT_NEAR(knob.x, reach / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(knob.y, reach / std::sqrt(2.0f), 1e-2f);
}

TEST_F(DesktopPlay, AKeyHeldThroughTheCountdownStartsTheFarmerWhenTheRaceStarts) {
    engine::Random::Seed(5);
    Load();
    TapOn("MainMenu/PlayButton");
    Run(5.1);
    Tap();
    // Pressed during the countdown and not let go. No second key press arrives when the race
    // starts, so the stick has to act on a key that is already down.
    Input::QueueKeyDown(KeyCode::Up);
    Run(2.0);
    PlayerController& human = Human();
    const Vector3 start = human.GetTransform().Position();
    EXPECT_EQ(Stick().Velocity, 0.0f) << "no steering before the race";
    // With the 2.0 s before it this makes 4.5 s. StartRace allows 4.1 s for the countdown, so at
    // least 0.4 s are left for running.
    Run(2.5);
    ASSERT_EQ(DataState::GameState, GameState::IN_GAME);
    EXPECT_EQ(human.State, PlayerState::RUN);
    EXPECT_GT(human.GetTransform().Position().z, start.z + 0.5f);
}

TEST_F(DesktopPlay, AKeyLetGoWhileTheFarmerIsDownLeavesNothingForTheNextPress) {
    StartRace();
    PlayerController& human = Human();
    Input::QueueKeyDown(KeyCode::Left);
    Run(0.5);
    human.State = PlayerState::FALL;  // knocked over with the key held
    Step();
    // The release comes while the farmer cannot run. It must still clear the leftward direction
    // and the speed, or the pointer press below would set the farmer off to the left; that is why
    // x and Velocity are checked.
    Input::QueueKeyUp(KeyCode::Left);
    Step();
    human.State = PlayerState::IDLE;  // back on its feet
    Input::QueuePointerDown(kCentre);  // a press on the stick, not yet dragged
    Step();
    const Vector3 pressed = human.GetTransform().Position();
    Run(0.5);
    EXPECT_NEAR(human.GetTransform().Position().x, pressed.x, 1e-4f) << "a press alone does not run";
    EXPECT_EQ(Stick().Velocity, 0.0f);
    Input::QueuePointerUp(kCentre);
    Step();
}

TEST_F(DesktopPlay, EnterSpaceAndTheGamepadsATapTheScreensThatWaitForATap) {
    const struct {
        const char* what;
        std::function<void()> press;
    } taps[] = {
        {"Enter", [] { Input::QueueKeyDown(KeyCode::Return); }},
        {"Space", [] { Input::QueueKeyDown(KeyCode::Space); }},
        {"the gamepad's A",
         [] {
             Input::QueueGamepadConnected(true);
             Input::QueueGamepadButton(GamepadButton::South, true);
         }},
    };
    // Lets go of all three whichever was pressed, so one function serves every case and no button
    // stays down for the next.
    auto release = [] {
        Input::QueueKeyUp(KeyCode::Return);
        Input::QueueKeyUp(KeyCode::Space);
        Input::QueueGamepadButton(GamepadButton::South, false);
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        DataState::GameState = GameState::MAIN_MENU;
        Load();
        t.press();
        Step();
        release();
        Step();
        EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU) << "the main menu waits for its buttons";

        TapOn("MainMenu/PlayButton");
        Run(5.1);
        ASSERT_EQ(DataState::GameState, GameState::TUTORIAL);
        t.press();
        Step();
        // Checked before the release: the press itself counts as the tap.
        EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);
        release();
        Step();

        // Goes straight to the end screen without running a race, by setting the state and calling
        // Lose.
        DataState::GameState = GameState::IS_ENDING;
        LoseMenuManager::Instance->Lose();
        // Waits out TapDelay with 0.1 s to spare before the press that must lead back to the main
        // menu.
        Run(LoseMenuManager::TapDelay + 0.1);
        t.press();
        Step();
        EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU) << "the end screen's tap";
        release();
        Step();
    }
}

TEST_F(DesktopPlay, APausedCountdownHoldsAndGoesOnWhereItWas) {
    Load();
    TapOn("MainMenu/PlayButton");
    Run(5.1);
    Tap();
    ASSERT_EQ(DataState::GameState, GameState::IS_STARTING);
    engine::ui::Text& counter = TextOf("InGameMenu/CounterStart/Text");
    // Uses up half of the first second. After the pause another 0.4 s make about 0.9 s, so the
    // counter still shows 3; 0.2 s more make about 1.1 s and it shows 2. The few frames taken by
    // the key presses fit into the margin.
    Run(0.5);
    Key(KeyCode::Escape);
    EXPECT_TRUE(engine.Paused());
    EXPECT_TRUE(Object("PauseMenu").ActiveSelf());
    const double time = engine::Time::ElapsedPrecise();
    // Run goes by frames and not by game time, which stands still here; otherwise it would not
    // come to an end.
    Run(3.0);
    EXPECT_EQ(engine::Time::ElapsedPrecise(), time) << "no game time passes";
    EXPECT_EQ(counter.GetText(), "3") << "the countdown's routine waits";
    EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);

    Key(KeyCode::Escape);
    EXPECT_FALSE(engine.Paused());
    EXPECT_FALSE(Object("PauseMenu").ActiveSelf());
    Run(0.4);
    EXPECT_EQ(counter.GetText(), "3");
    Run(0.2);
    EXPECT_EQ(counter.GetText(), "2") << "a second of countdown in all, the pause left out";
}

TEST_F(DesktopPlay, APausedRaceStandsStillUntilResumedAndCanBeLeftForTheMenu) {
    Key(KeyCode::Escape);
    Load();
    Key(KeyCode::Escape);
    EXPECT_FALSE(engine.Paused()) << "the main menu does not pause";

    StartRace();
    const struct {
        const char* how;
        std::function<void()> pause;
        std::function<void()> resume;
    } ways[] = {
        {"Escape, then Escape", [&] { Key(KeyCode::Escape); }, [&] { Key(KeyCode::Escape); }},
        {"the gamepad's Start, then the resume button",
         [&] {
             Input::QueueGamepadConnected(true);
             Input::QueueGamepadButton(GamepadButton::Start, true);
             Step();
             Input::QueueGamepadButton(GamepadButton::Start, false);
             Step();
         },
         [&] { TapOn("PauseMenu/ResumeButton"); }},
        {"the focus lost, then Escape",
         [&] {
             Input::QueueFocusLost();
             Step();
         },
         [&] { Key(KeyCode::Escape); }},
        // A touch screen has no Escape key.
        {"the race screen's pause button, then the resume button", [&] { TapOn("InGameMenu/PauseButton"); },
         [&] { TapOn("PauseMenu/ResumeButton"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        Run(1.0);
        w.pause();
        ASSERT_TRUE(engine.Paused());
        EXPECT_TRUE(Object("PauseMenu").ActiveSelf());
        const double time = engine::Time::ElapsedPrecise();
        const std::vector<Vector3> before = Positions();
        Tap(kCentre);  // on the pause screen's backdrop, not on the stick under it
        Run(2.0);
        EXPECT_EQ(engine::Time::ElapsedPrecise(), time);
        EXPECT_EQ(Positions(), before) << "nobody moves";
        EXPECT_NE(Human().State, PlayerState::RUN) << "the stick under the pause screen got nothing";
        w.resume();
        EXPECT_FALSE(engine.Paused());
        EXPECT_FALSE(Object("PauseMenu").ActiveSelf());
        Run(1.0);
        EXPECT_NEAR(engine::Time::ElapsedPrecise() - time, 1.0, 0.1);
        EXPECT_NE(Positions(), before) << "the bots run on";
        EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    }

    const std::size_t taps = PlayedCount("Sounds/tap");
    Key(KeyCode::Escape);
    engine::Ref<GameManager> before = GameManager::Instance;
    TapOn("PauseMenu/QuitButton");
    EXPECT_EQ(PlayedCount("Sounds/tap"), taps + 1) << "the button sounds";
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(engine::AudioSystem::Current()->Mixer().PlayingCount(), 1u)
        << "the tap plays on through the reload; the old scene's tune stopped";
    EXPECT_FALSE(engine.Paused());
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    Step();
    EXPECT_EQ(Showing(), "MainMenu");
    EXPECT_FALSE(Object("PauseMenu").ActiveSelf());
}

// The pause can open between the human's arrival at the finish and the win screen (the focus
// lost, say); whichever way it is left, the race stays won and the level reached is stored.
TEST_F(DesktopPlay, ARaceWonStaysWonWhenPausedBeforeTheWinScreen) {
    const struct {
        const char* how;
        std::function<void()> leave;
        GameState after;
    } ways[] = {
        {"quit to the menu", [&] { TapOn("PauseMenu/QuitButton"); }, GameState::MAIN_MENU},
        {"resume", [&] { TapOn("PauseMenu/ResumeButton"); Run(1.6); }, GameState::END_GAME_WIN},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        StartRace();
        const std::size_t reports = engine::Analytics::Current().Reports().size();
        PlayerController& human = Human();
        human.CurrentStep = LevelStep::STEP_4;
        human.State = PlayerState::DISAPEAR;
        human.GetComponentInChildren<PlayerChildController>()->OnCompleteApearAnimation();
        ASSERT_EQ(DataState::GameState, GameState::IS_ENDING);
        Run(0.5);
        Input::QueueFocusLost();
        Step();
        ASSERT_TRUE(engine.Paused());
        w.leave();
        EXPECT_EQ(DataState::GameState, w.after);
        EXPECT_EQ(DataState::CurrentLevel, 2);
        EXPECT_EQ(Tamwick::Storage::PreferenceService::Get<int>(Constants::CURRENT_LEVEL_KEY, 0), 2);
        EXPECT_EQ(engine::Analytics::Current().Reports().size(), reports + 1) << "the finish is reported once";
        Run(2.5);
        EXPECT_EQ(DataState::CurrentLevel, 2) << "and the level is raised once";
        // The next way starts from level 1 again.
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        DataState::CurrentLevel = 1;
    }
}

TEST_F(DesktopPlay, TheTuneLoopsAndButtonsTapWhileSoundIsOnAndTurningItOffSilencesAllAtOnce) {
    Load();
    engine::AudioMixer& mixer = engine::AudioSystem::Current()->Mixer();
    EXPECT_EQ(PlayedCount("Sounds/tune"), 1u);
    // Two and a half times the tune's 8 s, so it has come round twice. The count of 1 also shows
    // that a new round does not lie on top of the old one.
    Run(20.0);
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the 8 s tune loops on";

    TapOn("MainMenu/SettingsButton");
    EXPECT_EQ(PlayedCount("Sounds/tap"), 1u);
    TapOn("MainMenu/SoundsButton");
    EXPECT_EQ(mixer.PlayingCount(), 0u) << "silent at once, the tune too";
    EXPECT_EQ(PlayedCount("Sounds/tap"), 1u) << "the button that turns sound off makes no sound";
    Run(1.0);
    TapOn("MainMenu/MaleButton");
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_EQ(PlayedCount("Sounds/tune"), 1u);

    TapOn("MainMenu/SoundsButton");
    Step();
    // The settings button made the first tap and this press the second. The two presses in
    // between, the one that turned sound off and the one made in silence, added none.
    EXPECT_EQ(PlayedCount("Sounds/tap"), 2u) << "turned on, the button is heard";
    EXPECT_EQ(PlayedCount("Sounds/tune"), 2u) << "and the tune starts again";
}

TEST_F(DesktopPlay, TheEndScreensTellThePlaceAndTheWinnerUnderTheirTitles) {
    StartRace();
    const std::vector<PlayerController*> bots = Bots();
    ASSERT_EQ(bots.size(), 3u);
    PlayerController& human = Human();
    // A contestant placed at a step with so many quota items still to deliver.
    auto place = [](PlayerController& p, LevelStep step, int left, PlayerState state = PlayerState::RUN) {
        p.CurrentStep = step;
        p.DataFood1 = {FoodType::APPLE, left, left == 0};
        p.DataFood2 = {FoodType::PEAR, 1, true};
        p.DataFood3 = {FoodType::CHERRY, 1, true};
        p.State = state;
    };
    const struct {
        const char* what;
        LevelStep humanStep;
        int humanLeft;
        LevelStep secondStep;
        int secondLeft;
        LevelStep thirdStep;
        int thirdLeft;
        const char* place;
        const char* order;  // the standings: the winner (W), the second (S) and third (T) bot, the human (H)
    } losses[] = {
        {"behind one bot at the same step", LevelStep::STEP_3, 5, LevelStep::STEP_3, 2, LevelStep::STEP_2, 0, "3RD PLACE", "WSHT"},
        {"a tie with a bot puts the human ahead of it", LevelStep::STEP_3, 2, LevelStep::STEP_3, 2, LevelStep::STEP_3, 6, "2ND PLACE", "WHST"},
        {"last", LevelStep::STEP_1, 9, LevelStep::STEP_2, 4, LevelStep::STEP_1, 3, "4TH PLACE", "WSTH"},
    };
    const auto nickname = [](const PlayerController& p) {
        return RankingController::FindEntry(GameManager::Instance->Ranking.Get(), p.IndexPlayer)->Pseudo->GetText();
    };
    RankingController* winnerEntry = RankingController::FindEntry(GameManager::Instance->Ranking.Get(), bots[0]->IndexPlayer);
    ASSERT_NE(winnerEntry, nullptr);
    for (const auto& c : losses) {
        SCOPED_TRACE(c.what);
        place(human, c.humanStep, c.humanLeft);
        place(*bots[0], LevelStep::STEP_4, 0, PlayerState::WIN);
        place(*bots[1], c.secondStep, c.secondLeft);
        place(*bots[2], c.thirdStep, c.thirdLeft);
        DataState::GameState = GameState::IS_ENDING;
        LoseMenuManager::Instance->Lose();
        Step();
        EXPECT_EQ(Showing(), "LoseMenu");
        EXPECT_EQ(TextOf("LoseMenu/Title").GetText(), "YOU LOSE");
        EXPECT_EQ(TextOf("LoseMenu/WinnerText").GetText(), "WINNER: " + winnerEntry->Pseudo->GetText());
        EXPECT_EQ(TextOf("LoseMenu/PlaceText").GetText(), c.place);
        std::string standings;
        const char* places[] = {"1ST  ", "2ND  ", "3RD  ", "4TH  "};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) standings += '\n';
            switch (c.order[i]) {
                case 'W': standings += places[i] + nickname(*bots[0]); break;
                case 'S': standings += places[i] + nickname(*bots[1]); break;
                case 'T': standings += places[i] + nickname(*bots[2]); break;
                default: standings += places[i] + nickname(human) + " (YOU)"; break;
            }
        }
        EXPECT_EQ(TextOf("LoseMenu/StandingsText").GetText(), standings);
        EXPECT_EQ(engine::FindObjectsOfType<MainCameraController>().front()->PlayerTransform.Get(),
                  &bots[0]->GetGameObject())
            << "the camera shows the winner";
    }

    place(human, LevelStep::STEP_4, 0, PlayerState::WIN);
    place(*bots[0], LevelStep::STEP_4, 0);
    place(*bots[1], LevelStep::STEP_3, 0);
    place(*bots[2], LevelStep::STEP_3, 0);
    DataState::GameState = GameState::IS_ENDING;
    WinMenuManager::Instance->Win();
    Step();
    EXPECT_EQ(Showing(), "WinMenu");
    EXPECT_EQ(TextOf("WinMenu/Title").GetText(), "YOU WIN !");
    EXPECT_EQ(TextOf("WinMenu/LevelText").GetText(), "LEVEL 2") << "the level reached";
    EXPECT_EQ(TextOf("WinMenu/WonLevelText").GetText(), "LEVEL 1 COMPLETE") << "the level just won";
    EXPECT_EQ(TextOf("WinMenu/PlaceText").GetText(), "1ST PLACE") << "first at the finish, though another got there too";
}


// The place shows on the board and beside the nickname over the farmer, follows the race, and
// still comes out right when a contestant it had found is gone.
TEST_F(DesktopPlay, ThePlaceShowsOnTheBoardAndBesideTheFarmersNickname) {
    StartRace();
    const std::vector<PlayerController*> bots = Bots();
    ASSERT_EQ(bots.size(), 3u);
    PlayerController& human = Human();
    const auto place = [](PlayerController& p, LevelStep step, int left) {
        p.CurrentStep = step;
        p.DataFood1 = {FoodType::APPLE, left, left == 0};
    };
    engine::TextLabel& world = *Object("InGameMenu/Ranking/RankingPlayer0/Place").GetComponent<PlaceBadge>()->WorldLabel;
    engine::GameObject& tag = world.GetGameObject();
    const engine::TextLabel& name = *human.GetTransform().Find("character/PseudoPlayer")->GetGameObject().GetComponent<engine::TextLabel>();
    const struct {
        LevelStep human;
        int humanLeft;
        LevelStep bot;  // the first bot's; the others stay behind at step 1
        int botLeft;
        const char* badge;
    } cases[] = {
        {LevelStep::STEP_2, 4, LevelStep::STEP_1, 4, "1ST"},
        {LevelStep::STEP_2, 4, LevelStep::STEP_2, 3, "2ND"},
        {LevelStep::STEP_2, 4, LevelStep::STEP_3, 9, "2ND"},
    };
    for (PlayerController* bot : {bots[1], bots[2]}) place(*bot, LevelStep::STEP_1, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        place(human, c.human, c.humanLeft);
        place(*bots[0], c.bot, c.botLeft);
        Step();
        EXPECT_EQ(TextOf("InGameMenu/Ranking/RankingPlayer0/Place/Text").GetText(), c.badge);
        ASSERT_TRUE(tag.ActiveInHierarchy());
        EXPECT_EQ(world.Text, c.badge);
    }
    // Beside the nickname, on the camera's right, at its height, and moving with it.
    EXPECT_EQ(tag.GetTransform().Parent(), name.GetTransform().Parent());
    const engine::Transform& camera = engine::Camera::Main()->GetTransform();
    const engine::Vector3 apart = tag.GetTransform().Position() - name.GetTransform().Position();
    EXPECT_GT(glm::dot(apart, camera.Right()), 0.6f) << "clear of the nickname's right half";
    EXPECT_NEAR(glm::dot(apart, camera.Up()), 0.0f, 1e-3f);

    // Every bot ahead; then the one found ahead of the human goes.
    for (PlayerController* bot : bots) place(*bot, LevelStep::STEP_3, 1);
    Step();
    EXPECT_EQ(world.Text, "4TH");
    engine::Destroy(&bots[0]->GetGameObject());
    Step();
    Step();
    EXPECT_EQ(world.Text, "3RD");
    EXPECT_EQ(TextOf("InGameMenu/Ranking/RankingPlayer0/Place/Text").GetText(), "3RD");

    DataState::GameState = GameState::IS_ENDING;
    Step();
    EXPECT_FALSE(tag.ActiveSelf()) << "only during the race";
}


// On a wide screen the farmer stands low in the middle, where a thumb or the stick's own place
// may be: held over the farmer the stick stays faint, held beside it the stick shows in full,
// and let go it fades out.
TEST_F(DesktopPlay, OnAWideScreenTheHeldStickNeverCoversTheFarmer) {
    engine::Screen::SetSize(1920, 1080);
    StartRace();
    const engine::ui::Image& base = *Stick().JoystickContainer->GetGameObject().GetComponent<engine::ui::Image>();
    const engine::ui::Image& knob = *Stick().JoystickContent->GetGameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(base.Color.a, 0.0f) << "hidden before any steering";
    const Vector3 farmer = engine::Camera::Main()->WorldToScreenPoint(Human().GetTransform().Position(), {1920, 1080});
    const struct {
        const char* where;
        Vector2 at;
        bool faint;
    } presses[] = {
        {"on the farmer", {farmer.x, farmer.y}, true},
        {"just above its head", {farmer.x, farmer.y + 200}, true},
        {"in the lower left corner", {260, 230}, false},
        {"far right of it", {farmer.x + 600, farmer.y}, false},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.where);
        engine::Input::QueuePointerDown(p.at);
        Run(0.5);
        if (p.faint) {
            EXPECT_GT(base.Color.a, 0.0f) << "still shows where the finger is";
            EXPECT_LE(base.Color.a, 0.35f * JoystickController::kOverFarmerShown + 1e-4f);
            EXPECT_LE(knob.Color.a, 0.7f * JoystickController::kOverFarmerShown + 1e-4f);
        } else {
            EXPECT_NEAR(base.Color.a, 0.35f, 1e-4f);
            EXPECT_NEAR(knob.Color.a, 0.7f, 1e-4f);
        }
        engine::Input::QueuePointerUp(p.at);
        Run(0.5);
        EXPECT_EQ(base.Color.a, 0.0f);
    }
}

}  // namespace
