#pragma once
// A delivery point for one quota of one step. At start it reads which food and how many of it
// its slot demands in the current level, names its root "DropArea" + food name and dresses
// itself in that food's colours, icon and light beam. During the race it only shows the human
// contestant's remaining count, or the success mark once that quota is filled; the counting
// itself belongs to the contestants.
//
// Lives on the child "DropArea" of the root, next to the trigger tagged "DropArea" and a line
// strip.

#include <string>

#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

class DropAreaController : public engine::Component {
    ENGINE_COMPONENT(DropAreaController)
public:
    int IndexDropArea = 0;           // 0 Food1, 1 Food2, anything else Food3
    int IndexStep = 0;               // 0 STEP_1, 1 STEP_2, anything else STEP_3
    FoodType Type = FoodType::NONE;  // overwritten at start from the level
    engine::Ref<engine::TextLabel> FoodRemaining;        // "x{0}"
    engine::Ref<engine::SpriteRenderer> Success;
    engine::Ref<engine::SpriteRenderer> IndicatorContainer;
    engine::Ref<engine::SpriteRenderer> IndicatorContent;
    engine::Ref<engine::ParticleSystem> AuraSuccess;
    engine::Ref<engine::SpriteRenderer> FoodImage;
    engine::Ref<engine::MeshRenderer> LightBeam;
    int Count = 0;                   // the quota as loaded; never counted down here
    bool IsComplete = false;         // a scene setting the bots read; nothing writes it

    void VisitFields(engine::FieldVisitor& v) override;

    // InitializeData, DisplayRemaining, then the food's colours, icon and beam.
    void Start() override;

    // Type and Count from the current level, the root's name and the count label.
    void InitializeData();
    void DisplayRemaining();
    void DisplaySuccess();
    static LevelStep GetLevelStepByIndex(int index);
    // "x7" for 7.
    static std::string FormatRemaining(int count);

private:
    // The food's colours on the burst's trails, the indicator, the line strip and the beam.
    void Dress();
};
