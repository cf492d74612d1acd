#pragma once
// Plays clips on the engine's audio output. Each one-shot plays once from its start, several at
// a time; a source that is disabled, deactivated or destroyed falls silent, but for one-shots
// already playing when a scene load destroys it, which play out.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    float Volume = 1.0f;

    void VisitFields(FieldVisitor& v) override { v.Field("Volume", Volume); }

    // Plays nothing for a null clip or while the source is not active and enabled.
    void PlayOneShot(std::shared_ptr<AudioClip> clip);
    // The same, played again from the start each time it ends, until Stop.
    void PlayLoop(std::shared_ptr<AudioClip> clip);
    void Stop();

    void OnDisable() override { Stop(); }

private:
    void Play(std::shared_ptr<AudioClip> clip, bool loop);
    std::uint64_t voiceOwner_ = 0;  // this source's voices in the mixer; given at the first play
};

}  // namespace engine
