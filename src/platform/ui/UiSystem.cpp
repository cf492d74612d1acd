#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/BrowserTextEntry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Find.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

// The overlay draws the interface above whatever else paints there.
constexpr int kPaintOrder = 100;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Depth first, parents before children: the order things are drawn in.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    // An inactive object leaves out its whole subtree, for drawing and for hits alike.
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), out);
}

bool Hits(const Graphic& g, Vector2 point) {
    return g.IsActiveAndEnabled() && g.RaycastTarget && g.Rectangle().ContainsScreenPoint(point);
}

void PaintGraphic(DrawList2D& list, const Graphic& g) {
    const Rect rect = g.Rectangle().ScreenRect();
    Color colour = g.Color;
    if (const Button* button = FindExact<Button>(g.GetGameObject())) colour = Multiply(colour, button->Tint());
    // Fully clear (a touch area, a faded stick): it would change no pixel, yet cost a blended
    // quad, the touch area one over the whole screen.
    if (colour.a <= 0.0f) return;
    if (const Outline* outline = FindExact<Outline>(g.GetGameObject()); outline && outline->IsActiveAndEnabled()) {
        const Vector3 scale = g.GetTransform().LossyScale();
        const Vector2 d = outline->EffectDistance * Vector2(scale.x, scale.y);
        Color effect = outline->EffectColor;
        effect.a *= colour.a;
        for (const Vector2 corner : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) {
            g.Paint(list, rect, corner, effect);
        }
    }
    g.Paint(list, rect, Vector2(0.0f), colour);
}

// A thin bar after the character before the caret, blinking twice a second.
void PaintCaret(DrawList2D& list, const InputField& field) {
    const Text* text = field.TextComponent.Get();
    if (!text || !text->IsActiveAndEnabled() || std::fmod(Time::ElapsedPrecise(), 1.0) >= 0.5) return;
    const Rect rect = text->Rectangle().ScreenRect();
    const Text::Placement p = text->Place(rect);
    const std::string& s = text->GetText();
    const float lineWidth = text->PrefixWidth(s.size(), rect);
    const float x = p.baseline.x - lineWidth * p.align + text->PrefixWidth(field.CaretByte(), rect);
    const float width = std::max(2.0f, p.lineHeight * 0.06f);
    list.Rect({x, p.baseline.y - p.lineHeight * 0.2f}, {x + width, p.baseline.y + p.lineHeight * 0.75f}, text->Color);
}

}  // namespace

UiSystem::UiSystem() : engine_(Engine::Current()) {
    painter_ = Overlay::AddPainter(kPaintOrder, [this](DrawList2D& list) { Paint(list); });
}

UiSystem::~UiSystem() {
    // The painter's callback holds this object's pointer, so it has to go before the object does.
    Overlay::RemovePainter(painter_);
    if (focused_) Input::SetTextEntryWanted(false);
}

UiSystem* UiSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetOrAddSystem<UiSystem>() : nullptr;
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    std::vector<Canvas*>& out = canvases_;
    out.clear();
    for (Canvas* c : Canvas::Active()) {
        Scene& scene = c->GetGameObject().GetScene();
        if (scene.GetEngine() == engine_ && c->IsRootCanvas()) out.push_back(c);
    }
    const auto below = [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        const Scene& scene = a->GetGameObject().GetScene();
        return scene.RootIndex(a->GetTransform().Root().GetGameObject()) <
               scene.RootIndex(b->GetTransform().Root().GetGameObject());
    };
    // A stable insertion sort: there are a handful, and std::stable_sort takes a buffer from
    // the heap every frame.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && below(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    }
    return out;
}

void UiSystem::UpdateLayout() {
    for (Canvas* c : Canvases()) c->UpdateLayout();
}

GameObject* UiSystem::Raycast(Vector2 point) const {
    const std::vector<Canvas*>& canvases = Canvases();
    std::vector<GameObject*>& objects = objects_;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        objects.clear();
        Collect((*c)->GetGameObject(), objects);
        for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
            for (const auto& component : (*o)->Components()) {
                if (const Graphic* g = Graphic::From(*component); g && Hits(*g, point)) return *o;
            }
        }
    }
    return nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    // Only moves the focus: OnEndEdit comes from DeactivateInputField, so callers that want it go
    // through the field.
    focused_ = field;
    Input::SetTextEntryWanted(field != nullptr);
}

void UiSystem::AfterInput() {
    UpdateLayout();
    for (const Input::Event& event : Input::Events()) {
        // Moves go to the element pressed, so only presses and releases look under the pointer.
        GameObject* hit = event.kind == Input::EventKind::Move ? nullptr : Raycast(event.position);
        if (event.kind == Input::EventKind::Down && focused_) {
            // A press anywhere but on the focused field ends its editing.
            Component* pressed = PointerRouter::FindHandler<IPointerDownHandler>(hit);
            if (pressed != focused_.Get()) focused_->DeactivateInputField();
        }
        pointer_.Route(event, hit);
    }
    if (InputField* field = focused_.Get(); field && !field->IsActiveAndEnabled()) SetFocus(nullptr);
    for (const Input::KeyEvent& key : Input::KeyEvents()) {
        InputField* field = focused_.Get();
        if (!field) break;
        Guarded(field->TypeName(), [&] { field->HandleKey(key); });
    }
    SyncBrowserTextEntry(focused_.Get());
}

void UiSystem::OnSceneUnloading() {
    pointer_.Reset();
    SetFocus(nullptr);
}

void UiSystem::Paint(DrawList2D& list) {
    UpdateLayout();
    std::vector<GameObject*>& objects = objects_;
    for (Canvas* c : Canvases()) {
        objects.clear();
        Collect(c->GetGameObject(), objects);
        for (GameObject* o : objects) {
            for (const auto& component : o->Components()) {
                if (const Graphic* g = Graphic::From(*component); g && g->IsActiveAndEnabled()) PaintGraphic(list, *g);
            }
        }
        if (InputField* field = focused_.Get(); field && field->GetTransform().IsChildOf(c->GetTransform())) {
            PaintCaret(list, *field);
        }
    }
}

}  // namespace engine::ui
