// Trees on a live scene: fruit of the tree's kind at its spots, a fall half a second after the
// shake, and regrowth at the same spots.

#include "model/FoodController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "world/FarmScene.h"
#include "world/TreeController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kSpots[] = {{1.3f, 2.5f, 10.0f}, {-1.3f, 2.6f, 10.0f}, {0.0f, 2.4f, 11.3f}};

class TreeScene : public world_test::FarmScene {
protected:
    // A tree with three fruit placeholders, a trunk and a leaves effect, and optionally a child
    // of another tag that carries a body.
    TreeController& MakeTree(bool withOddChild = false) {
        GameObject& step = Make("Step1", nullptr, Vector3(0.0f));
        tree = &Make("Tree", &step, {0, 0, 10}, "Tree");
        for (const Vector3& spot : kSpots) Make("Fruit", tree, spot, "Food");
        Make("Crown", tree, {0, 3, 10}, "DontAdd");  // the part the shake animates
        auto& leaves = Make("Leaves", tree, {0, 3, 10}, "DontAdd").AddComponent<engine::ParticleSystem>();
        leaves.PlayOnAwake = false;
        leaves.Looping = false;
        leaves.RateOverTime = 0;
        leaves.Bursts = {{0.0f, 12}};
        if (withOddChild) {
            GameObject& odd = Make("Odd", tree, {0.0f, 2.5f, 8.7f});
            odd.AddComponent<engine::SphereCollider>().Radius = 0.2f;
            odd.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        }
        tree->AddComponent<engine::CapsuleCollider>().Center = {0, 1.5f, 0};
        auto& animator = tree->AddComponent<engine::Animator>();
        animator.Controller = engine::AnimatorController::LoadResource("Animations/Tree");
        auto& controller = tree->AddComponent<TreeController>();
        controller.Type = FoodType::APPLE;
        engine.RunFrames(2);  // set-up, then the fruits' own first frame
        return controller;
    }
    std::vector<GameObject*> Apples() const { return ChildrenNamed(*tree, "Apple"); }

    GameObject* tree = nullptr;
};

TEST_F(TreeScene, StartsWithFruitOfItsKindAtThePlaceholders) {
    TreeController& controller = MakeTree();
    EXPECT_EQ(tree->Name(), "AppleTree");
    EXPECT_TRUE(ChildrenNamed(*tree, "Fruit").empty()) << "placeholders are replaced";
    const auto apples = Apples();
    ASSERT_EQ(apples.size(), 3u);
    for (std::size_t i = 0; i < apples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(engine::math::ApproximatelyEqual(apples[i]->GetTransform().Position(), kSpots[i]));
        EXPECT_EQ(apples[i]->GetTransform().LocalScale(), Vector3(1.5f));
        EXPECT_EQ(apples[i]->Tag(), "Food");
        EXPECT_FALSE(apples[i]->GetComponent<engine::Rigidbody>()->UseGravity()) << "hangs until the shake";
        EXPECT_EQ(apples[i]->GetComponent<FoodController>()->PreviousParent, tree) << "the tree is the source";
    }
    // The replaced placeholders are still children at set-up, so each spot is saved twice:
    // three placeholders (and two other parts) give six placements.
    ASSERT_EQ(controller.FruitsInformationsSaved().size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(engine::math::ApproximatelyEqual(controller.FruitsInformationsSaved()[i].position, kSpots[i]))
            << "placeholders first, in child order";
        EXPECT_TRUE(engine::math::ApproximatelyEqual(controller.FruitsInformationsSaved()[i + 3].position, kSpots[i]))
            << "then their replacements";
    }
    EXPECT_FALSE(controller.AlreadyShake);
}

TEST_F(TreeScene, FruitFallsHalfASecondAfterTheShake) {
    TreeController& controller = MakeTree();
    auto* leaves = tree->GetComponentInChildren<engine::ParticleSystem>();
    controller.Shake();
    EXPECT_TRUE(controller.AlreadyShake);
    engine.RunFrames(1);
    EXPECT_GT(leaves->ParticleCount(), 0) << "the leaves burst at once";

    Run(0.4);
    for (GameObject* apple : Apples()) {
        EXPECT_FALSE(apple->GetComponent<engine::Rigidbody>()->UseGravity());
        EXPECT_NEAR(apple->GetTransform().Position().y, 2.5f, 0.11f);
    }
    Run(0.15);
    EXPECT_EQ(tree->GetComponent<engine::Animator>()->CurrentStateName(0), "Shake");
    for (GameObject* apple : Apples()) EXPECT_TRUE(apple->GetComponent<engine::Rigidbody>()->UseGravity());
    Run(1.5);
    const auto fallen = Apples();
    ASSERT_EQ(fallen.size(), 3u) << "fallen fruit stays a child of the tree";
    for (GameObject* apple : fallen) EXPECT_LT(apple->GetTransform().Position().y, 0.5f) << "lies on the ground";
}

TEST_F(TreeScene, RegrowsTwoFruitsAtEverySpotAndIsReadyOnlyWhenTheLastHasGrown) {
    TreeController& controller = MakeTree();
    controller.Shake();
    Run(10.4);  // the fall at 0.5 s, ten seconds of respawn delay
    EXPECT_EQ(Apples().size(), 3u);
    Run(0.2);
    const auto all = Apples();
    ASSERT_EQ(all.size(), 9u) << "three on the ground, six new: two at each of the three spots";
    std::vector<GameObject*> fresh(all.begin() + 3, all.end());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(engine::math::Distance(fresh[i]->GetTransform().Position(), kSpots[i % 3]), 0.05f);
        EXPECT_LT(fresh[i]->GetTransform().LocalScale().x, 0.1f) << "new fruit starts from nothing";
        EXPECT_FALSE(fresh[i]->GetComponent<engine::Rigidbody>()->UseGravity());
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(all[i]->GetTransform().Position().y, 0.5f) << "the ground is never cleared";
    EXPECT_TRUE(controller.AlreadyShake);
    Run(3.8);  // 14.4 s
    EXPECT_TRUE(controller.AlreadyShake);
    EXPECT_LT(fresh[5]->GetTransform().LocalScale().x, 1.5f);
    Run(0.2);
    EXPECT_FALSE(controller.AlreadyShake);
    for (GameObject* apple : fresh) EXPECT_EQ(apple->GetTransform().LocalScale(), Vector3(1.5f));

    // The next respawn grows the same six, not twice as many.
    controller.Shake();
    Run(10.6);
    EXPECT_EQ(Apples().size(), 9u + 6u);
    EXPECT_EQ(controller.Fruits().size(), 6u);
}

TEST_F(TreeScene, CoincidingRegrownFruitsSettleSideBySideAtTheirSpot) {
    TreeController& controller = MakeTree();
    controller.Shake();
    Run(10.6);
    const auto all = Apples();
    ASSERT_EQ(all.size(), 9u);
    std::vector<GameObject*> fresh(all.begin() + 3, all.end());
    Run(30.0);  // grown at 14.5 s, then long enough for any drift to show
    // A fruit grown to scale 1.5 has a radius of 0.24: the two of a spot end up side by side,
    // touching or nearly, not blown apart.
    const float radius = 0.16f * 1.5f;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector3 a = fresh[i]->GetTransform().Position();
        const Vector3 b = fresh[i + 3]->GetTransform().Position();
        EXPECT_LT(engine::math::Distance(a, kSpots[i]), 2.0f * radius);
        EXPECT_LT(engine::math::Distance(b, kSpots[i]), 2.0f * radius);
        EXPECT_GT(engine::math::Distance(a, b), 1.5f * radius) << "no longer inside one another";
        for (GameObject* fruit : {fresh[i], fresh[i + 3]}) {
            EXPECT_LT(glm::length(fruit->GetComponent<engine::Rigidbody>()->Velocity()), 0.01f) << "at rest";
        }
    }
}

TEST_F(TreeScene, AChildOfAnotherTagIsAFruitThatFallsAndRegrowsAsTheTreesKind) {
    TreeController& controller = MakeTree(true);
    EXPECT_EQ(ChildrenNamed(*tree, "Odd").size(), 1u) << "only placeholders are replaced at start";
    EXPECT_EQ(controller.FruitsInformationsSaved().size(), 7u) << "the odd child once, each placeholder twice";
    GameObject* odd = ChildrenNamed(*tree, "Odd")[0];
    controller.Shake();
    Run(0.6);
    EXPECT_TRUE(odd->GetComponent<engine::Rigidbody>()->UseGravity());
    Run(10.0);
    const auto apples = Apples();
    ASSERT_EQ(apples.size(), 10u) << "three fallen apples, seven regrown";
    // Saved in child order: the three placeholders, the odd child, the three replacements.
    EXPECT_TRUE(engine::math::ApproximatelyEqual(apples[3 + 3]->GetTransform().Position(), {0.0f, 2.5f, 8.7f}));
}

TEST_F(TreeScene, RegrowthFollowsTheCurrentKindAndSurvivesAPickedGrowingFruit) {
    TreeController& controller = MakeTree();
    controller.Type = FoodType::PEAR;
    controller.Shake();
    Run(10.6);
    const auto pears = ChildrenNamed(*tree, "Pear");
    ASSERT_EQ(pears.size(), 6u);
    EXPECT_EQ(tree->Name(), "AppleTree") << "the name was given at start";
    engine::Destroy(pears.back());  // taken while growing: its routine keeps counting
    Run(4.1);
    EXPECT_FALSE(controller.AlreadyShake);
}

}  // namespace

namespace {

// A kind with no fruit model (none dealt, say): the tree keeps its placeholders, still goes
// through a shake and becomes ready again, and nothing fails.
TEST_F(TreeScene, AKindWithoutFruitModelLeavesThePlaceholdersAndStillCycles) {
    GameObject& step = Make("Step1", nullptr, Vector3(0.0f));
    tree = &Make("Tree", &step, {0, 0, 10}, "Tree");
    Make("Fruit", tree, kSpots[0], "Food");
    auto& controller = tree->AddComponent<TreeController>();
    engine.RunFrames(2);
    EXPECT_EQ(tree->Name(), "Tree");
    EXPECT_EQ(ChildrenNamed(*tree, "Fruit").size(), 1u);
    controller.Shake();
    Run(14.7);
    EXPECT_FALSE(controller.AlreadyShake);
}

}  // namespace
