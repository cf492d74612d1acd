#pragma once
// On a sheep's "Detection" child: forwards the overlaps of its sphere trigger to the
// SheepController on its own object or the nearest ancestor.

#include "platform/core/GameObject.h"

class SheepController;

class SheepChildController : public engine::Component {
    ENGINE_COMPONENT(SheepChildController)
public:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    SheepController* Sheep();
    engine::Ref<SheepController> sheep_;  // looked up once, at the first event
};
