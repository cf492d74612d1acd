#pragma once
// Marks a settings entry and keeps its image and object at hand.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine::ui {
class Image;
}

class SettingsMenuItem : public engine::Component {
    ENGINE_COMPONENT(SettingsMenuItem)
public:
    engine::Ref<engine::ui::Image> ImageItem;
    engine::Ref<engine::GameObject> TransformItem;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
};
