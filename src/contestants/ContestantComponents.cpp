#include "contestants/ContestantComponents.h"

#include "contestants/GuidanceController.h"
#include "contestants/HintController.h"
#include "contestants/PlayerChildController.h"
#include "contestants/PlayerController.h"
#include "contestants/ScytheController.h"
#include "platform/core/ComponentRegistry.h"

void RegisterContestantComponents() {
    engine::ComponentRegistry::Add<PlayerController>();
    engine::ComponentRegistry::Add<PlayerChildController>();
    engine::ComponentRegistry::Add<ScytheController>();
    engine::ComponentRegistry::Add<GuidanceController>();
    engine::ComponentRegistry::Add<HintController>();
}
