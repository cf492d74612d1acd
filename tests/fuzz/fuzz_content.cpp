// Content files as anything at all: the first byte picks the loader (template, mesh, material,
// animator controller), the rest is the file. Each loads or gives null with a message.
#include <cstdint>

#include "FuzzDir.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Resources.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RegisterRender.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzzing::EmptyScratch();
    const auto root = fuzzing::ScratchDir();
    engine::Resources::SetRoot(root);  // also forgets what the last input loaded
    fuzzing::Write(root / "F" / "X.json", data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: engine::Resources::LoadTemplate("F/X"); break;
        case 1: engine::Mesh::LoadResource("F/X"); break;
        case 2: engine::Material::LoadResource("F/X"); break;
        case 3: engine::AnimatorController::LoadResource("F/X"); break;
    }
    return 0;
}
