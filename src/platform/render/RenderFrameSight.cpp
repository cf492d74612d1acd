// The meshes drawn see-through because they stand between the camera and what it keeps in
// sight (RenderFrame's part for Camera::KeepInSight).

#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// Whether the segment from a to b meets the box from lo to hi (slabs, one axis at a time).
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
    float enter = 0.0f, leave = 1.0f;
    const Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-8f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis];
        float t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The sight lines run to these heights over what the camera keeps in sight (a farmer's knees
// and head) and stop this short of it, so that what it touches (the tree it shakes) only fades
// when it is in front.
constexpr float kSightHeights[] = {0.0f, 1.5f};
constexpr float kSightStopShort = 0.3f;

}  // namespace

void RenderFrame::AimSight(const Scene& scene, const Camera& camera) {
    sight_.clear();
    sightTarget_ = nullptr;
    const GameObject* target = camera.KeepInSight.Get();
    if (target && &target->GetScene() == &scene && target->ActiveInHierarchy()) {
        sightTarget_ = &target->GetTransform();
        for (const float height : kSightHeights) {
            const Vector3 to = sightTarget_->Position() + Vector3(0.0f, height, 0.0f);
            const Vector3 along = to - view.cameraPosition;
            const float length = glm::length(along);
            if (length > kSightStopShort) sight_.push_back({view.cameraPosition, to - along / length * kSightStopShort});
        }
    }
    // Frames drawn one after another fade; a first frame, one after a pause or one drawn again
    // at the same moment (screenshots) shows the faded state at once.
    const double now = engine::Time::ElapsedPrecise();
    const double gap = lastBuild_ < 0.0 ? 0.0 : now - lastBuild_;
    fadeStep_ = gap <= 0.0 || gap > 0.25 ? 1.0f : static_cast<float>(gap) / kFadeSeconds * (1.0f - kSeeThroughAlpha);
    lastBuild_ = now;
    for (Fade& f : fades_) f.seen = false;
}

bool RenderFrame::InSightLine(const MeshRenderer& r, const glm::mat4& model, const Vector3& centre, float radius) const {
    if (radius <= 1e-6f || r.KeepOpaque || (sightTarget_ && r.GetTransform().IsChildOf(*sightTarget_))) return false;
    bool near = false;
    for (const Segment& s : sight_) {
        const Vector3 d = s.to - s.from;
        const float t = std::clamp(glm::dot(centre - s.from, d) / std::max(glm::dot(d, d), 1e-12f), 0.0f, 1.0f);
        const Vector3 closest = s.from + d * t;
        if (glm::dot(centre - closest, centre - closest) <= radius * radius) near = true;
    }
    if (!near) return false;
    // Close enough by its bounding sphere: look at the mesh's own box, in its own space.
    const glm::mat4 toLocal = glm::inverse(model);
    const Mesh& mesh = *r.SharedMesh;
    for (const Segment& s : sight_) {
        const Vector3 a(toLocal * glm::vec4(s.from, 1.0f));
        const Vector3 b(toLocal * glm::vec4(s.to, 1.0f));
        if (SegmentMeetsBox(a, b, mesh.BoundsMin(), mesh.BoundsMax())) return true;
    }
    return false;
}

float RenderFrame::FadeFor(const MeshRenderer& r, bool inTheWay) {
    auto it = std::find_if(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.renderer.Get() == &r; });
    if (it == fades_.end()) {
        if (!inTheWay) return 1.0f;
        fades_.push_back({Ref<const MeshRenderer>(&r), 1.0f, false});
        it = fades_.end() - 1;
    }
    const float goal = inTheWay ? kSeeThroughAlpha : 1.0f;
    it->alpha = goal < it->alpha ? std::max(goal, it->alpha - fadeStep_) : std::min(goal, it->alpha + fadeStep_);
    it->seen = inTheWay || it->alpha < 1.0f;
    return it->alpha;
}

}  // namespace engine
