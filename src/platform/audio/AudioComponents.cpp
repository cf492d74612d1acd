/*
 * Registers AudioSource by its type name, under which ComponentRegistry can create it.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Add<AudioSource>(); }

}  // namespace engine
