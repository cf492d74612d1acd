// From the play button to a steered human on the real scene and content: the search
// fills the course with the human and three named bots, the board shows their names, and
// after the countdown a drag on the stick runs the human and a release stops it.

#include <set>
#include <stdexcept>
#include <string>

#include "FarmScene.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/PlayerController.h"
#include "contestants/RankingController.h"
#include "flow/FindingOpponentManager.h"
#include "platform/core/Failure.h"
#include "platform/core/Random.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/InputField.h"
#include "services/storage/PreferenceService.h"

namespace {

using farm_scene::FarmScene;
using Tamwick::Storage::PreferenceService;

class RaceStart : public FarmScene {
protected:
    std::string Nickname(engine::GameObject& contestant) {
        return contestant.GetTransform().Find("character/PseudoPlayer")->GetGameObject().GetComponent<engine::TextLabel>()->Text;
    }
    RankingController& Entry(int index) {
        RankingController* entry = RankingController::FindEntry(GameManager::Instance->Ranking.Get(), index);
        if (!entry) throw std::runtime_error("no ranking entry " + std::to_string(index));
        return *entry;
    }
    std::string Board(int index) { return Entry(index).Pseudo->GetText(); }
    std::string Counts(int index) {
        RankingController& e = Entry(index);
        return e.CountFood1->GetText() + " " + e.CountFood2->GetText() + " " + e.CountFood3->GetText();
    }
    // Play, the search, the tap and the countdown: the race is on.
    void StartRace() {
        Load();
        TapOn("MainMenu/PlayButton");
        Run(5.1);
        Tap();
        Run(4.1);
        ASSERT_EQ(DataState::GameState, GameState::IN_GAME);
    }
};

TEST_F(RaceStart, TheSearchFillsTheCourseAndTheBoardThenTheStickSteersTheHuman) {
    engine::Random::Seed(11);
    PreferenceService::Set<bool>("PlayerGender", false);
    PreferenceService::Set<std::string>("PlayerPseudo", "Ann");
    Load();
    const int failuresBefore = engine::FailureCount();
    ASSERT_TRUE(FindingOpponentManager::Instance);
    TapOn("MainMenu/PlayButton");
    EXPECT_EQ(DataState::GameState, GameState::FINDING_OPPONENT);
    Step();
    EXPECT_EQ(Showing(), "FindingOpponentMenu");
    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetTransform().Find("character/Body01"), nullptr) << "the stored gender: male";
    EXPECT_EQ(Nickname(*player), "Ann");

    Run(4.9);
    EXPECT_EQ(DataState::GameState, GameState::FINDING_OPPONENT);
    Run(0.2);
    EXPECT_EQ(DataState::GameState, GameState::TUTORIAL);
    EXPECT_EQ(Showing(), "TutorialMenu");

    std::set<std::string> names;
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* bot = engine::GameObject::Find("BotPlayer" + std::to_string(i));
        ASSERT_NE(bot, nullptr) << i;
        EXPECT_TRUE(bot->CompareTag("BotPlayer"));
        const std::string name = Nickname(*bot);
        names.insert(name);
        EXPECT_EQ(PreferenceService::Get<std::string>("BotPlayer" + std::to_string(i) + "Pseudo", ""), name);
        EXPECT_EQ(Board(i), name) << "the board shows the stored name";
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(Board(0), "Ann");

    // The tap, the countdown from 3, then the race.
    Tap();
    Run(4.1);
    ASSERT_EQ(DataState::GameState, GameState::IN_GAME);
    // The bots step off the course, so that nothing but the stick moves the human here.
    for (int i = 1; i <= 3; ++i) engine::GameObject::Find("BotPlayer" + std::to_string(i))->SetActive(false);
    auto* human = player->GetComponent<PlayerController>();
    const engine::Vector3 start = player->GetTransform().Position();
    engine::Input::QueuePointerDown({540, 500});
    Step();
    EXPECT_EQ(human->State, PlayerState::RUN);
    engine::Input::QueuePointerMove({540, 650});  // up on the screen: along +z, down the course
    Step();
    Run(1.0);
    const engine::Vector3 ran = player->GetTransform().Position() - start;
    EXPECT_GT(ran.z, 4.0f);
    EXPECT_LT(std::abs(ran.x), 0.5f);
    engine::Input::QueuePointerUp({540, 650});
    Step();
    EXPECT_EQ(human->State, PlayerState::IDLE);
    const engine::Vector3 stopped = player->GetTransform().Position();
    Run(0.5);
    EXPECT_LT(glm::length(player->GetTransform().Position() - stopped), 0.05f);
    // The camera has followed, at the offset it had from the human's spawn point, and the
    // human's labels face it however the human has turned.
    engine::Transform& camera = Object("Main Camera").GetTransform();
    const engine::Vector3 offset = camera.GetGameObject().GetComponent<MainCameraController>()->CameraOffset();
    EXPECT_GT(offset.y, 5.0f) << "the camera looks down from behind the human";
    EXPECT_LT(offset.z, -5.0f);
    EXPECT_LT(glm::length(camera.Position() - (stopped + offset)), 0.05f);
    for (const char* label : {"character/PseudoPlayer", "character/IndicatorBasket"}) {
        EXPECT_LT(glm::length(player->GetTransform().Find(label)->Forward() - camera.Forward()), 1e-3f) << label;
    }
    EXPECT_EQ(engine::FailureCount(), failuresBefore) << "no callback failed on the way";
}

// One rule for a nickname wherever it shows: the field, the label over the farmer and the board
// show the same first 14 characters (code points, not bytes) of what is stored.
TEST_F(RaceStart, AStoredNicknameShowsTheSameEverywhereCutToFourteenCharacters) {
    struct Row {
        std::string stored;
        std::string shown;
    };
    const Row rows[] = {
        {"Ann", "Ann"},
        {"PredatorDragon", "PredatorDragon"},  // the longest name a bot can get
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
        {"\u00c9l\u00e9onore-Ga\u00eblle-Z\u00f6e", "\u00c9l\u00e9onore-Ga\u00ebll"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        PreferenceService::Set<std::string>("PlayerPseudo", row.stored);
        Load();
        auto* field = Object("MainMenu/PseudoField").GetComponent<engine::ui::InputField>();
        EXPECT_EQ(field->GetText(), row.shown) << "the main menu's field";
        TapOn("MainMenu/PlayButton");
        Step();
        engine::GameObject* player = engine::GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(Nickname(*player), row.shown) << "over the farmer";
        EXPECT_EQ(Board(0), row.shown) << "on the board";
        EXPECT_EQ(PreferenceService::Get<std::string>("PlayerPseudo", ""), row.stored) << "the store keeps what it holds";
        DataState::GameState = GameState::MAIN_MENU;
    }
}

// Before any nickname is stored each place shows its own default: the main menu's field and the
// label over the farmer "Player1", the board "Player" (it keeps "Player1" for the first bot).
TEST_F(RaceStart, WithNoStoredNicknameEachPlaceShowsItsOwnDefault) {
    Load();
    EXPECT_EQ(Object("MainMenu/PseudoField").GetComponent<engine::ui::InputField>()->GetText(), "Player1");
    TapOn("MainMenu/PlayButton");
    Step();
    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Nickname(*player), "Player1") << "over the farmer";
    EXPECT_EQ(Board(0), "Player") << "on the board";
    EXPECT_EQ(PreferenceService::Get<std::string>("PlayerPseudo", "(none)"), "(none)") << "nothing was stored";
}

TEST_F(RaceStart, EachContestantsProgressGoesToItsOwnEntry) {
    engine::Random::Seed(4);
    StartRace();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Counts(i), "7 8 6") << "level 1's first step, entry " << i;

    PlayerController* human = engine::GameObject::Find("Player")->GetComponent<PlayerController>();
    PlayerController* second = engine::GameObject::Find("BotPlayer2")->GetComponent<PlayerController>();
    DataFood humanQuota = human->DataFood2;
    humanQuota.Count = 3;
    human->SetRankingData(humanQuota);
    DataFood botQuota = second->DataFood3;
    botQuota.Count = 1;
    botQuota.IsComplete = true;
    second->SetRankingData(botQuota);
    EXPECT_EQ(Counts(0), "7 3 6");
    EXPECT_EQ(Counts(1), "7 8 6");
    EXPECT_EQ(Counts(2), "7 8 1");
    EXPECT_TRUE(Entry(2).SuccessFood3->ActiveSelf());
    EXPECT_EQ(Counts(3), "7 8 6");
}

TEST_F(RaceStart, AfterTheReloadTheNextSearchStartsFromNothing) {
    engine::Random::Seed(9);
    StartRace();
    // Back to the menu as the end screens do it: the state, then the reload of the scene.
    DataState::GameState = GameState::MAIN_MENU;
    engine.LoadScene(engine.GetScene().Name());
    Step();
    Step();
    EXPECT_EQ(engine::GameObject::Find("Player"), nullptr);
    EXPECT_EQ(engine.GetScene().FindAllWithTag("BotPlayer").size(), 0u);
    ASSERT_TRUE(FindingOpponentManager::Instance);

    TapOn("MainMenu/PlayButton");
    Run(5.1);
    EXPECT_EQ(DataState::GameState, GameState::TUTORIAL);
    EXPECT_EQ(engine.GetScene().FindAllWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.GetScene().FindAllWithTag("BotPlayer").size(), 3u);
    // The new scene's stick and camera have the new human.
    auto* stick = engine.GetScene().FindObjectsOfType<JoystickController>(true).at(0);
    EXPECT_EQ(stick->Player.Get(), engine::GameObject::Find("Player"));
}

}  // namespace
