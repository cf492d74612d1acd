/*
 * Turns a sound's number into a resource key and the key into a loaded clip, then hands the clip
 * to SoundService, which decides whether it is heard.
 */
#include "services/SoundsHelper.h"

#include <array>
#include <string>

#include "platform/audio/AudioClip.h"
#include "services/sound/SoundService.h"

namespace {

// Indexed by the Sound's number.
constexpr std::array<std::string_view, 7> kClipKeys = {"victory-applause", "perfect", "shake", "complete",
                                                       "tap",              "pickup",  "tune"};

}  // namespace

std::shared_ptr<engine::AudioClip> SoundsHelper::GetAudioClipByKey(std::string_view key) {
    return engine::AudioClip::LoadResource("Sounds/" + std::string(key));
}

std::shared_ptr<engine::AudioClip> SoundsHelper::GetAudioClipByEnum(Sound sound) {
    const auto index = static_cast<std::int32_t>(sound);
    // A cast can put any 32-bit number in the enum, so both ends are tested before the unchecked
    // array access.
    if (index < 0 || index >= static_cast<std::int32_t>(kClipKeys.size())) return nullptr;
    return GetAudioClipByKey(kClipKeys[static_cast<std::size_t>(index)]);
}

void SoundsHelper::PlaySound(Sound sound) { Tamwick::Sound::SoundService::PlaySound(GetAudioClipByEnum(sound)); }
