#pragma once
// A line strip: points in the object's local space or in world space, drawn as a band of
// constant width that faces the camera, coloured by a gradient from the first point to the last.

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    bool UseWorldSpace = true;
    float Width = 0.1f;
    // Joins the last point back to the first.
    bool Loop = false;
    Gradient ColorGradient;
    // Optional: its colour multiplies the gradient; it may carry a texture.
    std::shared_ptr<engine::Material> SharedMaterial;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a count below 0 is taken as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the zero vector).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return positions_; }
    // The points in world space, into out (cleared first).
    void WorldPositions(std::vector<Vector3>& out) const;

    Kind GetKind() const override { return Kind::Line; }
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
