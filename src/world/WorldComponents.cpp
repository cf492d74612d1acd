#include "world/WorldComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "world/AnimalController.h"
#include "world/AnimalPen.h"
#include "world/CircleHighlight.h"
#include "world/DestroyObject.h"
#include "world/DropAreaController.h"
#include "world/FieldController.h"
#include "world/Rotate.h"
#include "world/SheepChildController.h"
#include "world/SheepController.h"
#include "world/TextLabelLayer.h"
#include "world/TreeController.h"

void RegisterWorldComponents() {
    engine::ComponentRegistry::Add<AnimalController>();
    engine::ComponentRegistry::Add<AnimalPen>();
    engine::ComponentRegistry::Add<CircleHighlight>();
    engine::ComponentRegistry::Add<DestroyObject>();
    engine::ComponentRegistry::Add<DropAreaController>();
    engine::ComponentRegistry::Add<FieldController>();
    engine::ComponentRegistry::Add<Rotate>();
    engine::ComponentRegistry::Add<SheepChildController>();
    engine::ComponentRegistry::Add<SheepController>();
    engine::ComponentRegistry::Add<TextLabelLayer>();
    engine::ComponentRegistry::Add<TreeController>();
}
