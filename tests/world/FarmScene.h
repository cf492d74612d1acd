/*
 * Builds a small headless world for each test and fails the test if any component reported a
 * failure while it ran. SetUp prepares the global registry, content root, failure count and random
 * seed before a root object with a ground collider is added. Tests then assemble objects with
 * Make, advance time with Run, and search the result by name among children or roots.
 */
#pragma once
// A live headless scene on the game's own content, with ground to fall on, for the food
// sources' scene tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/GroundCollider.h"

namespace world_test {

class FarmScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
        // The count is global, so it is zeroed here and TearDown judges this test alone.
        engine::ResetFailureCount();
        engine::Random::Seed(7);
        scene().CreateObject("Ground").AddComponent<engine::GroundCollider>();
    }
    void TearDown() override { EXPECT_EQ(engine::FailureCount(), 0) << "a component failed"; }

    engine::Scene& scene() { return engine.GetScene(); }
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                             const std::string& tag = "Untagged") {
        // Parenting comes first and the world position second, so position is absolute even for a
        // child.
        engine::GameObject& o = scene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        o.GetTransform().SetPosition(position);
        o.SetTag(tag);
        return o;
    }
    static std::vector<engine::GameObject*> ChildrenNamed(const engine::GameObject& parent, const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : parent.GetTransform().Children()) {
            // Direct children only; those already marked for destruction are skipped, unlike in
            // RootsNamed, which still returns them.
            if (c->GetGameObject().Name() == name && !c->GetGameObject().IsDestroyPending()) out.push_back(&c->GetGameObject());
        }
        return out;
    }
    static std::vector<engine::GameObject*> RootsNamed(engine::Scene& s, const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : s.Roots()) {
            if (o->Name() == name) out.push_back(o);
        }
        return out;
    }
    void Run(double seconds) { engine.RunSeconds(seconds); }

    engine::Engine engine;
};

}  // namespace world_test
