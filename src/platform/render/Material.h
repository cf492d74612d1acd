#pragma once
// How a surface looks: a colour, an optional texture, lit or unlit, opaque or blended.
// Loaded as a resource from JSON: "Materials/CharacterColor/Red" is
// <content>/Materials/CharacterColor/Red.json, for example
//
//     {"color": [0.85, 0.1, 0.1, 1], "texture": "Images/cloth", "unlit": false, "transparent": false}
//
// Every key is optional. Users of a loaded material share it, so changing its colour changes
// every renderer that uses it.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace engine {

class Material {
public:
    Material();
    explicit Material(engine::Color color);

    // Cached per path; nullptr, with one message, for a missing or damaged file.
    static std::shared_ptr<Material> LoadResource(std::string_view path);
    // Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string name);

    std::string Name;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> MainTexture;
    bool Unlit = false;
    // Blended over what is behind, drawn after the opaque scene without writing depth.
    bool Transparent = false;

    std::uint64_t Id() const { return id_; }

private:
    std::uint64_t id_;
};

}  // namespace engine
