#pragma once
// What one frame draws, worked out without any graphics API so that it can be tested and
// measured headless. A backend uploads the lists and issues the draws in this order:
//
//   1. opaque mesh batches: one instanced draw per (material, mesh, sub-mesh)
//   2. sorted draws after the opaque scene, by SortingOrder, then far to near: blended meshes
//      and the camera-facing geometry of lines, trails, particles, sprites and text
//
// Vectors keep their capacity from frame to frame, so a steady scene allocates nothing.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

class Scene;
class Camera;
class Mesh;
class Material;
class Texture;
class Renderer;
class GameObject;

struct FrameView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    Vector2 size{1.0f};
    Color clearColor;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor;
    Color ambientColor;
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;  // never null: a default white one stands in
    std::uint32_t firstInstance = 0;     // into RenderFrame::instances
    std::uint32_t instanceCount = 0;
};

struct GeometryVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;  // clamped to bytes here, so alpha keys above 1 draw as 1
};

// What a run of geometry triangles samples.
enum class Sampler { White, Texture, Glyphs, SoftDot };

struct GeometryDraw {
    Sampler sampler = Sampler::White;
    const Texture* texture = nullptr;    // Sampler::Texture
    const GlyphAtlas* glyphs = nullptr;  // Sampler::Glyphs
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // The vertices the indices use, so that a backend need not scan them.
    std::uint32_t firstVertex = 0;
    std::uint32_t lastVertex = 0;
};

struct SortedDraw {
    bool isMesh = false;
    std::uint32_t index = 0;  // into transparentMeshes or geometry
};

class RenderFrame {
public:
    // Collects what the active renderers of scene show to camera on a surface of size pixels.
    void Build(const Scene& scene, const Camera& camera, Vector2 size);

    FrameView view;
    std::vector<glm::mat4> instances;  // model matrices of mesh draws
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparentMeshes;
    std::vector<GeometryVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GeometryDraw> geometry;
    std::vector<SortedDraw> sorted;
    int culled = 0;  // mesh renderers outside the view

private:
    struct OpaqueItem {
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        const glm::mat4* model;
    };
    struct SortItem {
        int order;
        float distance;
        const Renderer* renderer;
        int subMesh;  // for blended meshes
    };

    void CollectMesh(const class MeshRenderer& r, const glm::vec4 planes[6]);
    void AddSorted(const SortItem& item);
    void BeginGeometry(Sampler sampler, const Texture* texture, const GlyphAtlas* glyphs);
    std::uint32_t Vertex(const Vector3& p, Vector2 uv, Color32 c);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Ribbon(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color32>& colors,
                bool loop);
    void Billboard(const Vector3& centre, float size, Color32 color);
    void FlatQuad(const glm::mat4& model, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);

    void AddLine(const class LineRenderer& r);
    void AddTrail(const class TrailRenderer& r);
    void AddParticles(const class ParticleSystem& r);
    void AddSprite(const class SpriteRenderer& r);
    void AddText(const class TextLabel& r);

    std::vector<OpaqueItem> opaqueItems_;
    std::vector<SortItem> sortItems_;
    // scratch for ribbons
    std::vector<Vector3> points_;
    std::vector<float> widths_;
    std::vector<Color32> colors_;
    std::vector<GlyphAtlas::Quad> glyphQuads_;
    Vector3 cameraRight_{1.0f, 0.0f, 0.0f}, cameraUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
