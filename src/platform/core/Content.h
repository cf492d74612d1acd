#pragma once
// Object trees described in JSON: the templates under content/Prefabs and the scenes under
// content/Scenes. The format is in docs/ARCHITECTURE.md.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/ContentFile.h"

namespace engine {

class GameObject;
class Scene;

namespace content {

// The objects and components one load may make, templates and children included: the farm's
// scene makes about 2,300; a load that would make more stops with one message naming the file.
inline constexpr std::size_t kMaxObjectsPerLoad = 20000;

// Builds one object tree into scene with its lifecycle calls held back; the caller wakes it.
GameObject& ReadTree(Scene& scene, const nlohmann::json& tree, std::string_view where);
// Builds Scenes/<name> into an empty scene and wakes it. False, with one message on stderr,
// when the file is missing or damaged; the scene is then left empty.
bool BuildScene(Scene& scene, const std::string& name);

}  // namespace content
}  // namespace engine
