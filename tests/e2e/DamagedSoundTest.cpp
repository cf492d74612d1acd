// A damaged victory sound once threw while the winner was decided, so a race the player won was
// never stored. Now the sound is silent with one message and the win is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RaceDirector.h"
#include "bots/AutoPilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/PreferenceStore.h"
#include "platform/render/DrawList2D.h"
#include "services/TempDir.h"
#include "support/FreshGame.h"

namespace {

TEST(DamagedSound, AWonRaceIsStoredThoughItsVictorySoundCannotLoad) {
    testing_services::TempDir temp;
    const auto content = temp / "content";
    std::filesystem::copy(FARMRACE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    {
        // The header now claims 1 Hz: decoded as it says, it would ask for tens of gigabytes.
        std::fstream wav(content / "Sounds" / "victory-applause.wav", std::ios::in | std::ios::out | std::ios::binary);
        wav.seekp(24);
        const char oneHertz[4] = {1, 0, 0, 0};
        wav.write(oneHertz, 4);
    }
    engine::Screen::SetSize(1080, 1920);

    // One autoplayed race on a fresh data folder, with what it printed.
    const auto play = [&](int seed, const std::filesystem::path& data, std::string& messages) {
        test_support::StartFresh(GameState::MAIN_MENU);
        engine::Resources::SetRoot(content);
        RaceResult race;
        if (engine::OpenDeviceServices(data) != engine::DeviceServicesOpen::Opened) return race;
        engine::Random::Seed(seed);
        testing::internal::CaptureStderr();
        {
            engine::Engine engine;
            auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
            director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
            if (engine.LoadSceneNow("Farm")) {
                const double limit = engine::Time::ElapsedPrecise() + 1500.0;
                while (!engine.QuitRequested() && engine::Time::ElapsedPrecise() < limit) engine.Step(1.0f / 60.0f);
                if (director.Results().size() == 1) race = director.Results()[0];
            }
        }
        messages = testing::internal::GetCapturedStderr();
        engine::CloseDeviceServices();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
        return race;
    };
    // The case wants a race the autoplayed farmer wins: the first seed on which it does.
    RaceResult race;
    std::string messages;
    std::filesystem::path data;
    for (int seed = 1; seed <= 20 && !(race.decided && race.winner == "Player"); ++seed) {
        data = temp / ("data-" + std::to_string(seed));
        race = play(seed, data, messages);
    }

    ASSERT_TRUE(race.decided);
    ASSERT_EQ(race.winner, "Player") << "the autoplayed farmer won none of 20 races";
    EXPECT_EQ(engine::PreferenceStore(data / engine::kPreferencesFile).GetInt("CurrentLevel", 1), 2)
        << "the win is stored";
    const std::string said = "cannot load sound 'Sounds/victory-applause'";
    EXPECT_NE(messages.find(said), std::string::npos) << messages;
    EXPECT_EQ(messages.find(said), messages.rfind(said)) << "one message";
}

}  // namespace
