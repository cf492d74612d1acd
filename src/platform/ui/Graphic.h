#pragma once
// Something a canvas draws in its element's rectangle: an image or a text. A graphic that is
// enabled, on an active object and a raycast target also decides what is under the pointer.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine {
class DrawList2D;
}

namespace engine::ui {

class RectTransform;
struct Rect;

class Graphic : public Component {
public:
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool RaycastTarget = true;

    void VisitFields(FieldVisitor& v) override {
        v.Field("Color", Color);
        v.Field("RaycastTarget", RaycastTarget);
    }

    // Every graphic has a rectangle; one is added if the object has none.
    void Awake() override;
    RectTransform& Rectangle() const;

    // The component as a graphic, or null; cheaper than a dynamic_cast for the per-frame walks.
    static const Graphic* From(const Component& c);

    // Draws the graphic's shape over the screen rectangle, moved by offset pixels, in colour
    // (the outline draws the same shape again in its own colour).
    virtual void Paint(DrawList2D& list, const Rect& screenRect, Vector2 offset, const engine::Color& colour) const = 0;
};

}  // namespace engine::ui
