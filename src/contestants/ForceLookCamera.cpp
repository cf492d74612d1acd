#include "contestants/ForceLookCamera.h"

#include "platform/core/GameObject.h"

void ForceLookCamera::Start() { cameraToLookAt = engine::Camera::Main(); }

void ForceLookCamera::LateUpdate() {
    using engine::math::SameBits;
    engine::Camera* camera = cameraToLookAt.Get();
    if (!camera) return;
    engine::Transform& t = GetTransform();
    const engine::Quaternion cameraRotation = camera->GetTransform().Rotation();
    const engine::Transform* parent = t.Parent();
    const engine::Quaternion parentRotation = parent ? parent->Rotation() : engine::math::kIdentity;
    // The turn follows from the camera's and the parent's alone: while neither turned, and
    // nothing else turned the object since, it would be set to what it is.
    if (last_ && last_->parent == parent && SameBits(last_->camera, cameraRotation) &&
        SameBits(last_->parentRotation, parentRotation) && SameBits(last_->local, t.LocalRotation())) {
        return;
    }
    t.SetRotation(engine::math::LookRotation(camera->GetTransform().Forward(), engine::math::kUp));
    last_ = Turned{cameraRotation, parent, parentRotation, t.LocalRotation()};
}
