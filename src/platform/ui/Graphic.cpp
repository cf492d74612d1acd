#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::Rectangle() const {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &GetGameObject().AddComponent<RectTransform>();
    return *rect;
}

}  // namespace engine::ui
