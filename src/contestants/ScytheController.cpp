/*
 * Turns the blade's contact with a field into a Mow call on the contestant that holds the scythe.
 */
#include "contestants/ScytheController.h"

#include "contestants/PlayerController.h"
#include "model/SceneContract.h"
#include "platform/physics/BoxCollider.h"

void ScytheController::Start() {
    // Until this lookup has run, enabling or disabling the blade does nothing.
    BladeCollider = GetComponent<engine::BoxCollider>();
    DisableCollider();
}

void ScytheController::EnableCollider() {
    if (BladeCollider) BladeCollider->SetEnabled(true);
}

void ScytheController::DisableCollider() {
    if (BladeCollider) BladeCollider->SetEnabled(false);
}

void ScytheController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Field)) return;
    // The contestant is looked up through the parents at each contact.
    if (auto* player = GetComponentInParent<PlayerController>()) player->Mow(other.GetGameObject());
}
