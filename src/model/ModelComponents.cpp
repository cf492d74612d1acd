/*
 * Adds FoodController and then LevelManager to the engine's component registry by type.
 */
#include "model/ModelComponents.h"

#include "model/FoodController.h"
#include "model/LevelManager.h"
#include "platform/core/ComponentRegistry.h"

void RegisterModelComponents() {
    engine::ComponentRegistry::Add<FoodController>();
    engine::ComponentRegistry::Add<LevelManager>();
}
