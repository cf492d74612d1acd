#pragma once
// Keeps the camera at the offset it had from the followed contestant before its first frame,
// covering a fixed fraction of the remaining way every frame.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

class MainCameraController : public engine::Component {
    ENGINE_COMPONENT(MainCameraController)
public:
    // The contestant followed; set in the scene, then by the spawner.
    engine::Ref<engine::GameObject> PlayerTransform;
    // Fraction of the way to the target covered each frame, whatever the frame time.
    float SmoothFactor = 0.5f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    const engine::Vector3& CameraOffset() const { return _cameraOffset; }

private:
    // Camera position minus the followed contestant's position, taken once.
    engine::Vector3 _cameraOffset{0.0f};
};
