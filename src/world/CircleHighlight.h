#pragma once
// A flat circle (or ellipse) in the object's local x-y plane, drawn by the line strip on the
// same object.

#include "platform/core/GameObject.h"

namespace engine {
class LineRenderer;
}

class CircleHighlight : public engine::Component {
    ENGINE_COMPONENT(CircleHighlight)
public:
    int segments = 50;
    float xradius = 5.0f;
    float yradius = 5.0f;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("segments", segments);
        v.Field("xradius", xradius);
        v.Field("yradius", yradius);
    }
    void Start() override;
    // segments + 1 points from 20 degrees off the local y axis, the last closing the circle.
    void CreatePoints();

private:
    engine::Ref<engine::LineRenderer> line;
};
