// A contestant knocked over leaves a puff of dust and stars where it went down, which goes by
// itself; one vanishing between steps ignores the knock and leaves none.
#include <gtest/gtest.h>

#include "contestants/PlayerController.h"
#include "model/SceneContract.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "support/FreshGame.h"

namespace {

// Knocks a spawned contestant over and looks for the object named "KnockOver" before the knock,
// one step after it and again two seconds later. Both tests begin from the fresh in-game state of
// SetUp and take their contestant from Spawn, which steps the engine once before handing it out.
// Fall is then called directly, and a further step must run before the scene is searched.
class KnockOverEffect : public ::testing::Test {
protected:
    void SetUp() override { test_support::StartFresh(GameState::IN_GAME); }

    PlayerController& Spawn(engine::Engine& engine) {
        engine::GameObject* t = engine::Resources::LoadTemplate(ResourcePaths::BotPlayerMale);
        EXPECT_NE(t, nullptr);
        auto& contestant = engine::Instantiate(*t, {3.0f, 0.5f, 10.0f}, engine::math::kIdentity);
        engine.Step(1.0f / 60.0f);
        return *contestant.GetComponent<PlayerController>();
    }
};

TEST_F(KnockOverEffect, AFallLeavesAPuffAtTheContestantThatGoesByItself) {
    engine::Engine engine;
    PlayerController& p = Spawn(engine);
    EXPECT_EQ(engine::GameObject::Find("KnockOver"), nullptr);

    p.Fall();
    engine.Step(1.0f / 60.0f);
    const engine::GameObject* puff = engine::GameObject::Find("KnockOver");
    ASSERT_NE(puff, nullptr);
    EXPECT_LT(glm::distance(puff->GetTransform().Position(), p.GetTransform().Position()), 0.5f);
    int playing = 0;
    // Adds one for a system still alive and nothing for one that has ended, so a finished system
    // among the children does not count.
    for (const auto* particles : puff->GetComponentsInChildren<engine::ParticleSystem>()) playing += particles->IsAlive();
    EXPECT_EQ(playing, 2) << "the dust and the stars";

    engine.RunSeconds(2.0);
    EXPECT_EQ(engine::GameObject::Find("KnockOver"), nullptr);
}

TEST_F(KnockOverEffect, AContestantVanishingBetweenStepsLeavesNone) {
    engine::Engine engine;
    PlayerController& p = Spawn(engine);
    // Only the state is set by hand, so the refusal must come from the state itself.
    p.State = PlayerState::DISAPEAR;
    p.Fall();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::GameObject::Find("KnockOver"), nullptr);
}

}  // namespace
