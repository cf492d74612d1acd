/*
 * Runs a field through its cycle of standing, mown, regrowing and ripe again. Start swaps the
 * placeholder for the real plant and saves where it stands; Mow throws out the food, removes the
 * plant and starts RespawnField, which hands over to GrowPlants and then to one GrowFood per
 * vegetable. IsMow is the lock across these routines: Mow sets it and GrowFood releases it. The
 * plant is found as the field's first child, so the order of the children matters.
 */
#include "world/FieldController.h"

#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "world/DestroyObject.h"

namespace {

// Callers check the result for null before using it.
engine::GameObject* LoadField(const std::string& name) {
    return engine::Resources::LoadTemplate(ResourcePaths::FieldsFolder + name);
}

engine::Transform* FirstChild(const engine::Transform& t) { return t.ChildCount() > 0 ? t.GetChild(0) : nullptr; }

// Grows the object from start to end over `time` seconds along a smooth step, one step per
// frame from the frame the routine starts.
void GrowStep(engine::Transform* object, const engine::Vector3& start, const engine::Vector3& end, float rate,
              float& t) {
    // The caller owns t, which advances before the scale is set, so even the first call shows some
    // growth. With a rate of 0.25 and a frame of 0.02 s, t rises by 0.005.
    t += engine::Time::DeltaTime() * rate;
    if (object) object->SetLocalScale(engine::math::Lerp(start, end, engine::math::SmoothStep(0.0f, 1.0f, t)));
}

}  // namespace

void FieldController::VisitFields(engine::FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("TimeRespawn", TimeRespawn);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("IsMow", IsMow);
}

void FieldController::Start() {
    // Must come before Type is read below: the shuffle deals the food types to the fields.
    LevelManager::EnsureCourseShuffled();
    // RefreshFood scales the new plant by PlantType, so this has to be set before that call.
    PlantType = FoodUtils::GetPlantTypeByFoodType(Type);
    FoodCount = 1;
    RefreshFood();
    // The placeholder just destroyed is still the first child until the frame ends; the new
    // plant stands where it stood, so its snapshot places every regrown plant.
    if (engine::Transform* plant = FirstChild(GetTransform())) {
        Plant = &plant->GetGameObject();
        PlantSaved = TransformUtils::Clone(plant->GetGameObject());
    }
}

void FieldController::RefreshFood() {
    const std::string name = FoodUtils::GetNameByFoodType(Type);
    engine::Transform& field = GetTransform();
    engine::Transform* placeholder = FirstChild(field);
    engine::GameObject* plantTemplate = LoadField(name + "Plant");
    // Both are needed for the swap. If the template fails to load, the placeholder is neither
    // replaced nor destroyed and goes on serving as the plant.
    if (placeholder && plantTemplate) {
        engine::GameObject& plant =
            engine::Instantiate(*plantTemplate, placeholder->Position(), engine::math::kIdentity, &field);
        plant.SetName(name + "Plant");
        plant.GetTransform().SetLocalScale(FoodUtils::GetScaleByType(PlantType));
        plant.GetTransform().SetRotation(placeholder->Rotation());
    }
    if (engine::Transform* group = field.Parent()) group->GetGameObject().SetName(name + ObjectNames::FieldSuffix);
    if (placeholder && plantTemplate) engine::Destroy(&placeholder->GetGameObject());
}

void FieldController::Mow(const std::function<void(engine::GameObject&)>& onMow) {
    // A second hit during the whole regrowth ends here, so one mowing yields one harvest and one
    // respawn routine.
    if (IsMow) return;
    engine::Transform* plant = FirstChild(GetTransform());
    engine::Transform* spawn = plant ? plant->Find(ObjectNames::SpawnEffect) : nullptr;
    // The effect point must be a direct child of the plant, because SpawnFood climbs exactly two
    // parents from it to reach the field.
    if (!spawn || spawn->Parent() != plant) return;  // nothing grows here to be mown
    IsMow = true;

    engine::GameObject* effectTemplate = engine::Resources::LoadTemplate(ResourcePaths::LeavesPlantEffect);
    engine::GameObject* planeTemplate = engine::Resources::LoadTemplate(ResourcePaths::LeavesPlane);
    if (effectTemplate) {
        // Set on the template, so every copy from now on carries it.
        if (auto* leaves = effectTemplate->GetComponent<engine::ParticleSystem>()) {
            leaves->StartColor = engine::ParticleColor(GetPlantGradient(), FoodUtils::GetGradientByFoodType(Type));
        }
        engine::GameObject& effect = engine::Instantiate(*effectTemplate, spawn->Position(), engine::math::kIdentity);
        engine::Transform* plane = nullptr;
        if (planeTemplate) {
            plane = &engine::Instantiate(*planeTemplate, engine::Vector3(0.0f), engine::math::kIdentity)
                         .GetTransform();
            // Parented to the effect, the plane is removed together with it after 2 seconds. This
            // happens before the effect is scaled to 0.4.
            plane->SetParent(&effect.GetTransform(), true);
        }
        effect.GetTransform().SetLocalScale(engine::Vector3(0.4f));
        effect.AddComponent<DestroyObject>().duration = 2.0f;
        if (auto* leaves = effect.GetComponent<engine::ParticleSystem>()) {
            if (plane) leaves->SetCollisionPlane(0, plane);
            leaves->Play();
        }
    }
    // The spawn point belongs to the plant, so its position is used before the plant is destroyed.
    SpawnFood(*spawn);
    engine::Destroy(&plant->GetGameObject());
    // By now the food is out and IsMow is set, so a callback that calls Mow on this field again
    // returns at once.
    if (onMow) onMow(GetGameObject());
    StartRoutine(RoutineNames::RespawnField, RespawnField());
}

engine::Gradient FieldController::GetPlantGradient() {
    const engine::Color green{63.0f / 255.0f, 153.0f / 255.0f, 98.0f / 255.0f, 1.0f};
    // Alpha keys of 255 as the food gradients have them.
    return engine::Gradient({{green, 0.0f}, {green, 1.0f}}, {{255.0f, 0.0f}, {255.0f, 1.0f}});
}

void FieldController::SpawnFood(engine::Transform& spawn) {
    if (FoodCount <= 0) return;
    const std::string name = FoodUtils::GetNameByFoodType(Type);
    engine::GameObject* vegetable = LoadField(name);
    if (!vegetable) return;
    engine::Transform* plant = spawn.Parent();
    // The plant's parent is the field itself; each item remembers it as the place it came from.
    engine::GameObject* source = plant && plant->Parent() ? &plant->Parent()->GetGameObject() : nullptr;
    for (int i = 0; i < FoodCount; ++i) {
        engine::GameObject& item = engine::Instantiate(*vegetable, spawn.Position(), engine::math::kIdentity);
        if (auto* food = item.GetComponent<FoodController>()) food->PreviousParent = source;
        item.SetName(name);
        item.GetTransform().SetLocalScale(2.0f * FoodUtils::GetScaleByType(Type));
        // The sideways range is symmetric around zero while y is at least 2.5, so an item flies
        // off in a random direction but starts upwards.
        const float x = engine::Random::Range(-8.0f, 8.0f);
        const float y = engine::Random::Range(2.5f, 5.0f);
        const float z = engine::Random::Range(-8.0f, 8.0f);
        // As a trigger the item would pass through the ground; cleared, it collides like a solid
        // body.
        if (auto* sphere = item.GetComponent<engine::SphereCollider>()) sphere->IsTrigger = false;
        auto& body = item.AddComponent<engine::Rigidbody>();
        body.SetVelocity({x, y, z});
        body.Mass = 100.0f;
        body.Drag = 2.0f;
    }
}

engine::Routine FieldController::RespawnField() {
    co_await engine::Wait(TimeRespawn);
    engine::GameObject* plantTemplate = LoadField(FoodUtils::GetNameByFoodType(PlantType));
    if (!plantTemplate) co_return;
    engine::GameObject& plant =
        engine::Instantiate(*plantTemplate, PlantSaved.position, PlantSaved.rotation, &GetTransform());
    plant.SetName(FoodUtils::GetNameByFoodType(PlantType));
    StartRoutine(GrowPlants(&plant.GetTransform(), engine::Vector3(0.0f), FoodUtils::GetScaleByType(PlantType), 4.0f));
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references to the caller's temporary vectors would dangle. The plant is held as a Ref and tested
// again after the waits, as it may be destroyed in between.
engine::Routine FieldController::GrowPlants(engine::Ref<engine::Transform> plant, engine::Vector3 startScale,
                                            engine::Vector3 endScale, float time) {
    if (!plant) co_return;
    // The vegetables are shrunk to nothing first, so that only the plant is seen growing. Children
    // tagged DontAdd keep their scale and grow along with it.
    for (engine::Transform* child : plant->Children()) {
        if (!child->GetGameObject().CompareTag(Tags::DontAdd)) child->SetLocalScale(engine::Vector3(0.0f));
    }
    const float rate = 1.0f / time;
    // With a time of 4 the rate is 0.25 per second, so t passes 1 after about four seconds
    // whatever the frame rate.
    for (float t = 0.0f; t < 1.0f;) {
        GrowStep(plant.Get(), startScale, endScale, rate, t);
        co_await engine::NextFrame();
    }
    engine::Transform* grown = plant.Get();
    if (!grown) co_return;
    // The routines start in the same frame with the same length, so the vegetables ripen together.
    for (engine::Transform* child : grown->Children()) {
        if (child->GetGameObject().CompareTag(Tags::DontAdd)) continue;
        StartRoutine(GrowFood(child, engine::Vector3(0.0f), FoodUtils::GetScaleByType(Type), 4.0f));
    }
}

engine::Routine FieldController::GrowFood(engine::Ref<engine::Transform> food, engine::Vector3 startScale,
                                          engine::Vector3 endScale, float time) {
    if (!food) co_return;
    const float rate = 1.0f / time;
    for (float t = 0.0f; t < 1.0f;) {
        GrowStep(food.Get(), startScale, endScale, rate, t);
        co_await engine::NextFrame();
    }
    // The only place that unlocks the field: with a TimeRespawn of 5, that is about 5 + 4 + 4 = 13
    // seconds after the mowing.
    IsMow = false;
    if (engine::Transform* plant = FirstChild(GetTransform())) Plant = &plant->GetGameObject();
}
