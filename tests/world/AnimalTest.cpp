// Animals: product ready at start, release on harvest, respawn after TimeRespawn, wandering.

#include <algorithm>
#include <cmath>
#include <vector>

#include "FarmWorld.h"
#include "contestants/PlayerController.h"
#include "model/SceneContract.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "world/AnimalController.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class Animals : public farm_world::FarmWorld {
protected:
    // The cow of the course, with its harvest tuned by the test.
    AnimalController& Cow(int foodCount, float timeRespawn) {
        GameObject& cow = Spawn("Prefabs/Animals/Cow", {0, 0, 0});
        auto* animal = cow.GetComponent<AnimalController>();
        animal->FoodCount = foodCount;
        animal->TimeRespawn = timeRespawn;
        return *animal;
    }

    static GameObject* Indicator(const AnimalController& animal) {
        engine::Transform* t = animal.GetTransform().Find("Spawn/Indicator");
        return t && !t->GetGameObject().IsDestroyPending() ? &t->GetGameObject() : nullptr;
    }

    std::vector<GameObject*> LiveItems(const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& o : Scene().AllObjects())
            if (o->Name() == name && !o->IsDestroyPending() && o->GetComponent<FoodController>()) out.push_back(o.get());
        return out;
    }
};

TEST_F(Animals, StartWithTheirProductShownAboveThem) {
    AnimalController& cow = Cow(3, 5);
    Step();
    EXPECT_TRUE(cow.HasFoods);
    GameObject* indicator = Indicator(cow);
    ASSERT_NE(indicator, nullptr) << "the indicator hangs under Spawn, named Indicator";
    engine::Transform* image = indicator->GetTransform().Find("IndicatorContainer/IndicatorContent/FoodImage");
    ASSERT_NE(image, nullptr);
    const auto* sprite = image->GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->Sprite, nullptr);
    EXPECT_EQ(sprite->Sprite, FoodUtils::GetSpriteByFoodType(FoodType::MILK));
    EXPECT_EQ(engine::math::Distance(indicator->GetTransform().Position(),
                                     cow.GetTransform().Find("Spawn")->Position()), 0.0f);
}

TEST_F(Animals, HarvestThrowsOutLooseItemsAndTheIndicatorReturnsAfterTheRespawnTime) {
    AnimalController& cow = Cow(3, 5);
    Step();
    cow.GetFoodsOnAnimal();
    EXPECT_FALSE(cow.HasFoods);
    const std::vector<GameObject*> items = LiveItems("Milk");
    ASSERT_EQ(items.size(), 3u);
    for (GameObject* item : items) {
        EXPECT_EQ(item->Tag(), "Food");
        EXPECT_EQ(item->GetTransform().Parent(), nullptr);
        EXPECT_EQ(item->GetComponent<FoodController>()->PreviousParent.Get(), &cow.GetGameObject());
        EXPECT_EQ(item->GetTransform().LocalScale(), 2.0f * FoodUtils::GetScaleByType(FoodType::MILK));
        EXPECT_FALSE(item->GetComponent<engine::SphereCollider>()->IsTrigger);
        const auto* body = item->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Mass, 100.0f);
        EXPECT_EQ(body->Drag, 2.0f);
        EXPECT_TRUE(body->UseGravity());
        const Vector3 v = body->Velocity();
        EXPECT_TRUE(std::abs(v.x) <= 2.5f && v.y >= 0.75f && v.y <= 1.5f && std::abs(v.z) <= 2.5f);
    }
    Step();
    EXPECT_EQ(Indicator(cow), nullptr) << "the indicator goes at once";
    Run(4.8);
    EXPECT_FALSE(cow.HasFoods);
    EXPECT_EQ(Indicator(cow), nullptr);
    Run(0.3);
    EXPECT_TRUE(cow.HasFoods);
    EXPECT_NE(Indicator(cow), nullptr);
    EXPECT_EQ(LiveItems("Milk").size(), 3u) << "loose items stay until someone takes them";
    EXPECT_LT(LiveItems("Milk")[0]->GetTransform().Position().y, 0.5f) << "they fell to the ground";
}

TEST_F(Animals, HarvestWithoutFoodCountStillHidesAndRespawns) {
    for (const int count : {0, -2}) {
        AnimalController& cow = Cow(count, 1);
        Step();
        cow.GetFoodsOnAnimal();
        Step();
        SCOPED_TRACE(count);
        EXPECT_EQ(LiveItems("Milk").size(), 0u);
        EXPECT_FALSE(cow.HasFoods);
        EXPECT_EQ(Indicator(cow), nullptr);
        Run(1.1);
        EXPECT_TRUE(cow.HasFoods);
        engine::Destroy(&cow.GetGameObject());
        Step();
    }
}

TEST_F(Animals, WanderWithinTheirSpeedAndWalkAnimation) {
    AnimalController& cow = Cow(3, 5);
    cow.MoveSpeed = 3.0f;
    Run(1.0);  // lands first: that contact zeroes the delay once
    const float limit = std::sqrt(2.0f) * 0.1f * cow.MoveSpeed * engine::Time::kFixedDeltaTime;
    Vector3 previous = cow.GetTransform().Position();
    float travelled = 0.0f;
    for (int i = 0; i < 600; ++i) {
        engine.Step(engine::Time::kFixedDeltaTime);
        const Vector3 p = cow.GetTransform().Position();
        const float horizontal = glm::length(Vector3(p.x - previous.x, 0, p.z - previous.z));
        ASSERT_LE(horizontal, limit * 1.001f) << "step " << i;
        travelled += horizontal;
        previous = p;
        const Vector3 d = cow.GetDirectionMove();
        ASSERT_TRUE(std::abs(d.x) <= 0.1f && d.y == 0.0f && std::abs(d.z) <= 0.1f);
        ASSERT_TRUE(cow.GetDelayMove() >= 0.5f && cow.GetDelayMove() <= 5.0f);
    }
    EXPECT_GT(travelled, 0.0f);
    EXPECT_EQ(cow.GetComponent<engine::Animator>()->GetInteger("animation"), 1);
}

// Counts the fixed steps in which the animal took a new direction before its delay was up.
TEST_F(Animals, ChangeDirectionAtTheStepAfterACollision) {
    for (const bool dropBall : {false, true}) {
        SCOPED_TRACE(dropBall ? "ball dropped on it" : "left alone");
        AnimalController& cow = Cow(3, 5);
        Run(1.0);  // settles on the ground (that first contact turns it too)
        // The ball falls for about half a second: it must land while the drawn delay still runs,
        // or its turn would be the one that was due anyway.
        for (int i = 0; i < 600 && cow.GetDelayMove() - cow.GetPeriod() < 1.0f; ++i) Step();
        if (dropBall) {
            GameObject& ball = Scene().CreateObject("Ball");
            ball.GetTransform().SetPosition(cow.GetTransform().Position() + Vector3(0, 2.5f, 0));
            ball.AddComponent<engine::SphereCollider>().Radius = 0.3f;
            ball.AddComponent<engine::Rigidbody>();
        }
        // A contact zeroes the delay in the physics step; the turn comes at the next step, so
        // a turn is early when the delay in force before the contact was not yet used up.
        int earlyTurns = 0;
        float delayBefore = cow.GetDelayMove();
        for (int i = 0; i < 60; ++i) {
            const float period = cow.GetPeriod();
            const float delay = cow.GetDelayMove();
            const Vector3 direction = cow.GetDirectionMove();
            engine.Step(engine::Time::kFixedDeltaTime);
            if (cow.GetDirectionMove() != direction && period <= delayBefore) ++earlyTurns;
            delayBefore = delay;
        }
        if (dropBall) {
            EXPECT_GE(earlyTurns, 1);  // the ball may bounce and touch it again
        } else {
            EXPECT_EQ(earlyTurns, 0);
        }
        engine::Destroy(&cow.GetGameObject());
        if (GameObject* ball = engine::GameObject::Find("Ball")) engine::Destroy(ball);
        Step();
    }
}

TEST_F(Animals, AContestantWalkingIntoAReadyAnimalReleasesItsProductOnce) {
    AnimalController& cow = Cow(3, 30);
    cow.MoveSpeed = 0.0f;  // stands still for the test
    GameObject& farmer = Spawn(ResourcePaths::PlayerMale, {0, 0.5f, -4});
    auto* player = farmer.GetComponent<PlayerController>();
    DataState::GameState = GameState::IN_GAME;
    Step();
    for (int i = 0; i < 120 && cow.HasFoods; ++i) {
        player->Move({0, 0, 1}, 1.0f);
        Step();
    }
    EXPECT_FALSE(cow.HasFoods) << "the farmer bumped into it";
    for (int i = 0; i < 30; ++i) {  // keeps pushing against it
        player->Move({0, 0, 1}, 1.0f);
        Step();
    }
    int loose = 0;  // items in the basket are copies under its anchor
    for (GameObject* item : LiveItems("Milk")) loose += item->GetTransform().Parent() == nullptr;
    const int released = loose + player->CountItemBasket;
    EXPECT_EQ(released, 3) << "one harvest while the product respawns";
    DataState::GameState = GameState::MAIN_MENU;
}

// Contestants cannot shove an animal (its body is kinematic), and walls cannot push it back, so
// it must turn away from what it touches. A fast cow in a pen of four walls stays inside, square
// to the axes or slanted; turned away from a slanted wall its direction still keeps x and z
// within [-0.1, 0.1].
TEST_F(Animals, TurnAwayFromWallsAndStayInTheirPen) {
    for (const float angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        AnimalController& cow = Cow(3, 5);
        cow.MoveSpeed = 15.0f;  // up to 2 units a second, so it meets the walls often
        const engine::Quaternion turn = engine::math::Euler(0.0f, angle, 0.0f);
        constexpr float kHalf = 3.0f;
        std::vector<GameObject*> walls;
        for (const Vector3 wall : {Vector3(kHalf, 0, 0), Vector3(-kHalf, 0, 0), Vector3(0, 0, kHalf), Vector3(0, 0, -kHalf)}) {
            GameObject& w = Scene().CreateObject("Wall");
            w.GetTransform().SetPosition(turn * (wall + glm::normalize(wall) * 0.15f) + Vector3(0, 1, 0));
            w.GetTransform().SetRotation(turn);
            w.AddComponent<engine::BoxCollider>().Size =
                wall.x != 0 ? Vector3(0.3f, 2, 2 * kHalf + 1) : Vector3(2 * kHalf + 1, 2, 0.3f);
            walls.push_back(&w);
        }
        float farthest = 0.0f;
        float widest = 0.0f;  // the largest x or z of any direction taken
        for (int i = 0; i < 3000; ++i) {  // a minute
            engine.Step(engine::Time::kFixedDeltaTime);
            const Vector3 p = glm::inverse(turn) * cow.GetTransform().Position();
            farthest = std::max({farthest, std::abs(p.x), std::abs(p.z)});
            const Vector3 d = cow.GetDirectionMove();
            widest = std::max({widest, std::abs(d.x), std::abs(d.z)});
        }
        EXPECT_LT(farthest, kHalf) << "the cow walked through a wall";
        EXPECT_GT(farthest, kHalf - 1.5f) << "it went to the walls at all";
        EXPECT_LE(widest, 0.1f) << "a direction out of bounds";
        engine::Destroy(&cow.GetGameObject());
        for (GameObject* w : walls) engine::Destroy(w);
        Step();
    }
}

TEST(AnimalDraws, DirectionsAndDelaysStayInTheirRanges) {
    for (int i = 0; i < 500; ++i) {
        const Vector3 d = AnimalController::GetRandomDirection();
        ASSERT_TRUE(std::abs(d.x) <= 0.1f && d.y == 0.0f && std::abs(d.z) <= 0.1f);
        const float delay = AnimalController::GetRandomDelay();
        ASSERT_TRUE(delay >= 0.5f && delay <= 5.0f);
    }
}

}  // namespace
