#pragma once

namespace engine {
// Registers the render components so that content can name them. Safe to call more than once.
void RegisterRenderComponents();
}  // namespace engine
