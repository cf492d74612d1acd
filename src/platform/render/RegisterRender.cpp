/*
 * Hands the render component types to ComponentRegistry in a single call. Add takes nothing but
 * the type, so a new component needs its header included above and its own line in the function.
 */
#include "platform/render/RegisterRender.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

// No state is kept here, so a repeated call relies on Add to accept a type it already holds.
void RegisterRenderComponents() {
    ComponentRegistry::Add<Camera>();
    ComponentRegistry::Add<Light>();
    ComponentRegistry::Add<MeshRenderer>();
    ComponentRegistry::Add<LineRenderer>();
    ComponentRegistry::Add<TrailRenderer>();
    ComponentRegistry::Add<ParticleSystem>();
    ComponentRegistry::Add<SpriteRenderer>();
    ComponentRegistry::Add<TextLabel>();
    ComponentRegistry::Add<BlobShadow>();
}

}  // namespace engine
