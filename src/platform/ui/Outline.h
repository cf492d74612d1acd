#pragma once
// Draws the graphic on the same object four more times behind it, moved by EffectDistance
// (canvas units) towards each corner, in EffectColor. Enabling and disabling it toggles the
// outline, as the menus do to mark a choice.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace engine::ui {

class Outline final : public Component {
    ENGINE_COMPONENT(Outline)
public:
    engine::Color EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 EffectDistance{1.0f, -1.0f};

    void VisitFields(FieldVisitor& v) override {
        v.Field("EffectColor", EffectColor);
        v.Field("EffectDistance", EffectDistance);
    }
};

}  // namespace engine::ui
