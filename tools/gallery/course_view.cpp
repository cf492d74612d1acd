// course_view FILE.png STEP [SECONDS]: draws step 1 (trees) or 2 (fields) of the course from
// above the track, offscreen, and writes the picture to FILE. One tree is shaken and one field
// group mown at the start, so the picture taken SECONDS later (default 0.7) shows the falling
// fruit, the leaves and the thrown vegetables beside the untouched sources.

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
#include "world/FieldController.h"
#include "world/TreeController.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    if (argc < 3 || (std::string(argv[2]) != "1" && std::string(argv[2]) != "2")) {
        std::fprintf(stderr, "usage: course_view FILE.png 1|2 [SECONDS]\n");
        return 2;
    }
    const bool trees = std::string(argv[2]) == "1";
    const double at = argc > 3 ? std::atof(argv[3]) : 0.7;
    RegisterAllComponents();
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "course_view", 1280, 720);
    if (!render) return 1;
    Scene& scene = engine.GetScene();

    const float from = trees ? 0.0f : 54.0f;
    gallery::AddCamera(scene, {0.0f, 16.0f, from - 6.0f}, {42.0f, 0.0f, 0.0f}, 55.0f);
    gallery::AddSun(scene, {50.0f, -30.0f, 0.0f});
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<GroundCollider>();
    gallery::AddLawn(scene, "Grass", {0.0f, 0.0f, 100.0f}, {60.0f, 1.0f, 260.0f}, Color{0.42f, 0.68f, 0.30f, 1.0f});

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
    return RunToScreenshot(engine, *render, argv[1], at);
}
