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
    test_support::StartFresh(GameState::MAIN_MENU);
    engine::Resources::SetRoot(content);
    engine::Screen::SetSize(1080, 1920);
    ASSERT_EQ(engine::OpenDeviceServices(temp / "data"), engine::DeviceServicesOpen::Opened);
    engine::Random::Seed(3);  // a seed on which the autoplayed farmer wins the first race

    testing::internal::CaptureStderr();
    RaceResult race;
    {
        engine::Engine engine;
        auto& director = engine.AddSystem<RaceDirector>(RaceDirector::Options{.races = 1, .autoplay = true});
        director.OnPlayerSpawned = [](engine::GameObject& player) { AutoPilot::Attach(player); };
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
        const double limit = engine::Time::ElapsedPrecise() + 1500.0;
        while (!engine.QuitRequested() && engine::Time::ElapsedPrecise() < limit) engine.Step(1.0f / 60.0f);
        ASSERT_EQ(director.Results().size(), 1u);
        race = director.Results()[0];
    }
    const std::string messages = testing::internal::GetCapturedStderr();
    engine::CloseDeviceServices();
    engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);

    ASSERT_TRUE(race.decided);
    ASSERT_EQ(race.winner, "Player") << "the seed no longer lets the player win; pick another";
    EXPECT_EQ(engine::PreferenceStore(temp / "data" / engine::kPreferencesFile).GetInt("CurrentLevel", 1), 2)
        << "the win is stored";
    const std::string said = "cannot load sound 'Sounds/victory-applause'";
    EXPECT_NE(messages.find(said), std::string::npos) << messages;
    EXPECT_EQ(messages.find(said), messages.rfind(said)) << "one message";
}

}  // namespace
