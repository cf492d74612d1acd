/*
 * Turns a stream of pointer events into calls on handler components, with the targets chosen once
 * at the press and kept until the release. Route updates the shared event data, then Down, Move or
 * Up sends it on; Up ends in Reset, so nothing carries over to the next press. Targets are held as
 * Ref and fetched again before use, and each call runs inside Guarded.
 */
#include "platform/ui/PointerRouter.h"

#include <vector>

#include "platform/core/Failure.h"
#include "platform/core/GameObject.h"

namespace engine::ui {

namespace {

// Cross-casts a component to the handler interface it may implement.
template <class H>
H* As(Component* c) {
    return c && c->IsActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

template <class H, class Call>
void Send(Component* target, Call call) {
    if (H* h = As<H>(target)) Guarded(target->TypeName(), [&] { call(*h); });
}

}  // namespace

template <class H>
Component* PointerRouter::FindHandler(GameObject* hit) {
    // Climbs from the object hit to the root, so a press on a label inside a button reaches the
    // button.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (As<H>(c.get()) && !t->GetGameObject().IsDestroyPending()) return c.get();
        }
    }
    return nullptr;
}

// The template's body is visible only in this source file, so callers elsewhere can link only to
// the types instantiated here; a new handler interface needs its own line.
template Component* PointerRouter::FindHandler<IPointerDownHandler>(GameObject*);
template Component* PointerRouter::FindHandler<IDragHandler>(GameObject*);
template Component* PointerRouter::FindHandler<IPointerUpHandler>(GameObject*);
template Component* PointerRouter::FindHandler<IPointerClickHandler>(GameObject*);

void PointerRouter::Route(const Input::Event& event, GameObject* hit) {
    // Must come before the position is overwritten, as it needs the previous one.
    data_.delta = event.position - data_.position;
    data_.position = event.position;
    switch (event.kind) {
        case Input::EventKind::Down: Down(hit); break;
        case Input::EventKind::Move: Move(); break;
        case Input::EventKind::Up: Up(hit); break;
    }
}

void PointerRouter::Reset() {
    pressed_ = false;
    pressObject_ = nullptr;
    dragTarget_ = nullptr;
    clickTarget_ = nullptr;
}

void PointerRouter::Down(GameObject* hit) {
    if (pressed_) Up(nullptr);  // a press whose release was lost ends before the next begins
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.delta = Vector2(0.0f);
    // All targets are found before any handler runs, so a handler that alters the tree cannot
    // change who gets this press.
    Component* down = FindHandler<IPointerDownHandler>(hit);
    clickTarget_ = FindHandler<IPointerClickHandler>(hit);
    dragTarget_ = FindHandler<IDragHandler>(hit);
    // Without a press handler, the click target's object still receives OnPointerUp.
    pressObject_ = down ? &down->GetGameObject() : clickTarget_ ? &clickTarget_->GetGameObject() : nullptr;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void PointerRouter::Move() {
    if (!pressed_) return;
    Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void PointerRouter::Up(GameObject* hit) {
    if (!pressed_) return;
    pressed_ = false;
    if (GameObject* pressed = pressObject_.Get()) {
        // Handlers may add components to the object, so walk a copy.
        std::vector<Ref<Component>> components;
        for (const auto& c : pressed->Components()) components.emplace_back(c.get());
        for (const Ref<Component>& c : components) {
            Send<IPointerUpHandler>(c.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        }
    }
    Component* click = clickTarget_.Get();
    // The release may hit a different child than the press did, as long as both lead up to the
    // same handler. A null hit finds no handler, so a lost release ends without a click.
    if (click && FindHandler<IPointerClickHandler>(hit) == click) {
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    Reset();
}

}  // namespace engine::ui
