#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"

namespace engine {

namespace {

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace

AudioSystem::AudioSystem(AudioOutput output) {
    if (output != AudioOutput::Device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "farmrace: no audio (%s); the game runs silent\n", SDL_GetError());
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;  // about 20 ms: short enough for feedback sounds, long enough not to starve
    want.callback = &FillFromMixer;
    want.userdata = &mixer_;
    // SDL converts to whatever the device really takes, so the mixer keeps one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        // SDL's audio stays up until the end: quitting it waits for its device watch to wake,
        // a tenth of a second that the start would spend waiting.
        std::fprintf(stderr, "farmrace: no audio device (%s); the game runs silent\n", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback, so the mixer outlives it
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetOrAddSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, std::uint64_t owner, bool loop) {
    if (!clip) return;
    if (played_.size() >= kPlayedKept) played_.pop_front();
    played_.push_back({clip->Name(), Time::ElapsedPrecise()});
    mixer_.Play(std::move(clip), volume, owner, loop);
}

void AudioSystem::EndOfFrame() {
    if (Engine* engine = Engine::Current()) mixer_.SetPaused(engine->Paused());
    if (device_ != 0) return;
    unplayedFrames_ += static_cast<double>(Time::DeltaTime()) * AudioClip::kSampleRate;
    const double whole = std::floor(unplayedFrames_);
    unplayedFrames_ -= whole;
    mixer_.Advance(static_cast<std::size_t>(whole));
}

}  // namespace engine
