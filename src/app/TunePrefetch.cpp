#include "app/TunePrefetch.h"

#include "platform/audio/AudioClip.h"

namespace {
// The clip BackgroundTune plays (SoundsHelper's "tune").
constexpr const char* kTune = "Sounds/tune";
}  // namespace

TunePrefetch::TunePrefetch() : clip_(std::async(std::launch::async, [] { return engine::AudioClip::Load(kTune); })) {}

void TunePrefetch::Hand() {
    if (!clip_.valid()) return;
    // A tune that does not load is left out, and the first play says why again.
    if (auto clip = clip_.get()) engine::AudioClip::AddResource(kTune, std::move(clip));
}
