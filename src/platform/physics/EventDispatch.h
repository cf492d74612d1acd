#pragma once
// Inside the physics backend: calls the physics hooks of the components on one object.
//
// Only components that are enabled on an active object that is not being destroyed are called.
// Handlers may destroy, disable, add or remove anything: the object is checked before each call.

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace engine::physics {

enum class TriggerPhase { Enter, Stay, Exit };

void SendTrigger(TriggerPhase phase, Collider& receiver, Collider& other);
void SendCollision(Collider& receiver, const Collision& collision);
void SendControllerHit(CharacterController& mover, const ControllerColliderHit& hit);

}  // namespace engine::physics
