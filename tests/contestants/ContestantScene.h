#pragma once
// A small live course on a headless engine: ground, the level manager, the end screens' managers,
// contestants made from the real templates, and food, trees, fields and drop areas placed where
// a test wants them. The race is in progress unless a test says otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RegisterAll.h"
#include "contestants/PlayerController.h"
#include "flow/LoseMenuManager.h"
#include "flow/WinMenuManager.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "support/FreshGame.h"
#include "world/DropAreaController.h"

namespace contestant_test {

class ContestantScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        test_support::StartFresh(GameState::IN_GAME);
        scene.CreateObject("Ground").AddComponent<engine::GroundCollider>();
        levels = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        win = &scene.CreateObject("WinMenu").AddComponent<WinMenuManager>();
        lose = &scene.CreateObject("LoseMenu").AddComponent<LoseMenuManager>();
    }
    void TearDown() override {
        EXPECT_EQ(engine::FailureCount(), 0) << "a callback failed";
        DataState::GameState = GameState::MAIN_MENU;
    }

    void Step() { engine.Step(kFrame); }
    void Run(double seconds) { engine.RunSeconds(seconds, kFrame); }

    // A contestant from its template, standing at position, after its first frame.
    PlayerController& Spawn(const char* path = ResourcePaths::PlayerMale, engine::Vector3 position = {0, 0.5f, 0},
                            int index = 0) {
        engine::GameObject* original = engine::Resources::LoadTemplate(path);
        if (!original) throw std::runtime_error(std::string("no template ") + path);
        engine::GameObject& copy = engine::Instantiate(*original, position, engine::math::kIdentity);
        auto* player = copy.GetComponent<PlayerController>();
        player->IndexPlayer = index;
        Step();
        return *player;
    }
    PlayerController& SpawnBot(engine::Vector3 position = {3, 0.5f, 0}, int index = 1) {
        return Spawn(ResourcePaths::BotPlayerMale, position, index);
    }

    // A loose food item from its template, as fields and animals throw them out (solid, no body).
    engine::GameObject& Food(FoodType type, engine::Vector3 position = {0, 0.3f, 20}) {
        const std::string path = "Prefabs/" + FoodUtils::GetPrefabFolderByType(type) + "/" + FoodUtils::GetNameByFoodType(type);
        engine::GameObject* original = engine::Resources::LoadTemplate(path);
        if (!original) throw std::runtime_error("no template " + path);
        engine::GameObject& item = engine::Instantiate(*original, position, engine::math::kIdentity);
        if (auto* sphere = item.GetComponent<engine::SphereCollider>()) sphere->IsTrigger = false;
        return item;
    }

    // A drop area: a root (where items fly to) with the child "DropArea" carrying the area, its
    // trigger and its count label.
    DropAreaController& DropArea(FoodType type, engine::Vector3 position) {
        engine::GameObject& root = scene.CreateObject("DropAreaRoot");
        root.GetTransform().SetPosition(position);
        engine::GameObject& area = scene.CreateObject(ObjectNames::DropArea, &root.GetTransform());
        area.SetTag(Tags::DropArea);
        area.GetTransform().SetLocalPosition({0, 1, 0});
        auto& box = area.AddComponent<engine::BoxCollider>();
        box.IsTrigger = true;
        box.Size = {3, 2, 3};
        engine::GameObject& label = scene.CreateObject("FoodRemaining", &root.GetTransform());
        auto& drop = area.AddComponent<DropAreaController>();
        drop.FoodRemaining = &label.AddComponent<engine::TextLabel>();
        auto& aura = scene.CreateObject("AuraSuccess", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
        aura.PlayOnAwake = false;
        aura.Looping = false;
        aura.Stop();  // it woke playing, before PlayOnAwake was cleared
        drop.AuraSuccess = &aura;
        drop.Type = type;
        Step();
        drop.Type = type;  // without the level's quotas its start leaves it as given
        return drop;
    }

    // Quotas set by hand, in place of the level's.
    static void Quotas(PlayerController& p, DataFood a, DataFood b, DataFood c) {
        p.DataFood1 = a;
        p.DataFood2 = b;
        p.DataFood3 = c;
    }

    static engine::Vector3 At(const engine::Component& c) { return c.GetTransform().Position(); }
    static int CarriedCount(const PlayerController& p) {
        int n = 0;
        for (engine::Transform* t : p.Basket->GetTransform().Children()) n += !t->GetGameObject().IsDestroyPending();
        return n;
    }
    static std::string Label(const PlayerController& p) { return p.IndicatorBasket->Text; }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : scene.Roots()) n += o->Name() == name && !o->IsDestroyPending();
        return n;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    LevelManager* levels = nullptr;
    WinMenuManager* win = nullptr;
    LoseMenuManager* lose = nullptr;
};

}  // namespace contestant_test
