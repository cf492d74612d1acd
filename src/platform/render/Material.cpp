/*
 * Builds materials from JSON and shares one instance per path through Resources::Cached. FromJson
 * checks the values and throws at the first one that is wrong; LoadResource turns that into a
 * message and nullptr. The constructors draw a fresh render id for each new material.
 */
#include "platform/render/Material.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/ContentFile.h"
#include "platform/core/Resources.h"

namespace engine {

Material::Material() : id_(NextRenderResourceId()) {}
// Delegates so that a material made from a colour gets its id too.
Material::Material(engine::Color color) : Material() { Color = color; }

// Keys that are absent leave the class defaults in place. An unknown key is an error, so a
// misspelt one is reported instead of silently having no effect.
std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object()) throw std::runtime_error("a material is a JSON object");
    auto m = std::make_shared<Material>();
    m->Name = std::move(name);
    for (const auto& [key, value] : j.items()) {
        if (key == "color") {
            if (!value.is_array() || (value.size() != 3 && value.size() != 4))
                throw std::runtime_error("\"color\" takes [r, g, b] or [r, g, b, a]");
            for (const auto& c : value)
                if (!c.is_number()) throw std::runtime_error("\"color\" takes numbers");
            // Three numbers mean full alpha: [0.85, 0.1, 0.1] is stored with a fourth value of 1.
            m->Color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                        value.size() == 4 ? value[3].get<float>() : 1.0f};
        } else if (key == "texture") {
            if (!value.is_string()) throw std::runtime_error("\"texture\" takes an image path");
            m->MainTexture = Texture::LoadResource(value.get<std::string>());
            // A texture that is named but missing fails the whole material.
            if (!m->MainTexture) throw std::runtime_error("its texture cannot be loaded");
        } else if (key == "unlit" || key == "transparent") {
            if (!value.is_boolean()) throw std::runtime_error("\"" + key + "\" takes true or false");
            (key == "unlit" ? m->Unlit : m->Transparent) = value.get<bool>();
        } else {
            throw std::runtime_error("unknown key \"" + key + "\"");
        }
    }
    return m;
}

std::shared_ptr<Material> Material::LoadResource(std::string_view path) {
    return Resources::Cached<Material>(path, [&]() -> std::shared_ptr<Material> {
        const auto file = Resources::Find(path, ".json");
        if (!file) {
            // A string_view need not end in a zero byte, so the length is passed along with the
            // pointer.
            std::fprintf(stderr, "farmrace: no material '%.*s'\n", static_cast<int>(path.size()), path.data());
            return nullptr;
        }
        try {
            return FromJson(content::ReadJsonFile(*file), std::string(path));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "farmrace: cannot load material '%s': %s\n", file->c_str(), e.what());
            return nullptr;
        }
    });
}

}  // namespace engine
