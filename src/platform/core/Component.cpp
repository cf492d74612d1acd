#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an owner, or on an inactive object, only the flag changes and the scene is not told.
    if (!owner_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        owner_->GetScene().Activate(*this);
    } else {
        owner_->GetScene().Deactivate(*this, false);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

namespace {
RoutineScheduler& SchedulerOf(const Component& c) {
    Engine* engine = c.GetGameObject().GetScene().GetEngine();
    // Stopping a routine throws here as well as starting one, since all these calls look up the
    // scheduler first. The component must already be on an object.
    if (!engine) throw std::logic_error("routines need a running scene");
    return engine->Routines();
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    return SchedulerOf(*this).Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) { SchedulerOf(*this).Stop(*this, name); }
void Component::StopRoutine(RoutineHandle handle) { SchedulerOf(*this).Stop(handle); }
void Component::StopAllRoutines() { SchedulerOf(*this).StopAll(*this); }

}  // namespace engine
