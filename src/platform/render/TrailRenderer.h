#pragma once
// A trail left behind a moving object: every frame the object's position is recorded (once it
// has moved MinVertexDistance from the last point), and points older than Duration fall away.
// It records in the headless loop too, so game code and tests can read the points.

#include <vector>
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/Curve.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
    ENGINE_COMPONENT(TrailRenderer)
public:
    struct Point {
        Vector3 position;
        double time;  // simulated time it was recorded
    };

    float Duration = 5.0f;  // seconds a point lasts
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    std::shared_ptr<engine::Material> SharedMaterial;
    // Width along the trail, 0 at the head (the object) to 1 at the tail, times WidthMultiplier.
    Curve WidthCurve;
    float WidthMultiplier = 1.0f;
    // Colour along the trail, 0 at the head to 1 at the tail.
    Gradient ColorGradient;

    // The points left behind, oldest first. While emitting, the drawn trail runs on from the
    // last of them to the object itself.
    const std::vector<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    Kind GetKind() const override { return Kind::Trail; }
    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    void Record();
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
