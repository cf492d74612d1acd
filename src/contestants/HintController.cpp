#include "contestants/HintController.h"

#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "services/storage/PreferenceService.h"
#include "world/TreeController.h"

using Tamwick::Storage::PreferenceService;

namespace {

// Nobody takes them in a run without a trace: a bound keeps that from growing.
constexpr std::size_t kKeptShown = 64;

std::vector<HintController::Shown>& ShownLog() {
    static std::vector<HintController::Shown> log;
    return log;
}

}  // namespace

std::vector<HintController::Shown> HintController::TakeShown() {
    std::vector<Shown> taken;
    taken.swap(ShownLog());
    return taken;
}

void HintController::VisitFields(engine::FieldVisitor& v) {
    v.Field("Panel", Panel);
    v.Field("Label", Label);
}

PlayerController* HintController::Human() {
    if (!human_) human_ = PlayerController::FindHuman();
    return human_.Get();
}

void HintController::Update() {
    if (!DataState::IsPlaying()) {
        Hide();
        return;
    }
    const double now = engine::Time::ElapsedPrecise();
    if (!book_) {
        const int racesBefore = PreferenceService::Get<int>(HintRules::kRacesKey, 0);
        book_.emplace(racesBefore);
        // Past the races with hints the count has done its work; it is not written again.
        if (book_->Enabled()) PreferenceService::Set<int>(HintRules::kRacesKey, racesBefore + 1);
    }
    if (hideAt_ >= 0.0 && now >= hideAt_) Hide();
    PlayerController* human = Human();
    if (!human || !book_->Enabled()) return;

    if (human->RefusedFoodTouches != refusedSeen_) {
        refusedSeen_ = human->RefusedFoodTouches;
        if (book_->Allows(HintKind::ONE_FOOD, now)) {
            Show(HintKind::ONE_FOOD, HintRules::Text(HintKind::ONE_FOOD, human->CurrentFoodType), now);
        }
    }
    if (human->WrongDropItems != wrongSeen_) {
        wrongPending_ += human->WrongDropItems - wrongSeen_;
        wrongSeen_ = human->WrongDropItems;
        wrongFood_ = human->LastWrongDropFood;
        lastWrong_ = now;
    }
    if (wrongPending_ > 0 && now - lastWrong_ >= HintRules::kWrongDropSettle) {
        if (book_->Allows(HintKind::WRONG_DROP, now)) {
            Show(HintKind::WRONG_DROP, HintRules::Text(HintKind::WRONG_DROP, wrongFood_, wrongPending_), now);
        }
        wrongPending_ = 0;
    }
    if (LingersByTree(*human, now) && book_->Allows(HintKind::SHAKE_TREE, now)) {
        Show(HintKind::SHAKE_TREE, HintRules::Text(HintKind::SHAKE_TREE), now);
    }
}

bool HintController::LingersByTree(const PlayerController& human, double now) {
    bool near = false;
    if (human.CurrentStep == LevelStep::STEP_1 && human.CountItemBasket == 0 && human.State != PlayerState::SHAKE) {
        const engine::Vector3 at = human.GetTransform().Position();
        engine::ForEachObjectOfType<TreeController>([&](const TreeController& tree) {
            if (near || tree.AlreadyShake) return;
            const engine::Vector3 p = tree.GetTransform().Position();
            near = glm::length(engine::Vector2(p.x - at.x, p.z - at.z)) <= HintRules::kTreeNear;
        });
    }
    if (!near) {
        nearTreeSince_ = -1.0;
        return false;
    }
    if (nearTreeSince_ < 0.0) nearTreeSince_ = now;
    return now - nearTreeSince_ >= HintRules::kTreeLinger;
}

void HintController::Show(HintKind kind, const std::string& text, double now) {
    book_->Shown(kind, now);
    hideAt_ = now + HintRules::kShowSeconds;
    if (Label) Label->SetText(text);
    if (Panel && !Panel->ActiveSelf()) Panel->SetActive(true);
    auto& log = ShownLog();
    if (log.size() >= kKeptShown) log.erase(log.begin());
    log.push_back({kind, text});
}

void HintController::Hide() {
    hideAt_ = -1.0;
    if (Panel && Panel->ActiveSelf()) Panel->SetActive(false);
}
