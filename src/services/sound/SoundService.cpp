/*
 * Stores the sound and vibration switches through PreferenceService and plays clips only while
 * sound is on. No copy of either switch is held here, so a change counts from the next query. The
 * vibration switch is only stored and reported; acting on it is up to the callers.
 */
#include "services/sound/SoundService.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "services/storage/PreferenceService.h"

namespace Tamwick::Sound {

using Storage::PreferenceService;

bool SoundService::GetStateSound() { return PreferenceService::Get<bool>(SOUND_KEY, true); }
void SoundService::SetStateSound(bool state) {
    PreferenceService::Set<bool>(SOUND_KEY, state);
    // Off means silent at once: what is still playing stops too, not only what comes next.
    if (state) return;
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine or an audio system the stop is skipped, but the setting has already been
    // stored by then.
    if (auto* audio = engine ? engine->GetSystem<engine::AudioSystem>() : nullptr) audio->Mixer().StopAll();
}
bool SoundService::GetStateVibrate() { return PreferenceService::Get<bool>(VIBRATE_KEY, true); }
void SoundService::SetStateVibrate(bool state) { PreferenceService::Set<bool>(VIBRATE_KEY, state); }

void SoundService::EnableOrDisableSound(const std::function<void(bool)>& onChange) {
    SetStateSound(!GetStateSound());
    if (onChange) onChange(GetStateSound());
}

// An absent setting reads as true, so the very first flip stores false.
void SoundService::EnableOrDisableVibrate() { SetStateVibrate(!GetStateVibrate()); }

void SoundService::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
    if (!GetStateSound()) return;
    engine::Scene* scene = engine::CurrentScene();
    if (!scene) return;  // no running scene, nowhere to play
    // A new object for each clip gives it a source of its own, leaving those already playing
    // untouched.
    engine::GameObject& object = scene->CreateObject(SoundObjectName);
    object.AddComponent<engine::AudioSource>().PlayOneShot(std::move(clip));
}

}  // namespace Tamwick::Sound
