#pragma once

namespace engine::ui {

// Makes the user-interface components known to content: "Canvas", "RectTransform", "Image",
// "Text", "Outline", "Button", "InputField".
void RegisterUiComponents();

}  // namespace engine::ui
