// Handing the basket over in a drop area, one item per run of the delivery routine.
#include <algorithm>
#include <string>

#include "contestants/PlayerController.h"
#include "model/FoodUtils.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "services/SoundsHelper.h"
#include "services/VibrationsHelper.h"
#include "world/DropAreaController.h"

// Returns a reference, so what the caller changes lands in the contestant's own copy. The third
// quota is returned without a look at its Type, so a kind found in none of the three also yields
// DataFood3.
DataFood& PlayerController::QuotaFor(FoodType kind) {
    if (DataFood1.Type == kind) return DataFood1;
    if (DataFood2.Type == kind) return DataFood2;
    return DataFood3;
}

bool PlayerController::AllQuotasComplete() const {
    return DataFood1.IsComplete && DataFood2.IsComplete && DataFood3.IsComplete;
}

engine::GameObject* PlayerController::TopOfBasket() {
    if (!Basket) return nullptr;
    // Copies that have landed are destroyed and their references test false; clearing them out
    // here keeps the list from growing with every delivery.
    std::erase_if(droppingCopies_, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    const auto& children = Basket->GetTransform().Children();
    // Walked from the last child back, because the newest child counts as the top of the stack.
    // Flying copies are added under the same anchor and would be met first without the skip below.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& item = (*it)->GetGameObject();
        // Items already handed over linger until the end of their frame, and their flying copies
        // hang under the anchor until they land; neither is in the basket any more.
        if (item.IsDestroyPending()) continue;
        if (std::find(droppingCopies_.begin(), droppingCopies_.end(), &item) != droppingCopies_.end()) continue;
        return &item;
    }
    return nullptr;
}

engine::Routine PlayerController::RemoveFoodInBasket(engine::Ref<engine::GameObject> dropArea, Callback onDropFood) {
    isRunningRemoveFruits_ = true;
    co_await engine::Wait{0.05f};

    engine::GameObject* top = TopOfBasket();
    if (!top) {
        CountItemBasket = 0;
        if (!IsBot && CircleIndicator) CircleIndicator->ColorGradient = FoodUtils::GetGradientByFoodType(FoodType::NONE);
        isRunningRemoveFruits_ = false;
        co_return;
    }
    auto* area = dropArea ? dropArea->GetComponent<DropAreaController>() : nullptr;
    if (!area) {  // the drop area went away during the wait: the item stays in the basket
        isRunningRemoveFruits_ = false;
        co_return;
    }

    CountItemBasket = std::max(CountItemBasket - 1, 0);
    if (!IsBot) VibrationsHelper::Vibrate(40);

    const engine::Vector3 from = top->GetTransform().Position();
    engine::GameObject& copy = engine::Instantiate(*top, from, engine::math::kIdentity, &Basket->GetTransform());
    droppingCopies_.emplace_back(&copy);
    const engine::Transform* spot = dropArea->GetTransform().Parent();
    const engine::Vector3 to = spot ? spot->Position() : dropArea->GetTransform().Position();
    StartRoutine(DropAnimation(&copy, copy.GetTransform().Position(), to, 0.05f));
    SetIndicatorBasket(CountItemBasket);
    engine::Destroy(top);

    const FoodType kind = area->Type;
    DataFood& quota = QuotaFor(kind);
    if (kind == CurrentFoodType) {
        if (quota.Count == 1) {
            if (!quota.IsComplete) {
                quota.IsComplete = true;
                const bool stepDone = AllQuotasComplete();
                if (!IsBot) {
                    if (area->AuraSuccess) area->AuraSuccess->Play();
                    area->DisplaySuccess();
                    // The quota that ends the step sounds as the step, not as one more quota.
                    SoundsHelper::PlaySound(stepDone ? SoundsHelper::Sound::PERFECT : SoundsHelper::Sound::COMPLETE);
                }
                if (stepDone) Disapear();
            }
        } else if (quota.Count >= 2) {
            --quota.Count;
            if (!IsBot && area->FoodRemaining) area->FoodRemaining->Text = DropAreaController::FormatRemaining(quota.Count);
        }
    } else {
        ++WrongDropItems;
        LastWrongDropFood = CurrentFoodType;
        // One buzz for a run of items the area uses up, not one for each of them.
        const double now = engine::Time::ElapsedPrecise();
        if (!IsBot && now - lastBuzz_ > kBuzzGapSeconds) SoundsHelper::PlaySound(SoundsHelper::ExtraSound::BUZZ);
        lastBuzz_ = now;
    }
    SetRankingData(quota);

    if (CountItemBasket <= 0 && !AllQuotasComplete() && !hasCalledDropFood_) {
        hasCalledDropFood_ = true;
        if (onDropFood) onDropFood();
    }
    isRunningRemoveFruits_ = false;
}

engine::Routine PlayerController::DropAnimation(engine::Ref<engine::GameObject> food, engine::Vector3 startPosition,
                                                engine::Vector3 endPosition, float time) {
    if (!food) co_return;
    float t = 0.0f;
    // The body runs at least once. With time 0.05 and frames of 0.02 s, t goes 0.4, 0.8, 1.2, and
    // the loop ends after three steps.
    do {
        t += engine::Time::DeltaTime() / time;
        // The item can be destroyed between two frames, so the reference is tested again after
        // each resume.
        if (food) {
            food->GetTransform().SetPosition(
                engine::math::Lerp(startPosition, endPosition, engine::math::SmoothStep(0.0f, 1.0f, t)));
        }
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    if (food) engine::Destroy(food.Get());
}
