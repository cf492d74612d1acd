#include "contestants/ForceLookCamera.h"

#include "platform/core/GameObject.h"

void ForceLookCamera::Start() { cameraToLookAt = engine::Camera::Main(); }

void ForceLookCamera::LateUpdate() {
    engine::Camera* camera = cameraToLookAt.Get();
    if (!camera) return;
    GetTransform().SetRotation(engine::math::LookRotation(camera->GetTransform().Forward(), engine::math::kUp));
}
