/*
 * Adds each physics component type to the component registry, passing the type only as a template
 * argument; a further component needs its own Add line in this function before content can name
 * it.
 */
#include "platform/physics/RegisterPhysics.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void RegisterPhysicsComponents() {
    using namespace engine;
    ComponentRegistry::Add<BoxCollider>();
    ComponentRegistry::Add<SphereCollider>();
    ComponentRegistry::Add<CapsuleCollider>();
    ComponentRegistry::Add<GroundCollider>();
    ComponentRegistry::Add<Rigidbody>();
    ComponentRegistry::Add<CharacterController>();
}
