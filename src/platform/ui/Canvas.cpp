#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Every element below a canvas: none of them is a root canvas, so each one's size follows
// from its parent's, handed down the walk. A parent object without a rectangle counts as a
// point of size zero.
void LayOutChildren(Transform& parent, const RectTransform* parentRect, Vector2 parentSize) {
    for (Transform* child : parent.Children()) {
        RectTransform* rect = FindExact<RectTransform>(child->GetGameObject());
        if (rect) rect->ApplyLayout(parentRect, parentSize);
        LayOutChildren(*child, rect, rect ? rect->SizeIn(parentSize) : Vector2(0.0f));
    }
}

}  // namespace

const std::vector<Canvas*>& Canvas::Active() { return EnabledList<Canvas>::All(); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    // A scene with a canvas needs the user interface to route events to it.
    if (Engine* engine = GetGameObject().GetScene().GetEngine()) engine->GetOrAddSystem<UiSystem>();
}

void Canvas::OnEnable() { enabled_.Join(); }

void Canvas::OnDisable() { enabled_.Leave(); }

float Canvas::ScaleFactor() const {
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) return 1.0f;
    return std::min(static_cast<float>(Screen::Width()) / ReferenceResolution.x,
                    static_cast<float>(Screen::Height()) / ReferenceResolution.y);
}

Vector2 Canvas::Size() const {
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (FindExact<Canvas>(t->GetGameObject())) return false;
    }
    return true;
}

void Canvas::UpdateLayout() {
    Transform& t = GetTransform();
    if (IsRootCanvas()) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const Vector2 pivot = rect ? rect->Pivot : Vector2(0.5f);
        const float scale = ScaleFactor();
        const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        // Set only what changed, so that a still screen leaves the tree's cached matrices alone.
        if (t.LocalScale() != Vector3(scale, scale, 1.0f)) t.SetLocalScale(Vector3(scale, scale, 1.0f));
        if (t.LocalRotation() != math::kIdentity) t.SetLocalRotation(math::kIdentity);
        if (t.Position() != Vector3(screen * pivot, 0.0f)) t.SetPosition(Vector3(screen * pivot, 0.0f));
    } else if (auto* rect = GetComponent<RectTransform>()) {
        rect->ApplyLayout();
    }
    const RectTransform* rect = FindExact<RectTransform>(GetGameObject());
    LayOutChildren(t, rect, rect ? rect->Size() : Vector2(0.0f));
}

}  // namespace engine::ui
