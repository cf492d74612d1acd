#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, std::uint64_t owner, bool loop) {
    if (!clip || clip->Frames() == 0) return;
    const std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) {
        // The oldest one-shot goes first: a burst of pickups must not cut the background tune.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        // When all 32 voices loop, the search gives end(), which must not be erased, so the first
        // and oldest voice goes.
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back({std::move(clip), 0, volume, owner, loop});
}

void AudioMixer::Run(Voice& v, std::size_t frames, float* out) {
    const std::size_t total = v.clip->Frames();
    while (frames > 0 && v.frame < total) {
        const std::size_t n = std::min(frames, total - v.frame);
        if (out && !v.clip->Samples().empty()) {
            const float* from = v.clip->Samples().data() + v.frame * AudioClip::kChannels;
            for (std::size_t i = 0; i < n * AudioClip::kChannels; ++i) out[i] += from[i] * v.volume;
            out += n * AudioClip::kChannels;
        }
        v.frame += n;
        frames -= n;
        if (v.loop && v.frame >= total) v.frame = 0;
    }
}

void AudioMixer::ReleaseOneShots() {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.loop) v.owner = 0;
    }
}

void AudioMixer::SetPaused(bool paused) {
    const std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::Paused() const {
    const std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::StopOwner(std::uint64_t owner) {
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::StopAll() {
    const std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::Mix(std::span<float> out) {
    // Run adds to what is there, so the buffer must start at zero; the paused return then leaves
    // silence.
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / AudioClip::kChannels;
    const std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) Run(v, frames, out.data());
    // Clamped after the whole sum: 0.8 + 0.7 - 0.6 ends at 0.9, though it passes 1 on the way.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
}

void AudioMixer::Advance(std::size_t frames) {
    const std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_) Run(v, frames, nullptr);
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
}

std::size_t AudioMixer::PlayingCount() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace engine
