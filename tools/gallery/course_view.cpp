// course_view FILE.png STEP [SECONDS]: draws step 1 (trees) or 2 (fields) of the course from
// above the track, offscreen, and writes the picture to FILE. One tree is shaken and one field
// group mown at the start, so the picture taken SECONDS later (default 0.7) shows the falling
// fruit, the leaves and the thrown vegetables beside the untouched sources.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/RegisterAll.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"
#include "platform/physics/GroundCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[2]) != "1" && std::string(argv[2]) != "2")) {
        std::fprintf(stderr, "usage: course_view FILE.png 1|2 [SECONDS]\n");
        return 2;
    }
    const bool trees = std::string(argv[2]) == "1";
    const double at = argc > 3 ? std::atof(argv[3]) : 0.7;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterAllComponents();
    Engine engine;
    std::string error;
    auto window = Window::Open({.title = "course", .width = 1280, .height = 720, .hidden = true}, error);
    if (!window) {
        std::fprintf(stderr, "course_view: %s\n", error.c_str());
        return 1;
    }
    auto& render = engine.AddSystem<RenderSystem>(std::move(window));
    Scene& scene = engine.GetScene();

    const float from = trees ? 0.0f : 54.0f;
    GameObject& camera = scene.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0.0f, 16.0f, from - 6.0f});
    camera.GetTransform().SetEulerAngles({42.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>().FieldOfView = 55.0f;
    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<GroundCollider>();
    GameObject& grass = scene.CreateObject("Grass");
    grass.GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    grass.GetTransform().SetLocalScale({60.0f, 1.0f, 260.0f});
    auto& grassMesh = grass.AddComponent<MeshRenderer>();
    grassMesh.SharedMesh = Mesh::Primitive(PrimitiveType::Plane);
    grassMesh.SetMaterials({std::make_shared<Material>(Color{0.42f, 0.68f, 0.30f, 1.0f})});

    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    for (const char* piece : {"Prefabs/Course/Step1", "Prefabs/Course/Step2"}) {
        GameObject* original = Resources::LoadTemplate(piece);
        if (!original) return 1;
        scene.Instantiate(*original);
    }
    engine.RunFrames(2);
    if (trees) {
        auto parents = LevelManager::GetParentFoods(LevelStep::STEP_1);
        if (!parents.empty()) parents.front()->GetComponent<TreeController>()->Shake();
    } else {
        auto groups = LevelManager::GetParentFoods(LevelStep::STEP_2);
        if (!groups.empty()) {
            for (Transform* field : groups.front()->GetTransform().Children()) {
                field->GetGameObject().GetComponent<FieldController>()->Mow();
            }
        }
    }
    return RunToScreenshot(engine, render, argv[1], at);
}
