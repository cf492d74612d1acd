#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kFramesPerStep = AudioClip::kSampleRate / 60;  // what one silent frame moves on

// A tone with its own frequency on each side, so that two clips never cancel by accident.
std::shared_ptr<AudioClip> Tone(float hz, float level, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    std::vector<float> samples(frames * AudioClip::kChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f) / AudioClip::kSampleRate;
        // Left and right alternate, so frame f fills samples 2f and 2f + 1, and both take their
        // time from the frame and not from the sample index.
        samples[2 * f] = level * std::sin(2 * std::numbers::pi_v<float> * hz * t);
        samples[2 * f + 1] = level * std::cos(2 * std::numbers::pi_v<float> * hz * 1.5f * t);
    }
    return std::make_shared<AudioClip>("tone", std::move(samples));
}

std::shared_ptr<AudioClip> Level(float level, float seconds) {
    return std::make_shared<AudioClip>(
        "level", std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate) * 2, level));
}

// Plays each clip on a new "Sound" object during one Update, as the game's sound service does.
class PlayInUpdate : public Component {
    ENGINE_COMPONENT(PlayInUpdate)
public:
    std::vector<std::shared_ptr<AudioClip>> clips;
    float volume = 1.0f;
    void Update() override {
        for (auto& clip : clips) {
            auto& source = GetGameObject().GetScene().CreateObject("Sound").AddComponent<AudioSource>();
            source.Volume = volume;
            source.PlayOneShot(clip);
        }
        // Each clip starts once; without this every later step would play the list again.
        clips.clear();
    }
};

std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames) {
    // The filler lies far outside the range of a mix, so a sample that Mix leaves untouched, or
    // adds to instead of overwriting, shows up.
    std::vector<float> out(frames * AudioClip::kChannels, 123.0f);
    mixer.Mix(out);
    return out;
}

class AudioMixing : public ::testing::Test {
protected:
    // Must stay the first member: the two below are initialised from it, in the order of
    // declaration.
    Engine engine;
    AudioMixer& mixer = engine.AddSystem<AudioSystem>().Mixer();
    PlayInUpdate& player = engine.GetScene().CreateObject("player").AddComponent<PlayInUpdate>();
};

TEST_F(AudioMixing, TwoClipsStartedInOneFrameAreBothInTheMix) {
    const auto a = Tone(440.0f, 0.3f, 0.5f);
    const auto b = Tone(660.0f, 0.3f, 0.1f);  // ends inside the mixed block
    player.clips = {a, b};
    engine.Step(kFrame);
    const auto& objects = engine.GetScene().AllObjects();
    ASSERT_EQ(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->Name() == "Sound"; }), 2)
        << "one new object per sound";
    ASSERT_EQ(mixer.PlayingCount(), 2u);

    // The silent run has moved both voices on by the frame's length.
    const std::size_t frames = 8192;
    const std::vector<float> out = MixFrames(mixer, frames);
    const auto sa = a->Samples();
    const auto sb = b->Samples();
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // Two samples per frame: output sample 0 is clip sample 1600, and from i = 8000 on the
        // short clip has nothing left to add. The two levels sum to 0.6 at most, so clamping does
        // not disturb the comparison.
        const std::size_t at = kFramesPerStep * 2 + i;
        const float expected = sa[at] + (at < sb.size() ? sb[at] : 0.0f);
        ASSERT_NEAR(out[i], expected, 1e-6f) << "sample " << i;
    }
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the short clip has ended, the long one plays on";
}

TEST_F(AudioMixing, VolumeScalesAndTheSumClampsInsteadOfWrapping) {
    struct Case {
        float level;
        int voices;
        float volume;
        float expected;
    };
    // The first case stays in range, 0.4 x 0.5 = 0.2. The others sum to 1.6 and -1.6 and must stop
    // at 1 and -1.
    for (const Case c : {Case{0.4f, 1, 0.5f, 0.2f}, Case{0.8f, 2, 1.0f, 1.0f}, Case{-0.8f, 2, 1.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.voices << " x " << c.level << " at volume " << c.volume);
        // The previous case's half-second voices are still playing and would be added to this
        // one's sum.
        mixer.StopAll();
        player.volume = c.volume;
        player.clips.assign(static_cast<std::size_t>(c.voices), Level(c.level, 0.5f));
        engine.Step(kFrame);
        for (float s : MixFrames(mixer, 256)) ASSERT_FLOAT_EQ(s, c.expected);
    }
}

TEST_F(AudioMixing, SilentRunEndsVoicesOnSimulatedTime) {
    // A clip only measured (nobody hears the run) ends like the decoded one and mixes as silence.
    const auto measured = std::make_shared<AudioClip>("measured", std::size_t{AudioClip::kSampleRate / 2});
    for (const auto& clip : {Level(0.1f, 0.5f), measured}) {
        SCOPED_TRACE(clip->Name());
        player.clips = {clip};
        engine.RunSeconds(0.45);
        EXPECT_EQ(mixer.PlayingCount(), 1u);
        if (clip == measured) {
            for (float s : MixFrames(mixer, 256)) ASSERT_EQ(s, 0.0f);
        }
        engine.RunSeconds(0.1);
        EXPECT_EQ(mixer.PlayingCount(), 0u);
    }
}

TEST_F(AudioMixing, ASourceThatGoesAwayFallsSilentAndOthersPlayOn) {
    GameObject& kept = engine.GetScene().CreateObject("kept");
    GameObject& gone = engine.GetScene().CreateObject("gone");
    GameObject& off = engine.GetScene().CreateObject("off");
    kept.AddComponent<AudioSource>().PlayOneShot(Level(0.25f, 1.0f));
    gone.AddComponent<AudioSource>().PlayOneShot(Level(0.5f, 1.0f));
    auto& disabled = off.AddComponent<AudioSource>();
    disabled.SetEnabled(false);
    disabled.PlayOneShot(Level(0.5f, 1.0f));
    kept.GetComponent<AudioSource>()->PlayOneShot(nullptr);
    ASSERT_EQ(mixer.PlayingCount(), 2u) << "a disabled source and a null clip play nothing";

    Destroy(&gone);
    // The count is read after a whole step, which gives the destruction time to take effect.
    engine.Step(kFrame);
    EXPECT_EQ(mixer.PlayingCount(), 1u);
    // 0.25 is the kept source alone; the removed voice would have raised it to 0.75.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f);
}

// A ramp 0, 1, 2, ... per frame, so that the mix shows which frame of the clip is playing.
std::shared_ptr<AudioClip> Ramp(std::size_t frames) {
    std::vector<float> samples(frames * AudioClip::kChannels);
    for (std::size_t f = 0; f < frames; ++f) samples[2 * f] = samples[2 * f + 1] = static_cast<float>(f) / 1000.0f;
    return std::make_shared<AudioClip>("ramp", std::move(samples));
}

TEST_F(AudioMixing, ALoopStartsAgainAtItsEndUntilStopped) {
    AudioSource& source = engine.GetScene().CreateObject("tune").AddComponent<AudioSource>();
    source.PlayLoop(Ramp(100));
    const std::vector<float> out = MixFrames(mixer, 250);
    // Picks the frames on both sides of each seam: frame 99 reads 0.099 and frame 100 is back at
    // 0.
    for (std::size_t f : {0u, 99u, 100u, 199u, 200u, 249u}) {
        ASSERT_FLOAT_EQ(out[2 * f], static_cast<float>(f % 100) / 1000.0f) << "frame " << f;
    }
    engine.RunSeconds(3.0);
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the silent run wraps it too";
    source.Stop();
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST_F(AudioMixing, APausedEngineHoldsEveryVoiceWhereItWas) {
    AudioSource& source = engine.GetScene().CreateObject("sound").AddComponent<AudioSource>();
    source.PlayOneShot(Ramp(AudioClip::kSampleRate));
    // Moves the voice to frame 10, so that a restart from 0 after the pause could be told from a
    // resume.
    MixFrames(mixer, 10);
    engine.SetPaused(true);
    engine.RunSeconds(2.0);  // far past the clip's end if it went on
    EXPECT_TRUE(mixer.Paused());
    // 64 frames are 128 samples, and each must have been overwritten with zero, since MixFrames
    // hands in a buffer full of 123.
    EXPECT_EQ(MixFrames(mixer, 64), std::vector<float>(128, 0.0f)) << "a paused mix is silence";
    ASSERT_EQ(mixer.PlayingCount(), 1u);
    engine.SetPaused(false);
    engine.Step(kFrame);
    EXPECT_FALSE(mixer.Paused());
    // 10 frames mixed plus 800 stepped is frame 810, which reads 0.81 and is still below the clamp
    // at 1.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], static_cast<float>(10 + kFramesPerStep) / 1000.0f)
        << "it goes on from where the pause caught it, moved on only by the frame after";
}

TEST_F(AudioMixing, ABurstOfOneShotsCutsTheOldestOneShotNotTheLoop) {
    AudioSource& tune = engine.GetScene().CreateObject("tune").AddComponent<AudioSource>();
    tune.PlayLoop(Level(0.01f, 1.0f));
    AudioSource& shots = engine.GetScene().CreateObject("shots").AddComponent<AudioSource>();
    // With the loop this asks for six voices more than the limit. The loop was started first, so
    // cutting simply the oldest voice would end it.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 5; ++i) shots.PlayOneShot(Level(0.01f, 1.0f));
    EXPECT_EQ(mixer.PlayingCount(), AudioMixer::kMaxVoices);
    shots.Stop();
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the loop is still playing";
}

TEST_F(AudioMixing, EveryStartedClipIsRecordedWithItsTime) {
    // Moves the clock off zero, so that a recorded time of 0 would fail the check below.
    engine.RunSeconds(0.5);
    AudioSource& source = engine.GetScene().CreateObject("sound").AddComponent<AudioSource>();
    source.PlayOneShot(Ramp(10));
    source.PlayOneShot(nullptr);
    source.PlayLoop(Level(0.1f, 0.1f));
    const auto& played = engine.GetSystem<AudioSystem>()->Played();
    ASSERT_EQ(played.size(), 2u) << "a null clip is no play";
    EXPECT_EQ(played[0].clip, "ramp");
    EXPECT_EQ(played[1].clip, "level");
    // The tolerance is a little more than one frame of 1/60 s, about 0.017.
    EXPECT_NEAR(played[0].time, 0.5, 0.02);
}

}  // namespace
