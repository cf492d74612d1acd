#pragma once

// Registers the physics components so that content can name them.
void RegisterPhysicsComponents();
