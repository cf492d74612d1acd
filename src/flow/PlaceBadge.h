#pragma once
// The human's place during the race ("2ND"), on a small badge by its row of the board: the same
// order as the end screens (FinishingPlace), worked out every frame of the race.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class PlayerController;

class PlaceBadge : public engine::Component {
    ENGINE_COMPONENT(PlaceBadge)
public:
    engine::Ref<engine::ui::Text> Label;  // set in the scene

    void VisitFields(engine::FieldVisitor& v) override { v.Field("Label", Label); }
    void Update() override;

private:
    // Kept from frame to frame, so that a frame takes nothing from the heap.
    std::vector<PlayerController*> contestants_;
};
