#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/RegisterAll.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/PlayerController.h"
#include "flow/FindingOpponentManager.h"
#include "flow/PseudoGenerator.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "services/storage/PreferenceService.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Tamwick::Storage::PreferenceService;

// The search on its own, with the fixture contestants: their bodies and heads carry as many
// material slots as the real models, all in "Skin" until the search dresses them.
class OpponentSearch : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        // The content root is a global setting, so TearDown must put the real one back or later
        // tests in this process would load the fixtures.
        engine::Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content");
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        DataState::GameState = GameState::MAIN_MENU;
        // A fixed seed makes the draws, and so any failure, repeatable.
        engine::Random::Seed(7);
        engine::Scene& scene = engine.GetScene();
        joystick = &scene.CreateObject("JoystickArea").AddComponent<JoystickController>();
        camera = &scene.CreateObject("Main Camera").AddComponent<MainCameraController>();
        search = &scene.CreateObject("FindingOpponentManager").AddComponent<FindingOpponentManager>();
        // The references are set before the first frame runs, so the search already has its stick
        // and camera when the components are set up.
        search->JoystickController = joystick;
        search->MainCameraController = camera;
        engine.RunFrames(1);
    }
    void TearDown() override {
        DataState::GameState = GameState::MAIN_MENU;
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }

    void Run(double seconds) { engine.RunSeconds(seconds, 1.0f / 60.0f); }

    // Read from the label on the model, so comparing it with the store shows that both received
    // the same name.
    static std::string Nickname(GameObject& contestant) {
        return contestant.GetTransform().Find("character/PseudoPlayer")->GetGameObject().GetComponent<engine::TextLabel>()->Text;
    }
    // The model itself tells the gender: the female one has a part named Body02, the male one
    // Body01.
    static bool IsFemale(GameObject& contestant) { return contestant.GetTransform().Find("character/Body02") != nullptr; }
    // Names are returned in slot order, so an index into the result is a material slot; an empty
    // slot gives "none".
    static std::vector<std::string> Slots(GameObject& contestant, const char* part) {
        std::vector<std::string> out;
        auto* renderer = contestant.GetTransform().Find(std::string("character/") + part)->GetGameObject().GetComponent<engine::MeshRenderer>();
        for (const auto& m : renderer->SharedMaterials()) out.push_back(m ? m->Name : "none");
        return out;
    }

    engine::Engine engine;
    JoystickController* joystick = nullptr;
    MainCameraController* camera = nullptr;
    FindingOpponentManager* search = nullptr;
};

TEST_F(OpponentSearch, TwentyLineUpsThenThreeDistinctStoredNicknamesAndTheTutorialTwoSecondsLater) {
    FindingOpponentManager::Instance->GoToFindingOpponent();
    EXPECT_EQ(DataState::GameState, GameState::FINDING_OPPONENT);

    // Every bot ever created, by its life token, and the genders of each line-up.
    std::set<std::shared_ptr<bool>> bots;
    int lineUps = 0;
    // Only compared, never dereferenced, since the bot it points to may already be destroyed.
    const GameObject* lastFirst = nullptr;
    // 360 frames make 6 s, one more than the 5 s the search takes, so an extra line-up or a late
    // change of state would show up.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        engine.Step(1.0f / 60.0f);
        GameObject* first = GameObject::Find("BotPlayer1");
        if (first && first != lastFirst) {
            ++lineUps;
            int females = 0;
            for (const char* name : {"BotPlayer1", "BotPlayer2", "BotPlayer3"}) {
                GameObject* bot = GameObject::Find(name);
                ASSERT_NE(bot, nullptr) << name << " in line-up " << lineUps;
                // The set keeps the tokens alive after their bots are gone, so no address is used
                // again and each bot counts once: 20 line-ups of 3 give 60.
                bots.insert(bot->LifeToken());
                females += IsFemale(*bot);
            }
            EXPECT_TRUE(females == 1 || females == 2) << "line-up " << lineUps << " is all of one gender";
        }
        lastFirst = first;
        // The change is due at about 5 s (20 x 0.15 s, then 2 s), so the search state is required
        // up to just before that.
        if (engine::Time::Elapsed() < 4.9f) {
            EXPECT_EQ(DataState::GameState, GameState::FINDING_OPPONENT) << "at " << engine::Time::Elapsed();
        }
    }
    EXPECT_EQ(DataState::GameState, GameState::TUTORIAL);
    EXPECT_EQ(lineUps, 20);
    EXPECT_EQ(bots.size(), 60u);
    int alive = 0;
    // A token reads true while its object lives, so the sum is the number of bots that remain.
    for (const auto& token : bots) alive += *token;
    EXPECT_EQ(alive, 3) << "19 line-ups destroyed, the last one stays";

    std::set<std::string> names;
    // Written out instead of taken from the code under test, so a changed storage key fails here.
    const char* keys[] = {"BotPlayer1Pseudo", "BotPlayer2Pseudo", "BotPlayer3Pseudo"};
    const Vector3 places[] = {{0, 0.35f, 3}, {-2, 0.35f, 0}, {5, 0.35f, 3}};
    for (int i = 1; i <= 3; ++i) {
        GameObject* bot = GameObject::Find("BotPlayer" + std::to_string(i));
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->GetComponent<PlayerController>()->IndexPlayer, i);
        EXPECT_EQ(bot->GetTransform().Position(), places[i - 1]);
        const std::string nickname = Nickname(*bot);
        EXPECT_EQ(PreferenceService::Get<std::string>(keys[i - 1], ""), nickname);
        names.insert(nickname);
    }
    EXPECT_EQ(names.size(), 3u) << "pairwise different";

    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<PlayerController>()->IndexPlayer, 0);
}

// What a frame draws: the bots' nickname labels still shown when it renders. A line-up replaced
// in the frame must not be drawn beside the new one (two sets of nicknames over three places).
class BotsAtRender : public engine::EngineSystem {
public:
    void Render() override {
        int shown = 0;
        for (const engine::Renderer* renderer : engine::Renderer::Active()) {
            const engine::Transform* root = &renderer->GetTransform();
            while (root->Parent()) root = root->Parent();
            shown += renderer->GetGameObject().Name() == "PseudoPlayer" &&
                     root->GetGameObject().Name().rfind("BotPlayer", 0) == 0;
        }
        most = std::max(most, shown);
    }
    int most = 0;
};

TEST_F(OpponentSearch, EveryFrameDrawsOneLineUpOfThreeBots) {
    BotsAtRender& drawn = engine.AddSystem<BotsAtRender>();
    FindingOpponentManager::Instance->GoToFindingOpponent();
    Run(6.0);
    EXPECT_EQ(DataState::GameState, GameState::TUTORIAL);
    EXPECT_EQ(drawn.most, 3);
}

TEST_F(OpponentSearch, TheHumanIsCreatedAtOnceFromTheStoredChoicesAndHandedToStickAndCamera) {
    struct Row {
        const char* what;
        bool store;
        bool female;
        const char* nickname;
    };
    for (const Row row : {Row{"first start", false, true, "Player1"}, Row{"male, named", true, false, "DogZe"},
                          Row{"female, named", true, true, "Ann"}}) {
        // An empty store for each row, so the first start really finds no choices and no row sees
        // the one before it.
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        if (row.store) {
            PreferenceService::Set<bool>("PlayerGender", row.female);
            PreferenceService::Set<std::string>("PlayerPseudo", row.nickname);
        }
        // Called directly, which creates the human without starting the timed line-ups.
        search->SpawnPlayer();
        GameObject* player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr) << row.what;
        EXPECT_EQ(IsFemale(*player), row.female) << row.what;
        EXPECT_EQ(Nickname(*player), row.nickname) << row.what;
        EXPECT_EQ(player->GetTransform().Position(), Vector3(2, 0.5f, 0));
        EXPECT_EQ(player->CompareTag("Player"), true);
        EXPECT_EQ(joystick->Player.Get(), player) << row.what;
        EXPECT_EQ(joystick->PlayerController.Get(), player->GetComponent<PlayerController>());
        EXPECT_EQ(camera->PlayerTransform.Get(), player);
        engine::Destroy(player);
        // Lets the destruction take effect, so that Find in the next row cannot return this row's
        // player.
        engine.RunFrames(1);
    }
}

TEST_F(OpponentSearch, BotsWearFreshColoursOfTheirGenderInTheirSlots) {
    // Yellow and Green belong to both sets, so one draw could hide a bot dressed from the wrong
    // one. Ten seeds make that unlikely to go unnoticed.
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::Seed(seed);
        // The second argument asks for a gender, 0 for female and 1 for male, and the return value
        // is the gender used.
        ASSERT_EQ(search->FakeSpawnBot(1, 0), 0);
        ASSERT_EQ(search->FakeSpawnBot(2, 1), 1);
        GameObject& female = *GameObject::Find("BotPlayer1");
        GameObject& male = *GameObject::Find("BotPlayer2");
        const std::set<std::string> femaleColours{"Materials/CharacterColor/Blue", "Materials/CharacterColor/Yellow",
                                                  "Materials/CharacterColor/Green", "Materials/CharacterColor/Pink",
                                                  "Materials/CharacterColor/Purple"};
        const std::set<std::string> maleColours{"Materials/CharacterColor/Red", "Materials/CharacterColor/Yellow",
                                                "Materials/CharacterColor/Green", "Materials/CharacterColor/Orange",
                                                "Materials/CharacterColor/Grey"};
        struct Part {
            GameObject* bot;
            const char* name;
            std::set<int> dressed;
            const std::set<std::string>* colours;
        };
        // The numbers are the slots that take a colour: the female body is dressed in slots 2 and
        // 4 and her head in slot 2, the male body in 1 and 2 and his head in 0.
        for (const Part& part : {Part{&female, "Body02", {2, 4}, &femaleColours}, Part{&female, "Head02", {2}, &femaleColours},
                                 Part{&male, "Body01", {1, 2}, &maleColours}, Part{&male, "Head01", {0}, &maleColours}}) {
            const auto slots = Slots(*part.bot, part.name);
            for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
                if (part.dressed.count(i)) {
                    EXPECT_TRUE(part.colours->count(slots[i])) << part.name << " slot " << i << ": " << slots[i];
                } else {
                    // The slots not listed must keep the fixture's material, so a colour put in
                    // the wrong slot fails even if it is a valid one.
                    EXPECT_EQ(slots[i], "Materials/CharacterColor/Skin") << part.name << " slot " << i;
                }
            }
        }
        engine::Destroy(&female);
        engine::Destroy(&male);
        engine.RunFrames(1);
    }
}

TEST_F(OpponentSearch, GendersAreForcedOrBalancedAndTheLastNamesDistinct) {
    // A forced gender wins over the draw; two bots of one gender make the third of the other;
    // the final names never repeat (about one line-up in 25 draws a repeat to be replaced).
    int sameFirstTwo = 0;
    std::set<bool> thirdAfterMixed;  // the third's gender when the first two differ: a free draw
    for (int seed = 0; seed < 100; ++seed) {
        engine::Random::Seed(seed);
        EXPECT_EQ(search->FakeSpawnBot(3, 0), 0);
        EXPECT_TRUE(IsFemale(*GameObject::Find("BotPlayer3")));
        engine::Destroy(GameObject::Find("BotPlayer3"));
        engine.RunFrames(1);

        search->FakeBotInformations();
        const bool f1 = IsFemale(*GameObject::Find("BotPlayer1"));
        const bool f2 = IsFemale(*GameObject::Find("BotPlayer2"));
        const bool f3 = IsFemale(*GameObject::Find("BotPlayer3"));
        if (f1 == f2) {
            ++sameFirstTwo;
            EXPECT_NE(f3, f1) << "seed " << seed;
        } else {
            thirdAfterMixed.insert(f3);
        }
        search->LoadBotInformations();
        const std::set<std::string> names{Nickname(*GameObject::Find("BotPlayer1")), Nickname(*GameObject::Find("BotPlayer2")),
                                          Nickname(*GameObject::Find("BotPlayer3"))};
        EXPECT_EQ(names.size(), 3u) << "seed " << seed;
        for (const char* name : {"BotPlayer1", "BotPlayer2", "BotPlayer3"}) engine::Destroy(GameObject::Find(name));
        engine.RunFrames(1);
    }
    EXPECT_GT(sameFirstTwo, 0) << "the balancing case came up";
    EXPECT_EQ(thirdAfterMixed.size(), 2u) << "after one of each gender the third is either";
    EXPECT_EQ(FindingOpponentManager::GetSpawnPosition(0), Vector3(0.0f));
    EXPECT_EQ(FindingOpponentManager::GetSpawnPosition(4), Vector3(0.0f));
}

TEST(PseudoGenerator, DrawsEveryOneOfTheSeventySixNicknames) {
    ASSERT_EQ(PseudoGenerator::Pseudos.size(), 76u);
    EXPECT_EQ(PseudoGenerator::Pseudos.front(), "WarStun");
    EXPECT_EQ(PseudoGenerator::Pseudos.back(), "Fwooshy");
    std::set<std::string> distinct(PseudoGenerator::Pseudos.begin(), PseudoGenerator::Pseudos.end());
    // Rules out duplicates in the list, so comparing with this set below really covers all 76
    // entries.
    EXPECT_EQ(distinct.size(), 76u);
    engine::Random::Seed(3);
    std::set<std::string> drawn;
    // With even draws each name comes up about 39 times (3000 / 76), so missing one by chance is
    // practically impossible, and the fixed seed keeps the outcome the same on each run.
    for (int i = 0; i < 3000; ++i) drawn.insert(PseudoGenerator::GetPseudo());
    EXPECT_EQ(drawn, distinct);
}

}  // namespace
