/*
 * Adds four component types to the engine's registry in one call; another type that belongs to
 * this group needs its own line in the function.
 */
#include "contestants/SteeringComponents.h"

#include "contestants/ForceLookCamera.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/RankingController.h"
#include "platform/core/ComponentRegistry.h"

void RegisterSteeringComponents() {
    engine::ComponentRegistry::Add<JoystickController>();
    engine::ComponentRegistry::Add<MainCameraController>();
    engine::ComponentRegistry::Add<ForceLookCamera>();
    engine::ComponentRegistry::Add<RankingController>();
}
