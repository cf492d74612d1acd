#pragma once
// Removes its scene object (with its children) `duration` seconds after its first frame.

#include "platform/core/GameObject.h"

class DestroyObject : public engine::Component {
    ENGINE_COMPONENT(DestroyObject)
public:
    float duration = 0.0f;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("duration", duration); }
    // Read here, not at creation, so a duration set right after AddComponent counts.
    void Start() override;

private:
    engine::Routine Destroy(float seconds);
};
