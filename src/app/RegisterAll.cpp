/*
 * Calls the registration functions of the platform and game modules one after another.
 */
#include "app/RegisterAll.h"

#include "bots/BotsComponents.h"
#include "contestants/ContestantComponents.h"
#include "contestants/SteeringComponents.h"
#include "flow/FlowComponents.h"
#include "flow/OpponentSearchComponents.h"
#include "model/ModelComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/UiComponents.h"
#include "world/WorldComponents.h"

// One line per module, each calling that module's own registration function.
void RegisterAllComponents() {
    // Nothing here guards against a second call, so repeating it is harmless only as long as each
    // of these functions tolerates being repeated. A new module needs its include above and its
    // call in this list.
    RegisterModelComponents();
    RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    RegisterPhysicsComponents();
    engine::ui::RegisterUiComponents();
    engine::RegisterRenderComponents();
    RegisterWorldComponents();
    RegisterContestantComponents();
    RegisterFlowComponents();
    RegisterBotsComponents();
    RegisterSteeringComponents();
    RegisterOpponentSearchComponents();
}
