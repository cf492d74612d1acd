#pragma once
// A pressable element: a press that ends on the button clicks it and calls the OnClick
// handlers. Its graphic darkens while pressed and fades while not interactable.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    bool Interactable = true;
    UiEvent<> OnClick;

    void VisitFields(FieldVisitor& v) override { v.Field("Interactable", Interactable); }

    // What the button's graphics are multiplied by when drawn.
    engine::Color Tint() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
