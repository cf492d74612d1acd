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
        VICTORY = 0,   // "victory-applause"
        PERFECT = 1,   // "perfect"
        SHAKE = 2,     // "shake"
        COMPLETE = 3,  // "complete"
    };

    // The game's further clips, kept apart from Sound so that Sound's numbers stay 0..3. A new clip
    // is one more value here and its key in ExtraClipKey (the build fails while the key is missing).
    enum class ExtraSound : std::int32_t {
        TAP = 0,     // "tap": a button pressed
        PICKUP = 1,  // "pickup": an item taken into the basket
        TUNE = 2,    // "tune": the background loop (see BackgroundTune)
        BEEP = 3,    // "beep": a second of the start countdown
        GO = 4,      // "go": the countdown's "GO !"
        THUD = 5,    // "thud": the human knocked over by a sheep
        BUZZ = 6,    // "buzz": a drop area of another food used the human's items up
        STING = 7,   // "sting": the race lost
    };

    // Loads "Sounds/" + key on every call (this class keeps no clips); null if there is none.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByKey(std::string_view key);
    // Null for a number outside 0..3.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByEnum(Sound sound);
    // Null for a number that names no ExtraSound.
    static std::shared_ptr<engine::AudioClip> GetAudioClipByEnum(ExtraSound sound);
    // Through SoundService, so they obey the sound setting.
    static void PlaySound(Sound sound);
    static void PlaySound(ExtraSound sound);
};
