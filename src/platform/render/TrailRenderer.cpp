#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"

namespace engine {

void TrailRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("Duration", Duration);
    v.Field("MinVertexDistance", MinVertexDistance);
    v.Field("Emitting", Emitting);
    v.Field("Material", SharedMaterial);
    v.Field("WidthCurve", WidthCurve);
    v.Field("WidthMultiplier", WidthMultiplier);
    v.Field("ColorGradient", ColorGradient);
}

void TrailRenderer::Start() { Record(); }

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::Record() {
    if (Engine::SkipsVisuals()) return;
    const double now = engine::Time::ElapsedPrecise();
    while (!points_.empty() && now - points_.front().time > Duration) points_.pop_front();
    if (!Emitting) return;
    const Vector3 here = GetTransform().Position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= MinVertexDistance) points_.push_back({here, now});
}

}  // namespace engine
