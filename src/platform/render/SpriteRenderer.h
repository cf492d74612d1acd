#pragma once
// A sprite drawn flat in the object's local x-y plane, centred on it, tinted by Color. Like
// every non-mesh renderer it draws after the opaque scene, in SortingOrder.

#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    std::shared_ptr<engine::Sprite> Sprite;  // nothing is drawn without one
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    Kind GetKind() const override { return Kind::Sprite; }
    void VisitFields(FieldVisitor& v) override {
        Renderer::VisitFields(v);
        v.Field("Sprite", Sprite);
        v.Field("Color", Color);
    }
};

}  // namespace engine
