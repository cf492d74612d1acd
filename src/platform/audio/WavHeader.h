#pragma once
// Reads what a WAV file's chunks claim and checks it against the bytes there are, before the
// decoder allocates anything for it: a damaged header (a rate of 1 Hz, a data chunk larger than
// the file) would otherwise ask for gigabytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct WavHeader {
    static constexpr std::uint16_t kImaAdpcm = 0x11;

    std::uint16_t format = 0;  // the format tag: PCM, float, IMA ADPCM...
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint64_t frames = 0;  // at that rate; for IMA ADPCM the fact chunk's, padding left out
};

// The reason a file is refused, or empty with *header filled for one within bounds. PCM and
// float files are left to SDL's reader after this; IMA ADPCM is checked block by block too (SDL
// would clamp a damaged step index, or drop a cut block, without a word).
std::string CheckWavHeader(std::span<const std::byte> bytes, WavHeader& header);

}  // namespace engine
