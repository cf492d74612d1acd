#pragma once
// A small course built in code on a headless engine: the three step objects held by a game
// manager, trees with fruit, field groups, animals, drop areas and loose food placed where a
// test wants them, and bots made from the real template. Course components are disabled, so
// they keep the state a test gives them; the game is not in progress unless a test says so.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/RegisterAll.h"
#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "flow/GameManager.h"
#include "model/DataState.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/device/Analytics.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/PreferenceStore.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/FreshGame.h"
#include "world/AnimalController.h"
#include "world/DropAreaController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace bot_test {

using engine::GameObject;
using engine::Vector3;

class BotCourse : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        test_support::StartFresh(GameState::TUTORIAL);
        scene.CreateObject("Ground").AddComponent<engine::GroundCollider>();
        auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
        manager.SetEnabled(false);
        steps[0] = manager.Step1 = &scene.CreateObject("Step1");
        steps[1] = manager.Step2 = &scene.CreateObject("Step2");
        steps[2] = manager.Step3 = &scene.CreateObject("Step3");
        GameManager::Instance = &manager;
    }
    void TearDown() override {
        EXPECT_EQ(engine::FailureCount(), 0) << "a callback failed";
        DataState::GameState = GameState::MAIN_MENU;
    }

    void Step() { engine.Step(kFrame); }
    void Run(double seconds) { engine.RunSeconds(seconds, kFrame); }

    GameObject& Child(GameObject& parent, const std::string& name, Vector3 position) {
        GameObject& o = scene.CreateObject(name, &parent.GetTransform());
        o.GetTransform().SetPosition(position);
        return o;
    }
    static std::string Name(FoodType type) { return FoodUtils::GetNameByFoodType(type); }

    GameObject& Tree(FoodType fruit, Vector3 position) {
        GameObject& tree = Child(*steps[0], Name(fruit) + "Tree", position);
        tree.SetTag(Tags::Tree);
        auto& controller = tree.AddComponent<TreeController>();
        controller.Type = fruit;
        controller.SetEnabled(false);
        return tree;
    }
    // A fruit hanging on a tree: a child with a body that gravity does not pull.
    GameObject& Fruit(GameObject& tree, Vector3 position) {
        GameObject& fruit = Child(tree, Name(FoodUtils::GetTypeByTree(tree)), position);
        fruit.SetTag(Tags::Food);
        fruit.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        fruit.AddComponent<FoodController>().PreviousParent = &tree;
        return fruit;
    }
    GameObject& FieldGroup(FoodType vegetable) { return Child(*steps[1], Name(vegetable) + "Field", Vector3(0.0f)); }
    GameObject& Field(GameObject& group, FoodType vegetable, Vector3 position, bool mown = false) {
        GameObject& field = Child(group, "Field", position);
        auto& controller = field.AddComponent<FieldController>();
        controller.Type = vegetable;
        controller.IsMow = mown;
        controller.SetEnabled(false);
        return field;
    }
    GameObject& Animal(FoodType product, Vector3 position, bool hasFoods = true) {
        GameObject& animal = Child(*steps[2], Name(product) + "Animal", position);
        animal.SetTag(Tags::Animal);
        auto& controller = animal.AddComponent<AnimalController>();
        controller.Type = product;
        controller.HasFoods = hasFoods;
        controller.SetEnabled(false);
        return animal;
    }
    // A drop-area root named after its food, with the child "DropArea" carrying the area.
    GameObject& DropArea(LevelStep step, FoodType type, Vector3 position, bool complete = false) {
        GameObject& root = Child(*steps[static_cast<int>(step)], ObjectNames::DropAreaPrefix + Name(type), position);
        GameObject& area = Child(root, ObjectNames::DropArea, position);
        auto& controller = area.AddComponent<DropAreaController>();
        controller.Type = type;
        controller.IsComplete = complete;
        controller.SetEnabled(false);
        return root;
    }
    // A loose food item from the source, as fields and animals throw them out.
    GameObject& Food(FoodType type, Vector3 position, GameObject* source) {
        GameObject& item = scene.CreateObject(Name(type));
        item.GetTransform().SetPosition(position);
        item.SetTag(Tags::Food);
        item.AddComponent<FoodController>().PreviousParent = source;
        return item;
    }

    // A bot from the real template at position, in step, after its first frame.
    IAController& Bot(Vector3 position, LevelStep step = LevelStep::STEP_1) {
        GameObject* original = engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale);
        if (!original) throw std::runtime_error("no bot template");
        GameObject& copy = engine::Instantiate(*original, position, engine::math::kIdentity);
        auto* player = copy.GetComponent<PlayerController>();
        player->CurrentStep = step;
        Step();
        auto* brain = copy.GetComponent<IAController>();
        if (!brain) throw std::runtime_error("the bot template has no brain");
        return *brain;
    }
    static PlayerController& Player(IAController& brain) { return *brain.PlayerController; }
    // Quotas set by hand, in place of the level's.
    static void Quotas(IAController& brain, DataFood a, DataFood b, DataFood c) {
        Player(brain).DataFood1 = a;
        Player(brain).DataFood2 = b;
        Player(brain).DataFood3 = c;
    }
    static Vector3 At(const GameObject& o) { return o.GetTransform().Position(); }
    static Vector3 Flat(const GameObject& o) { return {At(o).x, 0.5f, At(o).z}; }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    GameObject* steps[3] = {};
};

}  // namespace bot_test
