// animals_view FILE.png [SECONDS] [near]: draws the third step of the course (animals, drop
// areas and two sheep) offscreen, from above or, with "near", from low among the animals, and
// writes the picture to FILE. The animal nearest the start is harvested first, so the picture
// taken SECONDS later (default 0.8) shows its product on the ground beside the animals that
// still show their indicator.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Stage.h"
#include "app/RegisterAll.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"
#include "platform/physics/GroundCollider.h"
#include "world/AnimalController.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    if (argc < 2) {
        std::fprintf(stderr, "usage: animals_view FILE.png [SECONDS]\n");
        return 2;
    }
    const double at = argc > 2 ? std::atof(argv[2]) : 0.8;
    const bool near = argc > 3 && std::string(argv[3]) == "near";
    RegisterAllComponents();
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "animals_view", 1280, 720);
    if (!render) return 1;
    Scene& scene = engine.GetScene();

    gallery::AddCamera(scene, {0.0f, near ? 4.0f : 15.0f, near ? 136.0f : 128.0f}, {near ? 15.0f : 40.0f, 0.0f, 0.0f}, 60.0f);
    gallery::AddSun(scene, {50.0f, -30.0f, 0.0f});
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<GroundCollider>();
    gallery::AddLawn(scene, "Grass", {0.0f, 0.0f, 160.0f}, {60.0f, 1.0f, 100.0f}, Color{0.42f, 0.68f, 0.30f, 1.0f});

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
    return RunToScreenshot(engine, *render, argv[1], at);
}
