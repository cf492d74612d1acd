#pragma once
// The engine's audio output: one mixer, fed to the default SDL audio device or, in a silent run
// (headless, tests, or no device), moved on by simulated time so that voices still end.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace engine {

enum class AudioOutput { Silent, Device };

class AudioSystem : public EngineSystem {
public:
    // Device opens the default output; without one it prints one message and runs silent.
    explicit AudioSystem(AudioOutput output = AudioOutput::Silent);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's system, added silent if it has none; null without an engine.
    static AudioSystem* Current();

    AudioMixer& Mixer() { return mixer_; }
    bool HasDevice() const { return device_ != 0; }

    // Starts the clip on the mixer and notes it in the record below.
    void Play(std::shared_ptr<const AudioClip> clip, float volume, std::uint64_t owner, bool loop);

    // The clips started, by resource path and the simulated time of the start (the last 4096).
    struct PlayedClip {
        std::string clip;
        double time;
    };
    const std::deque<PlayedClip>& Played() const { return played_; }
    static constexpr std::size_t kPlayedKept = 4096;

    // The mix pauses with the engine (the game paused, the app in the background).
    void EndOfFrame() override;
    // A sound started just before a scene load (the tap of the button that asked for it) is
    // heard to its end; the loops of the scene going away stop with their sources.
    void OnSceneUnloading() override { mixer_.ReleaseOneShots(); }

private:
    AudioMixer mixer_;
    std::deque<PlayedClip> played_;
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;  // SDL's audio, quit when the system goes
    double unplayedFrames_ = 0.0;  // the fraction of a sample frame a silent frame leaves over
};

}  // namespace engine
