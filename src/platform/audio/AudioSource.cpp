#include "platform/audio/AudioSource.h"

#include <atomic>

#include "platform/audio/AudioSystem.h"

namespace engine {

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip) {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    static std::atomic<std::uint64_t> nextOwner{1};
    if (voiceOwner_ == 0) voiceOwner_ = nextOwner++;
    audio->Mixer().Play(std::move(clip), Volume, voiceOwner_);
}

void AudioSource::Stop() {
    Engine* engine = Engine::Current();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (audio && voiceOwner_ != 0) audio->Mixer().StopOwner(voiceOwner_);
}

}  // namespace engine
