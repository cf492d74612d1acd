/*
 * Stores the points of a line behind range checks and hands them out in world space, either copied
 * as they are or moved by the object's transform.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"

namespace engine {

// Shrinking drops points from the end; growing keeps those already there.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0, Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < PositionCount()) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[index] : Vector3(0.0f);
}

void LineRenderer::WorldPositions(std::vector<Vector3>& out) const {
    out.clear();
    if (UseWorldSpace) {
        out.assign(positions_.begin(), positions_.end());
        return;
    }
    const glm::mat4& m = GetTransform().LocalToWorld();
    // The 1 in w makes the object's translation apply as well as its rotation and scale.
    for (const Vector3& p : positions_) out.push_back(Vector3(m * glm::vec4(p, 1.0f)));
}

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("UseWorldSpace", UseWorldSpace);
    v.Field("Width", Width);
    v.Field("Loop", Loop);
    v.Field("ColorGradient", ColorGradient);
    v.Field("Material", SharedMaterial);
    v.Field("Positions", positions_);
}

}  // namespace engine
