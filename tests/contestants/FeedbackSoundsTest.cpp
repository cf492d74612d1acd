// The human's feedback sounds at their moments: a shaken tree, an item into the basket, a
// quota filled and a step finished; bots make none, and with sound off nothing plays at all.

#include <string>
#include <vector>

#include "contestants/ContestantScene.h"
#include "bots/IAController.h"
#include "platform/audio/AudioSystem.h"
#include "services/sound/SoundService.h"

namespace contestant_test {
namespace {

class FeedbackSounds : public ContestantScene {
protected:
    // The clips started since the last call, by resource path.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        const auto& record = engine::AudioSystem::Current()->Played();
        for (std::size_t i = seen_; i < record.size(); ++i) out.push_back(record[i].clip);
        seen_ = record.size();
        return out;
    }
    void Fill(PlayerController& p, FoodType type, int count) {
        for (int i = 0; i < count; ++i) p.AddFoodInBasket(Food(type, {0, 0.3f, 30.0f + i}));
        Run(0.6);
    }
    void Deliver(PlayerController& p, DropAreaController& area) {
        p.GetTransform().SetPosition(area.GetTransform().Position());
        for (int i = 0; i < 600 && p.CountItemBasket > 0 && p.State != PlayerState::DISAPEAR; ++i) Step();
        Run(0.2);
    }
    // Shakes, picks up three cherries, fills the cherry quota, then the last one (the step).
    std::vector<std::string> PlayAStep(PlayerController& p) {
        std::vector<std::string> out;
        auto take = [&] {
            for (std::string& s : Played()) out.push_back(std::move(s));
        };
        p.Shake();
        take();
        Run(1.0);  // the shake ends
        Quotas(p, {FoodType::APPLE, 1, true}, {FoodType::PEAR, 1, false}, {FoodType::CHERRY, 2, false});
        DropAreaController& cherries = DropArea(FoodType::CHERRY, {0, 0, 10});
        Fill(p, FoodType::CHERRY, 2);
        take();
        Deliver(p, cherries);
        take();
        p.GetTransform().SetPosition({6, 0.5f, 0});  // out of the area before the next pickup
        DropAreaController& pears = DropArea(FoodType::PEAR, {0, 0, -15});
        Fill(p, FoodType::PEAR, 1);
        Deliver(p, pears);
        take();
        return out;
    }
    std::size_t seen_ = 0;
};

TEST_F(FeedbackSounds, TheHumansMomentsEachPlayTheirClipAndBotsPlayNone) {
    const std::vector<std::string> human = {"Sounds/shake",  "Sounds/pickup", "Sounds/pickup",
                                            "Sounds/complete", "Sounds/pickup", "Sounds/perfect"};
    struct Row {
        const char* who;
        bool bot;
        bool soundOn;
        std::vector<std::string> expected;
    };
    for (const Row& row : {Row{"the human", false, true, human}, Row{"a bot", true, true, {}},
                           Row{"the human with sound off", false, false, {}}}) {
        SCOPED_TRACE(row.who);
        Tamwick::Sound::SoundService::SetStateSound(row.soundOn);
        PlayerController& p = row.bot ? SpawnBot() : Spawn();
        if (auto* brain = p.GetComponent<IAController>()) brain->SetEnabled(false);  // stays where it is put
        Played();
        EXPECT_EQ(PlayAStep(p), row.expected);
        EXPECT_EQ(p.State, PlayerState::DISAPEAR) << "the step was finished";
        engine::Destroy(&p.GetGameObject());
        Step();
    }
}

TEST_F(FeedbackSounds, AKnockOverAndAWrongDropAreaSoundForTheHumanAndALossStings) {
    struct Row {
        const char* who;
        bool bot;
        bool soundOn;
        std::vector<std::string> expected;
    };
    for (const Row& row : {Row{"the human", false, true, {"Sounds/thud", "Sounds/buzz"}}, Row{"a bot", true, true, {}},
                           Row{"the human with sound off", false, false, {}}}) {
        SCOPED_TRACE(row.who);
        Tamwick::Sound::SoundService::SetStateSound(row.soundOn);
        PlayerController& p = row.bot ? SpawnBot() : Spawn();
        if (auto* brain = p.GetComponent<IAController>()) brain->SetEnabled(false);
        Quotas(p, {FoodType::APPLE, 7, false}, {FoodType::PEAR, 8, false}, {FoodType::CHERRY, 6, false});
        Fill(p, FoodType::APPLE, 3);
        Played();  // leaves the pickups out
        p.Fall();
        std::vector<std::string> out = Played();
        Run(1.5);  // up again
        Deliver(p, DropArea(FoodType::PEAR, {0, 0, 10}));
        for (std::string& s : Played()) out.push_back(std::move(s));
        EXPECT_EQ(p.WrongDropItems, 3) << "three items used up";
        EXPECT_EQ(out, row.expected) << "one buzz for the three";
        engine::Destroy(&p.GetGameObject());
        Step();
    }
    Tamwick::Sound::SoundService::SetStateSound(true);
    DataState::GameState = GameState::IS_ENDING;
    lose->Lose();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/sting"}));
}

}  // namespace
}  // namespace contestant_test
