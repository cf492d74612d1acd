#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, std::uint64_t owner) {
    if (!clip || clip->Frames() == 0) return;
    const std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0, volume, owner});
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
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / AudioClip::kChannels;
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::span<const float> samples = v.clip->Samples();
        const std::size_t n = std::min(frames, v.clip->Frames() - v.frame) * AudioClip::kChannels;
        const float* from = samples.data() + v.frame * AudioClip::kChannels;
        for (std::size_t i = 0; i < n; ++i) out[i] += from[i] * v.volume;
        v.frame += n / AudioClip::kChannels;
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
}

void AudioMixer::Advance(std::size_t frames) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) v.frame = std::min(v.clip->Frames(), v.frame + frames);
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
}

std::size_t AudioMixer::PlayingCount() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace engine
