// animals_view FILE.png [SECONDS] [near]: draws the third step of the course (animals, drop
// areas and two sheep) offscreen, from above or, with "near", from low among the animals, and
// writes the picture to FILE. The animal nearest the start is harvested first, so the picture
// taken SECONDS later (default 0.8) shows its product on the ground beside the animals that
// still show their indicator.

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
#include "world/AnimalController.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: animals_view FILE.png [SECONDS]\n");
        return 2;
    }
    const double at = argc > 2 ? std::atof(argv[2]) : 0.8;
    const bool near = argc > 3 && std::string(argv[3]) == "near";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterAllComponents();
    Engine engine;
    std::string error;
    auto window = Window::Open({.title = "animals", .width = 1280, .height = 720, .hidden = true}, error);
    if (!window) {
        std::fprintf(stderr, "animals_view: %s\n", error.c_str());
        return 1;
    }
    auto& render = engine.AddSystem<RenderSystem>(std::move(window));
    Scene& scene = engine.GetScene();

    GameObject& camera = scene.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0.0f, near ? 4.0f : 15.0f, near ? 136.0f : 128.0f});
    camera.GetTransform().SetEulerAngles({near ? 15.0f : 40.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>().FieldOfView = 60.0f;
    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<GroundCollider>();
    GameObject& grass = scene.CreateObject("Grass");
    grass.GetTransform().SetPosition({0.0f, 0.0f, 160.0f});
    grass.GetTransform().SetLocalScale({60.0f, 1.0f, 100.0f});
    auto& grassMesh = grass.AddComponent<MeshRenderer>();
    grassMesh.SharedMesh = Mesh::Primitive(PrimitiveType::Plane);
    grassMesh.SetMaterials({std::make_shared<Material>(Color{0.42f, 0.68f, 0.30f, 1.0f})});

    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    GameObject* step3 = Resources::LoadTemplate("Prefabs/Course/Step3");
    GameObject* sheep = Resources::LoadTemplate("Prefabs/Animals/Sheep");
    if (!step3 || !sheep) return 1;
    scene.Instantiate(*step3).GetTransform().SetPosition({0.0f, 0.0f, 122.0f});
    scene.Instantiate(*sheep).GetTransform().SetPosition({-2.0f, 0.0f, 146.0f});
    scene.Instantiate(*sheep).GetTransform().SetPosition({3.0f, 0.0f, 150.0f});
    engine.RunFrames(2);
    AnimalController* nearest = nullptr;
    for (AnimalController* a : scene.FindObjectsOfType<AnimalController>()) {
        if (!nearest || a->GetTransform().Position().z < nearest->GetTransform().Position().z) nearest = a;
    }
    if (nearest) nearest->GetFoodsOnAnimal();
    return RunToScreenshot(engine, render, argv[1], at);
}
