// Frames of contestants made from the real templates: four steered farmers with full baskets
// (animators, movers, labels, rings, smoke), and a fill-and-deliver cycle at a drop area.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "contestants/ContestantComponents.h"
#include "contestants/PlayerController.h"
#include "contestants/SteeringComponents.h"
#include "model/DataState.h"
#include "model/FoodUtils.h"
#include "model/ModelComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "model/SceneContract.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RegisterRender.h"
#include "platform/render/TextLabel.h"
#include "world/DropAreaController.h"
#include "world/WorldComponents.h"

using namespace engine;

namespace {

// Times contestants built from the content templates in two situations: four of them steered with
// loaded baskets, and one repeatedly filling its basket and emptying it at a drop area. Both
// benchmarks build a Course first, spawn farmers and apples through it, and advance its engine in
// steps of this length. Apples go into baskets by direct calls to AddFoodInBasket, so no farmer
// has to walk to them.
constexpr float kFrame = 1.0f / 60.0f;

struct Course {
    // The engine member already exists when this body runs, so the ground can be created here.
    // Component types are registered and the content root set before a template is loaded.
    Course() {
        RegisterModelComponents();
        RegisterAnimationComponents();
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterWorldComponents();
        RegisterContestantComponents();
        RegisterSteeringComponents();
        Resources::SetRoot(FARMRACE_CONTENT_DIR);
        DataState::GameState = GameState::IN_GAME;
        engine.GetScene().CreateObject("Ground").AddComponent<GroundCollider>();
    }
    // Requires the template to load and to carry a PlayerController on its root object, because
    // both results are dereferenced directly.
    PlayerController& Contestant(Vector3 at) {
        GameObject& copy = Instantiate(*Resources::LoadTemplate(ResourcePaths::PlayerMale), at, math::kIdentity);
        return *copy.GetComponent<PlayerController>();
    }
    GameObject& Apple(Vector3 at) {
        GameObject& item = Instantiate(*Resources::LoadTemplate("Prefabs/Fruits/Apple"), at, math::kIdentity);
        return item;
    }
    Engine engine;
};

void BM_FourSteeredContestantsWithFullBaskets(benchmark::State& state) {
    Course course;
    PlayerController* players[4];
    for (int i = 0; i < 4; ++i) players[i] = &course.Contestant({6.0f * i, 0.5f, 0});
    course.engine.Step(kFrame);
    for (PlayerController* p : players) {
        // The apples appear from z = 50 onwards, one unit apart and far from the farmers at z = 0.
        for (int k = 0; k < p->MaxCountBasket; ++k) p->AddFoodInBasket(course.Apple({0, 0.3f, 50.0f + k}));
        p->State = PlayerState::RUN;
    }
    // Sixty untimed frames let the effects of filling the baskets play out before measuring
    // starts.
    course.engine.RunSeconds(1.0, kFrame);
    float angle = 0.0f;
    for (auto _ : state) {
        // The heading turns one radian per simulated second, a full circle in about 377 frames.
        // All four farmers get the same unit direction.
        angle += kFrame;
        const Vector3 direction(std::cos(angle), 0.0f, std::sin(angle));
        for (PlayerController* p : players) p->Move(direction, 1.0f);
        course.engine.Step(kFrame);
    }
    state.SetLabel("one frame");
}
BENCHMARK(BM_FourSteeredContestantsWithFullBaskets);

void BM_FillAndDeliverABasket(benchmark::State& state) {
    Course course;
    Scene& scene = course.engine.GetScene();
    GameObject& root = scene.CreateObject("DropAreaRoot");
    root.GetTransform().SetPosition({0, 0, 20});
    GameObject& areaObject = scene.CreateObject(ObjectNames::DropArea, &root.GetTransform());
    areaObject.SetTag(Tags::DropArea);
    auto& box = areaObject.AddComponent<BoxCollider>();
    // As a trigger the box lets the farmer stand inside it. With a depth of 3 around z = 20 it
    // reaches from 18.5 to 21.5, well away from the filling spot at z = 0.
    box.IsTrigger = true;
    box.Size = {3, 2, 3};
    auto& area = areaObject.AddComponent<DropAreaController>();
    PlayerController& p = course.Contestant({0, 0.5f, 0});
    course.engine.Step(kFrame);
    // The area's type and the farmer's DataFood1 both name APPLE, the kind every cycle picks up.
    area.Type = FoodType::APPLE;
    p.DataFood1 = {FoodType::APPLE, 1000000, false};
    for (auto _ : state) {
        p.GetTransform().SetPosition({0, 0.5f, 0});
        for (int k = 0; k < p.MaxCountBasket; ++k) p.AddFoodInBasket(course.Apple({0, 0.3f, 50.0f + k}));
        // These 36 frames, like the rest of the cycle, are part of the measured time.
        course.engine.RunSeconds(0.6, kFrame);
        // Jumping into the area replaces the walk. The loop below ends only once the basket count
        // reaches zero, so the number of frames in a cycle follows the pace of delivery.
        p.GetTransform().SetPosition({0, 0.5f, 20});
        while (p.CountItemBasket > 0) course.engine.Step(kFrame);
        course.engine.RunSeconds(0.1, kFrame);
    }
    state.SetLabel("ten pickups, their flights and ten deliveries");
}
BENCHMARK(BM_FillAndDeliverABasket)->Unit(benchmark::kMillisecond);

}  // namespace
