#pragma once
// Turns its object the same way as the main camera after every frame's updates, so labels over
// the contestants always read straight on.

#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

class ForceLookCamera : public engine::Component {
    ENGINE_COMPONENT(ForceLookCamera)
public:
    // The scene's main camera, found before the first frame.
    engine::Ref<engine::Camera> cameraToLookAt;

    void Start() override;
    void LateUpdate() override;

private:
    // What the last turn was worked out from, and what it set.
    struct Turned {
        engine::Quaternion camera;
        engine::Quaternion look;  // the world rotation that faces that camera
        const engine::Transform* parent = nullptr;
        engine::Quaternion parentRotation;
        engine::Quaternion local;
    };
    std::optional<Turned> last_;
};
