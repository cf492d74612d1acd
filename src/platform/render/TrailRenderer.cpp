#include "platform/render/TrailRenderer.h"

#include <algorithm>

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

void TrailRenderer::Start() {
    // Room for a usual trail, taken in the frame it appears rather than while it grows.
    points_.reserve(64);
    Record();
}

void TrailRenderer::LateUpdate() { Record(); }

void TrailRenderer::Record() {
    if (Engine::SkipsVisuals()) return;
    const double now = engine::Time::ElapsedPrecise();
    const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= Duration; });
    points_.erase(points_.begin(), expired);
    if (!Emitting) return;
    const Vector3 here = GetTransform().Position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= MinVertexDistance) points_.push_back({here, now});
}

}  // namespace engine
