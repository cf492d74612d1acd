/*
 * Gives graphics their rectangle and recognises them by type name.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

const Graphic* Graphic::From(const Component& c) {
    const std::string_view type = c.TypeName();
    // The cast rests on an exact name match, so a component of any other Graphic subclass gives
    // null unless its name is added here.
    return type == Image::kTypeName || type == Text::kTypeName ? static_cast<const Graphic*>(&c) : nullptr;
}

RectTransform& Graphic::Rectangle() const {
    RectTransform* rect = FindExact<RectTransform>(GetGameObject());
    // Even this const call can add a component to the object.
    if (!rect) rect = &GetGameObject().AddComponent<RectTransform>();
    return *rect;
}

}  // namespace engine::ui
