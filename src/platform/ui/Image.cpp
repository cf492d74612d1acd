/*
 * Paints the element through the draw list, textured when its sprite has a texture and as a plain
 * coloured rectangle otherwise.
 */
#include "platform/ui/Image.h"

#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Image::Paint(DrawList2D& list, const Rect& screenRect, Vector2 offset, const engine::Color& colour) const {
    // Both corners take the same offset, so the shape keeps its size.
    const Vector2 min = screenRect.min + offset;
    const Vector2 max = screenRect.Max() + offset;
    if (Sprite && Sprite->GetTexture()) {
        list.Image(min, max, Sprite->GetTexture().get(), colour);
    } else {
        list.Rect(min, max, colour);
    }
}

}  // namespace engine::ui
