// The unit primitives meshes are built from.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Mesh.h"

namespace engine {

std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
        {"Cylinder", PrimitiveType::Cylinder}, {"Cone", PrimitiveType::Cone},
        {"Capsule", PrimitiveType::Capsule}, {"Plane", PrimitiveType::Plane}};
    for (const auto& [n, t] : kNames) {
        if (n == name) return t;
    }
    return std::nullopt;
}

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

Vector3 Centroid(const Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = m.Vertices();
    return (v[a].position + v[b].position + v[c].position) / 3.0f;
}

// Two triangles facing along outward.
void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vector3& outward) {
    m.AddTriangle(0, a, b, c, outward);
    m.AddTriangle(0, a, c, d, outward);
}

void Box(Mesh& m) {
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        const Vector3 c = f[0] * 0.5f;
        const std::uint32_t a = m.AddVertex(c - f[1] * 0.5f - f[2] * 0.5f, {0, 0}, f[0]);
        const std::uint32_t b = m.AddVertex(c + f[1] * 0.5f - f[2] * 0.5f, {1, 0}, f[0]);
        const std::uint32_t d = m.AddVertex(c + f[1] * 0.5f + f[2] * 0.5f, {1, 1}, f[0]);
        const std::uint32_t e = m.AddVertex(c - f[1] * 0.5f + f[2] * 0.5f, {0, 1}, f[0]);
        Quad(m, a, b, d, e, f[0]);
    }
}

void Plane(Mesh& m) {
    const Vector3 up{0, 1, 0};
    const std::uint32_t a = m.AddVertex({-0.5f, 0, -0.5f}, {0, 0}, up);
    const std::uint32_t b = m.AddVertex({0.5f, 0, -0.5f}, {1, 0}, up);
    const std::uint32_t c = m.AddVertex({0.5f, 0, 0.5f}, {1, 1}, up);
    const std::uint32_t d = m.AddVertex({-0.5f, 0, 0.5f}, {0, 1}, up);
    Quad(m, a, b, c, d, {0, 1, 0});
}

// Rows of a surface of revolution about y, from the top down: height and radius of each ring.
// Neighbouring rows are joined by quads; a ring of radius 0 closes the shape to a point.
struct Ring {
    float y;
    float radius;
};

void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments, Vector3 centre) {
    const auto columns = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled for the texture
    const auto first = static_cast<std::uint32_t>(m.Vertices().size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The profile's normal at this ring, from its neighbours: square to the line from the
        // ring before to the ring after, pointing away from the axis (or up or down at a pole).
        const Ring& before = rings[r == 0 ? 0 : r - 1];
        const Ring& after = rings[std::min(r + 1, rings.size() - 1)];
        const Vector2 profile = glm::normalize(Vector2(before.y - after.y, after.radius - before.radius));
        for (std::uint32_t s = 0; s < columns; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * kTau;
            m.AddVertex({std::sin(angle) * rings[r].radius, rings[r].y, std::cos(angle) * rings[r].radius},
                        {u, 1.0f - static_cast<float>(r) / static_cast<float>(rings.size() - 1)},
                        {std::sin(angle) * profile.x, profile.y, std::cos(angle) * profile.x});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + r * columns + s, b = a + 1, c = a + columns + 1, d = a + columns;
            // Points where the ring closes give one triangle, not a degenerate quad.
            const Vector3 out = Centroid(m, a, c, d) - centre;
            if (rings[r].radius > 0.0f) m.AddTriangle(0, a, b, c, Centroid(m, a, b, c) - centre);
            if (rings[r + 1].radius > 0.0f) m.AddTriangle(0, a, c, d, out);
        }
    }
}

// A flat disc at height y facing along normal.
void Cap(Mesh& m, float y, float radius, int segments, float normalY) {
    const Vector3 normal{0, normalY, 0};
    const std::uint32_t centre = m.AddVertex({0, y, 0}, {0.5f, 0.5f}, normal);
    const auto first = static_cast<std::uint32_t>(m.Vertices().size());
    for (int s = 0; s < segments; ++s) {
        const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
        m.AddVertex({std::sin(angle) * radius, y, std::cos(angle) * radius},
                    {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)}, normal);
    }
    for (int s = 0; s < segments; ++s) {
        m.AddTriangle(0, centre, first + s, first + (s + 1) % segments, normal);
    }
}

// Rings of a hemisphere of radius 0.5 centred at height y: from the pole (top == true: the
// upper pole) to the equator.
void AddHemisphereRings(std::vector<Ring>& rings, float y, int steps, bool top) {
    for (int i = 0; i <= steps; ++i) {
        const int k = top ? i : steps - i;
        const float phi = (std::numbers::pi_v<float> * 0.5f) * static_cast<float>(k) / static_cast<float>(steps);
        rings.push_back({y + (top ? 1.0f : -1.0f) * 0.5f * std::cos(phi), 0.5f * std::sin(phi)});
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type, int segments) {
    auto m = std::make_shared<Mesh>();
    const int round = segments >= 3 ? std::min(segments, 256) : 12;
    switch (type) {
        case PrimitiveType::Box:
            Box(*m);
            break;
        case PrimitiveType::Plane:
            Plane(*m);
            break;
        case PrimitiveType::Sphere: {
            std::vector<Ring> rings;
            AddHemisphereRings(rings, 0.0f, std::max(round / 4, 2), true);
            rings.pop_back();  // the equator is shared by both halves
            AddHemisphereRings(rings, 0.0f, std::max(round / 4, 2), false);
            Revolve(*m, rings, round, {0, 0, 0});
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<Ring> rings;
            AddHemisphereRings(rings, 0.5f, std::max(round / 4, 2), true);
            AddHemisphereRings(rings, -0.5f, std::max(round / 4, 2), false);
            Revolve(*m, rings, round, {0, 0, 0});
            break;
        }
        case PrimitiveType::Cylinder:
            Revolve(*m, {{0.5f, 0.5f}, {-0.5f, 0.5f}}, round, {0, 0, 0});
            Cap(*m, 0.5f, 0.5f, round, 1.0f);
            Cap(*m, -0.5f, 0.5f, round, -1.0f);
            break;
        case PrimitiveType::Cone:
            Revolve(*m, {{0.5f, 0.0f}, {-0.5f, 0.5f}}, round, {0, 0, 0});
            Cap(*m, -0.5f, 0.5f, round, -1.0f);
            break;
    }
    return m;
}

}  // namespace engine
