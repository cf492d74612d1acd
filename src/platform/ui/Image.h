#pragma once
// A sprite stretched over the element's rectangle and tinted by Color; without a sprite, a
// rectangle of plain Color.

#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::shared_ptr<engine::Sprite> Sprite;

    void VisitFields(FieldVisitor& v) override {
        Graphic::VisitFields(v);
        v.Field("Sprite", Sprite);
    }
    void Paint(DrawList2D& list, const Rect& screenRect, Vector2 offset, const engine::Color& colour) const override;
};

}  // namespace engine::ui
