#pragma once

// Registers the animation component types (Animator) for content.
void RegisterAnimationComponents();
