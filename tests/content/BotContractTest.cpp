// What the bot brain relies on in content: the bot templates carry it and the human's do not,
// and in the loaded scene every quota of a level has a source and a drop area in its step,
// named as the brain looks them up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RegisterAll.h"
#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "flow/GameManager.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/LevelManager.h"
#include "model/SceneContract.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceServices.h"
#include "support/FreshGame.h"
#include "world/AnimalController.h"

namespace {

// Checks the bots' needs at two depths. One test reads the four contestant templates and compares
// the presence of the brain with the IsBot flag. The other loads the Farm scene in a real engine,
// advances it one frame and searches the children of the three step objects for the names the
// brain would look up. The set-up starts a fresh game in the main menu before each test, so the
// scene test reads the current level from that starting state.
class BotContract : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::StartFresh(GameState::MAIN_MENU);
    }
};

TEST_F(BotContract, BotTemplatesCarryTheBrainAndThePlayersDoNot) {
    struct Row {
        const char* path;
        bool bot;
    };
    // The expected flag is part of the row, so the same comparisons catch a bot template without a
    // brain and a player template that has one.
    for (const Row row : {Row{ResourcePaths::BotPlayerMale, true}, Row{ResourcePaths::BotPlayerFemale, true},
                          Row{ResourcePaths::PlayerMale, false}, Row{ResourcePaths::PlayerFemale, false}}) {
        const engine::GameObject* t = engine::Resources::LoadTemplate(row.path);
        ASSERT_NE(t, nullptr) << row.path;
        // Compares two booleans instead of asserting presence, which lets one line cover both
        // kinds of template.
        EXPECT_EQ(t->GetComponent<IAController>() != nullptr, row.bot) << row.path;
        ASSERT_NE(t->GetComponent<PlayerController>(), nullptr) << row.path;
        EXPECT_EQ(t->GetComponent<PlayerController>()->IsBot, row.bot) << row.path;
    }
}

TEST_F(BotContract, EveryQuotaHasASourceAndADropAreaInItsStep) {
    engine::Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("Farm"));
    // Without this frame the objects would still carry their content names and the name search
    // below would find nothing to match.
    engine.Step(1.0f / 60.0f);  // trees, fields and drop areas name themselves at start
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(LevelManager::Instance);
    const GameManager& manager = *GameManager::Instance;
    // Indexed below by the numeric value of LevelStep, so the order here has to follow the order
    // of the enumerators, with STEP_1 as 0.
    const engine::GameObject* steps[] = {manager.Step1.Get(), manager.Step2.Get(), manager.Step3.Get()};
    {
        // The drop areas name themselves after the current level's quotas.
        const int level = DataState::CurrentLevel;
        const Level data = LevelManager::Instance->GetDataLevel(level);
        for (LevelStep step : {LevelStep::STEP_1, LevelStep::STEP_2, LevelStep::STEP_3}) {
            const engine::GameObject* stepObject = steps[static_cast<int>(step)];
            ASSERT_NE(stepObject, nullptr);
            const DataStep quotas = *data.GetDataStep(step);
            for (const DataFood& quota : {quotas.Food1, quotas.Food2, quotas.Food3}) {
                const std::string name = FoodUtils::GetNameByFoodType(quota.Type);
                // Both flags gather over the children: one matching child is enough, and later
                // children that do not match cannot clear them.
                bool source = false;
                bool dropArea = false;
                for (const engine::Transform* child : stepObject->GetTransform().Children()) {
                    const engine::GameObject& o = child->GetGameObject();
                    if (o.Name() == name + IAController::GetSuffixByStep(step)) {
                        const auto* animal = o.GetComponent<AnimalController>();
                        // In the first two steps the matching name is enough. In the third the
                        // object must also have an AnimalController whose HasFoods is true, since
                        // an animal with nothing to give is no source.
                        source = source || step != LevelStep::STEP_3 || (animal && animal->HasFoods);
                    }
                    dropArea = dropArea || o.Name() == ObjectNames::DropAreaPrefix + name;
                }
                // These expectations do not stop the loop, so one run lists the gaps of the whole
                // level: three steps with three quotas, two checks for each.
                EXPECT_TRUE(source) << "level " << level << ": no source of " << name << " in " << stepObject->Name();
                EXPECT_TRUE(dropArea) << "level " << level << ": no drop area for " << name << " in " << stepObject->Name();
            }
        }
    }
}

}  // namespace
