#pragma once
// A small scene for drawing tests, built in code, and helpers to look at the picture.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gl/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace render_test {

// An offscreen window of the given size, or nullptr with the reason in error.
std::unique_ptr<engine::Window> OpenOffscreen(int width, int height, std::string& error);

engine::GameObject& AddCamera(engine::Scene& scene, engine::Vector3 position, engine::Vector3 euler);
engine::GameObject& AddMesh(engine::Scene& scene, const char* name, engine::PrimitiveType type, engine::Vector3 position,
                            engine::Vector3 scale, engine::Color color);

// Pixels within radius of (x, y) (y from the top) that satisfy match.
int CountNear(const engine::Image& image, engine::Vector2 at, int radius,
              const std::function<bool(const std::uint8_t*)>& match);

// Screen point of a world point as an image position (y from the top).
engine::Vector2 ImagePoint(const engine::Camera& camera, engine::Vector3 world, const engine::Image& image);

}  // namespace render_test
