#include "flow/PlaceBadge.h"

#include "contestants/PlayerController.h"
#include "flow/FinishingPlace.h"
#include "platform/core/Scene.h"

void PlaceBadge::Update() {
    if (!Label) return;
    const std::string text =
        FinishingPlace::PlaceBadgeText(FinishingPlace::PlaceOfHuman(engine::FindObjectsOfType<PlayerController>()));
    if (Label->GetText() != text) Label->SetText(text);
}
