#include "app/RaceTrace.h"

#include <nlohmann/json.hpp>

#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

std::array<DataFood, 3> QuotasOf(const PlayerController& c) { return {c.DataFood1, c.DataFood2, c.DataFood3}; }

}  // namespace

RaceTrace::RaceTrace(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

bool RaceTrace::Close() {
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok && !out_.fail();
}

const char* RaceTrace::StateName(GameState state) {
    switch (state) {
        case GameState::MAIN_MENU: return "MAIN_MENU";
        case GameState::IN_GAME: return "IN_GAME";
        case GameState::END_GAME_WIN: return "END_GAME_WIN";
        case GameState::END_GAME_LOOSE: return "END_GAME_LOOSE";
        case GameState::TUTORIAL: return "TUTORIAL";
        case GameState::FINDING_OPPONENT: return "FINDING_OPPONENT";
        case GameState::IS_STARTING: return "IS_STARTING";
        case GameState::IS_ENDING: return "IS_ENDING";
    }
    return "UNKNOWN";
}

const char* RaceTrace::StepName(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1: return "STEP_1";
        case LevelStep::STEP_2: return "STEP_2";
        case LevelStep::STEP_3: return "STEP_3";
        case LevelStep::STEP_4: return "STEP_4";
    }
    return "UNKNOWN";
}

void RaceTrace::Line(const char* event, nlohmann::json fields) {
    if (!out_) return;
    nlohmann::json line = {{"time", engine::Time::ElapsedPrecise()}, {"event", event}};
    line.update(fields);
    out_ << line.dump() << '\n';
}

void RaceTrace::EndOfFrame() {
    const GameState state = DataState::GameState;
    if (first_ || state != lastState_) {
        if (state == GameState::IN_GAME) {
            ++race_;
            raceStart_ = engine::Time::ElapsedPrecise();
        }
        Line("state", {{"state", StateName(state)}, {"level", DataState::CurrentLevel}});
        lastState_ = state;
        first_ = false;
    }
    // Contestants are created only by the opponent search (and the human at its start).
    if (state == GameState::FINDING_OPPONENT || state == GameState::TUTORIAL) Discover();
    for (Watched& w : watched_) Observe(w);
    std::erase_if(watched_, [](const Watched& w) { return !w.contestant; });
}

void RaceTrace::OnSceneUnloading() {
    watched_.clear();
    out_.flush();
}

void RaceTrace::Discover() {
    for (PlayerController* c : engine::FindObjectsOfType<PlayerController>()) {
        bool known = false;
        for (const Watched& w : watched_) known = known || w.contestant.Get() == c;
        if (known || c->GetGameObject().IsDestroyPending()) continue;
        Watched w;
        w.contestant = c;
        w.name = c->GetGameObject().Name();
        w.step = c->CurrentStep;
        w.state = c->State;
        w.basket = c->CountItemBasket;
        w.quotas = QuotasOf(*c);
        const engine::Vector3 p = c->GetTransform().Position();
        Line("spawn", {{"contestant", w.name}, {"bot", c->IsBot}, {"position", {p.x, p.y, p.z}}});
        watched_.push_back(std::move(w));
    }
}

void RaceTrace::Observe(Watched& w) {
    const PlayerController* c = w.contestant.Get();
    if (!c) return;
    // A step change refreshes the quotas and empties the basket: that is no delivery.
    if (c->CurrentStep != w.step) {
        Line("step", {{"contestant", w.name}, {"step", StepName(c->CurrentStep)}});
        w.step = c->CurrentStep;
        w.basket = c->CountItemBasket;
    }
    if (c->CountItemBasket > w.basket) {
        for (int n = w.basket + 1; n <= c->CountItemBasket; ++n) {
            Line("pickup", {{"contestant", w.name}, {"food", FoodUtils::GetNameByFoodType(c->CurrentFoodType)}, {"basket", n}});
        }
    }
    w.basket = c->CountItemBasket;
    if (c->State != w.state) {
        if (c->State == PlayerState::FALL) Line("fall", {{"contestant", w.name}});
        if (c->State == PlayerState::WIN) {
            Line("winner", {{"race", race_},
                            {"contestant", w.name},
                            {"bot", c->IsBot},
                            {"raceSeconds", engine::Time::ElapsedPrecise() - raceStart_}});
            out_.flush();
        }
        w.state = c->State;
    }
    const std::array<DataFood, 3> now = QuotasOf(*c);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DataFood& before = w.quotas[i];
        const DataFood& after = now[i];
        if (after.Type != before.Type) continue;  // refreshed for a new step
        if (after.Count < before.Count || (after.IsComplete && !before.IsComplete)) {
            Line("delivery", {{"contestant", w.name},
                              {"food", FoodUtils::GetNameByFoodType(after.Type)},
                              {"remaining", after.IsComplete ? 0 : after.Count},
                              {"complete", after.IsComplete}});
        }
    }
    w.quotas = now;
}
