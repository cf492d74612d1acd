#pragma once
// The scene's directional light and its ambient light. The light travels along the object's
// +z; the first enabled light on an active object is the one that counts.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    engine::Color Color{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 1.0f;
    // Light that reaches every surface, lit or not: AmbientColor from the sky above, GroundColor
    // bounced up from the ground, blended by which way a surface faces.
    engine::Color AmbientColor{0.42f, 0.45f, 0.52f, 1.0f};
    engine::Color GroundColor{0.34f, 0.35f, 0.3f, 1.0f};

    static Light* Main();

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Light> enabled_{this};
};

}  // namespace engine
