#include "flow/CountdownPop.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "model/DataState.h"
#include "platform/core/Time.h"
#include "services/SoundsHelper.h"

void CountdownPop::Update() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    if (label->GetText() != shown_) {
        shown_ = label->GetText();
        sinceChange_ = 0.0f;
        if (DataState::IsStarting()) {
            SoundsHelper::PlaySound(shown_ == GameManager::GoText ? SoundsHelper::ExtraSound::GO : SoundsHelper::ExtraSound::BEEP);
        }
    } else {
        sinceChange_ += engine::Time::DeltaTime();
    }
    const float t = std::min(sinceChange_ / kPopSeconds, 1.0f);
    // Eased out: quick at first, settling at the label's own size.
    const float scale = 1.0f + (kPopScale - 1.0f) * (1.0f - t) * (1.0f - t);
    GetTransform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}
