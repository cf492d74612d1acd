// contestant_view FILE.png [close]: the four contestant templates side by side offscreen, seen
// from behind and above as the game's camera sees them: an empty basket, a full column of apples,
// a few tomatoes, and one knocked over with its milk flying out. With "close", a phone-shaped
// picture (1080 x 1920) of the first two from the front and near, to judge faces and hats.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Stage.h"
#include "app/RegisterAll.h"
#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/SceneContract.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/gl/RenderSystem.h"
#include "platform/physics/GroundCollider.h"

using namespace engine;

int main(int argc, char** argv) {
    gallery::UseSourceContent();
    const bool close = argc == 3 && std::string(argv[2]) == "close";
    if (argc != 2 && !close) {
        std::fprintf(stderr, "usage: contestant_view FILE.png [close]\n");
        return 2;
    }
    RegisterAllComponents();
    Random::Seed(4);
    DataState::GameState = GameState::IN_GAME;
    Engine engine;
    RenderSystem* render = gallery::OpenOffscreen(engine, "contestant_view", close ? 1080 : 1280, close ? 1920 : 720);
    if (!render) return 1;
    Scene& scene = engine.GetScene();

    if (close)
        gallery::AddCamera(scene, {0.0f, 2.1f, 6.4f}, {8.0f, 180.0f, 0.0f}, 40.0f);
    else
        gallery::AddCamera(scene, {0.0f, 7.0f, -9.0f}, {28.0f, 0.0f, 0.0f}, 45.0f);
    gallery::AddSun(scene, {50.0f, 30.0f, 0.0f});
    gallery::AddLawn(scene, "Ground", {0.0f, 0.0f, 0.0f}, {30.0f, 1.0f, 30.0f}, Color{0.45f, 0.7f, 0.35f, 1.0f}).AddComponent<GroundCollider>();

    struct Pose {
        const char* path;
        FoodType food;
        int count;
        bool knockedOver;
    };
    const Pose poses[] = {
        {ResourcePaths::PlayerMale, FoodType::NONE, 0, false},
        {ResourcePaths::PlayerFemale, FoodType::APPLE, 10, false},
        {ResourcePaths::BotPlayerMale, FoodType::TOMATO, 4, false},
        {ResourcePaths::BotPlayerFemale, FoodType::MILK, 6, true},
    };
    PlayerController* players[4];
    // Close up, the first two stand nearer, to share a phone's narrow picture.
    float x = close ? -0.6f : -4.5f;
    const float apart = close ? 1.2f : 3.0f;
    for (int i = 0; i < 4; ++i) {
        GameObject* original = Resources::LoadTemplate(poses[i].path);
        if (!original) return 1;
        players[i] = Instantiate(*original, {x, 0.5f, 0.0f}, math::kIdentity).GetComponent<PlayerController>();
        x += apart;
    }
    engine.Step(Engine::kDefaultFrameTime);
    // All stand still for the picture; the brains would walk the bots in front of the others.
    for (PlayerController* p : players) p->State = PlayerState::SHAKE;
    for (int i = 0; i < 4; ++i) {
        const Pose& pose = poses[i];
        const std::string path = "Prefabs/" + FoodUtils::GetPrefabFolderByType(pose.food) + "/" + FoodUtils::GetNameByFoodType(pose.food);
        for (int k = 0; k < pose.count; ++k) {
            GameObject* item = Resources::LoadTemplate(path);
            if (!item) return 1;
            players[i]->AddFoodInBasket(Instantiate(*item, {0.0f, 0.3f, 40.0f + k}, math::kIdentity));
        }
    }
    engine.RunSeconds(0.7);
    players[3]->Fall();
    players[3]->FallFoods();
    return RunToScreenshot(engine, *render, argv[1], Time::ElapsedPrecise() + 0.35);
}
