#pragma once
// Marker on every food item. PreviousParent is the item's source (tree, field, animal or the
// contestant that dropped it); the bots find the food of one source by it.

#include "platform/core/GameObject.h"

class FoodController : public engine::Component {
    ENGINE_COMPONENT(FoodController)
public:
    engine::Ref<engine::GameObject> PreviousParent;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("PreviousParent", PreviousParent); }
    // A value the spawning code set stays; otherwise the item's parent at its first frame.
    void Start() override;
};
