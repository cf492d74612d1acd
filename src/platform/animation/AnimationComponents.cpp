/*
 * Adds Animator, the one type registered here, to the component registry.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAnimationComponents() { engine::ComponentRegistry::Add<engine::Animator>(); }
