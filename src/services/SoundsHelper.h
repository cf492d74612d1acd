#pragma once
// The game's sounds, their clips ("Sounds/<key>") and the one way to play them.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

class SoundsHelper {
public:
    SoundsHelper() = delete;

    enum class Sound : std::int32_t {
        VICTORY = 0,  // "victory-applause"
        PERFECT = 1,  // "perfect"
        SHAKE = 2,    // "shake"
        COMPLETE = 3,  // "complete"
        TAP = 4,       // "tap": a button pressed
        PICKUP = 5,    // "pickup": an item taken into the basket
        TUNE = 6,      // "tune": the background loop (see BackgroundTune)
    };

    // Loads "Sounds/" + key on every call (this class keeps no clips); null if there is none.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByKey(std::string_view key);
    // Null for a value outside the sounds above.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByEnum(Sound sound);
    // Through SoundService, so it obeys the sound setting.
    static void PlaySound(Sound sound);
};
