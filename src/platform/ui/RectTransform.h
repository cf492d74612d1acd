#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0, 0 its bottom left, 1, 1 its top right).
// Anchors that coincide pin the element to one point of the parent; anchors apart stretch it
// with the parent. The element's size is the span between its anchors plus SizeDelta; its
// pivot (a fraction of its own rectangle) sits AnchoredPosition away from the anchors' point.
//
// The layout writes the object's local position, so every element's world position is in
// screen pixels (the canvas scales and places its root over the screen). Moving the object
// through its Transform works too: the next layout takes the new place as the anchored position.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine::ui {

// An axis-aligned rectangle.
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0.0f, 0.0f};
    Vector2 SizeDelta{100.0f, 100.0f};

    void VisitFields(FieldVisitor& v) override;

    // In canvas units: the parent's size between the anchors, plus SizeDelta. A root canvas
    // is the size of the screen in canvas units.
    Vector2 Size() const;
    // In the element's own space, where the pivot is the origin.
    Rect GetRect() const;
    // Bounds in screen pixels, as placed by the last layout.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 point) const;

    // Places the object inside its parent's rectangle (the parent laid out already). A parent
    // object without a rectangle counts as a point at its origin.
    void ApplyLayout();
    // The same, given the parent's rectangle (null for none) and its Size(): a walk down the
    // tree hands each level's size on instead of working it out again from the top.
    void ApplyLayout(const RectTransform* parent, Vector2 parentSize);
    // Size() for a parent of this size (not for a root canvas, which has the screen's).
    Vector2 SizeIn(Vector2 parentSize) const { return parentSize * (AnchorMax - AnchorMin) + SizeDelta; }

private:
    RectTransform* ParentRect() const;
    // The anchors' point in the parent's space.
    Vector2 AnchorReference(const RectTransform* parent, Vector2 parentSize) const;

    std::optional<Vector2> written_;  // the local x, y the last layout wrote
    Vector2 writtenReference_{0.0f};
};

}  // namespace engine::ui
