#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

Text::Placement Text::Place(const Rect& screenRect) const {
    Placement p;
    p.lineHeight = LineHeight(screenRect.size.x);
    const int anchor = static_cast<int>(Alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    p.align = 0.5f * static_cast<float>(column);
    p.baseline.x = screenRect.min.x + screenRect.size.x * p.align;
    // The laid-out block runs from below the last line up to the first line's ascent.
    const GlyphAtlas::Block& block = Measure(p.lineHeight, p.align);
    switch (row) {
        case 0: p.baseline.y = screenRect.Max().y - block.max.y; break;
        case 1: p.baseline.y = screenRect.Center().y - (block.max.y + block.min.y) * 0.5f; break;
        default: p.baseline.y = screenRect.min.y - block.min.y; break;
    }
    return p;
}

const GlyphAtlas::Block& Text::Measure(float lineHeight, float align) const {
    // The cached line height and align start at -1; align is never negative here, so the first
    // call always measures.
    if (measuredText_ != text_ || measuredLineHeight_ != lineHeight || measuredAlign_ != align) {
        measured_ = GlyphAtlas::Default().Layout(text_, lineHeight, align, nullptr);
        measuredText_ = text_;
        measuredLineHeight_ = lineHeight;
        measuredAlign_ = align;
    }
    return measured_;
}

float Text::LineHeight(float width) const {
    const float full = static_cast<float>(FontSize) * GetTransform().LossyScale().y;
    if (!ShrinkToFit || width <= 0.0f) return full;
    const GlyphAtlas::Block& block = Measure(full, 0.0f);
    const float wide = block.max.x - block.min.x;
    return wide > width ? full * width / wide : full;
}

float Text::PrefixWidth(std::size_t bytes, const Rect& screenRect) const {
    const std::string_view firstLine = std::string_view(text_).substr(0, text_.find('\n'));
    const std::string_view prefix = firstLine.substr(0, bytes);
    const float lineHeight = LineHeight(screenRect.size.x);
    return GlyphAtlas::Default().Layout(prefix, lineHeight, 0.0f, nullptr).max.x;
}

void Text::Paint(DrawList2D& list, const Rect& screenRect, Vector2 offset, const engine::Color& colour) const {
    if (text_.empty()) return;
    const Placement p = Place(screenRect);
    list.Text(text_, p.baseline + offset, p.lineHeight, colour, p.align);
}

}  // namespace engine::ui
