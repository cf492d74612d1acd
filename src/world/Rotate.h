#pragma once
// Spins its scene object about its own axes at eulerAngles x speed degrees per second.

#include "platform/core/GameObject.h"

class Rotate : public engine::Component {
    ENGINE_COMPONENT(Rotate)
public:
    float speed = 0.0f;
    engine::Vector3 eulerAngles{0.0f};

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("eulerAngles", eulerAngles);
    }
    void Update() override;
};
