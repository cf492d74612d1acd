// Templates made of templates, as anything at all: however the files include each other, a
// template that loads holds no more objects and components than one load may make.
#include <cstdint>
#include <cstdlib>

#include "ExpansionFiles.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"

namespace {

std::size_t TreeSize(const engine::Transform& t) {
    std::size_t size = 1 + t.GetGameObject().Components().size();
    for (const engine::Transform* child : t.Children()) size += TreeSize(*child);
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterRenderComponents();
    RegisterPhysicsComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteExpansionFiles(data, size);
    engine::Resources::SetRoot(fuzzing::ScratchDir());  // also forgets what the last input loaded
    const engine::GameObject* root = engine::Resources::LoadTemplate("F/0");
    if (root && TreeSize(root->GetTransform()) > engine::content::kMaxObjectsPerLoad) std::abort();
    return 0;
}
