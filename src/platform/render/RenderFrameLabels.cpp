// Labels drawn over the scene, moved apart on the screen (RenderFrame's part for
// Renderer::kAboveSceneOrder).

#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLabel.h"

namespace engine {

namespace {
bool BoxesMeet(Vector2 aMin, Vector2 aMax, Vector2 bMin, Vector2 bMax) {
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}
}  // namespace

// Labels drawn over the scene would cover one another where contestants stand together or lie
// on the ground. Within a group (the labels under one parent: a contestant's nickname and
// count) each label keeps above the ones lower on the screen; then the groups move as wholes:
// the nearest stays, and each farther one moves up the screen past every group placed.
void RenderFrame::SpreadLabels() {
    for (LabelGroup& g : labelGroups_) g.labels.clear();
    std::size_t groups = 0;
    GlyphAtlas& atlas = GlyphAtlas::Default();
    const float pixelsPerUnitAtOne = view.size.y * 0.5f * view.projection[1][1];
    for (std::size_t i = 0; i < sortItems_.size(); ++i) {
        const SortItem& item = sortItems_[i];
        if (item.order < Renderer::kAboveSceneOrder || item.renderer->GetKind() != Renderer::Kind::Text) continue;
        const auto& label = static_cast<const TextLabel&>(*item.renderer);
        if (label.Text.empty() || item.distance <= 0.0f) continue;
        const glm::vec4 clip = view.viewProjection * glm::vec4(label.GetTransform().Position(), 1.0f);
        if (clip.w <= 1e-6f) continue;
        const Vector2 centre((clip.x / clip.w * 0.5f + 0.5f) * view.size.x, (clip.y / clip.w * 0.5f + 0.5f) * view.size.y);
        const GlyphAtlas::Block block = atlas.Layout(label.Text, label.Size, 0.5f, nullptr);
        const Vector3 scale = label.GetTransform().LossyScale();
        const float perUnit = pixelsPerUnitAtOne / item.distance;
        const Vector2 half = Vector2((block.max.x - block.min.x) * std::abs(scale.x),
                                     (block.max.y - block.min.y) * std::abs(scale.y)) * (0.5f * perUnit);
        const Transform* parent = label.GetTransform().Parent();
        LabelGroup* group = nullptr;
        for (std::size_t g = 0; g < groups; ++g) {
            if (parent && labelGroups_[g].parent == parent) group = &labelGroups_[g];
        }
        if (!group) {
            if (groups == labelGroups_.size()) labelGroups_.emplace_back();
            group = &labelGroups_[groups++];
            group->parent = parent;
            group->distance = item.distance;
        }
        group->distance = std::min(group->distance, item.distance);
        group->labels.push_back({i, centre - half, centre + half, perUnit});
    }
    // Within each group, from the lowest label up.
    for (std::size_t g = 0; g < groups; ++g) {
        LabelGroup& group = labelGroups_[g];
        std::sort(group.labels.begin(), group.labels.end(),
                  [](const LabelBox& a, const LabelBox& b) { return a.min.y < b.min.y; });
        for (std::size_t k = 1; k < group.labels.size(); ++k) {
            LabelBox& box = group.labels[k];
            for (std::size_t below = 0; below < k; ++below) {
                const LabelBox& other = group.labels[below];
                if (!BoxesMeet(box.min, box.max, other.min, other.max)) continue;
                const float up = other.max.y - box.min.y;
                box.min.y += up;
                box.max.y += up;
                sortItems_[box.item].lift += up / box.perUnit;
            }
        }
        group.min = group.labels.front().min;
        group.max = group.labels.front().max;
        for (const LabelBox& box : group.labels) {
            group.min = glm::min(group.min, box.min);
            group.max = glm::max(group.max, box.max);
        }
    }
    if (groups < 2) return;
    std::sort(labelGroups_.begin(), labelGroups_.begin() + static_cast<std::ptrdiff_t>(groups),
              [](const LabelGroup& a, const LabelGroup& b) { return a.distance < b.distance; });
    placed_.clear();
    for (std::size_t g = 0; g < groups; ++g) {
        LabelGroup& group = labelGroups_[g];
        float raised = 0.0f;
        // Each pass clears the group of the placed groups it met; a group only moves up.
        for (std::size_t pass = 0; pass <= placed_.size(); ++pass) {
            bool moved = false;
            for (const std::size_t p : placed_) {
                const LabelGroup& other = labelGroups_[p];
                if (!BoxesMeet(group.min + Vector2(0.0f, raised), group.max + Vector2(0.0f, raised), other.min, other.max))
                    continue;
                raised = other.max.y - group.min.y;
                moved = true;
            }
            if (!moved) break;
        }
        group.min.y += raised;
        group.max.y += raised;
        placed_.push_back(g);
        if (raised <= 0.0f) continue;
        for (const LabelBox& box : group.labels) sortItems_[box.item].lift += raised / box.perUnit;
    }
}

}  // namespace engine
