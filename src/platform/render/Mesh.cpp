#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/ContentFile.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace engine {

Mesh::Mesh() : id_(NextRenderResourceId()) {}

std::uint32_t Mesh::AddVertex(const Vector3& position, const Vector2& uv, const Vector3& normal) {
    if (vertices_.empty()) {
        // The first vertex sets both corners. Starting from zero would pull the origin into the
        // box of a mesh that lies away from it.
        boundsMin_ = boundsMax_ = position;
    } else {
        boundsMin_ = glm::min(boundsMin_, position);
        boundsMax_ = glm::max(boundsMax_, position);
    }
    vertices_.push_back({position, uv, normal});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// Stores the corners in the order whose edge cross product points along outward, so callers need
// not care about winding. The three vertices must have been added before.
void Mesh::AddTriangle(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
    if (subMesh < 0) subMesh = 0;
    // Submesh 3 on an empty mesh creates 0 to 2 as well, without triangles.
    if (static_cast<int>(subMeshes_.size()) <= subMesh) subMeshes_.resize(subMesh + 1);
    const Vector3 n = glm::cross(vertices_[b].position - vertices_[a].position, vertices_[c].position - vertices_[a].position);
    auto& indices = subMeshes_[subMesh].indices;
    // For corners (0, 0, 0), (1, 0, 0) and (0, 1, 0), n is (0, 0, 1): outward (0, 0, 1) keeps a,
    // b, c and (0, 0, -1) stores a, c, b. A dot product of 0 keeps the given order.
    if (glm::dot(n, outward) >= 0.0f) {
        indices.insert(indices.end(), {a, b, c});
    } else {
        indices.insert(indices.end(), {a, c, b});
    }
}

std::size_t Mesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const SubMesh& s : subMeshes_) indices += s.indices.size();
    return indices / 3;
}

// Copies other in under transform and gathers all its submeshes into the one given. other must be
// a different mesh, because its vertices are walked while this one's grow.
void Mesh::Append(const Mesh& other, const glm::mat4& transform, int subMesh) {
    if (subMesh < 0) subMesh = 0;
    // Taken before any vertex is added, as the offset for the copied indices: with 24 vertices
    // already here, index 5 of other becomes 29.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Normals go through the cofactor matrix (the inverse transpose times the determinant): right
    // under non-uniform scale and still defined when a scale is zero.
    const glm::mat3 m(transform);
    // A scale of (2, 1, 1) gives the diagonal (1, 2, 2), so a normal along (1, 1, 0) turns to (1,
    // 2, 0) before it is normalised.
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // A mirroring transform turns the triangles inside out unless their order is swapped.
    const bool mirrored = glm::determinant(m) < 0.0f;
    for (const Vertex& v : other.vertices_) {
        // The cofactor matrix carries the sign of the determinant, so without the -1 a mirrored
        // part would have its normals pointing inwards.
        Vector3 n = cofactor * v.normal * (mirrored ? -1.0f : 1.0f);
        const float length = glm::length(n);
        // Flattening can leave a normal without length, such as (1, 0, 0) when y is scaled to 0.
        // Dividing would give NaN, so the source's normal is kept.
        n = length > 1e-12f ? n / length : v.normal;
        AddVertex(Vector3(transform * glm::vec4(v.position, 1.0f)), v.uv, n);
    }
    if (static_cast<int>(subMeshes_.size()) <= subMesh) subMeshes_.resize(subMesh + 1);
    auto& indices = subMeshes_[subMesh].indices;
    for (const SubMesh& s : other.subMeshes_) {
        // The bound skips an empty submesh and leaves out an incomplete triangle at the end.
        for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            indices.push_back(base + s.indices[i]);
            indices.push_back(base + s.indices[mirrored ? i + 2 : i + 1]);
            indices.push_back(base + s.indices[mirrored ? i + 1 : i + 2]);
        }
    }
}

namespace {

// A missing key gives the fallback, but a key with the wrong shape throws, so a mistake in content
// does not pass for a default.
Vector3 ReadVector(const nlohmann::json& j, const char* key, Vector3 fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" takes [x, y, z]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

int ReadInt(const nlohmann::json& j, const char* key, int fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Refuses 2.0 as well as 2.5, since the JSON library reads both as floating-point numbers.
    if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" takes a whole number");
    return it->get<int>();
}

// Paths of meshes being read, so that a mesh that includes itself is refused.
std::set<std::string, std::less<>>& Reading() {
    static std::set<std::string, std::less<>> reading;
    return reading;
}

// Why the last mesh read as a part of another could not be: the outermost mesh says it, once for
// the whole chain.
std::string& PartError() {
    static std::string error;
    return error;
}

// One message on stderr for a mesh read on its own; kept for the including mesh otherwise.
void Report(std::string message) {
    if (Reading().empty()) {
        std::fprintf(stderr, "farmrace: %s\n", message.c_str());
    } else {
        PartError() = std::move(message);
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
        throw std::runtime_error("a mesh is {\"parts\": [...]}");
    for (const auto& [key, value] : j.items()) {
        if (key != "parts") throw std::runtime_error("unknown key \"" + key + "\"");
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = std::move(name);
    for (const auto& part : j["parts"]) {
        if (!part.is_object()) throw std::runtime_error("a part is a JSON object");
        for (const auto& [key, value] : part.items()) {
            static const std::set<std::string> known{"primitive", "mesh",    "position", "rotation",
                                                     "scale",     "submesh", "segments"};
            if (!known.contains(key)) throw std::runtime_error("unknown part key \"" + key + "\"");
        }
        std::shared_ptr<Mesh> source;
        if (part.contains("primitive") == part.contains("mesh"))
            throw std::runtime_error("a part names either a \"primitive\" or a \"mesh\"");
        if (part.contains("primitive")) {
            const auto type = part["primitive"].is_string() ? PrimitiveFromName(part["primitive"].get<std::string>())
                                                            : std::nullopt;
            if (!type) throw std::runtime_error("unknown primitive " + part["primitive"].dump());
            source = Primitive(*type, ReadInt(part, "segments", 0));
        } else {
            if (!part["mesh"].is_string()) throw std::runtime_error("\"mesh\" takes a mesh path");
            const std::string path = part["mesh"].get<std::string>();
            if (Reading().contains(path)) throw std::runtime_error("mesh '" + path + "' includes itself");
            PartError().clear();
            source = LoadResource(path);
            if (!source)
                throw std::runtime_error("its part '" + path + "' cannot be loaded" +
                                         (PartError().empty() ? "" : ": " + PartError()));
        }
        const glm::mat4 transform = glm::translate(glm::mat4(1.0f), ReadVector(part, "position", Vector3(0.0f))) *
                                    glm::mat4_cast(math::Euler(ReadVector(part, "rotation", Vector3(0.0f)))) *
                                    glm::scale(glm::mat4(1.0f), ReadVector(part, "scale", Vector3(1.0f)));
        const int subMesh = ReadInt(part, "submesh", 0);
        if (subMesh < 0 || subMesh > 63) throw std::runtime_error("\"submesh\" takes 0 to 63");
        // Checked before the part is added: meshes made of meshes multiply, and three small
        // files can otherwise ask for gigabytes.
        if (mesh->Vertices().size() + source->Vertices().size() > kMaxVertices ||
            mesh->TriangleCount() + source->TriangleCount() > kMaxTriangles)
            throw std::runtime_error("it would have more than " + std::to_string(kMaxVertices) + " vertices or " +
                                     std::to_string(kMaxTriangles) + " triangles (its parts' sub-meshes included)");
        mesh->Append(*source, transform, subMesh);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::LoadResource(std::string_view path) {
    if (path.starts_with("Primitives/")) {
        if (const auto type = PrimitiveFromName(path.substr(11))) {
            return Resources::Cached<Mesh>(path, [&] {
                auto mesh = Primitive(*type);
                mesh->Name = std::string(path);
                return mesh;
            });
        }
    }
    return Resources::Cached<Mesh>(path, [&]() -> std::shared_ptr<Mesh> {
        const auto file = Resources::Find(path, ".json");
        if (!file) {
            Report("no mesh '" + std::string(path) + "'");
            return nullptr;
        }
        const std::string key(path);
        Reading().insert(key);
        try {
            auto mesh = FromJson(content::ReadJsonFile(*file), key);
            Reading().erase(key);
            return mesh;
        } catch (const std::exception& e) {
            Reading().erase(key);
            Report("cannot load mesh '" + file->string() + "': " + e.what());
            return nullptr;
        }
    });
}

}  // namespace engine
