#pragma once
// The looping background tune, on an AudioSource of the same object: it plays while sound is
// on and stops the moment sound is turned off (the sound setting is read every frame).

#include <memory>

#include "platform/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class BackgroundTune : public engine::Component {
    ENGINE_COMPONENT(BackgroundTune)
public:
    void Update() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    std::shared_ptr<engine::AudioClip> clip_;
};
