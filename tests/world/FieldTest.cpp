// Fields on a live scene: the plant of their kind, mowing with a leaves burst that throws out
// one vegetable, and regrowth of the plant and then of its vegetables.

#include "model/FoodController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "world/DestroyObject.h"
#include "world/FarmScene.h"
#include "world/FieldController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kPlantAt{4.0f, 0.0f, 60.0f};

class FieldScene : public world_test::FarmScene {
protected:
    // Builds Step2 > Field > Field0 > Plant, with all but the root at kPlantAt, and points group
    // and field at the newest set. The earlier set is not removed, so a test that calls this in a
    // loop has to destroy it first.
    FieldController& MakeField(FoodType type, float timeRespawn) {
        GameObject& step = Make("Step2", nullptr, Vector3(0.0f));
        group = &Make("Field", &step, kPlantAt);
        field = &Make("Field0", group, kPlantAt, "Field");
        Make("Plant", field, kPlantAt);
        auto& volume = field->AddComponent<engine::BoxCollider>();
        volume.IsTrigger = true;
        auto& controller = field->AddComponent<FieldController>();
        // Set before the frame below, because that first frame is when the controller swaps the
        // placeholder for the plant of its Type.
        controller.Type = type;
        controller.TimeRespawn = timeRespawn;
        engine.RunFrames(1);
        return controller;
    }
    // The field's first child, whatever it is: the placeholder, the grown plant, or null while the
    // field is bare.
    GameObject* Plant() const {
        return field->GetTransform().ChildCount() > 0 ? &field->GetTransform().GetChild(0)->GetGameObject() : nullptr;
    }

    GameObject* group = nullptr;
    GameObject* field = nullptr;
};

TEST_F(FieldScene, GrowsThePlantOfItsKindAndNamesItsGroup) {
    struct Row {
        FoodType type;
        const char* plant;
        const char* group;
    };
    for (const Row row : {Row{FoodType::TOMATO, "TomatoPlant", "TomatoField"},
                          Row{FoodType::PUMPKIN, "PumpkinPlant", "PumpkinField"},
                          Row{FoodType::EGGPLANT, "EggplantPlant", "EggplantField"}}) {
        SCOPED_TRACE(row.plant);
        FieldController& controller = MakeField(row.type, 1.0f);
        // Exactly one child shows both halves of the swap: the new plant has arrived and the
        // placeholder no longer sits beside it.
        ASSERT_EQ(field->GetTransform().ChildCount(), 1) << "the placeholder is gone";
        EXPECT_EQ(Plant()->Name(), row.plant);
        EXPECT_EQ(Plant()->GetTransform().LocalScale(), Vector3(8.0f));
        EXPECT_TRUE(engine::math::ApproximatelyEqual(Plant()->GetTransform().Position(), kPlantAt));
        EXPECT_EQ(group->Name(), row.group);
        EXPECT_FALSE(controller.IsMow);
        // Destroying from the root takes Step2, group, field and plant together. The frame after
        // it lets the removal finish; group and field are stale from then until the next
        // MakeField.
        engine::Destroy(&field->GetTransform().Root().GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(FieldScene, MowingThrowsOutOneVegetableFromTheSpawnPointAndCallsBackOnce) {
    // The throw is random, so the velocity range below is checked for several seeds rather than
    // for one lucky draw.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        FieldController& controller = MakeField(FoodType::TOMATO, 3.0f);
        // Read before mowing, since the plant that owns this spawn point is gone a frame later.
        const Vector3 spawnAt = Plant()->GetTransform().Find("SpawnEffect")->Position();
        int calls = 0;
        const auto onMow = [&](GameObject& mown) {
            ++calls;
            EXPECT_EQ(&mown, field);
        };
        // Two scythe contacts in one frame.
        controller.Mow(onMow);
        controller.Mow(onMow);
        // The second call finds IsMow already set and does nothing: no second callback, and below,
        // no second vegetable or burst.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(controller.IsMow);

        // The vegetable is a root of the scene, not a child of the field; PreviousParent is what
        // still links it to its source. No frame has run since the mowing, so its position is
        // still exactly the spawn point and its velocity still the launch velocity.
        const auto items = RootsNamed(scene(), "Tomato");
        ASSERT_EQ(items.size(), 1u) << "one vegetable per mowing";
        GameObject& item = *items[0];
        EXPECT_TRUE(engine::math::ApproximatelyEqual(item.GetTransform().Position(), spawnAt));
        EXPECT_EQ(item.GetComponent<FoodController>()->PreviousParent, field);
        EXPECT_EQ(item.GetTransform().LocalScale(), Vector3(6.0f));
        EXPECT_FALSE(item.GetComponent<engine::SphereCollider>()->IsTrigger);
        const auto* body = item.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Mass, 100.0f);
        EXPECT_EQ(body->Drag, 2.0f);
        EXPECT_TRUE(body->UseGravity());
        const Vector3 v = body->Velocity();
        EXPECT_TRUE(v.x >= -8 && v.x <= 8 && v.y >= 2.5f && v.y <= 5 && v.z >= -8 && v.z <= 8) << v.x << " " << v.y << " " << v.z;

        const auto effects = RootsNamed(scene(), "LeavesPlantEffect");
        ASSERT_EQ(effects.size(), 1u);
        GameObject& effect = *effects[0];
        EXPECT_EQ(effect.GetTransform().LocalScale(), Vector3(0.4f));
        auto* leaves = effect.GetComponent<engine::ParticleSystem>();
        EXPECT_TRUE(leaves->IsPlaying());
        EXPECT_EQ(leaves->StartColor.GetMode(), engine::ParticleColor::Mode::TwoGradients);
        EXPECT_EQ(leaves->StartColor.GradientMin(), FieldController::GetPlantGradient());
        // Checked with ASSERT because the next line dereferences the plane.
        ASSERT_NE(leaves->GetCollisionPlane(0), nullptr);
        EXPECT_EQ(leaves->GetCollisionPlane(0)->Parent(), &effect.GetTransform()) << "the leaves bounce on their plane";

        engine.RunFrames(1);
        EXPECT_EQ(field->GetTransform().ChildCount(), 0) << "the plant is gone";
        // A Ref turns false once its object is destroyed, so it can be tested after the burst is
        // gone, when the plain reference no longer may be used.
        engine::Ref<GameObject> effectRef(&effect);
        Run(1.9);
        EXPECT_TRUE(effectRef);
        Run(0.2);
        EXPECT_FALSE(effectRef) << "the burst is removed two seconds later";
        // Loops over a copy of the root list, so destroying objects cannot disturb the iteration.
        // The thrown vegetable is a root of its own and would otherwise be counted again for the
        // next seed; only the ground is kept.
        for (GameObject* root : std::vector<GameObject*>(scene().Roots())) {
            if (root->Name() != "Ground") engine::Destroy(root);
        }
        engine.RunFrames(1);
    }
}

// Times are counted from the first mowing. The plant returns between 2.9 and 3.1 s, matching the
// delay of 3 s, is full-grown by 7.1 s, and its vegetables finish between 10.9 and 11.1 s. IsMow
// stays true through both growth stages.
TEST_F(FieldScene, RegrowsThePlantThenItsVegetablesAndOnlyThenCanBeMownAgain) {
    FieldController& controller = MakeField(FoodType::TOMATO, 3.0f);
    const Vector3 savedAt = controller.GetPlantSaved().position;
    controller.Mow();
    Run(2.9);
    EXPECT_EQ(Plant(), nullptr);
    Run(0.2);
    GameObject* plant = Plant();
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->Name(), "TomatoPlant");
    EXPECT_TRUE(engine::math::ApproximatelyEqual(plant->GetTransform().Position(), savedAt));
    EXPECT_LT(plant->GetTransform().LocalScale().x, 1.0f) << "grows from nothing";
    engine::Transform* bush = plant->GetTransform().Find("Bush");
    ASSERT_NE(bush, nullptr);
    const auto tomatoes = ChildrenNamed(*plant, "Tomato");
    ASSERT_FALSE(tomatoes.empty());
    // The vegetables are held at scale zero while the plant itself is still growing.
    for (GameObject* t : tomatoes) EXPECT_EQ(t->GetTransform().LocalScale(), Vector3(0.0f));

    Run(4.0);  // 7.1 s: the plant is full-grown, its vegetables are growing
    EXPECT_EQ(plant->GetTransform().LocalScale(), Vector3(8.0f));
    EXPECT_EQ(bush->LocalScale(), Vector3(1.0f)) << "parts tagged DontAdd keep their scale";
    EXPECT_TRUE(controller.IsMow);
    Run(3.8);  // 10.9 s
    EXPECT_TRUE(controller.IsMow);
    int calls = 0;
    controller.Mow([&](GameObject&) { ++calls; });
    EXPECT_EQ(calls, 0) << "a field still growing is not mown";
    Run(0.2);
    EXPECT_FALSE(controller.IsMow);
    // These are the same objects found at 3.1 s, so the vegetables grow in place and are not
    // replaced.
    for (GameObject* t : tomatoes) EXPECT_EQ(t->GetTransform().LocalScale(), Vector3(3.0f));
    controller.Mow([&](GameObject&) { ++calls; });
    EXPECT_EQ(calls, 1);
    // One from each successful mowing: the first still lies in the scene, and the refused attempt
    // at 10.9 s added none.
    EXPECT_EQ(RootsNamed(scene(), "Tomato").size(), 2u);
}

// With a delay of zero, a single frame both removes the old plant and adds the new one, so the
// child count is 1 and not 0 or 2.
TEST_F(FieldScene, WithoutRespawnDelayThePlantReappearsTheNextFrame) {
    FieldController& controller = MakeField(FoodType::PUMPKIN, 0.0f);
    controller.Mow();
    engine.RunFrames(1);
    ASSERT_EQ(field->GetTransform().ChildCount(), 1);
    EXPECT_EQ(Plant()->Name(), "PumpkinPlant");
}

}  // namespace

namespace {

// A kind with no plant model: the placeholder stays and there is nothing to mow.
TEST_F(FieldScene, AKindWithoutPlantModelKeepsItsPlaceholderAndIsNotMown) {
    // The zero delay means a mowing wrongly accepted here would not be hidden behind a long wait.
    FieldController& controller = MakeField(FoodType::NONE, 0.0f);
    ASSERT_NE(Plant(), nullptr);
    EXPECT_EQ(Plant()->Name(), "Plant");
    int calls = 0;
    controller.Mow([&](GameObject&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(controller.IsMow);
    EXPECT_TRUE(RootsNamed(scene(), "LeavesPlantEffect").empty());
}

}  // namespace
