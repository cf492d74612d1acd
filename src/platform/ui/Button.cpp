/*
 * Turns the button's state into a tint and passes clicks to OnClick.
 */
#include "platform/ui/Button.h"

namespace engine::ui {

engine::Color Button::Tint() const {
    // Tested before pressed_, so a button disabled during a press looks faded.
    if (!Interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void Button::OnPointerClick(const PointerEventData&) {
    if (Interactable && IsActiveAndEnabled()) OnClick.Invoke();
}

}  // namespace engine::ui
