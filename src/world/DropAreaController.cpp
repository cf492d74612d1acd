#include "world/DropAreaController.h"

#include "model/Constants.h"
#include "model/LevelNumber.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "services/storage/PreferenceService.h"

namespace {
constexpr int kDefaultLevel = 1;

// The result points into step, so it is valid only as long as the caller's DataStep lives.
const DataFood* PickQuota(const DataStep& step, int indexDropArea) {
    switch (indexDropArea) {
        case 0: return &step.Food1;
        case 1: return &step.Food2;
        default: return &step.Food3;
    }
}

// Switches the component's whole object, not just the component; a null component is skipped, so a
// scene may leave a reference unset.
void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}
}  // namespace

void DropAreaController::VisitFields(engine::FieldVisitor& v) {
    v.Field("IndexDropArea", IndexDropArea);
    v.Field("IndexStep", IndexStep);
    v.Field("Type", Type);
    v.Field("FoodRemaining", FoodRemaining);
    v.Field("Success", Success);
    v.Field("IndicatorContainer", IndicatorContainer);
    v.Field("IndicatorContent", IndicatorContent);
    v.Field("AuraSuccess", AuraSuccess);
    v.Field("FoodImage", FoodImage);
    v.Field("LightBeam", LightBeam);
    v.Field("Count", Count);
    v.Field("IsComplete", IsComplete);
}

void DropAreaController::Start() {
    InitializeData();
    DisplayRemaining();
    Dress();
}

LevelStep DropAreaController::GetLevelStepByIndex(int index) {
    switch (index) {
        case 0: return LevelStep::STEP_1;
        case 1: return LevelStep::STEP_2;
        default: return LevelStep::STEP_3;
    }
}

std::string DropAreaController::FormatRemaining(int count) { return 'x' + std::to_string(count); }

void DropAreaController::InitializeData() {
    DataState::CurrentLevel =
        PlayableLevel(Tamwick::Storage::PreferenceService::Get<int>(Constants::CURRENT_LEVEL_KEY, kDefaultLevel));
    // Without a level manager in the scene there is no quota to show: the area keeps the type
    // and count it was given.
    if (LevelManager* levels = LevelManager::Instance.Get()) {
        const Level level = levels->GetDataLevel(DataState::CurrentLevel);
        if (const std::optional<DataStep> step = level.GetDataStep(GetLevelStepByIndex(IndexStep))) {
            const DataFood* quota = PickQuota(*step, IndexDropArea);
            Type = quota->Type;
            Count = quota->Count;
        }
    }
    if (engine::Transform* root = GetTransform().Parent()) {
        root->GetGameObject().SetName(ObjectNames::DropAreaPrefix + FoodUtils::GetNameByFoodType(Type));
    }
    if (FoodRemaining) FoodRemaining->Text = FormatRemaining(Count);
}

void DropAreaController::DisplayRemaining() {
    SetActive(FoodRemaining.Get(), true);
    SetActive(Success.Get(), false);
}

void DropAreaController::DisplaySuccess() {
    SetActive(FoodRemaining.Get(), false);
    SetActive(Success.Get(), true);
}

// Reads Type only, so it must run after InitializeData. Each target is optional and is dressed
// independently of the others.
void DropAreaController::Dress() {
    const engine::Gradient gradient = FoodUtils::GetGradientByFoodType(Type);
    const engine::Color color = engine::ToColor(FoodUtils::GetColorByFoodType(Type));
    if (AuraSuccess) AuraSuccess->Trails.ColorOverTrail = gradient;
    if (IndicatorContainer) IndicatorContainer->Color = color;
    if (IndicatorContent) IndicatorContent->Color = color;
    if (FoodImage) FoodImage->Sprite = FoodUtils::GetSpriteByFoodType(Type);
    if (auto* line = GetComponent<engine::LineRenderer>()) line->ColorGradient = gradient;
    if (LightBeam) LightBeam->SetSharedMaterial(FoodUtils::GetLightBeam(Type));
}
