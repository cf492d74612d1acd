#include "platform/gl/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/gl/GlShaders.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine::gl {

namespace {

// Serves both as the gap between sweeps and as the least idle age for release.
constexpr std::uint64_t kKeepFrames = 600;

// With mipmaps, every level down to 1 x 1 is made here and uploaded (see HalfSize).
GLuint MakeTexture(const Image& image, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding, whatever alignment an earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and a texture lacking them would count as
    // incomplete, so the plain case must ask for GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmaps) return id;
    Image level = image;
    // Runs until both sides are 1: a 32 x 32 image gets levels 1 to 5, from 16 x 16 down. GL
    // requires the full chain, each side halved, rounded down and kept at 1 or more, for the
    // mipmap filter to work.
    for (GLint i = 1; level.width > 1 || level.height > 1; ++i) {
        level = HalfSize(level);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
    }
    return id;
}

}  // namespace

GpuCache::GpuCache() {
    // Sampled as the textures of each shader are, though white at every level: a software driver
    // compiles a shader again for each way a texture is sampled, and so shares them.
    const Image white{2, 2, std::vector<std::uint8_t>(std::size_t{2} * 2 * 4, 255)};
    white_ = MakeTexture(white, true);
    whiteTopLevel_ = MakeTexture(white, false);
    // A round dot that fades at its rim: the look of particles without a texture of their own.
    constexpr int kDot = 32;
    Image image{kDot, kDot, std::vector<std::uint8_t>(static_cast<std::size_t>(kDot) * kDot * 4, 255)};
    std::vector<std::uint8_t>& dot = image.pixels;
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
            dot[(y * kDot + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    softDot_ = MakeTexture(image, true);
    // A shadow: dark in the middle, fading all the way out to its rim.
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.3f) / 0.7f, 0.0f, 1.0f);
            dot[(y * kDot + x) * 4 + 3] = static_cast<std::uint8_t>((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f);
        }
    }
    shadow_ = MakeTexture(image, true);
}

GpuCache::~GpuCache() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &whiteTopLevel_);
    glDeleteTextures(1, &softDot_);
    glDeleteTextures(1, &shadow_);
}

// The lookup goes by id alone, so an entry already uploaded is returned without looking at the
// mesh's contents. The reference survives later insertions into the map, but not the sweep in
// EndFrame that erases the entry.
const GpuMesh& GpuCache::MeshFor(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.Id());
    GpuMesh& g = it->second;
    g.lastUsed = frame_;
    if (!added) return g;
    std::vector<std::uint32_t> indices;
    for (const Mesh::SubMesh& s : mesh.SubMeshes()) {
        // Sub-meshes share one index buffer, laid end to end: parts of 36 and 12 indices are
        // stored as first 0, count 36 and first 36, count 12.
        g.subMeshFirst.push_back(static_cast<std::uint32_t>(indices.size()));
        g.subMeshCount.push_back(static_cast<std::uint32_t>(s.indices.size()));
        indices.insert(indices.end(), s.indices.begin(), s.indices.end());
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, uv)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(Mesh::Vertex, normal)));
    // A mat4 attribute takes four locations, one per column. The divisor of 1 advances them once
    // per instance rather than per vertex; the pointers are left to GlRenderer::DrawMesh, which
    // knows the range.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glGenBuffers(1, &g.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Unbinding keeps a later element buffer bind from replacing this mesh's indices. The caller
    // binds g.vao itself.
    glBindVertexArray(0);
    return g;
}

GLuint GpuCache::TextureFor(const Texture& texture, bool mipmaps) {
    auto [it, added] = textures_.try_emplace(texture.Id());
    GpuTexture& t = it->second;
    t.lastUsed = frame_;
    if (!added && mipmaps && !t.mipmapped) {  // first read at its top level only, now minified too
        glDeleteTextures(1, &t.id);
        added = true;
    }
    if (added) {
        t.id = MakeTexture(texture.GetImage(), mipmaps);
        t.mipmapped = mipmaps;
    }
    return t.id;
}

GLuint GpuCache::GlyphsFor(const GlyphAtlas& atlas) {
    // Nothing to do while the same atlas is at the same revision. A new revision refills the
    // existing texture, and a different atlas replaces it, since one atlas is held at a time.
    if (glyphs_.id && glyphsOwner_ == atlas.Id() && glyphs_.revision == atlas.Revision()) return glyphs_.id;
    if (!glyphs_.id || glyphsOwner_ != atlas.Id()) {
        if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
        glGenTextures(1, &glyphs_.id);
        glBindTexture(GL_TEXTURE_2D, glyphs_.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Room for the whole atlas; only the rows with glyphs are filled, and only they are sampled.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Size(), atlas.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // Coverage goes up as white with that alpha, so one shader draws glyphs and images. Spelled
    // out per pixel rather than by texture swizzle, which WebGL2 does not have.
    const std::size_t pixels = static_cast<std::size_t>(atlas.Size()) * atlas.UsedRows();
    const std::vector<std::uint8_t>& coverage = atlas.Coverage();
    glyphPixels_.assign(pixels * 4, 255);
    for (std::size_t i = 0; i < pixels; ++i) glyphPixels_[i * 4 + 3] = coverage[i];
    // Needed when just the revision changed, as the block above that binds the texture was then
    // skipped.
    glBindTexture(GL_TEXTURE_2D, glyphs_.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Size(), atlas.UsedRows(), GL_RGBA, GL_UNSIGNED_BYTE,
                    glyphPixels_.data());
    glyphsOwner_ = atlas.Id();
    glyphs_.revision = atlas.Revision();
    return glyphs_.id;
}

// Call after the frame's last draw, as ids and references handed out earlier may die here. The
// glyph texture and the built-in ones are not swept.
void GpuCache::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GpuMesh& m = it->second;
        // Because sweeps come every 600 frames, an entry lives 600 to 1199 frames past its last
        // use: one stamped 1 is aged 599 at frame 600 and stays, then goes at frame 1200.
        if (frame_ - m.lastUsed < kKeepFrames) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed < kKeepFrames) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

}  // namespace engine::gl
