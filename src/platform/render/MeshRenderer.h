#pragma once
// Draws a mesh: sub-mesh i with material slot i. Slots can be read and replaced at run time
// (clothing colours are set this way); a sub-mesh beyond the last slot uses the last one.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    std::shared_ptr<engine::Mesh> SharedMesh;  // in content "Mesh": a mesh path
    // Never drawn see-through for the camera's KeepInSight: small things that must stay readable
    // when what they hang in fades (fruit in a crown).
    bool KeepOpaque = false;

    // A copy of the slots; change it and hand it back with SetMaterials.
    std::vector<std::shared_ptr<engine::Material>> Materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials) { materials_ = std::move(materials); }
    const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return materials_; }
    // Slot 0 (nullptr when there are none); setting it keeps the other slots.
    std::shared_ptr<engine::Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);
    // The material sub-mesh index draws with; nullptr when there are no slots.
    const engine::Material* MaterialFor(int subMesh) const;

    Kind GetKind() const override { return Kind::Mesh; }
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<std::shared_ptr<engine::Material>> materials_;
};

}  // namespace engine
