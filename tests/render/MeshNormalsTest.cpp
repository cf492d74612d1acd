// Vertex normals: what smooth shading and the hemisphere light stand on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

using namespace engine;

namespace {

// Every normal of a closed, centred shape is of unit length and points out of it.
void ExpectOutwardUnitNormals(const Mesh& mesh, const std::string& what) {
    ASSERT_FALSE(mesh.Vertices().empty()) << what;
    for (const Mesh::Vertex& v : mesh.Vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
        if (glm::length(v.position) > 1e-4f) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << what;
        }
    }
}

TEST(MeshNormals, PrimitivesPointOutward) {
    for (const auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cone,
                            PrimitiveType::Capsule}) {
        ExpectOutwardUnitNormals(*Mesh::Primitive(type, 12), "primitive " + std::to_string(static_cast<int>(type)));
    }
    const auto plane = Mesh::Primitive(PrimitiveType::Plane);
    for (const Mesh::Vertex& v : plane->Vertices()) EXPECT_EQ(v.normal, Vector3(0, 1, 0));
}

// A sphere's normal follows its surface, not its radius: on the equator it is level, at the
// poles it is straight up and down.
TEST(MeshNormals, SphereIsSmoothAndRound) {
    const auto sphere = Mesh::Primitive(PrimitiveType::Sphere, 16);
    for (const Mesh::Vertex& v : sphere->Vertices()) EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.98f);
}

// Parts squashed, stretched or mirrored still shade as their surface faces.
TEST(MeshNormals, PartTransformsCarryNormals) {
    const auto flat = Mesh::FromJson(nlohmann::json::parse(R"({"parts": [
        {"primitive": "Sphere", "scale": [4, 0.5, 4], "segments": 16}]})"), "flat");
    ExpectOutwardUnitNormals(*flat, "squashed sphere");
    // Near the rim of a flat disc-like shape the surface turns outward far more steeply than its
    // radius: away from the rim the normal is nearly vertical.
    for (const Mesh::Vertex& v : flat->Vertices()) {
        if (std::abs(v.position.y) > 0.2f) {
            EXPECT_GT(std::abs(v.normal.y), 0.9f);
        }
    }
    const auto mirrored = Mesh::FromJson(nlohmann::json::parse(R"({"parts": [
        {"primitive": "Box", "scale": [-2, 1, 1]}, {"primitive": "Cylinder", "scale": [1, 0, 1], "position": [0, 3, 0]}]})"),
                                         "mirrored");
    for (const Mesh::Vertex& v : mirrored->Vertices()) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        if (v.position.y < 2.0f) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
        }
    }
}

}  // namespace
