#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/PreferenceStore.h"
#include "services/SoundsHelper.h"
#include "services/sound/SoundService.h"

using Tamwick::Sound::SoundService;

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override { engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>()); }
    void TearDown() override { engine::PreferenceStore::SetCurrent(nullptr); }
    engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

    // The scene owns the objects; these pointers are borrowed and hold only while the scene keeps
    // them.
    std::vector<engine::GameObject*> SoundObjects() {
        std::vector<engine::GameObject*> out;
        for (const auto& o : engine_.GetScene().AllObjects()) {
            if (o->Name() == "Sound") out.push_back(o.get());
        }
        return out;
    }
    std::size_t Playing() { return engine::AudioSystem::Current()->Mixer().PlayingCount(); }

    // As a member, the engine is built before SetUp installs the store and destroyed after
    // TearDown has removed it.
    engine::Engine engine_;
    std::shared_ptr<engine::AudioClip> beep_ =
        std::make_shared<engine::AudioClip>("beep", std::vector<float>(engine::AudioClip::kSampleRate * 2, 0.1f));
};

TEST_F(Sound, SettingsStartOnAndEachFlipIsStoredAtOnce) {
    const struct {
        const char* key;
        bool (*get)();
        // EnableOrDisableSound can also take a callback, so its address does not fit this plain
        // pointer type. The lambda in the table captures nothing and converts to it.
        void (*flip)();
    } settings[] = {
        {"SOUND_KEY", SoundService::GetStateSound, [] { SoundService::EnableOrDisableSound(); }},
        {"VIBRATE_KEY", SoundService::GetStateVibrate, SoundService::EnableOrDisableVibrate},
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(s.get()) << "on when nothing is stored";
        s.flip();
        EXPECT_FALSE(s.get());
        EXPECT_EQ(Store().GetInt(s.key, -1), 0);
        s.flip();
        EXPECT_TRUE(s.get());
        EXPECT_EQ(Store().GetInt(s.key, -1), 1);
    }
    SoundService::SetStateSound(false);
    EXPECT_TRUE(SoundService::GetStateVibrate()) << "the two settings are independent";
}

TEST_F(Sound, FlippingSoundReportsTheValueReadBack) {
    std::vector<bool> reported;
    // The callback receives the new state: from the initial on, the first flip reports false and
    // the second true.
    SoundService::EnableOrDisableSound([&](bool on) { reported.push_back(on); });
    SoundService::EnableOrDisableSound([&](bool on) { reported.push_back(on); });
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

TEST_F(Sound, EachPlayAddsOneSoundObjectWhileSoundIsOn) {
    SoundService::PlaySound(beep_);
    SoundService::PlaySound(beep_);
    const auto objects = SoundObjects();
    ASSERT_EQ(objects.size(), 2u) << "two plays in one frame make two objects";
    for (auto* o : objects) EXPECT_NE(o->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(Playing(), 2u) << "both clips are heard";

    // Switching off silences the two running clips but leaves their objects in the scene. Later
    // plays, through either the service or the helper, then add neither an object nor a playing
    // clip.
    SoundService::SetStateSound(false);
    EXPECT_EQ(Playing(), 0u) << "off means silent at once, clips already playing too";
    SoundService::PlaySound(beep_);
    SoundsHelper::PlaySound(SoundsHelper::Sound::VICTORY);
    EXPECT_EQ(SoundObjects().size(), 2u);
    EXPECT_EQ(Playing(), 0u);

    // Several frames are run so that a removal put off to a later frame would show up here.
    engine_.RunFrames(3);
    EXPECT_EQ(SoundObjects().size(), 2u) << "nothing destroys the objects before the scene goes";
}

TEST_F(Sound, EachSoundPlaysItsOwnClip) {
    const struct {
        SoundsHelper::Sound sound;
        const char* path;
    } clips[] = {
        {SoundsHelper::Sound::VICTORY, "Sounds/victory-applause"},
        {SoundsHelper::Sound::PERFECT, "Sounds/perfect"},
        {SoundsHelper::Sound::SHAKE, "Sounds/shake"},
        {SoundsHelper::Sound::COMPLETE, "Sounds/complete"},
    };
    const struct {
        SoundsHelper::ExtraSound sound;
        const char* path;
    } extras[] = {
        {SoundsHelper::ExtraSound::TAP, "Sounds/tap"},
        {SoundsHelper::ExtraSound::PICKUP, "Sounds/pickup"},
        {SoundsHelper::ExtraSound::TUNE, "Sounds/tune"},
        {SoundsHelper::ExtraSound::BEEP, "Sounds/beep"},
        {SoundsHelper::ExtraSound::GO, "Sounds/go"},
        {SoundsHelper::ExtraSound::THUD, "Sounds/thud"},
        {SoundsHelper::ExtraSound::BUZZ, "Sounds/buzz"},
        {SoundsHelper::ExtraSound::STING, "Sounds/sting"},
    };
    const auto expectClip = [](const std::shared_ptr<engine::AudioClip>& clip, const char* path) {
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Name(), path);
        EXPECT_GT(clip->Frames(), 0u) << path;
    };
    for (const auto& c : clips) expectClip(SoundsHelper::GetAudioClipByEnum(c.sound), c.path);
    for (const auto& c : extras) expectClip(SoundsHelper::GetAudioClipByEnum(c.sound), c.path);
    for (int outside : {-1, 4, 5, 6, 7}) {
        EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(static_cast<SoundsHelper::Sound>(outside)), nullptr)
            << "a Sound number outside 0..3 gives no clip: " << outside;
    }
    for (int outside : {-1, static_cast<int>(std::size(extras))}) {
        EXPECT_EQ(SoundsHelper::GetAudioClipByEnum(static_cast<SoundsHelper::ExtraSound>(outside)), nullptr)
            << outside;
    }
    EXPECT_EQ(SoundsHelper::GetAudioClipByKey("no-such-sound"), nullptr);

    SoundsHelper::PlaySound(SoundsHelper::Sound::VICTORY);
    ASSERT_EQ(SoundObjects().size(), 1u);
    EXPECT_EQ(Playing(), 1u);
    SoundsHelper::PlaySound(static_cast<SoundsHelper::Sound>(4));
    EXPECT_EQ(SoundObjects().size(), 2u) << "an unknown sound still makes its object, silent";
    EXPECT_EQ(Playing(), 1u);
    SoundsHelper::PlaySound(SoundsHelper::ExtraSound::TAP);
    EXPECT_EQ(Playing(), 2u);
}

}  // namespace
