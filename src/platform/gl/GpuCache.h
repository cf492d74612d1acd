#pragma once
// What the GPU holds for meshes, textures and the glyph atlas, keyed by the resource's id and
// uploaded on first use. Entries nobody drew for a while are released.

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Texture;
class GlyphAtlas;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    std::vector<std::uint32_t> subMeshFirst, subMeshCount;  // index ranges
    std::uint64_t lastUsed = 0;
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& MeshFor(const Mesh& mesh);
    // With every mipmap level, for the shaders that pick a level; without (mipmaps false), for
    // the mesh shader, which reads the top level only. The same for the white stand-in, so that
    // each shader always samples one way (a software driver compiles a shader anew per way).
    GLuint TextureFor(const Texture& texture, bool mipmaps = true);
    GLuint GlyphsFor(const GlyphAtlas& atlas);
    GLuint White(bool mipmaps = true) const { return mipmaps ? white_ : whiteTopLevel_; }
    GLuint SoftDot() const { return softDot_; }
    GLuint Shadow() const { return shadow_; }

    // Once a frame: releases what has not been used for a few seconds.
    void EndFrame();

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
        bool mipmapped = false;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    GpuTexture glyphs_;
    std::uint64_t glyphsOwner_ = 0;
    std::vector<std::uint8_t> glyphPixels_;  // the atlas as RGBA, kept to save reallocating
    GLuint white_ = 0, whiteTopLevel_ = 0, softDot_ = 0, shadow_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::gl
