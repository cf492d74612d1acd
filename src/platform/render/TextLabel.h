#pragma once
// Text in the world: one or more lines in the object's local x-y plane, centred on it, reading
// along +x. Size is the height of a line in world units (before the object's scale).

#include <string>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

namespace engine {

class TextLabel : public Renderer {
    ENGINE_COMPONENT(TextLabel)
public:
    std::string Text;  // UTF-8; "\n" starts a new line
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Size = 1.0f;

    Kind GetKind() const override { return Kind::Text; }
    void VisitFields(FieldVisitor& v) override {
        Renderer::VisitFields(v);
        v.Field("Text", Text);
        v.Field("Color", Color);
        v.Field("Size", Size);
    }
};

}  // namespace engine
