#pragma once
// Sums the clips that are playing into one stereo stream in the clips' format. The game's thread
// starts and stops voices; the audio device's thread pulls the mix, so both go through one lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    // More voices than this and the oldest one is cut, so a burst of sounds cannot stall the mix.
    static constexpr std::size_t kMaxVoices = 32;

    // Starts the clip from its beginning; owner groups voices for StopOwner (0 for none). A
    // looping voice starts again from the beginning at its end until it is stopped.
    void Play(std::shared_ptr<const AudioClip> clip, float volume, std::uint64_t owner = 0, bool loop = false);
    void StopOwner(std::uint64_t owner);
    void StopAll();
    // The one-shots playing belong to no source from now on: they play out whatever becomes of
    // theirs (a scene load). Loops stay with their sources.
    void ReleaseOneShots();

    // Fills out (interleaved stereo, out.size() / 2 frames) with the sum of the playing voices,
    // clamped to [-1, 1]; voices that reach their end are dropped.
    void Mix(std::span<float> out);
    // Moves every voice on by frames without producing sound: the clock of a silent run.
    void Advance(std::size_t frames);

    std::size_t PlayingCount() const;

    // While paused the mix is silence and no voice moves on; playing resumes where it stopped.
    void SetPaused(bool paused);
    bool Paused() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t frame = 0;
        float volume = 1.0f;
        std::uint64_t owner = 0;
        bool loop = false;
    };
    // Moves a voice on by frames, wrapping a looping one; the frames copied go to out if given.
    static void Run(Voice& v, std::size_t frames, float* out);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
