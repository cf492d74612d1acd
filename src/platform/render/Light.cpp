#include "platform/render/Light.h"

#include <vector>

namespace engine {

namespace {
std::vector<Light*>& EnabledList() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() {
    if (listed_) std::erase(EnabledList(), this);
}

void Light::OnEnable() {
    if (!listed_) EnabledList().push_back(this);
    listed_ = true;
}

void Light::OnDisable() {
    std::erase(EnabledList(), this);
    listed_ = false;
}

Light* Light::Main() { return EnabledList().empty() ? nullptr : EnabledList().front(); }

void Light::VisitFields(FieldVisitor& v) {
    v.Field("Color", Color);
    v.Field("Intensity", Intensity);
    v.Field("AmbientColor", AmbientColor);
}

}  // namespace engine
