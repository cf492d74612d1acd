#pragma once
// What one frame draws, worked out without any graphics API so that it can be tested and
// measured headless. A backend uploads the lists and issues the draws in this order:
//
//   1. opaque mesh batches: one instanced draw per (material, mesh, sub-mesh)
//   2. sorted draws after the opaque scene: first the blob shadows on the ground, then by
//      SortingOrder and far to near: blended meshes (and opaque ones made see-through because
//      they stand between the camera and what it keeps in sight) and the camera-facing
//      geometry of lines, trails, particles, sprites and text. From firstAboveScene on, the
//      draws go over the whole scene without the depth test (Renderer::DrawsOverScene), again
//      by SortingOrder and far to near.
//
// Vectors keep their capacity from frame to frame, so a steady scene allocates nothing.

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/render/GlyphAtlas.h"

namespace engine {

class Scene;
class Camera;
class Mesh;
class Material;
class Texture;
class Renderer;
class GameObject;
class Transform;
class MeshRenderer;

struct FrameView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    Vector2 size{1.0f};
    Color clearColor;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color lightColor;
    Color ambientColor;  // from above
    Color groundColor;   // from below
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;  // never null: a default white one stands in
    std::uint32_t firstInstance = 0;     // into RenderFrame::instances
    std::uint32_t instanceCount = 0;
    float alpha = 1.0f;                  // times the material's: below 1 when seen through
};

struct GeometryVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;  // clamped to bytes here, so alpha keys above 1 draw as 1
};

// What a run of geometry triangles samples.
enum class Sampler { White, Texture, Glyphs, SoftDot, Shadow };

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
    std::size_t firstAboveScene = 0;  // sorted draws from here on ignore the depth test
    int culled = 0;                   // mesh renderers outside the view
    int seeThrough = 0;               // meshes drawn see-through this frame

    // How opaque a mesh in the way of what the camera keeps in sight becomes, and how long the
    // change takes.
    static constexpr float kSeeThroughAlpha = 0.3f;
    static constexpr float kFadeSeconds = 0.2f;

private:
    struct OpaqueItem {
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        const glm::mat4* model;
        std::size_t added = 0;  // the place it was added at, which settles ties in the sort
    };
    struct SortItem {
        bool overScene;  // these come after every draw that keeps the depth test
        int order;
        float distance;
        const Renderer* renderer;
        int subMesh;        // for blended meshes
        float alpha;        // for meshes seen through
        float lift = 0.0f;  // for labels over the scene: moved up the screen, in world units
        std::size_t added = 0;  // the place it was added at, which settles ties in the sort
    };
    // A mesh renderer fading out of the way or back: its opacity now and whether it is in the
    // way this frame.
    struct Fade {
        Ref<const MeshRenderer> renderer;
        float alpha;
        bool seen;
    };

    void CollectMesh(const MeshRenderer& r, const glm::vec4 planes[6]);
    void AimSight(const Scene& scene, const Camera& camera);
    bool InSightLine(const MeshRenderer& r, const glm::mat4& model, const Vector3& centre, float radius) const;
    float FadeFor(const MeshRenderer& r, bool inTheWay);
    void AddShadows(const Scene& scene, const glm::vec4 planes[6]);
    void SpreadLabels();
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
    void AddText(const class TextLabel& r, float lift);

    std::vector<OpaqueItem> opaqueItems_;
    std::vector<SortItem> sortItems_;
    // scratch for ribbons
    std::vector<Vector3> points_;
    std::vector<float> widths_;
    std::vector<Color32> colors_;
    std::vector<GlyphAtlas::Quad> glyphQuads_;
    // The sight lines from the camera to what it keeps in sight (empty when nothing).
    struct Segment {
        Vector3 from, to;
    };
    std::vector<Segment> sight_;
    const Transform* sightTarget_ = nullptr;
    std::vector<Fade> fades_;
    // Labels over the scene, grouped by parent, as rectangles on the screen (pixels).
    struct LabelBox {
        std::size_t item;  // into sortItems_
        Vector2 min, max;
        float perUnit;     // pixels per world unit at its distance
    };
    struct LabelGroup {
        const Transform* parent;
        float distance;
        Vector2 min, max;
        std::vector<LabelBox> labels;
    };
    std::vector<LabelGroup> labelGroups_;
    std::vector<std::size_t> placed_;
    float fadeStep_ = 1.0f;  // alpha change allowed this frame
    double lastBuild_ = -1.0;
    std::size_t mergeFloor_ = 0;  // geometry may join the sorted draw before only above this
    Vector3 cameraRight_{1.0f, 0.0f, 0.0f}, cameraUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
