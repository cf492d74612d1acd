#include "model/ModelComponents.h"

#include "model/FoodController.h"
#include "platform/core/ComponentRegistry.h"

void RegisterModelComponents() { engine::ComponentRegistry::Add<FoodController>(); }
