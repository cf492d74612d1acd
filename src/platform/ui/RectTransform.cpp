/*
 * Computes an element's size and place from its anchors, and keeps the object's Transform in step
 * with them. Size climbs through the parents until it meets a root canvas or a parent without a
 * rectangle, while ApplyLayout works on one level and relies on the parent being placed first.
 * Each layout remembers what it wrote, which is how the next one notices a move made through the
 * Transform.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Find.h"

namespace engine::ui {

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("AnchorMin", AnchorMin);
    v.Field("AnchorMax", AnchorMax);
    v.Field("Pivot", Pivot);
    v.Field("AnchoredPosition", AnchoredPosition);
    v.Field("SizeDelta", SizeDelta);
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? FindExact<RectTransform>(parent->GetGameObject()) : nullptr;
}

Vector2 RectTransform::Size() const {
    if (const Canvas* canvas = FindExact<Canvas>(GetGameObject()); canvas && canvas->IsRootCanvas()) return canvas->Size();
    const RectTransform* parent = ParentRect();
    return SizeIn(parent ? parent->Size() : Vector2(0.0f));
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    // With a pivot of 0.5, 0.5 and a size of 100 by 40, min is -50, -20.
    return {-Pivot * size, size};
}

Rect RectTransform::ScreenRect() const {
    const Rect local = GetRect();
    const Vector3 a = GetTransform().TransformPoint(Vector3(local.min, 0.0f));
    const Vector3 b = GetTransform().TransformPoint(Vector3(local.Max(), 0.0f));
    // A negative scale swaps the corners, so they are sorted to keep the size positive.
    const Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
    const Vector2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    // The point is taken into the element's own space, so rotation and scale are accounted for.
    const Vector3 local = GetTransform().InverseTransformPoint(Vector3(point, 0.0f));
    return GetRect().Contains(Vector2(local));
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent, Vector2 parentSize) const {
    if (!parent) return Vector2(0.0f);
    const Rect p{-parent->Pivot * parentSize, parentSize};  // the parent's GetRect()
    // For a parent 200 wide with pivot 0.5, anchors at 0 and 1 and an own pivot of 0.25, x is -100
    // + 200 * 0.25 = -50.
    return p.min + p.size * (AnchorMin + (AnchorMax - AnchorMin) * Pivot);
}

void RectTransform::ApplyLayout() {
    const RectTransform* parent = ParentRect();
    ApplyLayout(parent, parent ? parent->Size() : Vector2(0.0f));
}

void RectTransform::ApplyLayout(const RectTransform* parent, Vector2 parentSize) {
    Transform& t = GetTransform();
    const Vector3 local = t.LocalPosition();
    if (written_ && (local.x != written_->x || local.y != written_->y)) {
        // Uses the old reference, the one the moved position was relative to: written at 50 + 10 =
        // 60 and then moved to 75, the anchored position becomes 25.
        AnchoredPosition = Vector2(local) - writtenReference_;
    }
    const Vector2 reference = AnchorReference(parent, parentSize);
    const Vector2 placed = reference + AnchoredPosition;
    if (local.x != placed.x || local.y != placed.y) t.SetLocalPosition(Vector3(placed, local.z));
    written_ = placed;
    writtenReference_ = reference;
}

}  // namespace engine::ui
