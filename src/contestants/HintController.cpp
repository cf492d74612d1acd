#include "contestants/HintController.h"

#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "services/storage/PreferenceService.h"
#include "world/AnimalController.h"
#include "world/FieldController.h"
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
    // A hint on how to get food has done its work once the basket holds some.
    if (showing_ && HintRules::TellsHowToGetFood(*showing_) && human->CountItemBasket > 0) Hide();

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
    if (byTree_.For(TreeNearby(*human) != nullptr, now, HintRules::kTreeLinger) &&
        book_->Allows(HintKind::SHAKE_TREE, now)) {
        Show(HintKind::SHAKE_TREE, HintRules::Text(HintKind::SHAKE_TREE), now);
    }
    const FieldController* field = FieldNearby(*human);
    if (byField_.For(field != nullptr, now, HintRules::kSourceLinger) && book_->Allows(HintKind::MOW_FIELD, now)) {
        Show(HintKind::MOW_FIELD, HintRules::Text(HintKind::MOW_FIELD, field->Type), now);
    }
    const AnimalController* animal = AnimalNearby(*human);
    if (byAnimal_.For(animal != nullptr, now, HintRules::kSourceLinger) && book_->Allows(HintKind::BUMP_ANIMAL, now)) {
        Show(HintKind::BUMP_ANIMAL, HintRules::Text(HintKind::BUMP_ANIMAL, animal->Type), now);
    }
}

bool HintController::Linger::For(bool in, double now, double seconds) {
    if (!in) {
        since = -1.0;
        return false;
    }
    if (since < 0.0) since = now;
    return now - since >= seconds;
}

template <class T>
const std::vector<engine::Ref<T>>& HintController::Sources(std::vector<engine::Ref<T>>& found, bool& searched) {
    if (!searched) {
        searched = true;
        engine::ForEachObjectOfType<T>([&](T& source) { found.emplace_back(&source); }, true);
    }
    return found;
}

namespace {

// How far behind the farmer a source still counts, for one it stands beside.
constexpr float kBehindSlack = 0.5f;

// The nearest source for which ready(source) holds within reach of the human, on the ground,
// and not behind it as the camera looks: a hint must name what the player can see.
template <class T, class Ready>
const T* Within(const std::vector<engine::Ref<T>>& sources, const PlayerController& human, float reach, Ready ready) {
    const engine::Vector3 at = human.GetTransform().Position();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 ahead = camera ? camera->GetTransform().Forward() : engine::Vector3(0.0f);
    const T* nearest = nullptr;
    for (const engine::Ref<T>& ref : sources) {
        const T* source = ref.Get();
        if (!source || !source->GetGameObject().ActiveInHierarchy() || !ready(*source)) continue;
        const engine::Vector3 p = source->GetTransform().Position();
        if (ahead.x * (p.x - at.x) + ahead.z * (p.z - at.z) < -kBehindSlack) continue;
        const float distance = glm::length(engine::Vector2(p.x - at.x, p.z - at.z));
        if (distance <= reach) {
            reach = distance;
            nearest = source;
        }
    }
    return nearest;
}

bool FreeHanded(const PlayerController& human, LevelStep step) {
    return human.CurrentStep == step && human.CountItemBasket == 0 && human.State != PlayerState::SHAKE;
}

}  // namespace

const TreeController* HintController::TreeNearby(const PlayerController& human) {
    if (!FreeHanded(human, LevelStep::STEP_1)) return nullptr;
    return Within(Sources(trees_, treesFound_), human, HintRules::kTreeNear,
                  [](const TreeController& tree) { return !tree.AlreadyShake; });
}

const FieldController* HintController::FieldNearby(const PlayerController& human) {
    if (!FreeHanded(human, LevelStep::STEP_2)) return nullptr;
    return Within(Sources(fields_, fieldsFound_), human, HintRules::kFieldNear,
                  [](const FieldController& field) { return !field.IsMow && field.Type != FoodType::NONE; });
}

const AnimalController* HintController::AnimalNearby(const PlayerController& human) {
    if (!FreeHanded(human, LevelStep::STEP_3)) return nullptr;
    return Within(Sources(animals_, animalsFound_), human, HintRules::kAnimalNear,
                  [](const AnimalController& animal) { return animal.HasFoods; });
}

void HintController::Show(HintKind kind, const std::string& text, double now) {
    book_->Shown(kind, now);
    showing_ = kind;
    hideAt_ = now + HintRules::kShowSeconds;
    if (Label) Label->SetText(text);
    if (Panel && !Panel->ActiveSelf()) Panel->SetActive(true);
    auto& log = ShownLog();
    if (log.size() >= kKeptShown) log.erase(log.begin());
    log.push_back({kind, text});
}

void HintController::Hide() {
    showing_.reset();
    hideAt_ = -1.0;
    if (Panel && Panel->ActiveSelf()) Panel->SetActive(false);
}
