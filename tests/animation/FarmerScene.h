#pragma once
// A small live scene for the animation tests: "Farmer" with the child "Body" and its child
// "Arm", animated by the fixture controller Animations/Farmer, and components that listen to
// clip-end events or run test code at a given point of the frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace animation_test {

// Records the clip-end events it receives, with the frame they arrived in.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    struct Heard {
        std::string name;
        std::uint64_t frame;
    };
    std::vector<Heard> heard;
    std::function<void(std::string_view)> onEvent;

    void OnAnimationEvent(std::string_view name) override {
        heard.push_back({std::string(name), engine::Time::FrameCount()});
        if (onEvent) onEvent(name);
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& h : heard) n += h.name == name;
        return n;
    }
};

// Runs test code in Update and in LateUpdate.
class Driver : public engine::Component {
    ENGINE_COMPONENT(Driver)
public:
    std::function<void()> update;
    std::function<void()> lateUpdate;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

class FarmerScene : public ::testing::Test {
protected:
    // Exact in binary, so that clip ends fall on frame boundaries.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        RegisterAnimationComponents();
        engine::Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content");
        engine::ResetFailureCount();
        farmer = &scene().CreateObject("Farmer");
        body = &scene().CreateObject("Body", &farmer->GetTransform());
        arm = &scene().CreateObject("Arm", &body->GetTransform());
        listener = &farmer->AddComponent<Listener>();
        animator = &farmer->AddComponent<engine::Animator>();
        animator->Controller = engine::AnimatorController::LoadResource("Animations/Farmer");
        ASSERT_NE(animator->Controller, nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(engine::FailureCount(), 0);
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }

    engine::Scene& scene() { return engine.GetScene(); }
    void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
    std::string State(int layer = 0) const { return std::string(animator->CurrentStateName(layer)); }
    engine::Vector3 BodyPosition() const { return body->GetTransform().LocalPosition(); }

    engine::Engine engine;
    engine::GameObject* farmer = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* arm = nullptr;
    Listener* listener = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace animation_test
