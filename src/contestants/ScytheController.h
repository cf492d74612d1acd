#pragma once
// The contestant's scythe. Its box collider is a trigger that is on only while the contestant
// stands in a field (the contestant switches it); a field volume it meets is mown once.

#include "platform/core/GameObject.h"

namespace engine {
class BoxCollider;
}

class ScytheController : public engine::Component {
    ENGINE_COMPONENT(ScytheController)
public:
    void Start() override;  // finds the blade and switches it off
    void OnTriggerEnter(engine::Collider& other) override;

    void EnableCollider();
    void DisableCollider();

    engine::BoxCollider* Blade() const { return BladeCollider.Get(); }

private:
    engine::Ref<engine::BoxCollider> BladeCollider;
};
