#include "app/RegisterAll.h"

#include "model/ModelComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "world/WorldComponents.h"

// One line per module, each calling that module's own registration function.
void RegisterAllComponents() {
    RegisterModelComponents();
    RegisterAnimationComponents();
    RegisterWorldComponents();
}
