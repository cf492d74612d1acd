#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

namespace {

// One shared object, so sub-meshes without a material carry the same pointer and fall into one
// batch in Build, which compares materials by address.
const Material& DefaultMaterial() {
    static const Material white;
    return white;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The six planes of the view volume, each as (normal, distance) with the inside positive.
void FrustumPlanes(const glm::mat4& m, glm::vec4 out[6]) {
    // glm indexes by column first, so these gather rows. In clip space x is dot(r0, p) and w is
    // dot(r3, p); a point is inside when -w <= x <= w, which makes both r3 + r0 and r3 - r0
    // positive.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Scaling by the normal's length makes the planes measure world units, which SphereInside
    // needs to compare with a radius. (0, 0, 2, 6) becomes (0, 0, 1, 3): the origin lies 3 units
    // inside.
    for (int i = 0; i < 6; ++i) out[i] = planes[i] / glm::length(glm::vec3(planes[i]));
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a signed distance of
// -1.5 passes and -2.5 fails. A sphere outside near a corner can still pass, which costs a
// needless draw but never hides a visible mesh.
bool SphereInside(const glm::vec4 planes[6], const Vector3& centre, float radius) {
    for (int i = 0; i < 6; ++i) {
        if (glm::dot(Vector3(planes[i]), centre) + planes[i].w < -radius) return false;
    }
    return true;
}

// Shadows lie this far over the ground, clear of the ground's own depth.
constexpr float kShadowLift = 0.03f;

}  // namespace

void RenderFrame::Build(const Scene& scene, const Camera& camera, Vector2 size) {
    instances.clear();
    opaque.clear();
    transparentMeshes.clear();
    vertices.clear();
    indices.clear();
    geometry.clear();
    sorted.clear();
    opaqueItems_.clear();
    sortItems_.clear();
    culled = 0;
    seeThrough = 0;
    mergeFloor_ = 0;

    const Transform& ct = camera.GetTransform();
    view.size = size;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(size.x / std::max(size.y, 1.0f));
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = ct.Position();
    view.cameraForward = ct.Forward();
    view.clearColor = camera.BackgroundColor;
    cameraRight_ = ct.Right();
    cameraUp_ = ct.Up();
    static const Light kDefaultLight;
    const Light* light = Light::Main();
    if (light && &light->GetGameObject().GetScene() != &scene) light = nullptr;
    view.lightDirection = light ? light->GetTransform().Forward() : glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
    const Light& l = light ? *light : kDefaultLight;
    view.lightColor = {l.Color.r * l.Intensity, l.Color.g * l.Intensity, l.Color.b * l.Intensity, 1.0f};
    view.ambientColor = l.AmbientColor;
    view.groundColor = l.GroundColor;

    glm::vec4 planes[6];
    FrustumPlanes(view.viewProjection, planes);

    AimSight(scene, camera);

    for (const Renderer* r : Renderer::Active()) {
        if (&r->GetGameObject().GetScene() != &scene) continue;
        if (r->GetKind() == Renderer::Kind::Mesh) {
            CollectMesh(static_cast<const MeshRenderer&>(*r), planes);
            continue;
        }
        const float distance = glm::dot(r->GetTransform().Position() - view.cameraPosition, view.cameraForward);
        sortItems_.push_back({r->DrawsOverScene(), r->SortingOrder, distance, r, 0, 1.0f});
    }

    // Opaque: group equal (material, mesh, sub-mesh) into one instanced draw. By the ids given at
    // load, not by address, and stable, so that the same scene draws in the same order in every
    // run: where two surfaces meet at one depth, the order decides which one shows.
    // As stable as std::stable_sort, without the buffer it takes from the heap.
    for (std::size_t i = 0; i < opaqueItems_.size(); ++i) opaqueItems_[i].added = i;
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        return a.added < b.added;
    });
    for (const OpaqueItem& item : opaqueItems_) {
        if (opaque.empty() || opaque.back().material != item.material || opaque.back().mesh != item.mesh ||
            opaque.back().subMesh != item.subMesh) {
            opaque.push_back({item.mesh, item.subMesh, item.material, static_cast<std::uint32_t>(instances.size()), 0});
        }
        instances.push_back(*item.model);
        ++opaque.back().instanceCount;
    }

    std::erase_if(fades_, [](const Fade& f) { return !f.seen; });

    // After the opaque scene: the shadows on the ground, then by order, then far to near so that
    // blending comes out right.
    AddShadows(scene, planes);
    // Ties keep the order they were added in, as a stable sort would keep them; std::sort
    // needs no buffer from the heap.
    for (std::size_t i = 0; i < sortItems_.size(); ++i) sortItems_[i].added = i;
    std::sort(sortItems_.begin(), sortItems_.end(), [](const SortItem& a, const SortItem& b) {
        if (a.overScene != b.overScene) return b.overScene;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.added < b.added;
    });
    SpreadLabels();
    firstAboveScene = std::numeric_limits<std::size_t>::max();
    for (const SortItem& item : sortItems_) {
        if (item.overScene && firstAboveScene > sorted.size()) {
            firstAboveScene = sorted.size();
            mergeFloor_ = sorted.size();  // a draw over the scene never joins one below it
        }
        AddSorted(item);
    }
    firstAboveScene = std::min(firstAboveScene, sorted.size());
}

void RenderFrame::AddShadows(const Scene& scene, const glm::vec4 planes[6]) {
    bool begun = false;
    for (const BlobShadow* shadow : BlobShadow::Active()) {
        if (&shadow->GetGameObject().GetScene() != &scene) continue;
        const float opacity = shadow->CurrentOpacity();
        if (opacity <= 1.0f / 255.0f) continue;
        Vector3 across, along;
        shadow->GroundAxes(across, along);
        const float reach = std::max(glm::length(across), glm::length(along));
        if (reach <= 0.0f) continue;
        const Vector3 p = shadow->GetTransform().Position();
        const Vector3 c(p.x, BlobShadow::kGroundHeight + kShadowLift, p.z);
        if (!SphereInside(planes, c, reach)) continue;
        if (!begun) BeginGeometry(Sampler::Shadow, nullptr, nullptr);
        begun = true;
        const Color32 colour{0, 0, 0, static_cast<std::uint8_t>(std::lround(opacity * 255.0f))};
        const std::uint32_t a = Vertex(c - across - along, {0, 0}, colour);
        const std::uint32_t b = Vertex(c + across - along, {1, 0}, colour);
        const std::uint32_t d = Vertex(c + across + along, {1, 1}, colour);
        const std::uint32_t e = Vertex(c - across + along, {0, 1}, colour);
        Triangle(a, b, d);
        Triangle(a, d, e);
    }
}

void RenderFrame::CollectMesh(const MeshRenderer& r, const glm::vec4 planes[6]) {
    const Mesh* mesh = r.SharedMesh.get();
    if (!mesh || mesh->Vertices().empty()) return;
    const glm::mat4& model = r.GetTransform().LocalToWorld();
    const Vector3 centre = Vector3(model * glm::vec4((mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f, 1.0f));
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    const float radius = glm::length(mesh->BoundsMax() - mesh->BoundsMin()) * 0.5f * scale;
    if (!SphereInside(planes, centre, radius)) {
        ++culled;
        return;
    }
    const float alpha = sight_.empty() ? 1.0f : FadeFor(r, InSightLine(r, model, centre, radius));
    if (alpha < 1.0f) ++seeThrough;
    const float distance = glm::dot(centre - view.cameraPosition, view.cameraForward);
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        if (mesh->SubMeshes()[s].indices.empty()) continue;
        const Material* m = r.MaterialFor(s);
        if (!m) m = &DefaultMaterial();
        if (m->Transparent || alpha < 1.0f) {
            sortItems_.push_back({r.DrawsOverScene(), r.SortingOrder, distance, &r, s, alpha});
        } else {
            opaqueItems_.push_back({m, mesh, s, &model});
        }
    }
}

void RenderFrame::AddSorted(const SortItem& item) {
    switch (item.renderer->GetKind()) {
        case Renderer::Kind::Mesh: {
            const auto& r = static_cast<const MeshRenderer&>(*item.renderer);
            const Material* m = r.MaterialFor(item.subMesh);
            transparentMeshes.push_back({r.SharedMesh.get(), item.subMesh, m ? m : &DefaultMaterial(),
                                         static_cast<std::uint32_t>(instances.size()), 1, item.alpha});
            // Pushed after the draw above has taken instances.size() as its first instance; the
            // other way round it would point one past its matrix.
            instances.push_back(r.GetTransform().LocalToWorld());
            sorted.push_back({true, static_cast<std::uint32_t>(transparentMeshes.size() - 1)});
            break;
        }
        case Renderer::Kind::Line:
            AddLine(static_cast<const LineRenderer&>(*item.renderer));
            break;
        case Renderer::Kind::Trail:
            AddTrail(static_cast<const TrailRenderer&>(*item.renderer));
            break;
        case Renderer::Kind::Particles:
            AddParticles(static_cast<const ParticleSystem&>(*item.renderer));
            break;
        case Renderer::Kind::Sprite:
            AddSprite(static_cast<const SpriteRenderer&>(*item.renderer));
            break;
        case Renderer::Kind::Text:
            AddText(static_cast<const TextLabel&>(*item.renderer), item.lift);
            break;
    }
}

// --- geometry building blocks

void RenderFrame::BeginGeometry(Sampler sampler, const Texture* texture, const GlyphAtlas* glyphs) {
    // Joins the previous draw only when nothing lies between them, so sorted order survives the
    // merge. With mergeFloor_ at 5, five entries are not enough: the last of them is still below
    // the floor.
    if (sorted.size() > mergeFloor_ && !sorted.back().isMesh) {
        const GeometryDraw& last = geometry[sorted.back().index];
        if (last.sampler == sampler && last.texture == texture && last.glyphs == glyphs) return;
    }
    const auto next = static_cast<std::uint32_t>(vertices.size());
    // Each geometry entry gets its sorted entry at once, so a sorted.back() that is no mesh refers
    // to geometry.back(), the draw Vertex and Triangle extend.
    geometry.push_back({sampler, texture, glyphs, static_cast<std::uint32_t>(indices.size()), 0, next, next});
    sorted.push_back({false, static_cast<std::uint32_t>(geometry.size() - 1)});
}

// Needs a BeginGeometry call first. The index returned counts from the start of the frame's
// vertices, not from the draw's first one.
std::uint32_t RenderFrame::Vertex(const Vector3& p, Vector2 uv, Color32 c) {
    vertices.push_back({p, uv, c});
    const auto index = static_cast<std::uint32_t>(vertices.size() - 1);
    geometry.back().lastVertex = index;
    return index;
}

void RenderFrame::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    geometry.back().indexCount += 3;
}

void RenderFrame::Ribbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                         const std::vector<Color32>& colors, bool loop) {
    const std::size_t n = points.size();
    // Also keeps n - 1 from being 0 in the division for u.
    if (n < 2) return;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // An open end uses the point itself for its missing neighbour, while a loop wraps round to
        // the other end.
        const Vector3& prev = points[i > 0 ? i - 1 : (loop ? n - 1 : 0)];
        const Vector3& next = points[i + 1 < n ? i + 1 : (loop ? 0 : n - 1)];
        const Vector3 toCamera = view.cameraPosition - points[i];
        // Square to both the ribbon's direction and the line to the camera, so the strip turns its
        // broad side to the viewer. It shrinks to zero where points coincide or the ribbon runs
        // straight at the camera; cameraUp_ then takes over.
        Vector3 side = glm::cross(next - prev, toCamera);
        const float length = glm::length(side);
        side = length > 1e-8f ? side / length : cameraUp_;
        const Vector3 half = side * (widths[i] * 0.5f);
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        Vertex(points[i] - half, {u, 1.0f}, colors[i]);
        Vertex(points[i] + half, {u, 0.0f}, colors[i]);
    }
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const auto a = first + static_cast<std::uint32_t>(2 * i);
        // The wrap matters only for a loop: with four points its last segment joins vertices 6 and
        // 7 to 0 and 1.
        const auto b = first + static_cast<std::uint32_t>(2 * ((i + 1) % n));
        Triangle(a, a + 1, b + 1);
        Triangle(a, b + 1, b);
    }
}

void RenderFrame::Billboard(const Vector3& centre, float size, Color32 color) {
    const Vector3 r = cameraRight_ * (size * 0.5f);
    const Vector3 u = cameraUp_ * (size * 0.5f);
    const std::uint32_t a = Vertex(centre - r - u, {0, 1}, color);
    const std::uint32_t b = Vertex(centre + r - u, {1, 1}, color);
    const std::uint32_t c = Vertex(centre + r + u, {1, 0}, color);
    const std::uint32_t d = Vertex(centre - r + u, {0, 0}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Unlike Billboard, keeps the orientation of the model matrix. uvMin belongs to the min corner, so
// a caller flips the image by swapping the v values.
void RenderFrame::FlatQuad(const glm::mat4& model, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                           Color32 color) {
    const auto at = [&](float x, float y) { return Vector3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
    const std::uint32_t a = Vertex(at(min.x, min.y), {uvMin.x, uvMin.y}, color);
    const std::uint32_t b = Vertex(at(max.x, min.y), {uvMax.x, uvMin.y}, color);
    const std::uint32_t c = Vertex(at(max.x, max.y), {uvMax.x, uvMax.y}, color);
    const std::uint32_t d = Vertex(at(min.x, max.y), {uvMin.x, uvMax.y}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

namespace {
// Tests the same condition as TextureOf, so Sampler::Texture always comes with a texture.
Sampler SamplerOf(const Material* m) { return m && m->MainTexture ? Sampler::Texture : Sampler::White; }
const Texture* TextureOf(const Material* m) { return m && m->MainTexture ? m->MainTexture.get() : nullptr; }
Color TintOf(const Material* m) { return m ? m->Color : Color{1.0f, 1.0f, 1.0f, 1.0f}; }
}  // namespace

// --- one builder per kind of renderer

void RenderFrame::AddLine(const LineRenderer& r) {
    if (r.PositionCount() < 2) return;
    r.WorldPositions(points_);
    widths_.assign(points_.size(), r.Width);
    colors_.clear();
    const Color tint = TintOf(r.SharedMaterial.get());
    // The gradient runs by point number, not by length: three points get 0, 0.5 and 1 however far
    // apart they are.
    const float last = static_cast<float>(points_.size() - 1);
    for (std::size_t i = 0; i < points_.size(); ++i)
        colors_.push_back(ToColor32(Multiply(r.ColorGradient.Evaluate(static_cast<float>(i) / last), tint)));
    BeginGeometry(SamplerOf(r.SharedMaterial.get()), TextureOf(r.SharedMaterial.get()), nullptr);
    Ribbon(points_, widths_, colors_, r.Loop);
}

void RenderFrame::AddTrail(const TrailRenderer& r) {
    const auto& recorded = r.Points();
    if (recorded.empty()) return;
    const double now = engine::Time::ElapsedPrecise();
    const float duration = std::max(r.Duration, 1e-4f);
    const Color tint = TintOf(r.SharedMaterial.get());
    points_.clear();
    widths_.clear();
    colors_.clear();
    const auto add = [&](const Vector3& p, double time) {
        // Subtracts in double before narrowing, since a large clock value in float would lose the
        // small differences. With a duration of 2, a point 0.5 seconds old gets u = 0.25.
        const float u = std::clamp(static_cast<float>((now - time) / duration), 0.0f, 1.0f);
        points_.push_back(p);
        widths_.push_back(r.WidthCurve.Evaluate(u) * r.WidthMultiplier);
        colors_.push_back(ToColor32(Multiply(r.ColorGradient.Evaluate(u), tint)));
    };
    // Head first, from the object back to the oldest point.
    if (r.Emitting) add(r.GetTransform().Position(), now);
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) add(it->position, it->time);
    BeginGeometry(SamplerOf(r.SharedMaterial.get()), TextureOf(r.SharedMaterial.get()), nullptr);
    Ribbon(points_, widths_, colors_, false);
}

void RenderFrame::AddParticles(const ParticleSystem& r) {
    if (r.ParticleCount() == 0) return;
    const Color tint = TintOf(r.SharedMaterial.get());
    if (r.Trails.Enabled) {
        // Opened before the particles' own draw, so the trails lie beneath the billboards.
        BeginGeometry(Sampler::White, nullptr, nullptr);
        for (const ParticleSystem::Particle& p : r.Particles()) {
            // The trail's lifetime is a share of the particle's: 0.5 for a particle living 4
            // seconds keeps 2 seconds of trail.
            const float life = std::max(r.Trails.Lifetime * p.lifetime, 1e-4f);
            const Color own = r.Trails.InheritParticleColor ? r.CurrentColor(p) : Color{1.0f, 1.0f, 1.0f, 1.0f};
            points_.clear();
            widths_.clear();
            colors_.clear();
            const auto add = [&](const Vector3& at, float age) {
                const float u = std::clamp(age / life, 0.0f, 1.0f);
                points_.push_back(at);
                widths_.push_back(r.Trails.Width);
                colors_.push_back(ToColor32(Multiply(r.Trails.ColorOverTrail.Evaluate(u), own)));
            };
            add(p.position, 0.0f);
            for (int k = 1; k <= p.trailCount; ++k) {
                // Steps back from the newest point through a ring buffer. Adding kTrailPoints
                // keeps the left side of % from going negative: head 1 and k = 3 give slot
                // kTrailPoints - 2.
                const int slot = (p.trailHead - k + ParticleSystem::kTrailPoints) % ParticleSystem::kTrailPoints;
                const float age = p.age - p.trailAge[slot];
                // Ages grow going back, so all later points would be too old as well.
                if (age > life) break;
                add(p.trail[slot], age);
            }
            Ribbon(points_, widths_, colors_, false);
        }
    }
    const Texture* texture = TextureOf(r.SharedMaterial.get());
    BeginGeometry(texture ? Sampler::Texture : Sampler::SoftDot, texture, nullptr);
    // Particles are drawn in stored order; only the system as a whole has a place in the depth
    // sort.
    for (const ParticleSystem::Particle& p : r.Particles())
        Billboard(p.position, r.CurrentSize(p), ToColor32(Multiply(r.CurrentColor(p), tint)));
}

void RenderFrame::AddSprite(const SpriteRenderer& r) {
    if (!r.Sprite) return;
    const Vector2 half = r.Sprite->WorldSize() * 0.5f;
    BeginGeometry(Sampler::Texture, r.Sprite->GetTexture().get(), nullptr);
    // Image rows run from the top, so v = 1 is the bottom edge.
    FlatQuad(r.GetTransform().LocalToWorld(), -half, half, {0.0f, 1.0f}, {1.0f, 0.0f}, ToColor32(r.Color));
}

void RenderFrame::AddText(const TextLabel& r, float lift) {
    if (r.Text.empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::Default();
    glyphQuads_.clear();
    const GlyphAtlas::Block block = atlas.Layout(r.Text, r.Size, 0.5f, &glyphQuads_);
    // Returns before BeginGeometry, so text without visible glyphs opens no draw.
    if (glyphQuads_.empty()) return;
    const Vector2 centre = (block.min + block.max) * 0.5f;
    glm::mat4 model = r.GetTransform().LocalToWorld();
    // Shifts the label in world space along the camera's up axis, so it rises on the screen
    // however the label is turned.
    model[3] += glm::vec4(cameraUp_ * lift, 0.0f);
    const Color32 color = ToColor32(r.Color);
    BeginGeometry(Sampler::Glyphs, nullptr, &atlas);
    // Subtracting the block's centre puts the middle of the text on the transform's position.
    for (const GlyphAtlas::Quad& q : glyphQuads_) FlatQuad(model, q.min - centre, q.max - centre, q.uvMin, q.uvMax, color);
}

}  // namespace engine
