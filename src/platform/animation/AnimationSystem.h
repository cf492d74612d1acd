#pragma once
// Runs every enabled animator of the scene after LateUpdate: first all poses, then the clip-end
// events, so that a handler sees every part of this frame in place. Animators join in OnEnable
// and leave in OnDisable.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace engine {

class AnimationSystem final : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    int AnimatorCount() const { return static_cast<int>(animators_.size()); }

    void AfterLateUpdate(float deltaTime) override;

private:
    void Deliver(const AnimationEvent& event);

    std::vector<Animator*> animators_;
    std::vector<AnimationEvent> pending_;
    std::vector<AnimationEvent> delivering_;
};

}  // namespace engine
