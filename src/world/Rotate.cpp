/*
 * Turns the object a little each frame, scaled by frame time.
 */
#include "world/Rotate.h"

#include "platform/core/Time.h"

void Rotate::Update() {
    const engine::Vector3 step = eulerAngles * speed * engine::Time::DeltaTime();
    if (step == engine::Vector3(0.0f)) return;  // keeps the rotation bit-for-bit still
    GetTransform().Rotate(step);
}
