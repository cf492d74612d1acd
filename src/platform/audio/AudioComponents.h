#pragma once

namespace engine {

// Makes the audio components known to content ("AudioSource").
void RegisterAudioComponents();

}  // namespace engine
