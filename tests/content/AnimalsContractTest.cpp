// The third step's content and the drop areas as the code expects them: animal templates with
// their parts, the food indicator, the drop-area templates of every step and the Step3 piece.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/RegisterAll.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "world/AnimalController.h"
#include "world/DropAreaController.h"
#include "world/SheepChildController.h"
#include "world/SheepController.h"
#include "world/AnimalPen.h"

namespace {

using engine::GameObject;

// Loads animal, drop-area, course and sheep templates and compares their names, tags, components
// and starting values with what the game code looks up. The suite set-up registers the components
// and sets the content root before the first test loads anything. Two helpers hold the detailed
// rules for animals and drop areas, and the tests run them both on standalone templates and on the
// children placed inside course pieces, so a placed copy has to meet the same rules as its
// template. A fatal assertion inside a helper leaves the helper alone, and the calling test
// carries on with its next statement.
class AnimalsContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }

    // Both the name and the type must match, so a parameter with the right name declared as a
    // trigger still gives false. An animator without a controller also gives false instead of
    // being dereferenced.
    static bool HasIntParameter(const engine::Animator& animator, const std::string& name) {
        if (!animator.Controller) return false;
        const auto& ps = animator.Controller->parameters;
        return std::any_of(ps.begin(), ps.end(), [&](const engine::AnimatorParameter& p) {
            return p.name == name && p.type == engine::ParameterType::Int;
        });
    }

    // An animal as the contestants, the bots and the animal's own set-up rely on it.
    static void ExpectAnimal(const GameObject& animal) {
        // Adds the animal's name to the failures reported below, which is needed because the same
        // checks run for several templates and for the children of Step3.
        SCOPED_TRACE(animal.Name());
        const auto* controller = animal.GetComponent<AnimalController>();
        ASSERT_NE(controller, nullptr);
        // An animal whose Type is a fruit or a vegetable fails here, since these three are the
        // products accepted.
        const std::set<FoodType> products{FoodType::MILK, FoodType::EGG, FoodType::MEAT};
        EXPECT_TRUE(products.contains(controller->Type));
        // The expected name is built from the controller's own Type, so changing the product
        // without renaming the object, or the reverse, breaks the match.
        const std::string food = FoodUtils::GetNameByFoodType(controller->Type);
        EXPECT_EQ(animal.Name(), food + ObjectNames::AnimalSuffix) << "bots find animals by this name";
        EXPECT_EQ(animal.Tag(), Tags::Animal);
        // Asks for the general Collider, not for one shape, so the content may change the shape as
        // long as it stays solid.
        const auto* collider = animal.GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger) << "contestants bump into it";
        const auto* body = animal.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->FreezeRotation) << "contacts must not tip it over";
        EXPECT_TRUE(body->IsKinematic) << "moved by its Transform; a contestant must not shove it through a fence";
        const auto* animator = animal.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(HasIntParameter(*animator, AnimationNames::Animation));
        EXPECT_NE(animal.GetTransform().Find(ObjectNames::Spawn), nullptr);
        EXPECT_NE(animal.GetTransform().Find(ObjectNames::SpawnFoods), nullptr);
        // Zero would pass as a set value elsewhere but not here: an animal needs at least one food
        // to give and a positive speed to move.
        EXPECT_GT(controller->FoodCount, 0);
        EXPECT_GT(controller->MoveSpeed, 0.0f);
        // The product's template is looked up by the plain food name, without the suffix that the
        // animal's own name carries.
        EXPECT_NE(engine::Resources::LoadTemplate(ResourcePaths::AnimalsFolder + food), nullptr);
    }

    // A drop-area root of step (1 to 3) serving quota slot (1 to 3).
    static void ExpectDropArea(const GameObject& root, int step, int slot) {
        SCOPED_TRACE("drop area " + std::to_string(step) + "/" + std::to_string(slot));
        EXPECT_TRUE(root.Name().starts_with(ObjectNames::DropAreaPrefix));
        // A drop area has two levels: the root carries the prefixed name, while the child found
        // here carries the tag, the trigger, the outline renderer and the controller. Moving one
        // of these to the root would break the checks that follow.
        engine::Transform* child = root.GetTransform().Find(ObjectNames::DropArea);
        ASSERT_NE(child, nullptr);
        const GameObject& area = child->GetGameObject();
        EXPECT_EQ(area.Tag(), Tags::DropArea);
        const auto* trigger = area.GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger);
        EXPECT_NE(area.GetComponent<engine::LineRenderer>(), nullptr);
        const auto* c = area.GetComponent<DropAreaController>();
        ASSERT_NE(c, nullptr);
        // Step and slot are counted from 1 in template names but from 0 in the controller. For
        // step 3 and slot 1 the expected values are IndexStep 2 and IndexDropArea 0.
        EXPECT_EQ(c->IndexStep, step - 1);
        EXPECT_EQ(c->IndexDropArea, slot - 1);
        EXPECT_FALSE(c->IsComplete) << "bots skip complete areas";
        // Seven references are tested as one condition, so a failure here means that at least one
        // of them is empty.
        EXPECT_TRUE(c->FoodRemaining && c->Success && c->IndicatorContainer && c->IndicatorContent &&
                    c->AuraSuccess && c->FoodImage && c->LightBeam)
            << "every display reference is set";
        EXPECT_FALSE(c->AuraSuccess->PlayOnAwake) << "the burst waits for the filled quota";
    }
};

// The food image has to sit exactly three names deep. Renaming or regrouping one of the levels
// makes the lookup return null even though the sprite is still there.
TEST_F(AnimalsContract, IndicatorHoldsTheFoodImagePath) {
    GameObject* indicator = engine::Resources::LoadTemplate(ResourcePaths::AnimalIndicator);
    ASSERT_NE(indicator, nullptr);
    engine::Transform* image = indicator->GetTransform().Find("IndicatorContainer/IndicatorContent/FoodImage");
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->GetGameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
}

// The paths are spelled by animal, while the helper expects the object's own name to be built from
// its product. File name and object name therefore follow different rules.
TEST_F(AnimalsContract, AnimalTemplatesCarryWhatTheirControllerAndTheContestantsNeed) {
    for (const char* path : {"Prefabs/Animals/Cow", "Prefabs/Animals/Hen", "Prefabs/Animals/Pig"}) {
        GameObject* animal = engine::Resources::LoadTemplate(path);
        ASSERT_NE(animal, nullptr) << path;
        ExpectAnimal(*animal);
    }
}

// Covers nine templates, three steps with three slots. Step 2 with slot 3 gives the path ending in
// Step2Food3 and expects the indices 1 and 2 inside it.
TEST_F(AnimalsContract, EveryStepHasADropAreaTemplatePerQuota) {
    for (int step = 1; step <= 3; ++step) {
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string path = "Prefabs/Course/DropAreas/Step" + std::to_string(step) + "Food" + std::to_string(slot);
            GameObject* root = engine::Resources::LoadTemplate(path);
            ASSERT_NE(root, nullptr) << path;
            ExpectDropArea(*root, step, slot);
        }
    }
}

// Sorts the children of Step3 by name into animals, drop areas and pasture walls, and collects the
// products and slots it meets. The two sets are compared at the end, once the whole piece has been
// walked.
TEST_F(AnimalsContract, Step3HoldsAnimalsOfEveryProductAndItsThreeDropAreas) {
    GameObject* step3 = engine::Resources::LoadTemplate("Prefabs/Course/Step3");
    ASSERT_NE(step3, nullptr);
    EXPECT_EQ(step3->Name(), "Step3");
    std::set<FoodType> products;
    std::set<int> slots;
    for (engine::Transform* t : step3->GetTransform().Children()) {
        const GameObject& child = t->GetGameObject();
        if (child.Name().ends_with(ObjectNames::AnimalSuffix)) {
            ExpectAnimal(child);
            // The null test is needed although ExpectAnimal asserts the controller: that assertion
            // returns from the helper, not from this loop.
            if (const auto* a = child.GetComponent<AnimalController>()) products.insert(a->Type);
        } else if (child.Name().starts_with(ObjectNames::DropAreaPrefix)) {
            const auto* c = child.GetTransform().Find(ObjectNames::DropArea)->GetGameObject().GetComponent<DropAreaController>();
            ASSERT_NE(c, nullptr);
            // The slot passed in is read from the area itself, so the helper's slot comparison
            // holds by construction here. Which slots exist is settled by the set instead.
            ExpectDropArea(child, 3, c->IndexDropArea + 1);
            // Inserting an index a second time returns false in second, so two areas serving one
            // quota are reported at the duplicate.
            EXPECT_TRUE(slots.insert(c->IndexDropArea).second) << "one area per quota";
        } else if (child.Name().starts_with("PastureWall")) {
            // A wall must be a solid box; as a trigger it would let animals and contestants pass
            // through.
            const auto* wall = child.GetComponent<engine::BoxCollider>();
            ASSERT_NE(wall, nullptr);
            EXPECT_FALSE(wall->IsTrigger);
        } else {
            // New kinds of children in Step3 need their own branch above, otherwise they fail
            // here.
            ADD_FAILURE() << "unexpected child " << child.Name();
        }
    }
    // Several animals may share a product, because the set keeps one entry for each; a product
    // without an animal leaves the set short.
    EXPECT_EQ(products, (std::set<FoodType>{FoodType::MILK, FoodType::EGG, FoodType::MEAT}));
    // Together with the duplicate check above this means exactly three areas, with the indices 0,
    // 1 and 2.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
}

TEST_F(AnimalsContract, SheepHaveADetectionSphereAndAHiddenWarningAndGrazeOnTheCourse) {
    GameObject* flock = engine::Resources::LoadTemplate("Prefabs/Course/Sheep");
    ASSERT_NE(flock, nullptr);
    ASSERT_GT(flock->GetTransform().ChildCount(), 0);
    for (engine::Transform* pastureT : flock->GetTransform().Children()) {
        // Each sheep grazes a pasture of its own, which holds it for the whole race.
        const auto* pasture = pastureT->GetGameObject().GetComponent<AnimalPen>();
        ASSERT_NE(pasture, nullptr) << pastureT->GetGameObject().Name();
        ASSERT_EQ(pastureT->ChildCount(), 1);
        engine::Transform* t = pastureT->Children()[0];
        const GameObject& sheep = t->GetGameObject();
        EXPECT_TRUE(pasture->Contains(t->Position())) << "it starts in its pasture";
        for (const float cx : {-0.5f, 0.5f}) {
            for (const float cz : {-0.5f, 0.5f}) {
                const engine::Vector3 corner = pastureT->TransformPoint(pasture->Center + pasture->Size * engine::Vector3(cx, 0, cz));
                EXPECT_TRUE(std::abs(corner.x) < 12.0f && corner.z > 0.0f && corner.z < 193.0f)
                    << "the pasture lies inside the fenced course";
            }
        }
        const auto* controller = sheep.GetComponent<SheepController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_GT(controller->MoveSpeed, 0.0f);
        EXPECT_GT(controller->RadiusDetection, 0.5f) << "a sheep must see contestants before they touch it";
        ASSERT_TRUE(controller->WarningImage);
        EXPECT_FALSE(controller->WarningImage->ActiveSelf());
        EXPECT_TRUE(controller->WarningImage->GetTransform().IsChildOf(sheep.GetTransform()));
        const auto* collider = sheep.GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->IsTrigger);
        const auto* body = sheep.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->FreezeRotation);
        const auto* animator = sheep.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(HasIntParameter(*animator, AnimationNames::Animation));
        engine::Transform* detection = sheep.GetTransform().Find(ObjectNames::Detection);
        ASSERT_NE(detection, nullptr);
        const auto* sphere = detection->GetGameObject().GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->IsTrigger);
        EXPECT_NE(detection->GetGameObject().GetComponent<SheepChildController>(), nullptr);
        const engine::Vector3 p = sheep.GetTransform().Position();
        EXPECT_TRUE(std::abs(p.x) < 12.0f && p.z > 0.0f && p.z < 193.0f) << "inside the fenced course";
    }
}

// Step3 has its own test above, so the loop stops at 2. Here the other children of the piece are
// skipped, not reported.
TEST_F(AnimalsContract, FirstTwoStepsCarryTheirThreeDropAreas) {
    for (int step = 1; step <= 2; ++step) {
        GameObject* piece = engine::Resources::LoadTemplate("Prefabs/Course/Step" + std::to_string(step));
        ASSERT_NE(piece, nullptr);
        std::set<int> slots;
        for (engine::Transform* t : piece->GetTransform().Children()) {
            if (!t->GetGameObject().Name().starts_with(ObjectNames::DropAreaPrefix)) continue;
            const auto* c = t->Find(ObjectNames::DropArea)->GetGameObject().GetComponent<DropAreaController>();
            ASSERT_NE(c, nullptr);
            ExpectDropArea(t->GetGameObject(), step, c->IndexDropArea + 1);
            slots.insert(c->IndexDropArea);
        }
        // Comparing sets makes the order of the children irrelevant; a piece that lacks one of the
        // three indices fails with its step number.
        EXPECT_EQ(slots, (std::set<int>{0, 1, 2})) << "step " << step;
    }
}

}  // namespace
