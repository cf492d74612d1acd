// The bot's questions that need only the scene graph: suffixes, a tree's fruits, the nearest
// item, drop-area positions and the standstill check.
#include <gtest/gtest.h>

#include "bots/IAController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

// Without a parent the object becomes a root of the scene.
GameObject& At(engine::Scene& scene, const char* name, Vector3 position, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetPosition(position);
    return o;
}

// The suffix completes the name of a source, as in "AppleTree". The fourth step and a value
// outside the enumeration both give an empty string.
TEST(BotQueries, SuffixOfEachStep) {
    EXPECT_EQ(IAController::GetSuffixByStep(LevelStep::STEP_1), "Tree");
    EXPECT_EQ(IAController::GetSuffixByStep(LevelStep::STEP_2), "Field");
    EXPECT_EQ(IAController::GetSuffixByStep(LevelStep::STEP_3), "Animal");
    EXPECT_EQ(IAController::GetSuffixByStep(LevelStep::STEP_4), "");
    EXPECT_EQ(IAController::GetSuffixByStep(static_cast<LevelStep>(9)), "");
}

// Each child breaks or meets one condition: the trunk has a body but the excluded tag, the leaves
// have no body, and the grandchild has a body but is not a direct child. The two that remain come
// back in the order of their creation.
TEST(BotQueries, FruitsOfATreeAreItsChildrenWithABodyThatAreNotDontAdd) {
    Engine engine;
    auto& scene = engine.GetScene();
    GameObject& tree = At(scene, "AppleTree", {0, 0, 0});
    GameObject& trunk = At(scene, "Trunk", {0, 0, 0}, &tree);
    trunk.SetTag("DontAdd");
    trunk.AddComponent<engine::Rigidbody>();
    GameObject& first = At(scene, "Apple", {1, 2, 0}, &tree);
    first.AddComponent<engine::Rigidbody>();
    At(scene, "Leaves", {0, 3, 0}, &tree);  // no body
    GameObject& second = At(scene, "Apple", {-1, 2, 0}, &tree);
    second.AddComponent<engine::Rigidbody>();
    GameObject& grandchild = At(scene, "Apple", {0, 2, 1}, &second);
    grandchild.AddComponent<engine::Rigidbody>();

    const auto fruits = IAController::GetFruitsTree(&tree);
    ASSERT_EQ(fruits.size(), 2u);
    EXPECT_EQ(fruits[0], &first);
    EXPECT_EQ(fruits[1], &second);
    EXPECT_TRUE(IAController::GetFruitsTree(&first).empty());
    EXPECT_TRUE(IAController::GetFruitsTree(nullptr).empty());
}

// Both ties are 3 units from the bot. Swapping them in the list swaps the answer, so a later item
// must be truly closer to win. An empty list and no list at all both give null.
TEST(BotQueries, ClosestFoodIsStrictlyNearestAndTiesKeepTheFirst) {
    Engine engine;
    auto& scene = engine.GetScene();
    GameObject& bot = At(scene, "Bot", {0, 0.5f, 0});
    auto& brain = bot.AddComponent<IAController>();
    GameObject& far = At(scene, "Apple", {0, 0.5f, 9});
    GameObject& tieA = At(scene, "Apple", {3, 0.5f, 0});
    GameObject& tieB = At(scene, "Apple", {-3, 0.5f, 0});
    GameObject& high = At(scene, "Apple", {0, 3.4f, 0});  // distance counts height too

    EXPECT_EQ(brain.GetClosestFood(std::vector<GameObject*>{&far, &tieA, &tieB}), &tieA);
    EXPECT_EQ(brain.GetClosestFood(std::vector<GameObject*>{&far, &tieB, &tieA}), &tieB);
    // 2.9 units straight up beats 3 units to the side.
    EXPECT_EQ(brain.GetClosestFood(std::vector<GameObject*>{&far, &tieA, &high}), &high);
    EXPECT_EQ(brain.GetClosestFood(std::vector<GameObject*>{}), nullptr);
    EXPECT_EQ(brain.GetClosestFood(std::nullopt), nullptr);
}

TEST(BotQueries, DropAreaPositionIsAtWalkingHeightUnlessAtTheOrigin) {
    Engine engine;
    auto& scene = engine.GetScene();
    struct Row {
        Vector3 at;
        Vector3 expected;
    };
    // Any height is replaced by 0.5, whether 0 or 7. The origin is the exception and stays zero,
    // the same value that a null area gives, so callers can read zero as no area.
    for (const Row row : {Row{{4, 0, -12}, {4, 0.5f, -12}}, Row{{1, 7, 2}, {1, 0.5f, 2}}, Row{{0, 0, 0}, {0, 0, 0}}}) {
        GameObject& area = At(scene, "DropAreaApple", row.at);
        EXPECT_EQ(IAController::GetDropAreaPosition(&area), row.expected);
    }
    EXPECT_EQ(IAController::GetDropAreaPosition(nullptr), Vector3(0.0f));
}

// The limit holds for each axis by itself and includes 0.5: a move of (-0.5, 0, 0.5) is 0.71 long
// and still counts as blocked, while 0.51 along one axis does not. Height is ignored, even 40
// units of it.
TEST(BotStandstill, CheckReportsBlockedWithinHalfAUnitAlongXAndZAfterSixTenths) {
    struct Row {
        Vector3 moved;
        bool blocked;
    };
    for (const Row row : {Row{{0.5f, 0, 0}, true}, Row{{0.51f, 0, 0}, false}, Row{{-0.5f, 0, 0.5f}, true},
                          Row{{0, 0, -0.51f}, false}, Row{{0, 40, 0}, true}}) {
        Engine engine;
        GameObject& bot = At(engine.GetScene(), "Bot", {3, 0.5f, 7});
        auto& brain = bot.AddComponent<IAController>();
        // Empty until the callback runs, which keeps "not reported yet" apart from a report of
        // false.
        std::optional<bool> reported;
        brain.StartRoutine(brain.CheckIsBlock(bot.GetTransform().Position(), [&](bool b) { reported = b; }));
        // The flag is up as soon as the routine starts, before a frame has run.
        EXPECT_TRUE(brain.IsRunningCheckIsBlock);
        // Moved after the start, so that the check compares the old position with this one.
        bot.GetTransform().Translate(row.moved);
        engine.RunSeconds(0.55);
        EXPECT_FALSE(reported.has_value()) << "not before 0.6 s";
        // 0.65 s in all, just past the 0.6 s of the check.
        engine.RunSeconds(0.1);
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, row.blocked) << row.moved.x << ", " << row.moved.y << ", " << row.moved.z;
        EXPECT_FALSE(brain.IsRunningCheckIsBlock);
    }
}

}  // namespace
