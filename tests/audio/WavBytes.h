#pragma once
// Builds WAV files in memory, so tests can feed the decoder every format and every kind of damage.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace wav_bytes {

enum class Format { U8, S16, S24, F32 };

// channel(frame, channel) in [-1, 1] gives each sample.
inline std::vector<std::byte> Make(Format format, int rate, int channels, int frames,
                                   const std::function<double(int, int)>& sample) {
    const int bytesPerSample = format == Format::U8 ? 1 : format == Format::S16 ? 2 : format == Format::S24 ? 3 : 4;
    std::vector<std::byte> out;
    // Appends the low n bytes of v, lowest first, because WAV numbers are little-endian.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format == Format::F32 ? 3 : 1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<std::uint32_t>(bytesPerSample * 8), 2);
    tag("data");
    put(dataBytes, 4);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double s = sample(f, c);
            switch (format) {
                // 8-bit samples are unsigned around 128: -1, 0 and 1 become 1, 128 and 255.
                case Format::U8: put(static_cast<std::uint32_t>(std::lround(128 + s * 127)), 1); break;
                // The cast wraps a negative value, which keeps its two's complement low bytes: -1
                // gives -32767, stored as 01 80.
                case Format::S16: put(static_cast<std::uint32_t>(std::lround(s * 32767)), 2); break;
                case Format::S24: put(static_cast<std::uint32_t>(std::lround(s * 8388607)), 3); break;
                case Format::F32: {
                    const float v = static_cast<float>(s);
                    std::uint32_t bits;
                    std::memcpy(&bits, &v, 4);
                    put(bits, 4);
                    break;
                }
            }
        }
    }
    return out;
}

// IMA ADPCM of blockAlign-byte blocks holding frames frames, each channel a steady level: every
// block header gives the channel's first sample, step index 0, and all its nibbles are zero
// (a change of 0 at that step).
inline std::vector<std::byte> MakeImaAdpcm(int rate, const std::vector<std::int16_t>& levels, int frames,
                                           int blockAlign) {
    const int channels = static_cast<int>(levels.size());
    const int perBlock = (blockAlign - 4 * channels) * 2 / channels + 1;
    const int blocks = (frames + perBlock - 1) / perBlock;
    std::vector<std::byte> out;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(blocks * blockAlign);
    tag("RIFF");
    put(4 + 28 + 12 + 8 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(20, 4);
    put(0x11, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(blockAlign * rate / perBlock), 4);
    put(static_cast<std::uint32_t>(blockAlign), 2);
    put(4, 2);
    put(2, 2);
    put(static_cast<std::uint32_t>(perBlock), 2);
    tag("fact");
    put(4, 4);
    put(static_cast<std::uint32_t>(frames), 4);
    tag("data");
    put(dataBytes, 4);
    for (int b = 0; b < blocks; ++b) {
        for (const std::int16_t level : levels) {
            put(static_cast<std::uint16_t>(level), 2);
            put(0, 2);
        }
        out.resize(out.size() + static_cast<std::size_t>(blockAlign - 4 * channels), std::byte{0});
    }
    return out;
}

inline std::vector<std::byte> FromText(const std::string& text) {
    std::vector<std::byte> out;
    for (char c : text) out.push_back(static_cast<std::byte>(c));
    return out;
}

}  // namespace wav_bytes
