#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Resources.h"

namespace engine {

namespace {

// Converts raw samples to float stereo at the mixer's rate; false with SDL's reason on failure.
bool Convert(const SDL_AudioSpec& source, const Uint8* data, Uint32 length, std::vector<float>& out,
             std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS, AudioClip::kChannels,
                          AudioClip::kSampleRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(data, data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : name_(std::move(name)), samples_(std::move(interleavedStereo)) {
    samples_.resize(samples_.size() - samples_.size() % kChannels);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string name, std::string* error) {
    std::string reason;
    std::shared_ptr<AudioClip> clip;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!rw) {
        reason = SDL_GetError();
    } else if (!SDL_LoadWAV_RW(rw, 1, &source, &data, &length)) {
        reason = SDL_GetError();
    } else {
        std::vector<float> samples;
        if (Convert(source, data, length, samples, reason)) clip = std::make_shared<AudioClip>(std::move(name), std::move(samples));
        SDL_FreeWAV(data);
    }
    if (!clip && error) *error = reason.empty() ? "unreadable audio" : reason;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    return Resources::Cached<AudioClip>(path, [path]() -> std::shared_ptr<AudioClip> {
        const auto file = Resources::Find(path, ".wav");
        if (!file) return nullptr;
        std::ifstream in(*file, std::ios::binary);
        const std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto clip = FromWav(std::as_bytes(std::span(raw)), std::string(path), &error);
        if (!clip) {
            std::fprintf(stderr, "farmrace: cannot load sound '%.*s': %s\n", static_cast<int>(path.size()), path.data(),
                         error.c_str());
        }
        return clip;
    });
}

}  // namespace engine
