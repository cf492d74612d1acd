// The race screen's stick, the ranking board's entries, the camera follower and the opponent
// search as the scene wires them: every reference set and pointing where the code expects.

#include <gtest/gtest.h>

#include <string>

#include "app/RegisterAll.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/RankingController.h"
#include "flow/FindingOpponentManager.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"

namespace {

// Loads the "Farm" scene and follows the references between the ranking board, the stick, the
// camera and the opponent search. The first test walks four entries with three slots each and
// compares the named fields with the object tree, so the two ways of reaching a slot agree. The
// second finds the single stick, camera follower and search, then checks that the search refers to
// those same two objects. Components are registered and the content root is set before the load,
// and nothing is stepped afterwards.
class SteeringContract : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    }
    engine::Engine engine;
};

TEST_F(SteeringContract, EveryRankingEntryHoldsItsNicknameAndThreeSlots) {
    // at(0) throws on an empty result, so a scene without a manager fails this test instead of
    // reading past the end.
    GameManager* gm = engine.GetScene().FindObjectsOfType<GameManager>(true).at(0);
    ASSERT_TRUE(gm->Ranking);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The entry comes from the code's own lookup by index, so this also checks that FindEntry
        // works on the scene's board.
        RankingController* entry = RankingController::FindEntry(gm->Ranking.Get(), i);
        ASSERT_NE(entry, nullptr);
        const engine::Transform& own = entry->GetTransform();
        ASSERT_TRUE(entry->Pseudo);
        EXPECT_TRUE(entry->Pseudo->GetTransform().IsChildOf(own));
        struct Slot {
            engine::ui::Image* image;
            engine::ui::Image* container;
            engine::GameObject* success;
            engine::ui::Text* count;
        };
        // Gathers the numbered fields into rows, so index 0 stands for the fields ending in 1 and
        // one loop can check all three slots.
        const Slot slots[] = {
            {entry->ImageFood1, entry->ContainerFood1, entry->SuccessFood1, entry->CountFood1},
            {entry->ImageFood2, entry->ContainerFood2, entry->SuccessFood2, entry->CountFood2},
            {entry->ImageFood3, entry->ContainerFood3, entry->SuccessFood3, entry->CountFood3},
        };
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            const Slot& slot = slots[s];
            // All four references must be set before the checks below take their transforms.
            ASSERT_TRUE(slot.image && slot.container && slot.success && slot.count);
            // Slot s is child s of "ContentFood", as the board's index lookup counts them.
            EXPECT_EQ(entry->GetTransform().Find("ContentFood")->GetChild(s), &slot.container->GetTransform());
            // The picture, the success mark and the count must lie under their own slot's
            // container; a reference crossed over to another slot fails here.
            for (const engine::Transform* part :
                 {&slot.image->GetTransform(), &slot.success->GetTransform(), &slot.count->GetTransform()}) {
                EXPECT_TRUE(part->IsChildOf(slot.container->GetTransform()));
            }
            EXPECT_FALSE(slot.success->ActiveSelf()) << "no quota starts complete";
            // The picture and its container are both images, so one assigned to both fields would
            // still have the right type.
            EXPECT_NE(slot.image, slot.container);
        }
    }
}

TEST_F(SteeringContract, StickCameraAndSearchAreWiredTogether) {
    auto joysticks = engine.GetScene().FindObjectsOfType<JoystickController>(true);
    ASSERT_EQ(joysticks.size(), 1u);
    JoystickController& stick = *joysticks[0];
    EXPECT_EQ(stick.GetGameObject().Name(), "JoystickArea");
    ASSERT_TRUE(stick.JoystickContainer);
    // A width of zero would leave the knob no reach at all.
    EXPECT_GT(stick.JoystickContainer->SizeDelta.x, 0.0f) << "half the base's width is the knob's reach";
    EXPECT_TRUE(stick.JoystickContainer->GetTransform().IsChildOf(stick.GetTransform()));

    auto followers = engine.GetScene().FindObjectsOfType<MainCameraController>(true);
    ASSERT_EQ(followers.size(), 1u);
    MainCameraController& follower = *followers[0];
    EXPECT_NE(follower.GetComponent<engine::Camera>(), nullptr);
    // Before the human exists the camera takes its offset from where the human will appear.
    ASSERT_TRUE(follower.PlayerTransform);
    // The comparison is exact, so moving this placeholder in the scene, even slightly, means
    // changing the expected point too.
    EXPECT_EQ(follower.PlayerTransform->GetTransform().Position(), engine::Vector3(2, 0.5f, 0));

    auto searches = engine.GetScene().FindObjectsOfType<FindingOpponentManager>(true);
    ASSERT_EQ(searches.size(), 1u);
    // Compares addresses: the search must hold this very stick, not just some component of the
    // right type.
    EXPECT_EQ(searches[0]->JoystickController.Get(), &stick);
    EXPECT_EQ(searches[0]->MainCameraController.Get(), &follower);
    EXPECT_TRUE(searches[0]->GetGameObject().ActiveInHierarchy()) << "its passes run whatever screen shows";
}

}  // namespace
