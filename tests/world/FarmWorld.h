#pragma once
// A headless engine on the real content with a ground to stand on, fresh in-memory preferences
// and the global state reset; for the tests of the farm's animals, sheep and drop areas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/RegisterAll.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/device/PreferenceStore.h"
#include "platform/physics/GroundCollider.h"

namespace farm_world {

class FarmWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        DataState::GameState = GameState::MAIN_MENU;
        DataState::CurrentLevel = 1;
        engine::Random::Seed(1);  // the same draws on every run
        Scene().CreateObject("Ground").AddComponent<engine::GroundCollider>();
    }

    engine::Scene& Scene() { return engine.GetScene(); }

    // A live copy of the template at path; fails the test if the template is missing.
    engine::GameObject& Spawn(std::string_view path, engine::Vector3 position = {0, 0, 0},
                              engine::Transform* parent = nullptr) {
        engine::GameObject* original = engine::Resources::LoadTemplate(path);
        if (!original) throw std::runtime_error("no template " + std::string(path));
        engine::GameObject& copy = Scene().Instantiate(*original, parent);
        copy.GetTransform().SetLocalPosition(position);
        return copy;
    }

    // Objects of that name that are not on their way out.
    int CountLive(std::string_view name) const {
        int n = 0;
        for (const auto& o : const_cast<FarmWorld*>(this)->Scene().AllObjects())
            n += o->Name() == name && !o->IsDestroyPending();
        return n;
    }

    void Step() { engine.Step(kFrame); }
    void Run(double seconds) { engine.RunSeconds(seconds, kFrame); }

    engine::Engine engine;
};

}  // namespace farm_world
