/*
 * Opens audio output on a chosen SDL driver and checks what happens without a device and with one.
 * The driver must be set in the environment before AudioSystem is added, and TearDown clears it
 * because the environment outlives the test. In the first test simulated time moves the voices on;
 * in the second the engine is not stepped at all, and the device itself pulls the mix.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

// Each case picks SDL's audio driver through the environment, which SDL reads when audio starts.
class AudioDevice : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST_F(AudioDevice, WithoutADeviceTheGameRunsSilentAfterOneMessage) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    ::testing::internal::CaptureStderr();
    auto& audio = engine.AddSystem<AudioSystem>(AudioOutput::Device);
    GameObject& sound = engine.GetScene().CreateObject("Sound");
    // A tenth of a second in two channels, half of the 0.2 s run below.
    sound.AddComponent<AudioSource>().PlayOneShot(
        std::make_shared<AudioClip>("short", std::vector<float>(AudioClip::kSampleRate / 10 * 2, 0.5f)));
    engine.RunSeconds(0.2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_NE(message.find("silent"), std::string::npos) << message;
    // With no output at all both sides would be npos, so this relies on the check above to rule
    // out an empty message.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "exactly one line: " << message;
    EXPECT_EQ(audio.Mixer().PlayingCount(), 0u) << "voices still end on simulated time";
}

TEST_F(AudioDevice, TheDeviceReceivesTheMix) {
    // SDL's disk driver writes what the device would play into a file, in the format we open.
    // Named after the process: other checkouts may run this test at the same moment.
    const auto file = std::filesystem::temp_directory_path() /
                      ("farmrace_audio_device_test_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // Lives in an inner block so that the engine is gone, and its output finished, before the
        // file is read.
        Engine engine;
        auto& audio = engine.AddSystem<AudioSystem>(AudioOutput::Device);
        ASSERT_TRUE(audio.HasDevice());
        const std::size_t frames = AudioClip::kSampleRate / 20;
        engine.GetScene().CreateObject("Sound").AddComponent<AudioSource>().PlayOneShot(
            std::make_shared<AudioClip>("level", std::vector<float>(frames * 2, 0.25f)));
        // Real time has to pass here; the deadline turns a device that stalls into a failure
        // instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio.Mixer().PlayingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(audio.Mixer().PlayingCount(), 0u) << "the device pulled the whole clip";
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> written(std::filesystem::file_size(file) / sizeof(float));
    in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size() * sizeof(float)));
    std::size_t atLevel = 0;
    // Counts matching samples instead of comparing the whole file, which may hold silence around
    // the clip. 0.25 is exact in binary, so == is sound.
    for (float s : written) atLevel += s == 0.25f;
    EXPECT_EQ(atLevel, AudioClip::kSampleRate / 20 * 2) << "every sample of the clip reached the device";
    std::filesystem::remove(file);
}

}  // namespace
