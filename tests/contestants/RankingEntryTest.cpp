// What a contestant writes into its ranking-board entry: its nickname (or the default of its
// number) and the quotas of a new step.

#include "contestants/ContestantScene.h"
#include "contestants/RankingController.h"
#include "flow/GameManager.h"
#include "model/Constants.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"

namespace contestant_test {
namespace {

using engine::GameObject;

class RankingEntry : public ContestantScene {
protected:
    void SetUp() override {
        // The base class has to set up first, because the board is created in its scene.
        ContestantScene::SetUp();
        GameObject& board = scene.CreateObject("Ranking");
        for (int i = 0; i < 4; ++i) {
            GameObject& entryObject = scene.CreateObject("RankingPlayer" + std::to_string(i), &board.GetTransform());
            auto& entry = entryObject.AddComponent<RankingController>();
            entry.Pseudo = &scene.CreateObject("Pseudo", &entryObject.GetTransform()).AddComponent<engine::ui::Text>();
            // Only the first count is wired. The other counts, the icons, the containers and the
            // marks stay unset, so drawing an entry has to cope with their absence.
            entry.CountFood1 = &scene.CreateObject("Count1", &entryObject.GetTransform()).AddComponent<engine::ui::Text>();
            entries[i] = &entry;
        }
        // Contestants reach the board through the GameManager. This must be in place before the
        // first Spawn, since the nickname is expected in the entry as soon as Spawn returns.
        scene.CreateObject("GameManager").AddComponent<GameManager>().Ranking = &board;
    }
    RankingController* entries[4] = {};
};

TEST_F(RankingEntry, ShowsTheStoredNicknameOrTheDefaultOfTheContestantsNumber) {
    // Only bot 1 gets a stored nickname, so the other rows show the fallback: plain "Player" for
    // index 0, and "Player" with the number for 2 and 3.
    Tamwick::Storage::PreferenceService::Set<std::string>(Constants::BOTPLAYER_1_PSEUDO_KEY, "DogZe");
    struct Row {
        int index;
        const char* shown;
    };
    for (const Row row : {Row{0, "Player"}, Row{1, "DogZe"}, Row{2, "Player2"}, Row{3, "Player3"}}) {
        const char* path = row.index == 0 ? ResourcePaths::PlayerMale : ResourcePaths::BotPlayerFemale;
        Spawn(path, {3.0f * row.index, 0.5f, 0}, row.index);
        EXPECT_EQ(entries[row.index]->Pseudo->GetText(), row.shown) << "entry " << row.index;
    }
}

TEST_F(RankingEntry, ANewStepRedrawsTheEntry) {
    PlayerController& p = Spawn();
    const Level level = levels->GetDataLevel(DataState::CurrentLevel);
    auto count = [&] { return entries[0]->CountFood1->GetText(); };
    EXPECT_EQ(count(), std::to_string(level.DataStep1.Food1.Count));

    for (const LevelStep next : {LevelStep::STEP_2, LevelStep::STEP_3}) {
        p.Disapear();
        // The cap of 300 frames turns a contestant that never reappears into a failed assertion
        // below instead of an endless loop.
        for (int i = 0; i < 300 && p.State == PlayerState::DISAPEAR; ++i) Step();
        ASSERT_EQ(p.CurrentStep, next);
        // Compares with the copy of the level taken before the first change, so the expected
        // counts cannot drift along with the contestant's own.
        const DataStep& quotas = next == LevelStep::STEP_2 ? level.DataStep2 : level.DataStep3;
        EXPECT_EQ(count(), std::to_string(quotas.Food1.Count));
    }
}

}  // namespace
}  // namespace contestant_test
