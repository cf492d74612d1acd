/*
 * Plays clips through the current AudioSystem under an owner number that the source takes at its
 * first play, so Stop ends only voices started under that number.
 */
#include "platform/audio/AudioSource.h"

#include <atomic>

#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip) { Play(std::move(clip), false); }

void AudioSource::PlayLoop(std::shared_ptr<AudioClip> clip) { Play(std::move(clip), true); }

void AudioSource::Play(std::shared_ptr<AudioClip> clip, bool loop) {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Starts at 1 because 0 marks a source that has not played yet.
    static std::atomic<std::uint64_t> nextOwner{1};
    if (voiceOwner_ == 0) voiceOwner_ = nextOwner++;
    audio->Play(std::move(clip), Volume, voiceOwner_, loop);
}

void AudioSource::Stop() {
    Engine* engine = Engine::Current();
    // AudioSystem::Current would add a system where there is none.
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (audio && voiceOwner_ != 0) audio->Mixer().StopOwner(voiceOwner_);
}

}  // namespace engine
