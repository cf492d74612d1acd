/*
 * Both hit records hold a pointer to the other collider and forward questions about its object to
 * it, so Other must be set and its collider alive at the call. The bodies sit here because the
 * header only forward-declares Collider.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

GameObject& Collision::GetGameObject() const { return Other->GetGameObject(); }
Transform& Collision::GetTransform() const { return Other->GetTransform(); }
Rigidbody* Collision::GetRigidbody() const { return Other->AttachedRigidbody(); }
const std::string& Collision::Tag() const { return Other->Tag(); }

GameObject& ControllerColliderHit::GetGameObject() const { return Other->GetGameObject(); }
Transform& ControllerColliderHit::GetTransform() const { return Other->GetTransform(); }
Rigidbody* ControllerColliderHit::GetRigidbody() const { return Other->AttachedRigidbody(); }
const std::string& ControllerColliderHit::Tag() const { return Other->Tag(); }

}  // namespace engine
