#include "app/TunePrefetch.h"

#include <system_error>

#include "platform/audio/AudioClip.h"

namespace {
// The clip BackgroundTune plays (SoundsHelper's "tune").
constexpr const char* kTune = "Sounds/tune";
}  // namespace

TunePrefetch::TunePrefetch() {
    // Where no thread can be started, the first play decodes the tune itself, as it would
    // without this. The browser build has no threads, and there the task would never run: a
    // later get() would wait for ever.
#ifndef __EMSCRIPTEN__
    try {
        clip_ = std::async(std::launch::async, [] { return engine::AudioClip::Load(kTune); });
    } catch (const std::system_error&) {
    }
#endif
}

void TunePrefetch::Hand() {
    if (!clip_.valid()) return;
    // A tune that did not load is cached as none, as LoadResource would: its one message is said.
    engine::AudioClip::AddResource(kTune, clip_.get());
}
