// Sheep: chase a contestant inside the detection sphere, knock it over once, then leave it
// alone until it has walked out of a sphere.

#include <vector>

#include "FarmWorld.h"
#include "contestants/PlayerController.h"
#include "model/FoodController.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/core/Failure.h"
#include "platform/physics/SphereCollider.h"
#include "world/SheepController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class Sheep : public farm_world::FarmWorld {
protected:
    void SetUp() override {
        FarmWorld::SetUp();
        engine::ResetFailureCount();
    }
    void TearDown() override { EXPECT_EQ(engine::FailureCount(), 0) << "a callback failed"; }

    // The distances below are laid out for a sphere of 3, whatever the course's sheep are
    // tuned to see; the sphere takes the radius at the sheep's start.
    SheepController& AddSheep(Vector3 position = {0, 0, 0}) {
        auto& sheep = *Spawn("Prefabs/Animals/Sheep", position).GetComponent<SheepController>();
        sheep.RadiusDetection = 3.0f;
        return sheep;
    }
    PlayerController& Contestant(const char* path, Vector3 position) {
        return *Spawn(path, position).GetComponent<PlayerController>();
    }
    void MoveTo(PlayerController& p, Vector3 position) { p.GetTransform().SetPosition(position); }

    static bool WarningShown(const SheepController& s) { return s.WarningImage->ActiveSelf(); }

    // Runs fixed steps until the contestant falls or the time is up; true if it fell.
    bool RunUntilFall(PlayerController& p, double seconds) {
        for (double t = 0; t < seconds; t += engine::Time::kFixedDeltaTime) {
            engine.Step(engine::Time::kFixedDeltaTime);
            if (p.State == PlayerState::FALL) return true;
        }
        return false;
    }
    // Fixed steps in which the contestant went into FALL during the time.
    int CountFalls(PlayerController& p, double seconds) {
        int falls = 0;
        PlayerState last = p.State;
        for (double t = 0; t < seconds; t += engine::Time::kFixedDeltaTime) {
            engine.Step(engine::Time::kFixedDeltaTime);
            falls += p.State == PlayerState::FALL && last != PlayerState::FALL;
            last = p.State;
        }
        return falls;
    }
};

TEST_F(Sheep, ChargesAContestantInItsSphereAndKnocksItOverOnce) {
    SheepController& sheep = AddSheep();
    PlayerController& player = Contestant(ResourcePaths::PlayerMale, {0, 0.5f, 2.5f});
    Step();  // the contestant finds its basket's anchor before its first frame
    for (int i = 0; i < 2; ++i) player.AddFoodInBasket(Spawn("Prefabs/Animals/Egg", {5, 0.3f, 5}));
    Step();
    ASSERT_EQ(player.CountItemBasket, 2);
    EXPECT_EQ(sheep.GetTransform().Find("Detection")->GetGameObject().GetComponent<engine::SphereCollider>()->Radius,
              sheep.RadiusDetection)
        << "the detection sphere takes RadiusDetection whatever the scene gave it";
    engine.Step(engine::Time::kFixedDeltaTime);
    ASSERT_TRUE(sheep.IsChasing());
    EXPECT_EQ(sheep.GetStateAnimation(), SheepController::kRunAnimation);
    EXPECT_EQ(sheep.MoveSpeed, sheep.GetMoveSpeedDefault() + 2.0f);
    EXPECT_TRUE(WarningShown(sheep));
    const Vector3 towards = glm::normalize(player.GetTransform().Position() - sheep.GetTransform().Position());
    EXPECT_LT(glm::length(sheep.GetDirectionMove() - towards), 0.05f);

    ASSERT_TRUE(RunUntilFall(player, 2.0)) << "the sheep reaches it and knocks it over";
    EXPECT_TRUE(player.GetIsTouchBySheep());
    EXPECT_EQ(player.CountItemBasket, 0) << "the basket is scattered";
    int scattered = 0;
    for (const auto& o : Scene().AllObjects()) {
        const auto* marker = o->GetComponent<FoodController>();
        scattered += o->Name() == "Egg" && !o->IsDestroyPending() && marker && marker->PreviousParent == &player.GetGameObject();
    }
    EXPECT_EQ(scattered, 2);
    EXPECT_FALSE(sheep.IsChasing());
    EXPECT_FALSE(WarningShown(sheep));
    EXPECT_EQ(sheep.MoveSpeed, sheep.GetMoveSpeedDefault());
    EXPECT_EQ(sheep.GetStateAnimation(), SheepController::kWalkAnimation);
    Step();
    EXPECT_EQ(sheep.GetComponent<engine::Animator>()->GetInteger(AnimationNames::Animation), SheepController::kWalkAnimation);

    // Standing still inside the sphere it is left alone.
    EXPECT_EQ(CountFalls(player, 3.0), 0);
    EXPECT_FALSE(sheep.IsChasing());

    // Out of the sphere the flag clears; back in, the chase starts again.
    MoveTo(player, sheep.GetTransform().Position() + Vector3(0, 0.5f, 12));
    engine.RunFrames(3, engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(player.GetIsTouchBySheep());
    MoveTo(player, sheep.GetTransform().Position() + Vector3(2.5f, 0.5f, 0));
    engine.RunFrames(3, engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(sheep.IsChasing());
}

TEST_F(Sheep, TouchingAContestantAlreadyKnockedOverOnlyEndsTheChase) {
    SheepController& sheep = AddSheep();
    PlayerController& bot = Contestant(ResourcePaths::BotPlayerMale, {0, 0.5f, 2.5f});
    engine.RunFrames(3, engine::Time::kFixedDeltaTime);
    ASSERT_TRUE(sheep.IsChasing()) << "bots are chased too";
    bot.SetIsTouchBySheep(true);  // knocked over by another sheep meanwhile
    EXPECT_EQ(CountFalls(bot, 2.0), 0);
    EXPECT_FALSE(sheep.IsChasing());
    EXPECT_TRUE(bot.GetIsTouchBySheep());
}

TEST_F(Sheep, AnyContestantLeavingEndsTheChaseWhichResumesOnTheOneStillInside) {
    SheepController& sheep = AddSheep();
    PlayerController& a = Contestant(ResourcePaths::PlayerMale, {0, 0.5f, 2.4f});
    PlayerController& b = Contestant(ResourcePaths::BotPlayerMale, {-2.4f, 0.5f, 0});
    b.SetIsTouchBySheep(true);  // ignored while inside
    engine.RunFrames(2, engine::Time::kFixedDeltaTime);
    ASSERT_TRUE(sheep.IsChasing());
    MoveTo(b, {-20, 0.5f, 0});
    engine.RunFrames(2, engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(b.GetIsTouchBySheep()) << "leaving a sphere clears the flag";
    ASSERT_TRUE(sheep.IsChasing());
    const Vector3 towardsA = glm::normalize(a.GetTransform().Position() - sheep.GetTransform().Position());
    EXPECT_LT(glm::length(sheep.GetDirectionMove() - towardsA), 0.05f);
}

TEST_F(Sheep, AContestantKnockedOverByOneSheepIsIgnoredByAllUntilItLeaves) {
    // The contestant stands well inside both spheres, and the sheep hardly wander, so that it
    // leaves neither (leaving any sphere would clear its flag).
    SheepController& first = AddSheep({0, 0, 0});
    SheepController& second = AddSheep({0, 0, 4.5f});
    first.MoveSpeed = second.MoveSpeed = 0.3f;
    PlayerController& player = Contestant(ResourcePaths::PlayerMale, {0, 0.5f, 2.5f});
    ASSERT_TRUE(RunUntilFall(player, 2.0));
    EXPECT_EQ(CountFalls(player, 3.0), 0) << "neither sheep knocks it over again";
    EXPECT_FALSE(first.IsChasing());
    EXPECT_FALSE(second.IsChasing());
}

TEST_F(Sheep, WanderSlowlyWhenNobodyIsNear) {
    SheepController& sheep = AddSheep();
    Run(1.0);
    const Vector3 start = sheep.GetTransform().Position();
    std::vector<Vector3> directions;
    for (int i = 0; i < 300; ++i) {
        engine.Step(engine::Time::kFixedDeltaTime);
        const Vector3 d = sheep.GetDirectionMove();
        ASSERT_TRUE(std::abs(d.x) <= 0.1f && d.y == 0.0f && std::abs(d.z) <= 0.1f);
    }
    const Vector3 end = sheep.GetTransform().Position();
    const float limit = std::sqrt(2.0f) * 0.1f * sheep.GetMoveSpeedDefault() * 6.0f;
    EXPECT_LE(glm::length(Vector3(end.x - start.x, 0, end.z - start.z)), limit);
    EXPECT_FALSE(sheep.IsChasing());
    EXPECT_EQ(sheep.GetComponent<engine::Animator>()->GetInteger(AnimationNames::Animation), SheepController::kWalkAnimation);
}

}  // namespace
