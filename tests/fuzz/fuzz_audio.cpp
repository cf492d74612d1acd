// WAV bytes as anything at all: decoding gives a clip or a reason, never a crash or an
// allocation far beyond the input.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = engine::AudioClip::FromWav(std::as_bytes(std::span(data, size)), "fuzz", &error);
    if (!clip && error.empty()) std::abort();
    if (clip && clip->Length() > engine::AudioClip::kMaxSeconds + 1.0f) std::abort();
    return 0;
}
