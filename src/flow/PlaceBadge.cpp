#include "flow/PlaceBadge.h"

#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "platform/core/Scene.h"

void PlaceBadge::Update() {
    if (!Label) return;
    contestants_.clear();
    engine::ForEachObjectOfType<PlayerController>([&](PlayerController& c) { contestants_.push_back(&c); });
    const std::string text = FinishingPlace::PlaceBadgeText(FinishingPlace::PlaceOfHuman(contestants_));
    if (Label->GetText() != text) Label->SetText(text);
}
