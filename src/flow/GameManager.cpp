#include "flow/GameManager.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "flow/TapInput.h"
#include "model/Constants.h"
#include "model/LevelNumber.h"
#include "model/DataState.h"
#include "model/SceneContract.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/notification/NotificationService.h"
#include "services/storage/PreferenceService.h"

using Tamwick::Notification::NotificationService;
using Tamwick::Notification::Models::NotificationStrategy;
using Tamwick::Notification::Models::NotificationStrategyTypes;
using Tamwick::Storage::PreferenceService;

void GameManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("WinMenu", WinMenu);
    v.Field("LoseMenu", LoseMenu);
    v.Field("MainMenu", MainMenu);
    v.Field("FindingOpponentMenu", FindingOpponentMenu);
    v.Field("TutorialMenu", TutorialMenu);
    v.Field("InGameMenu", InGameMenu);
    v.Field("Step1", Step1);
    v.Field("Step2", Step2);
    v.Field("Step3", Step3);
    v.Field("Ranking", Ranking);
    v.Field("CounterStart", CounterStart);
    v.Field("Fireworks", Fireworks);
}

engine::GameObject* GameManager::StepArea(LevelStep step) const {
    switch (step) {
        case LevelStep::STEP_1: return Step1.Get();
        case LevelStep::STEP_2: return Step2.Get();
        case LevelStep::STEP_3: return Step3.Get();
        case LevelStep::STEP_4: break;
    }
    return nullptr;
}

void GameManager::Awake() {
    Instance = this;
    Current = this;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Current == this) Current = nullptr;
}

void GameManager::Start() {
    CanvasList = {MainMenu, FindingOpponentMenu, TutorialMenu, InGameMenu, WinMenu, LoseMenu};
    InitializeNotifications();
    if (CounterStart) {
        if (engine::Transform* text = CounterStart->GetTransform().Find(ObjectNames::CountdownText)) {
            CounterStartText = text->GetGameObject().GetComponent<engine::ui::Text>();
        }
    }
}

void GameManager::Update() {
    const GameState state = DataState::GameState;
    if (state == GameState::END_GAME_WIN || state == GameState::END_GAME_LOOSE || state == GameState::IS_ENDING) {
        // The check on the active flag means the fireworks are switched on once, not on every
        // frame of the end screen.
        if (Fireworks && !Fireworks->ActiveSelf()) Fireworks->SetActive(true);
    }

    if (DataState::IsTutorialMenu() && TapReleased()) {
        // Leaving the tutorial state at once keeps a later tap from starting a second countdown.
        DataState::GameState = GameState::IS_STARTING;
        DisplayCanvas(InGameMenu);
        StartRoutine(StartLevel());
        return;
    }

    // A state that none of these tests matches keeps the canvas shown last.
    if (DataState::IsMainMenu()) {
        DisplayCanvas(MainMenu);
    } else if (DataState::IsFindingOpponentMenu()) {
        DisplayCanvas(FindingOpponentMenu);
    } else if (DataState::IsTutorialMenu()) {
        DisplayCanvas(TutorialMenu);
    } else if (DataState::IsWinMenu()) {
        DisplayCanvas(WinMenu);
    } else if (DataState::IsLoseMenu()) {
        DisplayCanvas(LoseMenu);
    }
}

void GameManager::DisplayCanvas(engine::ui::Canvas* canvasActive) {
    // A canvas the scene left out is skipped rather than stopping the whole screen update.
    auto show = [](engine::ui::Canvas* canvas, bool active) {
        if (!canvas) return;
        engine::GameObject& object = canvas->GetGameObject();
        // DisplayCanvas runs frame after frame, so SetActive is called only on a real change.
        if (object.ActiveSelf() != active) object.SetActive(active);
    };
    show(canvasActive, true);
    for (const auto& canvas : CanvasList) {
        if (canvas.Get() != canvasActive) show(canvas.Get(), false);
    }
}

engine::Routine GameManager::StartLevel() {
    co_await engine::Wait(1.0f);
    if (!CounterStartText) throw std::runtime_error("GameManager: the countdown display has no child \"Text\" with a text label");
    const std::string text = CounterStartText->GetText();
    if (text == GoText) {
        if (CounterStart) CounterStart->SetActive(false);
        DataState::GameState = GameState::IN_GAME;
        DataState::CurrentLevel = PlayableLevel(PreferenceService::Get<int>(Constants::CURRENT_LEVEL_KEY, 1));
        engine::Analytics::Current().ReportGameStarted(std::to_string(DataState::CurrentLevel));
        co_return;
    }
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("GameManager: countdown text \"" + text + "\" is neither a whole number nor \"GO !\"");
    }
    // A number below 1 would count down for ever; it ends the countdown like 1 does.
    CounterStartText->SetText(n <= 1 ? std::string(GoText) : std::to_string(n - 1));
    StartRoutine(StartLevel());
}

void GameManager::InitializeNotifications() {
    NotificationStrategy request;
    request.Title = "The race will start soon !";
    request.Text = "Come on, a player is missing for the race";
    request.Type = NotificationStrategyTypes::MIXED;
    // This flag makes the new series replace the pending reminders instead of adding to them.
    request.CancelExisting = true;
    NotificationService::CreateFromStrategy(request);
}
