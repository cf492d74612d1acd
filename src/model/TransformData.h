#pragma once
// A snapshot of a scene object's placement, copied by value.

#include "platform/core/GameObject.h"

struct TransformData {
    engine::Vector3 position{0.0f};        // world
    engine::Quaternion rotation{1, 0, 0, 0};  // world
    engine::Vector3 localPosition{0.0f};
    engine::Vector3 localScale{1.0f};
    engine::Quaternion localRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> parent;  // may be none
};

class TransformUtils {
public:
    TransformUtils() = delete;
    // The object's placement at the moment of the call.
    static TransformData Clone(const engine::GameObject& object);
};
