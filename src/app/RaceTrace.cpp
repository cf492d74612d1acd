#include "app/RaceTrace.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "contestants/HintController.h"
#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "world/DropAreaController.h"
#include "world/TreeController.h"

namespace {

// Puts the three numbered fields into an array, so that quotas of two frames can be compared by
// index.
std::array<DataFood, 3> QuotasOf(const PlayerController& c) { return {c.DataFood1, c.DataFood2, c.DataFood3}; }

// A drop area's volume reaches 2 from its centre along x and z; a contestant standing in it is
// within that plus its own radius. Drop areas stand 6 apart, so at most one is that close.
constexpr float kDropAreaReach = 2.5f;

// Tests a square around the centre and ignores height: an area at x 6 still matches a contestant
// at x 3.5. Returns null when none is near.
const DropAreaController* DropAreaUnder(const engine::Vector3& at) {
    for (const DropAreaController* area : engine::FindObjectsOfType<DropAreaController>()) {
        const engine::Vector3 p = area->GetTransform().Position();
        if (std::abs(p.x - at.x) <= kDropAreaReach && std::abs(p.z - at.z) <= kDropAreaReach) return area;
    }
    return nullptr;
}

// Above this a loose item's centre is out of every contestant's reach (their movers stand 1.5
// high), and the fence encloses x -13 to 13, z -6 to 206.
bool OutOfReach(const engine::Vector3& p) { return p.y > 1.7f || std::abs(p.x) > 13.0f || p.z < -6.0f || p.z > 206.0f; }

// outOfReach is a part of loose; strayHanging is counted apart and not included in loose.
struct LooseCount {
    int loose = 0;
    int outOfReach = 0;
    int strayHanging = 0;
};

// Fruit hangs under its tree's crown, which reaches 1.3 from the trunk and 4.4 up.
bool StrayFromTree(const engine::Vector3& fruit, const engine::Vector3& tree) {
    // The height is measured from the world's ground, not from the tree's base, while the distance
    // is horizontal only. Both limits leave some room beyond the crown.
    return fruit.y > 4.5f || glm::length(engine::Vector2(fruit.x - tree.x, fruit.z - tree.z)) > 2.0f;
}

// Food lying about (neither carried in a basket nor hanging on its tree with gravity off), and
// hanging fruit that has been knocked away from its tree.
LooseCount CountLooseItems() {
    LooseCount n;
    for (const FoodController* food : engine::FindObjectsOfType<FoodController>()) {
        const engine::GameObject& item = food->GetGameObject();
        if (item.IsDestroyPending()) continue;
        const engine::Transform* parent = item.GetTransform().Parent();
        // Carried items are recognised by the name of their direct parent, so renaming the basket
        // object would make them count as loose.
        if (parent && parent->GetGameObject().Name() == ObjectNames::Basket) continue;
        const auto* body = item.GetComponent<engine::Rigidbody>();
        const bool onTree = parent && parent->GetGameObject().GetComponent<TreeController>();
        // Fruit still parented to its tree falls through to the loose count once its gravity is
        // on, or when it has no body.
        if (onTree && body && !body->UseGravity()) {
            n.strayHanging += StrayFromTree(item.GetTransform().Position(), parent->Position());
            continue;
        }
        ++n.loose;
        if (OutOfReach(item.GetTransform().Position())) ++n.outOfReach;
    }
    return n;
}

}  // namespace

// A failed open leaves the stream in a failed state, in which Line writes nothing.
RaceTrace::RaceTrace(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

// Checks twice, because the flush and the closing can each fail. A second call returns false,
// since closing a file that is not open counts as a failure.
bool RaceTrace::Close() {
    out_.flush();
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok && !out_.fail();
}

// There is no default case: UNKNOWN is left for a value that none of the cases lists.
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

const char* RaceTrace::PlayerStateName(PlayerState state) {
    switch (state) {
        case PlayerState::IDLE: return "IDLE";
        case PlayerState::RUN: return "RUN";
        case PlayerState::HARVEST: return "HARVEST";
        case PlayerState::SHAKE: return "SHAKE";
        case PlayerState::DISAPEAR: return "DISAPEAR";
        case PlayerState::FALL: return "FALL";
        case PlayerState::WIN: return "WIN";
        case PlayerState::LOSE: return "LOSE";
    }
    return "UNKNOWN";
}

void RaceTrace::Line(const char* event, const nlohmann::json& fields) {
    if (!out_) return;
    nlohmann::json line = {{"time", engine::Time::ElapsedPrecise()}, {"event", event}};
    line.update(fields);
    out_ << line.dump() << '\n';
}

void RaceTrace::EndOfFrame() {
    const GameState state = DataState::GameState;
    bool raceOver = false;
    if (first_ || state != lastState_) {
        raceOver = racing_ && state != GameState::IN_GAME;
        if (state == GameState::IN_GAME) {
            ++race_;
            raceStart_ = engine::Time::ElapsedPrecise();
            nextSample_ = 0.0;
            racing_ = true;
        }
        Line("state", {{"state", StateName(state)}, {"level", DataState::CurrentLevel}});
        lastState_ = state;
        first_ = false;
    }
    // Contestants are created only by the opponent search (and the human at its start).
    if (state == GameState::FINDING_OPPONENT || state == GameState::TUTORIAL) Discover();
    for (Watched& w : watched_) Observe(w);
    for (const HintController::Shown& hint : HintController::TakeShown()) {
        Line("hint", {{"hint", HintRules::Name(hint.kind)}, {"text", hint.text}});
    }
    std::erase_if(watched_, [](const Watched& w) { return !w.contestant; });
    if (raceOver) {
        EndRace(true);
    } else if (racing_ && engine::Time::ElapsedPrecise() - raceStart_ >= nextSample_) {
        for (const Watched& w : watched_) Sample(w);
        nextSample_ += kSampleSeconds;
    }
    // A run stopped in the middle of a race (out of time) still says how the race ended.
    const engine::Engine* engine = engine::Engine::Current();
    if (racing_ && engine && engine->QuitRequested()) EndRace(false);
}

void RaceTrace::OnSceneUnloading() {
    // The records refer to contestants of the scene that is going away. The race count stays, so
    // numbering runs on across scenes.
    watched_.clear();
    out_.flush();
}

// Must run while the race's items are still in the scene, since it counts them there. Clearing
// racing_ stops the samples until the next start signal.
void RaceTrace::EndRace(bool decided) {
    const LooseCount items = CountLooseItems();
    Line("end", {{"race", race_},
                 {"decided", decided},
                 {"raceSeconds", engine::Time::ElapsedPrecise() - raceStart_},
                 {"looseItems", items.loose},
                 {"outOfReach", items.outOfReach},
                 {"strayHanging", items.strayHanging}});
    racing_ = false;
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
        // The record starts from the current values, so the Observe that follows in the same frame
        // finds no difference and the "spawn" line stands alone.
        w.step = c->CurrentStep;
        w.state = c->State;
        w.basket = c->CountItemBasket;
        w.food = c->CurrentFoodType;
        w.quotas = QuotasOf(*c);
        const engine::Vector3 p = c->GetTransform().Position();
        Line("spawn", {{"contestant", w.name}, {"bot", c->IsBot}, {"position", {p.x, p.y, p.z}}});
        watched_.push_back(std::move(w));
    }
}

// Compares each quota with its copy from the last frame. Several items counted in one frame give
// one line: from 3 to 1 is a single delivery with 1 remaining. A quota that has become complete
// reports 0 whatever its Count says.
bool RaceTrace::ObserveDeliveries(Watched& w, const PlayerController& c) {
    bool moved = false;
    const std::array<DataFood, 3> now = QuotasOf(c);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DataFood& before = w.quotas[i];
        const DataFood& after = now[i];
        if (after.Type != before.Type) continue;  // refreshed for a new step
        if (after.Count < before.Count || (after.IsComplete && !before.IsComplete)) {
            Line("delivery", {{"contestant", w.name},
                              {"food", FoodUtils::GetNameByFoodType(after.Type)},
                              {"remaining", after.IsComplete ? 0 : after.Count},
                              {"complete", after.IsComplete}});
            moved = true;
        }
    }
    // Also taken over for refreshed quotas, so the next frame compares against the new step's
    // numbers.
    w.quotas = now;
    return moved;
}

void RaceTrace::Observe(Watched& w) {
    const PlayerController* c = w.contestant.Get();
    if (!c) return;
    // Kept for the "fall" line, because w.basket is overwritten before that line is written.
    const int basketBefore = w.basket;
    // The delivery that completes a step changes the step in the same frame: it comes first.
    const bool counted = ObserveDeliveries(w, *c);
    // A step change takes precedence: basket changes in the same frame are stored but get no line
    // of their own.
    const bool stepChanged = c->CurrentStep != w.step;
    if (stepChanged) {
        Line("step", {{"contestant", w.name}, {"step", StepName(c->CurrentStep)}});
        w.step = c->CurrentStep;
    } else if (c->CountItemBasket > w.basket) {
        // One line per item, so a basket going from 1 to 3 in a frame gives pickups with 2 and 3.
        for (int n = w.basket + 1; n <= c->CountItemBasket; ++n) {
            Line("pickup", {{"contestant", w.name}, {"food", FoodUtils::GetNameByFoodType(c->CurrentFoodType)}, {"basket", n}});
        }
    } else if (c->CountItemBasket < w.basket && !counted && c->State != PlayerState::FALL) {
        // An item left the basket in a drop area without counting: handed in at the wrong one.
        const DropAreaController* area = DropAreaUnder(c->GetTransform().Position());
        // w.food is still the food carried before the item left, as it is updated further down.
        if (area && area->Type != w.food) {
            Line("wrongDropArea", {{"contestant", w.name},
                                   {"food", FoodUtils::GetNameByFoodType(w.food)},
                                   {"dropArea", FoodUtils::GetNameByFoodType(area->Type)},
                                   {"basket", c->CountItemBasket}});
        }
    }
    w.basket = c->CountItemBasket;
    // An empty basket keeps the last food, so that a later comparison can still name it.
    if (c->CountItemBasket > 0) w.food = c->CurrentFoodType;
    if (c->State != w.state) {
        if (c->State == PlayerState::FALL) {
            const engine::Vector3 p = c->GetTransform().Position();
            Line("fall", {{"contestant", w.name}, {"lost", basketBefore}, {"position", {p.x, p.y, p.z}}});
        }
        if (c->State == PlayerState::WIN) {
            Line("winner", {{"race", race_},
                            {"contestant", w.name},
                            {"bot", c->IsBot},
                            {"raceSeconds", engine::Time::ElapsedPrecise() - raceStart_}});
            // Flushed at once, so the winner can be read while the run goes on.
            out_.flush();
        }
        w.state = c->State;
    }
}

void RaceTrace::Sample(const Watched& w) {
    const PlayerController* c = w.contestant.Get();
    if (!c) return;
    const engine::Vector3 p = c->GetTransform().Position();
    Line("sample", {{"contestant", w.name},
                    {"position", {p.x, p.y, p.z}},
                    {"state", PlayerStateName(c->State)},
                    {"step", StepName(c->CurrentStep)},
                    {"basket", c->CountItemBasket}});
}
