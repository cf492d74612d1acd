#pragma once
// Follows one pointer through a press and sends the pointer events to the handlers under it
// (see PointerEvents.h). A handler is found on the object hit or, failing that, on the nearest
// ancestor that has one; only enabled components on active objects are asked.

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class UiSystem;

class PointerRouter {
public:
    // One event from Input::Events(), hitting `hit` (the raycast result, or null).
    void Route(const Input::Event& event, GameObject* hit);
    // Forgets the press under way (scene unload).
    void Reset();

    // The first enabled component of type H on hit or its ancestors, or null.
    template <class H>
    static Component* FindHandler(GameObject* hit);

private:
    void Down(GameObject* hit);
    void Move();
    void Up(GameObject* hit);

    bool pressed_ = false;
    PointerEventData data_;
    Ref<GameObject> pressObject_;  // gets OnPointerUp
    Ref<Component> dragTarget_;
    Ref<Component> clickTarget_;
};

}  // namespace engine::ui
