/*
 * Loads PNG images through the resource cache and wraps them as textures and sprites. A sprite
 * load goes through the texture load for the same path, so it shares that texture's pixels, and a
 * null texture makes the sprite null too. Each texture constructed from an image takes a fresh id.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <cstdio>

#include "platform/core/Resources.h"

namespace engine {

std::uint64_t NextRenderResourceId() {
    // Ids start at 1, and the atomic increment keeps them distinct across threads.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(NextRenderResourceId()) {}

std::shared_ptr<Texture> Texture::LoadResource(std::string_view path) {
    return Resources::Cached<Texture>(path, [&]() -> std::shared_ptr<Texture> {
        const auto file = Resources::Find(path, ".png");
        if (!file) {
            // A string_view need not be null-terminated, so its length is passed along as the int
            // that %.*s expects.
            std::fprintf(stderr, "farmrace: no image '%.*s'\n", static_cast<int>(path.size()), path.data());
            return nullptr;
        }
        std::string error;
        auto image = ReadPng(*file, &error);
        if (!image) {
            std::fprintf(stderr, "farmrace: cannot read image '%s': %s\n", file->c_str(), error.c_str());
            return nullptr;
        }
        return std::make_shared<Texture>(std::move(*image), std::string(path));
    });
}

// A zero or negative scale falls back to 100, so WorldSize cannot divide by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) {
    return Resources::Cached<Sprite>(path, [&]() -> std::shared_ptr<Sprite> {
        auto texture = Texture::LoadResource(path);
        return texture ? std::make_shared<Sprite>(std::move(texture)) : nullptr;
    });
}

// Needs a texture: 200 by 50 pixels at 100 pixels per unit gives 2 by 0.5 units.
Vector2 Sprite::WorldSize() const {
    return Vector2(static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())) / pixelsPerUnit_;
}

}  // namespace engine
