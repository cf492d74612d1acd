/*
 * Adds the bot brain's component type to the component registry.
 */
#include "bots/BotsComponents.h"

#include "bots/IAController.h"
#include "platform/core/ComponentRegistry.h"

void RegisterBotsComponents() { engine::ComponentRegistry::Add<IAController>(); }
