#include "world/WorldComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "world/DestroyObject.h"
#include "world/Rotate.h"

void RegisterWorldComponents() {
    engine::ComponentRegistry::Add<DestroyObject>();
    engine::ComponentRegistry::Add<Rotate>();
}
