#include "services/SoundsHelper.h"

#include <array>
#include <string>

#include "platform/audio/AudioClip.h"
#include "services/sound/SoundService.h"

namespace {

// Indexed by the Sound's number.
constexpr std::array<std::string_view, 4> kClipKeys = {"victory-applause", "perfect", "shake", "complete"};

// No default case: a value without a key is a -Wswitch error; a number outside the values gives "".
std::string_view ExtraClipKey(SoundsHelper::ExtraSound sound) {
    using E = SoundsHelper::ExtraSound;
    switch (sound) {
        case E::TAP: return "tap";
        case E::PICKUP: return "pickup";
        case E::TUNE: return "tune";
        case E::BEEP: return "beep";
        case E::GO: return "go";
        case E::THUD: return "thud";
        case E::BUZZ: return "buzz";
        case E::STING: return "sting";
    }
    return {};
}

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

std::shared_ptr<engine::AudioClip> SoundsHelper::GetAudioClipByEnum(ExtraSound sound) {
    const std::string_view key = ExtraClipKey(sound);
    if (key.empty()) return nullptr;
    return GetAudioClipByKey(key);
}

void SoundsHelper::PlaySound(Sound sound) { Tamwick::Sound::SoundService::PlaySound(GetAudioClipByEnum(sound)); }

void SoundsHelper::PlaySound(ExtraSound sound) { Tamwick::Sound::SoundService::PlaySound(GetAudioClipByEnum(sound)); }
