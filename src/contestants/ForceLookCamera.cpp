#include "contestants/ForceLookCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void ForceLookCamera::Start() { cameraToLookAt = engine::Camera::Main(); }

void ForceLookCamera::LateUpdate() {
    using engine::math::SameBits;
    if (engine::Engine::SkipsVisuals()) return;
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
    // The camera mostly only moves: a parent's turn alone reuses the rotation that faces it.
    const engine::Quaternion look = last_ && SameBits(last_->camera, cameraRotation)
                                        ? last_->look
                                        : engine::math::LookRotation(camera->GetTransform().Forward(), engine::math::kUp);
    t.SetRotation(look);
    last_ = Turned{cameraRotation, look, parent, parentRotation, t.LocalRotation()};
}
