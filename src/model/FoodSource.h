#pragma once
// A food source on the course that the level manager deals a kind to before it starts: a tree
// of the first step, a field of the second. They live in the world, the layer above the model,
// and implement this, so the manager need not know them.

#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "platform/core/Component.h"

class FoodSource : public engine::Component {
public:
    // The step whose sources this one is dealt with.
    virtual LevelStep SourceStep() const = 0;
    virtual void DealKind(FoodType kind) = 0;
};
