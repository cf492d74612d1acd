/*
 * Waits out the duration in a routine, then destroys the object carrying it.
 */
#include "world/DestroyObject.h"

#include "platform/core/Scene.h"

void DestroyObject::Start() { StartRoutine("Destroy", Destroy(duration)); }

engine::Routine DestroyObject::Destroy(float seconds) {
    co_await engine::Wait(seconds);
    engine::Destroy(&GetGameObject());
}
