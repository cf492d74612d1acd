#pragma once
// What a contestant tells the brain that steers it (a bot's, or the human's under --autoplay).
// The brain lives in the layer above the contestants and implements this, so the contestant
// needs to know no more of it.

#include "platform/core/GameObject.h"

class ContestantBrain : public engine::Component {
public:
    // The first target of the step: a new step has begun.
    virtual void SetInitialDestination() = 0;
    // A delivery has emptied the basket while the step is not finished.
    virtual void OnDropFood() = 0;
    // The contestant's scythe has mown field (the object carrying the FieldController).
    virtual void OnMow(engine::GameObject& field) = 0;
};
