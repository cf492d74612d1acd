#pragma once
// A fruit tree of the first step. Bumped by a contestant it shakes: the leaves burst, half a
// second later its fruits fall, and after TimeRespawn seconds fresh fruits swell at the same
// spots. AlreadyShake is true from the shake until the last new fruit is full-grown.
//
// Children tagged "Food" are placeholders replaced by fruit of Type at start; children tagged
// "DontAdd" are the tree's own parts; any other child is treated as a fruit.

#include <vector>

#include "model/FoodSource.h"
#include "model/FoodType.h"
#include "model/TransformData.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class TreeController : public FoodSource {
    ENGINE_COMPONENT(TreeController)
public:
    FoodType Type = FoodType::NONE;  // dealt by the level manager before the tree starts
    float TimeRespawn = 10.0f;       // seconds from the fall until new fruits start to grow
    bool AlreadyShake = false;

    void VisitFields(engine::FieldVisitor& v) override;
    // A tree scaled to nothing, mirrored or huge (0, -1e5) drops its fruit where no one can
    // take it, and the race is never decided: its scale must lie within kMinScale to kMaxScale.
    std::string FieldProblem() const override;
    static constexpr float kMinScale = 0.1f;  // the message says these two as they stand
    static constexpr float kMaxScale = 10.0f;
    LevelStep SourceStep() const override { return LevelStep::STEP_1; }
    void DealKind(FoodType kind) override { Type = kind; }
    // Names the tree after its fruit and hangs fruit of that kind at the placeholders.
    void Start() override;

    // Replaces every child tagged "Food" by a fresh fruit of Type at the same spot.
    void RefreshFood();
    // Records every child not tagged "DontAdd" as a fruit and snapshots its placement.
    std::vector<engine::Ref<engine::GameObject>>& GetFruits();
    // Leaves burst now, fruits fall half a second later. Does not test AlreadyShake.
    void Shake();

    // --- timed routines
    engine::Routine DropFruits();
    engine::Routine RespawnFruits();
    engine::Routine GrowFruits(engine::Ref<engine::GameObject> fruit, engine::Vector3 startScale,
                               engine::Vector3 endScale, float time, bool isLast);

    // --- read back by tests and tools
    const std::vector<engine::Ref<engine::GameObject>>& Fruits() const { return Fruits_; }
    const std::vector<TransformData>& FruitsInformationsSaved() const { return FruitsInformationsSaved_; }

private:
    engine::Ref<engine::Animator> TreeAnimator;
    engine::Ref<engine::ParticleSystem> LeavesEffect;
    std::vector<engine::Ref<engine::GameObject>> Fruits_;
    std::vector<TransformData> FruitsInformationsSaved_;
};
