#include "app/RaceDirector.h"

#include <algorithm>
#include <cstdio>

#include "contestants/PlayerController.h"
#include "flow/MainMenuManager.h"
#include "model/DataState.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList2D.h"

namespace {
// Let a freshly loaded screen settle (layout, first frames) before tapping it.
constexpr double kSettleSeconds = 0.5;
// How often the end screen is tapped until it accepts the tap.
constexpr double kRetapSeconds = 0.25;
// Longest a screen outside the race may stay up in a headless run.
constexpr double kScreenTimeLimit = 60.0;
// The level's race limit: level 1 (63 items) gets about 1350 s, level 99 (1827 items) about
// 22500 s; races take 3 to 4.5 s per item.
constexpr double kRaceBaseSeconds = 600.0;
constexpr double kRaceSecondsPerItem = 12.0;

bool IsEndScreen(GameState s) { return s == GameState::END_GAME_WIN || s == GameState::END_GAME_LOOSE; }

engine::Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f};
}
}  // namespace

RaceDirector::RaceDirector(Options options) : options_(options) {}

double RaceDirector::RaceTimeLimitForItems(int items) {
    return kRaceBaseSeconds + kRaceSecondsPerItem * std::max(0, items);
}

int RaceDirector::ItemsToDeliver(const Level& level) {
    int items = 0;
    for (const DataStep* step : {&level.DataStep1, &level.DataStep2, &level.DataStep3}) {
        items += step->Food1.Count + step->Food2.Count + step->Food3.Count;
    }
    return items;
}

void RaceDirector::Tap(engine::Vector2 position) {
    engine::Input::QueuePointerDown(position);
    pendingRelease_ = position;
}

bool RaceDirector::TapPlay() {
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    engine::GameObject* play = menu ? menu->PlayButton.Get() : nullptr;
    if (!play || !play->ActiveInHierarchy()) return false;
    const engine::Vector3 p = play->GetTransform().Position();  // screen pixels: the button's centre
    Tap({p.x, p.y});
    return true;
}

void RaceDirector::PollInput() {
    const double now = engine::Time::ElapsedPrecise();
    // A tap is a press in one frame and a release in the next.
    if (pendingRelease_) {
        engine::Input::QueuePointerUp(*pendingRelease_);
        pendingRelease_.reset();
        return;
    }
    if (finished_ || failed_ || now < nextTap_) return;
    const GameState state = DataState::GameState;
    if (now - stateSince_ < kSettleSeconds) return;
    switch (state) {
        case GameState::MAIN_MENU:
            if (static_cast<int>(results_.size()) >= options_.races && options_.quitWhenDone) return;
            if (TapPlay()) nextTap_ = now + kRetapSeconds;
            break;
        case GameState::TUTORIAL:
            Tap(ScreenCentre());
            nextTap_ = now + kRetapSeconds;
            break;
        case GameState::END_GAME_WIN:
        case GameState::END_GAME_LOOSE:
            if (static_cast<int>(results_.size()) >= options_.races && options_.quitWhenDone) return;
            Tap(ScreenCentre());
            nextTap_ = now + kRetapSeconds;
            break;
        default: break;
    }
}

void RaceDirector::AfterLateUpdate(float) {
    const double now = engine::Time::ElapsedPrecise();
    const GameState state = DataState::GameState;
    if (state != lastState_) {
        if (state == GameState::IN_GAME) {
            raceStart_ = now;
            // The drop areas have read the level into DataState by the time the race starts.
            const LevelManager* levels = LevelManager::Instance.Get();
            const int items = levels ? ItemsToDeliver(levels->GetDataLevel(DataState::CurrentLevel)) : 0;
            raceLimit_ = options_.raceTimeLimit.value_or(RaceTimeLimitForItems(items));
            racing_ = true;
        }
        if (state == GameState::MAIN_MENU) playerSeen_ = false;
        // A bot winner passes through IS_ENDING within its own frame; either state ends the race.
        if ((state == GameState::IS_ENDING || IsEndScreen(state)) && racing_) NoteWinner();
        lastState_ = state;
        stateSince_ = now;
    }

    if (options_.autoplay && !playerSeen_ && state == GameState::FINDING_OPPONENT) {
        if (engine::GameObject* player = engine::GameObject::Find(ObjectNames::Player)) {
            playerSeen_ = true;
            if (OnPlayerSpawned) OnPlayerSpawned(*player);
        }
    }

    if (racing_ && now - raceStart_ > raceLimit_) {
        RaceResult undecided;
        undecided.index = static_cast<int>(results_.size()) + 1;
        undecided.raceSeconds = now - raceStart_;
        results_.push_back(undecided);
        racing_ = false;
        failed_ = true;
        std::fprintf(stderr, "farmrace: race %d was not decided within %.0f s of simulated time\n", undecided.index,
                     raceLimit_);
        if (OnRaceFinished) OnRaceFinished(undecided);
        if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
        return;
    }

    // Outside the race every screen moves on within seconds once tapped; one that does not has
    // stopped taking taps, and a headless run would wait for ever.
    if (options_.quitWhenDone && !racing_ && !finished_ && state != GameState::IN_GAME &&
        now - stateSince_ > kScreenTimeLimit) {
        failed_ = true;
        std::fprintf(stderr, "farmrace: the game stayed in state %d for %.0f s without a race\n",
                     static_cast<int>(state), kScreenTimeLimit);
        if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
        return;
    }

    // The last end screen has been on screen for a moment: the run is complete.
    if (IsEndScreen(state) && static_cast<int>(results_.size()) >= options_.races && !finished_ &&
        now - stateSince_ >= kSettleSeconds) {
        finished_ = true;
        if (options_.quitWhenDone) {
            if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
        }
    }
}

void RaceDirector::NoteWinner() {
    RaceResult result;
    result.index = static_cast<int>(results_.size()) + 1;
    result.raceSeconds = engine::Time::ElapsedPrecise() - raceStart_;
    for (PlayerController* contestant : engine::FindObjectsOfType<PlayerController>()) {
        if (contestant->State == PlayerState::WIN) {
            result.winner = contestant->GetGameObject().Name();
            result.winnerIsBot = contestant->IsBot;
            result.decided = true;
            break;
        }
    }
    results_.push_back(result);
    racing_ = false;
    if (OnRaceFinished) OnRaceFinished(result);
}
