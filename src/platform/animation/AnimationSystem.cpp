#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/core/Failure.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::AfterLateUpdate(float deltaTime) {
    // No game code runs while the poses are computed, so the list stays as it is.
    for (Animator* animator : animators_) {
        if (animator->GetGameObject().IsDestroyPending()) continue;
        Guarded("Animator", [&] { animator->Evaluate(deltaTime, pending_); });
    }
    // Handlers may destroy objects, change parameters or start new animators: they act on
    // this frame's list of events, and anything they cause is evaluated next frame.
    delivering_.swap(pending_);
    for (const AnimationEvent& event : delivering_) Deliver(event);
    delivering_.clear();
}

void AnimationSystem::Deliver(const AnimationEvent& event) {
    GameObject* object = event.object.Get();
    if (!object) return;
    const auto& components = object->Components();
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (object->IsDestroyPending() || !object->ActiveInHierarchy()) return;
        Component& c = *components[i];
        if (!c.Enabled()) continue;
        Guarded(c.TypeName(), [&] { c.OnAnimationEvent(event.name); });
    }
}

}  // namespace engine
