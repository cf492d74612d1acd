#include "flow/BackgroundTune.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/SoundsHelper.h"
#include "services/sound/SoundService.h"

void BackgroundTune::Update() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    const bool on = Tamwick::Sound::SoundService::GetStateSound();
    if (on == playing_) return;
    playing_ = on;
    if (!on) {
        source->Stop();  // already silent if the setting went off through SoundService
        return;
    }
    if (!clip_) clip_ = SoundsHelper::GetAudioClipByEnum(SoundsHelper::ExtraSound::TUNE);
    source->PlayLoop(clip_);
}

void BackgroundTune::OnDisable() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
    // Forgetting the state lets the next Update start the tune again if sound is on.
    playing_ = false;
}
