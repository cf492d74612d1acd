#pragma once
// An RGBA image the renderer can sample, and a sprite cut from one. Both are loaded as
// resources from PNG files: "Images/icon-apple" is <content>/Images/icon-apple.png.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"
#include "platform/render/Image.h"

namespace engine {

class Texture {
public:
    explicit Texture(Image image, std::string name = {});

    // Cached per path; nullptr, with one message, for a missing or unreadable file.
    static std::shared_ptr<Texture> LoadResource(std::string_view path);

    const std::string& Name() const { return name_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& GetImage() const { return image_; }
    // Unique for the run, so that backends can cache what they uploaded.
    std::uint64_t Id() const { return id_; }

private:
    Image image_;
    std::string name_;
    std::uint64_t id_;
};

class Sprite {
public:
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    // The whole image at path as a sprite; nullptr when the image cannot be loaded.
    static std::shared_ptr<Sprite> LoadResource(std::string_view path);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const std::string& Name() const { return texture_->Name(); }
    // Size in world units when drawn by a sprite renderer at scale 1.
    Vector2 WorldSize() const;

private:
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_;
};

// Ids for backend caches.
std::uint64_t NextRenderResourceId();

}  // namespace engine
