#pragma once
// The two feedback settings, sound on and vibration on, kept in the preference store and read
// anew on every query, and the playing of sound clips while sound is on.

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
}

namespace Tamwick::Sound {

class SoundService {
public:
    SoundService() = delete;

    // Preference keys (booleans, true when absent).
    static constexpr const char* SOUND_KEY = "SOUND_KEY";
    static constexpr const char* VIBRATE_KEY = "VIBRATE_KEY";
    // The name of the object each played clip gets.
    static constexpr const char* SoundObjectName = "Sound";

    static bool GetStateSound();
    // Turning sound off also silences every clip still playing.
    static void SetStateSound(bool state);
    static bool GetStateVibrate();
    static void SetStateVibrate(bool state);

    // Flips the sound setting; onChange, if given, gets the value read back after the write.
    static void EnableOrDisableSound(const std::function<void(bool)>& onChange = nullptr);
    static void EnableOrDisableVibrate();

    // While sound is on, plays the clip once on a new object named "Sound" in the current
    // scene. Those objects are neither pooled nor destroyed: they go with the scene.
    static void PlaySound(std::shared_ptr<engine::AudioClip> clip);
};

}  // namespace Tamwick::Sound
