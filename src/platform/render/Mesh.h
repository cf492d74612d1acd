#pragma once
// Triangle meshes with sub-meshes, one per material slot of a mesh renderer.
//
// Primitives have unit size, centred on the origin: "Box" (1 x 1 x 1), "Sphere" (diameter 1),
// "Cylinder" and "Cone" (diameter 1, height 1, the cone's tip up), "Capsule" (diameter 1,
// height 2) and "Plane" (1 x 1 in x-z, facing +y). As resources they are "Primitives/Box" and
// so on. Other meshes combine them in content: "Meshes/Tree" is <content>/Meshes/Tree.json,
//
//     {"parts": [
//       {"primitive": "Cylinder", "position": [0, 1, 0], "scale": [0.3, 2, 0.3], "submesh": 0},
//       {"primitive": "Sphere", "position": [0, 2.5, 0], "rotation": [0, 45, 0], "scale": [2, 2, 2],
//        "submesh": 1, "segments": 8},
//       {"mesh": "Meshes/Leaf", "position": [0, 3, 0]}
//     ]}
//
// where "segments" sets how round a round primitive is and "submesh" its material slot.
// Front faces wind counter-clockwise about their outward normal.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/MathUtil.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Cone, Capsule, Plane };

// Nullopt for a name that is not a primitive.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);

class Mesh {
public:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Vector3 normal;  // unit length; round primitives share them across faces, so they shade smoothly
    };
    struct SubMesh {
        std::vector<std::uint32_t> indices;  // triangles into the vertex list
    };

    // What one mesh file may build, its parts' meshes and all their sub-meshes included: far
    // above the game's meshes (a few thousand vertices), far below what exhausts memory
    // (about 16 MB of vertices and 12 MB of indices).
    static constexpr std::size_t kMaxVertices = 1u << 19;
    static constexpr std::size_t kMaxTriangles = 1u << 20;

    Mesh();
    // segments <= 0 takes the primitive's own low-poly default.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type, int segments = 0);
    // Cached per path; nullptr, with one message, for a name that is neither a primitive nor a
    // readable mesh file.
    static std::shared_ptr<Mesh> LoadResource(std::string_view path);
    // Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<Mesh> FromJson(const nlohmann::json& j, std::string name);

    // Adds other's triangles, moved by transform, to sub-mesh subMesh (created if needed).
    void Append(const Mesh& other, const glm::mat4& transform, int subMesh);

    std::string Name;
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Over every sub-mesh.
    std::size_t TriangleCount() const;
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }
    std::uint64_t Id() const { return id_; }

    // --- building
    std::uint32_t AddVertex(const Vector3& position, const Vector2& uv, const Vector3& normal);
    // Winds the triangle so that it faces along outward.
    void AddTriangle(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward);

private:
    std::vector<Vertex> vertices_;
    std::vector<SubMesh> subMeshes_;
    Vector3 boundsMin_{0.0f};
    Vector3 boundsMax_{0.0f};
    std::uint64_t id_;
};

}  // namespace engine
