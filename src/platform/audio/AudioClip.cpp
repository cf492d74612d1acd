#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdint>

#include "platform/audio/WavHeader.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

// Set once at start-up, before any clip loads (the tune prefetch reads it on its thread).
bool samplesSkipped = false;

// Converts raw samples to float stereo at the mixer's rate; false with SDL's reason on failure.
// A mono source is converted as mono and then doubled: SDL resamples after it spreads the
// channels, treating each alike, so both sides come out bit for bit as a conversion straight to
// stereo makes them, for half the work (resampling the tune is most of a headless race's start).
bool Convert(const SDL_AudioSpec& source, const Uint8* data, Uint32 length, std::vector<float>& out,
             std::string& error) {
    const bool mono = source.channels == 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS,
                          mono ? 1 : AudioClip::kChannels, AudioClip::kSampleRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    // The conversion works in place in a buffer len_mult times the input: bounded before it is made.
    const std::size_t bufferBytes = static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult);
    if (cvt.len_mult < 1 || bufferBytes > AudioClip::kMaxDecodeBytes) {
        error = "the sound takes more memory to decode than a sound may";
        return false;
    }
    std::vector<Uint8> buffer(bufferBytes);
    std::copy(data, data + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t converted = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
    out.resize(mono ? 2 * converted : converted);
    // A data chunk of no samples leaves out empty, and memcpy is not to be handed its null.
    if (converted > 0) std::memcpy(out.data(), buffer.data(), converted * sizeof(float));
    if (mono) {
        // From the end, so that no sample is overwritten before it is copied.
        for (std::size_t i = converted; i-- > 0;) out[2 * i + 1] = out[2 * i] = out[i];
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : name_(std::move(name)), samples_(std::move(interleavedStereo)) {
    samples_.resize(samples_.size() - samples_.size() % kChannels);
    frames_ = samples_.size() / kChannels;
}

AudioClip::AudioClip(std::string name, std::size_t frames) : name_(std::move(name)), frames_(frames) {}

void AudioClip::SetSamplesSkipped(bool skipped) { samplesSkipped = skipped; }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, std::string name, std::string* error) {
    const auto fail = [&](std::string reason) {
        if (error) *error = reason.empty() ? "unreadable audio" : std::move(reason);
        return nullptr;
    };
    WavHeader header;
    if (std::string reason = CheckWavHeader(bytes, header); !reason.empty()) return fail(std::move(reason));
    if (samplesSkipped) {
        const auto frames = header.frames * static_cast<std::uint64_t>(kSampleRate) / header.rate;
        return std::make_shared<AudioClip>(std::move(name), static_cast<std::size_t>(frames));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &source, &data, &length)) return fail(SDL_GetError());
    if (header.format == WavHeader::kImaAdpcm) {
        // SDL decodes whole blocks into 16-bit samples; the last block's padding is cut off.
        length = static_cast<Uint32>(std::min<std::uint64_t>(length, header.frames * header.channels * sizeof(Sint16)));
    }
    std::vector<float> samples;
    std::string reason;
    const bool converted = Convert(source, data, length, samples, reason);
    SDL_FreeWAV(data);
    if (!converted) return fail(std::move(reason));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view path) {
    return Resources::Cached<AudioClip>(path, [path] { return Load(path); });
}

void AudioClip::AddResource(std::string_view path, std::shared_ptr<AudioClip> clip) {
    Resources::Cached<AudioClip>(path, [&] { return std::move(clip); });
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    const auto file = Resources::Find(path, ".wav");
    if (!file) return nullptr;
    // A sound that cannot load is silent: whatever goes wrong is said once and goes no
    // further, so the moment it belongs to (a won race being stored) carries on.
    std::string error;
    try {
        const std::string raw = content::ReadFile(*file, kMaxFileBytes);
        if (auto clip = FromWav(std::as_bytes(std::span(raw)), std::string(path), &error)) return clip;
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::fprintf(stderr, "farmrace: cannot load sound '%.*s': %s\n", static_cast<int>(path.size()), path.data(),
                 error.c_str());
    return nullptr;
}

}  // namespace engine
