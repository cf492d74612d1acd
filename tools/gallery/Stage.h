#pragma once
// What the picture tools share: the offscreen render backend on the engine, and the camera,
// sun and lawn most of their pictures stand on.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"
#include "platform/physics/GroundCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace gallery {

// The source tree's content, unless FARMRACE_CONTENT names other content.
inline void UseSourceContent() {
    const char* variable = std::getenv("FARMRACE_CONTENT");
    engine::Resources::SetRoot(variable && *variable ? variable : FARMRACE_CONTENT_DIR);
}

// The render backend on an offscreen surface of that size, or null after one message that
// names the tool.
inline engine::RenderSystem* OpenOffscreen(engine::Engine& engine, const char* tool, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = engine::Window::Open({.title = tool, .width = width, .height = height, .hidden = true}, error);
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return nullptr;
    }
    return &engine.AddSystem<engine::RenderSystem>(std::move(window));
}

inline void AddCamera(engine::Scene& scene, const engine::Vector3& position, const engine::Vector3& euler, float fov) {
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition(position);
    camera.GetTransform().SetEulerAngles(euler);
    camera.AddComponent<engine::Camera>().FieldOfView = fov;
}

inline void AddSun(engine::Scene& scene, const engine::Vector3& euler) {
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(euler);
    sun.AddComponent<engine::Light>();
}

// A flat lawn of that size (x and z) around centre; callers add a ground collider when things
// must rest on it.
inline engine::GameObject& AddLawn(engine::Scene& scene, const char* name, const engine::Vector3& centre,
                                   const engine::Vector3& scale, const engine::Color& colour) {
    engine::GameObject& lawn = scene.CreateObject(name);
    lawn.GetTransform().SetPosition(centre);
    lawn.GetTransform().SetLocalScale(scale);
    auto& mesh = lawn.AddComponent<engine::MeshRenderer>();
    mesh.SharedMesh = engine::Mesh::Primitive(engine::PrimitiveType::Plane);
    mesh.SetMaterials({std::make_shared<engine::Material>(colour)});
    return lawn;
}

}  // namespace gallery
