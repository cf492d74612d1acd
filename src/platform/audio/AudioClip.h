#pragma once
// A sound clip, decoded once into the mixer's format: 32-bit float samples, stereo interleaved,
// at 48 kHz. Clips are resources: "Sounds/<key>" is content/Sounds/<key>.wav.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // What a WAV may be; anything beyond is refused before it is decoded (the game's longest
    // sound lasts under three seconds).
    static constexpr std::uint32_t kMinSampleRate = 8000;
    static constexpr std::uint32_t kMaxSampleRate = 192000;
    static constexpr int kMaxChannels = 8;
    static constexpr double kMaxSeconds = 60.0;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    // The conversion to the mixer's format at most: SDL converts in one buffer of 48 times the
    // input for a minute of 8-channel 8 kHz 8-bit sound, the costliest within the bounds above
    // (181 MB); anything that would ask for more is refused before the buffer is made.
    static constexpr std::size_t kMaxDecodeBytes = 192u << 20;

    // Loaded once and cached; null for a path that names nothing, and null with one message on
    // stderr for a file that is not a readable WAV.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
    // The same, read and decoded afresh each call, without the cache: safe on another thread.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Puts what Load gave for path (a clip, or null) into the cache, unless path is there already.
    static void AddResource(std::string_view path, std::shared_ptr<AudioClip> clip);
    // Decodes WAV bytes of any rate, channel count and sample format SDL reads within the
    // bounds above, 4-bit IMA ADPCM among them (the browser's smaller download). Null, with the
    // reason in *error when given, for bytes that are not such a WAV; a header is checked
    // against the bytes there are before anything is allocated.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, std::string name,
                                              std::string* error = nullptr);

    // Samples already in the mixer's format (an odd trailing sample is dropped).
    AudioClip(std::string name, std::vector<float> interleavedStereo);
    // A clip of that many frames at the mixer's rate with no samples: it plays as silence.
    AudioClip(std::string name, std::size_t frames);

    // For runs nobody hears (a headless race): from then on a WAV is checked and measured but
    // not decoded, and its clip has no samples. Its length may differ from the decoded one by
    // the converter's rounding, a frame or so.
    static void SetSamplesSkipped(bool skipped);

    const std::string& Name() const { return name_; }
    std::size_t Frames() const { return frames_; }
    float Length() const { return static_cast<float>(Frames()) / kSampleRate; }
    std::span<const float> Samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
    std::size_t frames_ = 0;
};

}  // namespace engine
