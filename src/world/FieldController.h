#pragma once
// One vegetable field of the second step: a plant on a patch of ground inside a trigger volume
// tagged "Field". A contestant's scythe mows it: leaves burst, the plant vanishes and one
// vegetable is thrown out. TimeRespawn seconds later the plant regrows over 4 seconds, then
// its vegetables over another 4; only then can it be mown again.
//
// The field's first child is its plant, whose child "SpawnEffect" is where the leaves burst and
// the vegetable flies from. The field's parent is its group, named after the vegetable at start.

#include <functional>

#include "model/FoodSource.h"
#include "model/FoodType.h"
#include "model/TransformData.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"

class FieldController : public FoodSource {
    ENGINE_COMPONENT(FieldController)
public:
    FoodType Type = FoodType::NONE;  // dealt per group by the level manager before the field starts
    float TimeRespawn = 0.0f;        // seconds from mowing until the plant starts to regrow
    float MoveSpeed = 6.0f;          // a contestant's speed inside this field
    bool IsMow = false;              // from mowing until the regrown vegetables are full-grown

    void VisitFields(engine::FieldVisitor& v) override;
    LevelStep SourceStep() const override { return LevelStep::STEP_2; }
    void DealKind(FoodType kind) override { Type = kind; }
    void Start() override;

    // Replaces the placeholder plant by a plant of Type and names the group.
    void RefreshFood();
    // Mows the field unless it is mown already, then calls onMow with the field's object.
    void Mow(const std::function<void(engine::GameObject&)>& onMow = {});
    // The leaves' green.
    static engine::Gradient GetPlantGradient();
    // Throws the vegetables out from spawn's position.
    void SpawnFood(engine::Transform& spawn);

    // --- timed routines
    engine::Routine RespawnField();
    engine::Routine GrowPlants(engine::Ref<engine::Transform> plant, engine::Vector3 startScale,
                               engine::Vector3 endScale, float time);
    engine::Routine GrowFood(engine::Ref<engine::Transform> food, engine::Vector3 startScale,
                             engine::Vector3 endScale, float time);

    // --- read back by tests and tools
    FoodType GetPlantType() const { return PlantType; }
    int GetFoodCount() const { return FoodCount; }
    const TransformData& GetPlantSaved() const { return PlantSaved; }

private:
    engine::Ref<engine::GameObject> Plant;
    FoodType PlantType = FoodType::NONE;
    int FoodCount = 0;
    TransformData PlantSaved;
};
