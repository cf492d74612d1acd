/*
 * Adds FindingOpponentManager to the component registry when the register function is called.
 */
#include "flow/OpponentSearchComponents.h"

#include "flow/FindingOpponentManager.h"
#include "platform/core/ComponentRegistry.h"

void RegisterOpponentSearchComponents() { engine::ComponentRegistry::Add<FindingOpponentManager>(); }
