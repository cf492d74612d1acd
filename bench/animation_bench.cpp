// One frame of animation for a farm's worth of animated objects: each has six parts and a
// two-layer controller, walks and stops in turn (so cross-fades run) and carries a second
// layer at half weight.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationSystem.h"

using namespace engine;

namespace {

// Times the animation system alone on many small object trees that share one controller. The JSON
// below is parsed once before timing, and each tree's part names must match the track paths in it.
// Every iteration then sets Velocity on each Animator, which decides between Idle and Walk, and
// advances the system by one sixtieth of a second. The Mowing layer has a single state and no
// transitions, so it needs no input.
constexpr const char* kController = R"({
  "parameters": [{"name": "Velocity", "type": "float"}],
  "clips": [
    {"name": "Idle", "duration": 1, "loop": true, "tracks": [
      {"path": "Body", "position": [[0, 0, 1, 0], [0.5, 0, 1.05, 0], [1, 0, 1, 0]]},
      {"path": "Body/Head", "rotation": [[0, 0, 0, 0], [0.5, 5, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "Walk", "duration": 0.8, "loop": true, "tracks": [
      {"path": "Body", "position": [[0, 0, 1, 0], [0.2, 0, 1.1, 0], [0.4, 0, 1, 0], [0.6, 0, 1.1, 0], [0.8, 0, 1, 0]]},
      {"path": "Body/Head", "rotation": [[0, 0, -5, 0], [0.4, 0, 5, 0], [0.8, 0, -5, 0]]},
      {"path": "Body/ArmL", "rotation": [[0, 30, 0, 0], [0.4, -30, 0, 0], [0.8, 30, 0, 0]]},
      {"path": "Body/ArmR", "rotation": [[0, -30, 0, 0], [0.4, 30, 0, 0], [0.8, -30, 0, 0]]},
      {"path": "LegL", "rotation": [[0, -30, 0, 0], [0.4, 30, 0, 0], [0.8, -30, 0, 0]]},
      {"path": "LegR", "rotation": [[0, 30, 0, 0], [0.4, -30, 0, 0], [0.8, 30, 0, 0]]}]},
    {"name": "Mow", "duration": 0.6, "loop": true, "tracks": [
      {"path": "Body/ArmL", "rotation": [[0, 0, 0, 60], [0.3, 0, 0, -60], [0.6, 0, 0, 60]]},
      {"path": "Body/ArmR", "rotation": [[0, 0, 0, 60], [0.3, 0, 0, -60], [0.6, 0, 0, 60]]}]}
  ],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Velocity", "greater": 0.1}], "fade": 0.2}]},
      {"name": "Walk", "clip": "Walk", "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Velocity", "less": 0.1}], "fade": 0.2}]}]},
    {"name": "Mowing", "weight": 0.5, "states": [{"name": "Mow", "clip": "Mow"}]}
  ]
})";

void AnimationFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    Scene& scene = engine.GetScene();
    // One controller is built up front and shared by pointer, so JSON parsing stays out of the
    // measurement.
    const auto controller =
        std::make_shared<AnimatorController>(AnimatorController::FromJson(nlohmann::json::parse(kController), "bench"));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject& root = scene.CreateObject("Farmer");
        // Track paths such as Body/Head start below the object that holds the Animator, so the
        // head and arms hang under Body and the legs directly under the root.
        Transform& body = scene.CreateObject("Body", &root.GetTransform()).GetTransform();
        for (const char* name : {"Head", "ArmL", "ArmR"}) scene.CreateObject(name, &body);
        for (const char* name : {"LegL", "LegR"}) scene.CreateObject(name, &root.GetTransform());
        Animator& animator = root.AddComponent<Animator>();
        animator.Controller = controller;
        animators.push_back(&animator);
    }
    AnimationSystem* system = engine.GetSystem<AnimationSystem>();
    int frame = 0;
    for (auto _ : state) {
        // Each object walks for one second and stands for one, out of step with the others.
        for (int i = 0; i < count; ++i) {
            // Object 0 gets 1 in frames 0 to 59 and 0 in frames 60 to 119, while object 49 already
            // stops at frame 11, since 11 + 49 = 60. Both values lie clear of the 0.1 threshold,
            // and 60 frames leave ample room for a 0.2 s fade of 12 frames.
            animators[static_cast<std::size_t>(i)]->SetFloat("Velocity", (frame + i) % 120 < 60 ? 1.0f : 0.0f);
        }
        // Calling the system directly instead of Engine::Step keeps the rest of the frame out of
        // the timing.
        system->AfterLateUpdate(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AnimationFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
