// Meshes made of meshes, as anything at all: however the files include each other, one mesh
// never holds more than its budget (and so never takes the process's memory).
#include <cstdint>
#include <cstdlib>

#include "ExpansionFiles.h"
#include "platform/core/Resources.h"
#include "platform/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteExpansionFiles(data, size);
    engine::Resources::SetRoot(fuzzing::ScratchDir());  // also forgets what the last input loaded
    const auto mesh = engine::Mesh::LoadResource("F/0");
    if (mesh && (mesh->Vertices().size() > engine::Mesh::kMaxVertices || mesh->TriangleCount() > engine::Mesh::kMaxTriangles))
        std::abort();
    return 0;
}
