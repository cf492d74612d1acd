/*
 * Works out how an object's shadow lies on the ground, with opacity from its height, size from its
 * scale and direction from its heading, all read from the Transform at each call.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

void BlobShadow::VisitFields(FieldVisitor& v) {
    v.Field("Radius", Radius);
    v.Field("Length", Length);
    v.Field("Opacity", Opacity);
    v.Field("FadeHeight", FadeHeight);
}

float BlobShadow::CurrentOpacity() const {
    const float height = GetTransform().Position().y - kGroundHeight;
    // With FadeHeight 4, a height of 1 leaves 0.75 of Opacity; below the ground the clamp holds it
    // at full. A FadeHeight of 0 or less hides the shadow and avoids the division.
    const float fade = FadeHeight > 0.0f ? 1.0f - height / FadeHeight : 0.0f;
    return std::clamp(Opacity, 0.0f, 1.0f) * std::clamp(fade, 0.0f, 1.0f);
}

float BlobShadow::WorldRadius() const {
    const Vector3 scale = GetTransform().LossyScale();
    return std::max(Radius, 0.0f) * std::max(std::abs(scale.x), std::abs(scale.z));
}

}  // namespace engine

namespace engine {

void BlobShadow::GroundAxes(Vector3& across, Vector3& along) const {
    const Vector3 f = GetTransform().Forward();
    Vector3 heading(f.x, 0.0f, f.z);
    const float n = glm::length(heading);
    // An object facing straight up or down has no heading to normalize, so +z stands in.
    heading = n > 1e-4f ? heading / n : Vector3(0.0f, 0.0f, 1.0f);
    const float r = WorldRadius();
    along = heading * (r * std::max(Length, 0.0f));
    across = Vector3(heading.z, 0.0f, -heading.x) * r;
}

}  // namespace engine
