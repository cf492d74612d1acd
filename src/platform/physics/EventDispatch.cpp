/*
 * Delivers one physics event to the components of one object, for ContactTracker and for character
 * moves. Each Send function holds a Ref to the other collider and hands a small call to
 * ForEachListener, which walks the receiver's components. Handlers run inside that walk and may
 * destroy either side, so both the object and the other collider are tested again before each
 * call.
 */
#include "platform/physics/EventDispatch.h"

#include <exception>
#include <string>

#include "platform/core/Failure.h"
#include "platform/core/GameObject.h"

namespace engine::physics {

namespace {

// Only components whose type overrides the hook are called: the others would do nothing.
template <class Call>
void ForEachListener(GameObject& object, unsigned hookBit, const char* hook, Call call) {
    if (!(object.Hooks() & hookBit)) return;
    // Tested first in the loop condition, so the object is not touched once a handler has
    // destroyed it.
    const Ref<GameObject> alive(&object);
    // An index loop: a handler may add components; nothing is removed before the frame ends.
    for (std::size_t i = 0; alive && i < object.Components().size(); ++i) {
        Component& c = *object.Components()[i];
        // Asked per component, since an earlier handler may have disabled this one or marked the
        // object for destruction.
        if (!(c.Hooks() & hookBit) || !c.IsActiveAndEnabled() || object.IsDestroyPending()) continue;
        try {
            // Caught per component, so one handler that throws is reported and the remaining
            // components still get the event.
            call(c);
        } catch (...) {
            ReportFailure(std::string(c.TypeName()) + "." + hook, std::current_exception());
        }
    }
}

}  // namespace

void SendTrigger(TriggerPhase phase, Collider& receiver, Collider& other) {
    // Indexed by the phase's value, so the order must match TriggerPhase: Exit is 2 and picks
    // kTriggerExit.
    const unsigned bits[] = {hook::kTriggerEnter, hook::kTriggerStay, hook::kTriggerExit};
    // ForEachListener tests this too; doing it here spares an object without listeners the Ref
    // below.
    if (!(receiver.GetGameObject().Hooks() & bits[static_cast<int>(phase)])) return;
    const Ref<Collider> otherAlive(&other);
    switch (phase) {
        case TriggerPhase::Enter:
            ForEachListener(receiver.GetGameObject(), hook::kTriggerEnter, "OnTriggerEnter", [&](Component& c) {
                if (otherAlive) c.OnTriggerEnter(other);
            });
            break;
        case TriggerPhase::Stay:
            ForEachListener(receiver.GetGameObject(), hook::kTriggerStay, "OnTriggerStay", [&](Component& c) {
                if (otherAlive) c.OnTriggerStay(other);
            });
            break;
        case TriggerPhase::Exit:
            ForEachListener(receiver.GetGameObject(), hook::kTriggerExit, "OnTriggerExit", [&](Component& c) {
                if (otherAlive) c.OnTriggerExit(other);
            });
            break;
    }
}

void SendCollision(Collider& receiver, const Collision& collision) {
    if (!(receiver.GetGameObject().Hooks() & hook::kCollisionEnter)) return;
    const Ref<Collider> otherAlive(collision.Other);
    ForEachListener(receiver.GetGameObject(), hook::kCollisionEnter, "OnCollisionEnter", [&](Component& c) {
        if (otherAlive) c.OnCollisionEnter(collision);
    });
}

void SendControllerHit(CharacterController& mover, const ControllerColliderHit& hit) {
    const Ref<Collider> otherAlive(hit.Other);
    ForEachListener(mover.GetGameObject(), hook::kControllerColliderHit, "OnControllerColliderHit", [&](Component& c) {
        // The hit refers to the other collider by raw pointer, so once that is gone the remaining
        // components are skipped.
        if (otherAlive) c.OnControllerColliderHit(hit);
    });
}

}  // namespace engine::physics
