#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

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
    if (ScaleWithShorterSide) {
        return static_cast<float>(std::min(Screen::Width(), Screen::Height())) /
               std::min(ReferenceResolution.x, ReferenceResolution.y);
    }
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
    const Scene& scene = GetGameObject().GetScene();
    if (elements_.empty() || listedAt_ != scene.TreeVersion()) {
        ListElements();
        listedAt_ = scene.TreeVersion();
    }
    const RectTransform* rect = elements_[0].rect;
    const Vector2 size = rect ? rect->Size() : Vector2(0.0f);
    // A still screen (most frames) is laid out already.
    if (AsLaidOut(size)) return;
    // None of the elements is a root canvas, so each one's size follows from its parent's. A
    // parent object without a rectangle counts as a point of size zero.
    sizes_[0] = size;
    for (std::size_t i = 1; i < elements_.size(); ++i) {
        const Element& e = elements_[i];
        const auto parent = static_cast<std::size_t>(e.parent);
        if (!e.rect) {
            sizes_[i] = Vector2(0.0f);
            continue;
        }
        e.rect->ApplyLayout(elements_[parent].rect, sizes_[parent]);
        sizes_[i] = e.rect->SizeIn(sizes_[parent]);
    }
    placed_.resize(elements_.size());
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].rect) placed_[i] = PlacedOf(*elements_[i].rect);
    }
}

Canvas::Placed Canvas::PlacedOf(const RectTransform& rect) {
    return {rect.AnchorMin, rect.AnchorMax,  rect.Pivot,
            rect.AnchoredPosition, rect.SizeDelta, Vector2(rect.GetTransform().LocalPosition())};
}

bool Canvas::AsLaidOut(Vector2 size) const {
    // Bit for bit: a layout from the same values gives the same places.
    if (placed_.size() != elements_.size() || !math::SameBits(size, sizes_[0])) return false;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].rect && !math::SameBits(PlacedOf(*elements_[i].rect), placed_[i])) return false;
    }
    return true;
}

void Canvas::ListElements() {
    listing_.clear();
    const auto add = [this](auto& self, Transform& t, int parent) -> void {
        const int index = static_cast<int>(listing_.size());
        listing_.push_back({FindExact<RectTransform>(t.GetGameObject()), parent});
        for (Transform* child : t.Children()) self(self, *child, index);
    };
    add(add, GetTransform(), -1);
    // Most changes of the scene's tree happen outside the canvas: the last layout still holds
    // for the same elements, and AsLaidOut tells whether any of them changed since.
    if (listing_ == elements_) return;
    elements_.swap(listing_);
    sizes_.assign(elements_.size(), Vector2(0.0f));
    placed_.clear();
}

}  // namespace engine::ui
