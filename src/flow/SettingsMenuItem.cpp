/*
 * Awake takes both references from the component's own object, replacing what the visited fields
 * held.
 */
#include "flow/SettingsMenuItem.h"

#include "platform/ui/Image.h"

void SettingsMenuItem::VisitFields(engine::FieldVisitor& v) {
    v.Field("ImageItem", ImageItem);
    v.Field("TransformItem", TransformItem);
}

void SettingsMenuItem::Awake() {
    ImageItem = GetComponent<engine::ui::Image>();
    TransformItem = &GetGameObject();
}
