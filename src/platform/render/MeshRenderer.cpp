#include "platform/render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

const Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (materials_.empty()) return nullptr;
    // With two slots, sub-mesh 5 gives min(5, 1), slot 1. The empty check above keeps size() - 1
    // from wrapping around.
    const std::size_t i = std::min<std::size_t>(subMesh < 0 ? 0 : static_cast<std::size_t>(subMesh), materials_.size() - 1);
    return materials_[i].get();
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("Mesh", SharedMesh);
    v.Field("Materials", materials_);
    v.Field("KeepOpaque", KeepOpaque);
}

}  // namespace engine
