// food_gallery FILE: draws the ten food templates in a row, each at its world scale with its
// name below, offscreen, and writes the picture to FILE.

#include <cstdio>
#include <cstdlib>

#include "Stage.h"
#include "app/RegisterAll.h"
#include "model/FoodUtils.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"
#include "platform/render/TextLabel.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    if (argc != 2) {
        std::fprintf(stderr, "usage: food_gallery FILE.png\n");
        return 2;
    }
    RegisterAllComponents();
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "food_gallery", 1600, 360);
    if (!render) return 1;
    Scene& scene = engine.GetScene();

    gallery::AddCamera(scene, {0.0f, 0.75f, -4.2f}, {7.0f, 0.0f, 0.0f}, 24.0f);
    gallery::AddSun(scene, {50.0f, 30.0f, 0.0f});
    gallery::AddLawn(scene, "Ground", {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 6.0f}, Color{0.45f, 0.7f, 0.35f, 1.0f});

    const FoodType foods[] = {FoodType::APPLE,  FoodType::ORANGE,  FoodType::PEAR,     FoodType::CHERRY,
                              FoodType::TOMATO, FoodType::PUMPKIN, FoodType::EGGPLANT, FoodType::MILK,
                              FoodType::EGG,    FoodType::MEAT};
    float x = -3.15f;
    for (const FoodType type : foods) {
        const std::string name = FoodUtils::GetNameByFoodType(type);
        GameObject* original = Resources::LoadTemplate("Prefabs/" + FoodUtils::GetPrefabFolderByType(type) + "/" + name);
        if (!original) return 1;
        GameObject& item = scene.Instantiate(*original, {x, 0.3f, 0.0f}, math::Euler(0.0f, 200.0f, 0.0f));
        item.GetTransform().SetLocalScale(FoodUtils::GetScaleByType(type));
        GameObject& label = scene.CreateObject(name + "Label");
        label.GetTransform().SetPosition({x, 0.06f, -0.35f});
        label.GetTransform().SetEulerAngles({20.0f, 0.0f, 0.0f});
        auto& text = label.AddComponent<TextLabel>();
        text.Text = name;
        text.Size = 0.11f;
        text.Color = {0.1f, 0.1f, 0.1f, 1.0f};
        x += 0.7f;
    }
    // No physics system runs here, so the fruit hangs where it was put.
    return RunToScreenshot(engine, *render, argv[1], 0.1);
}
