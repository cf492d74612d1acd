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
#include "services/VibrationsHelper.h"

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
    std::erase_if(droppingCopies_, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    const auto& children = Basket->GetTransform().Children();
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

// Counting against the drop area's food follows with the drop areas.
engine::Routine PlayerController::RemoveFoodInBasket(engine::Ref<engine::GameObject>, Callback) {
    co_return;
}

engine::Routine PlayerController::DropAnimation(engine::Ref<engine::GameObject> food, engine::Vector3 startPosition,
                                                engine::Vector3 endPosition, float time) {
    if (!food) co_return;
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime() / time;
        if (food) {
            food->GetTransform().SetPosition(
                engine::math::Lerp(startPosition, endPosition, engine::math::SmoothStep(0.0f, 1.0f, t)));
        }
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    if (food) engine::Destroy(food.Get());
}
