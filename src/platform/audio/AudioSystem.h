#pragma once
// The engine's audio output: one mixer, fed to the default SDL audio device or, in a silent run
// (headless, tests, or no device), moved on by simulated time so that voices still end.

#include <cstdint>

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

    void EndOfFrame() override;

private:
    AudioMixer mixer_;
    std::uint32_t device_ = 0;
    double unplayedFrames_ = 0.0;  // the fraction of a sample frame a silent frame leaves over
};

}  // namespace engine
