#pragma once
// A UI text label: UTF-8 text ("\n" between lines) drawn with the shared glyph atlas, placed in
// the element's rectangle by Alignment. FontSize is the height of a line in canvas units.
// A disabled label is not drawn.

#include <string>

#include "platform/render/GlyphAtlas.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// Stored in content as its number, 0 to 8.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    int FontSize = 40;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    // A line wider than the rectangle is drawn smaller until it fits (a typed nickname of wide
    // letters stays inside its field).
    bool ShrinkToFit = false;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void VisitFields(FieldVisitor& v) override {
        Graphic::VisitFields(v);
        v.Field("Text", text_);
        v.Field("FontSize", FontSize);
        v.Field("Alignment", Alignment);
        v.Field("ShrinkToFit", ShrinkToFit);
    }

    // Where the text goes in a screen rectangle: the first line's baseline point, the share of
    // each line's width left of that point (0, 0.5 or 1) and the line height, all in pixels.
    struct Placement {
        Vector2 baseline{0.0f};
        float align = 0.0f;
        float lineHeight = 0.0f;
    };
    Placement Place(const Rect& screenRect) const;
    // Width in pixels of the first `bytes` bytes of the text's first line as drawn in screenRect
    // (the caret's place).
    float PrefixWidth(std::size_t bytes, const Rect& screenRect) const;

    void Paint(DrawList2D& list, const Rect& screenRect, Vector2 offset, const engine::Color& colour) const override;

private:
    // The measured block of text_ at lineHeight, kept while neither changes.
    const GlyphAtlas::Block& Measure(float lineHeight, float align) const;
    // FontSize in pixels, made smaller by ShrinkToFit where the text is wider than `width`.
    float LineHeight(float width) const;

    std::string text_;
    mutable std::string measuredText_;
    mutable float measuredLineHeight_ = -1.0f;
    mutable float measuredAlign_ = -1.0f;
    mutable GlyphAtlas::Block measured_;
};

}  // namespace engine::ui
