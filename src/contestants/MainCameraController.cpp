#include "contestants/MainCameraController.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

void MainCameraController::VisitFields(engine::FieldVisitor& v) {
    v.Field("PlayerTransform", PlayerTransform);
    v.Field("SmoothFactor", SmoothFactor);
}

void MainCameraController::Start() {
    if (engine::GameObject* target = PlayerTransform.Get()) {
        _cameraOffset = GetTransform().Position() - target->GetTransform().Position();
    }
}

void MainCameraController::Update() {
    engine::GameObject* target = PlayerTransform.Get();
    // Whatever stands between the camera and the followed contestant is drawn see-through.
    if (auto* camera = GetComponent<engine::Camera>()) camera->KeepInSight = PlayerTransform;
    // Only what is drawn reads where the camera stands.
    if (!target || engine::Engine::SkipsVisuals()) return;
    const engine::Vector3 goal = target->GetTransform().Position() + _cameraOffset;
    // Both positions as vectors from the origin: their directions and lengths ease separately.
    GetTransform().SetPosition(engine::math::Slerp(GetTransform().Position(), goal, SmoothFactor));
}
