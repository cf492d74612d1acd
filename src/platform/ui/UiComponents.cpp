/*
 * Adds the user-interface component types to the ComponentRegistry in one call; a new type needs
 * its include and its own line here to be registered along with them.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

void RegisterUiComponents() {
    ComponentRegistry::Add<Canvas>();
    ComponentRegistry::Add<RectTransform>();
    ComponentRegistry::Add<Image>();
    ComponentRegistry::Add<Text>();
    ComponentRegistry::Add<Outline>();
    ComponentRegistry::Add<Button>();
    ComponentRegistry::Add<InputField>();
}

}  // namespace engine::ui
