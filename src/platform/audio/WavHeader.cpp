#include "platform/audio/WavHeader.h"

#include <cstring>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {

std::uint32_t Le32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8);
}
bool TagIs(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Chunk {
    std::size_t at = 0;  // of its contents
    std::uint32_t size = 0;
};

// IMA ADPCM: blocks of blockAlign bytes, each starting with a four-byte header a channel (the
// first sample, the step index, a zero), then four bytes a channel in turn, eight samples each.
std::string CheckImaAdpcm(std::span<const std::byte> b, const Chunk& format, const Chunk* fact,
                          const Chunk& data, std::uint16_t blockAlign, WavHeader& header) {
    const std::size_t channels = header.channels;
    if (Le16(b, format.at + 14) != 4) return "unsupported sample size";
    if (blockAlign % 4 != 0 || blockAlign <= 4 * channels) return "the block size does not fit the format";
    if (format.size < 20 || Le16(b, format.at + 16) < 2) return "the format chunk is too short";
    const std::uint32_t perBlock = Le16(b, format.at + 18);
    if (perBlock != (blockAlign - 4 * channels) * 2 / channels + 1) {
        return "the samples per block do not match the block size";
    }
    if (!fact || fact->size < 4) return "no frame count (fact chunk)";
    if (data.size % blockAlign != 0) return "the sound data is not a whole number of blocks";
    header.frames = Le32(b, fact->at);
    const std::uint64_t blocks = data.size / blockAlign;
    if (blocks != (header.frames + perBlock - 1) / perBlock) return "the frame count does not match the blocks";
    for (std::size_t block = data.at; block < data.at + data.size; block += blockAlign) {
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t at = block + 4 * c;
            if (static_cast<unsigned>(b[at + 2]) > 88 || b[at + 3] != std::byte{0}) return "a block header is damaged";
        }
    }
    return {};
}

}  // namespace

std::string CheckWavHeader(std::span<const std::byte> b, WavHeader& header) {
    if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) return "not a RIFF WAVE file";
    if (Le32(b, 4) > b.size() - 8) return "the RIFF header claims more bytes than the file has";
    // Every chunk is looked at, not only those up to the data: with two format chunks (or two
    // data chunks) the one checked need not be the one the decoder uses, so such a file is refused.
    int formats = 0, datas = 0, facts = 0;
    Chunk format, data, fact;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        if (size > b.size() - at - 8) return "a chunk claims more bytes than the file has";
        const Chunk chunk{at + 8, size};
        if (TagIs(b, at, "fmt ")) {
            if (++formats > 1) return "more than one format chunk";
            if (size < 16) return "the format chunk is too short";
            format = chunk;
        } else if (TagIs(b, at, "data")) {
            if (++datas > 1) return "more than one data chunk";
            if (formats == 0) return "the data comes before the format";
            data = chunk;
        } else if (TagIs(b, at, "fact")) {
            ++facts;
            fact = chunk;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (formats == 0 || datas == 0) return "no sound data";
    header.format = Le16(b, format.at);
    header.channels = Le16(b, format.at + 2);
    header.rate = Le32(b, format.at + 4);
    const std::uint16_t blockAlign = Le16(b, format.at + 12);
    if (header.channels < 1 || header.channels > AudioClip::kMaxChannels) return "unsupported channel count";
    if (header.rate < AudioClip::kMinSampleRate || header.rate > AudioClip::kMaxSampleRate) return "unsupported sample rate";
    if (header.format == WavHeader::kImaAdpcm) {
        if (facts > 1) return "more than one frame count (fact chunk)";
        if (std::string reason = CheckImaAdpcm(b, format, facts ? &fact : nullptr, data, blockAlign, header);
            !reason.empty()) {
            return reason;
        }
    } else {
        const std::uint16_t bits = Le16(b, format.at + 14);
        if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return "unsupported sample size";
        if (blockAlign != header.channels * bits / 8) return "the block size does not match the format";
        header.frames = data.size / blockAlign;
    }
    if (static_cast<double>(header.frames) / header.rate > AudioClip::kMaxSeconds) return "longer than a sound may be";
    return {};
}

}  // namespace engine
