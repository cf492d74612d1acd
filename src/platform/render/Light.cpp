/*
 * Enabled lights join a shared list and leave it when disabled; Main gives the front of that list,
 * or nullptr when it is empty.
 */
#include "platform/render/Light.h"

#include <vector>

namespace engine {

void Light::OnEnable() { enabled_.Join(); }

void Light::OnDisable() { enabled_.Leave(); }

Light* Light::Main() {
    const auto& list = EnabledList<Light>::All();
    return list.empty() ? nullptr : list.front();
}

void Light::VisitFields(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Intensity", Intensity);
    v.Field("AmbientColor", AmbientColor);
    v.Field("GroundColor", GroundColor);
}

}  // namespace engine
