// The third step and the sheep on the real content: one physics step of the wandering animals
// and sheep, and a whole harvest-and-respawn cycle of every animal.

#include <benchmark/benchmark.h>

#include "app/RegisterAll.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/GroundCollider.h"
#include "world/AnimalController.h"

using namespace engine;

namespace {

// False when a piece does not load: a benchmark of an empty step measures nothing.
bool BuildStep3(Engine& engine) {
    RegisterAllComponents();
    Resources::SetRoot(FARMRACE_CONTENT_DIR);
    Random::Seed(5);
    Scene& scene = engine.GetScene();
    scene.CreateObject("Ground").AddComponent<GroundCollider>();
    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    for (const char* piece : {"Prefabs/Course/Step3", "Prefabs/Course/Sheep"}) {
        GameObject* original = Resources::LoadTemplate(piece);
        if (!original) return false;
        scene.Instantiate(*original);
    }
    engine.RunFrames(2);
    return true;
}

// Nine animals and four sheep wandering: one fixed step of the whole world, their share of it
// included (physics, animators).
void BM_WanderingFixedStep(benchmark::State& state) {
    Engine engine;
    if (!BuildStep3(engine)) {
        state.SkipWithError("the third step does not load");
        return;
    }
    for (auto _ : state) engine.Step(Time::kFixedDeltaTime);
}
BENCHMARK(BM_WanderingFixedStep)->Unit(benchmark::kMicrosecond);

// Every animal harvested, then the frames until all of them show their product again; the
// thrown items are cleared between runs so that every run sees the same world.
void BM_HarvestAndRespawnAll(benchmark::State& state) {
    Engine engine;
    if (!BuildStep3(engine)) {
        state.SkipWithError("the third step does not load");
        return;
    }
    for (auto _ : state) {
        for (AnimalController* a : engine.GetScene().FindObjectsOfType<AnimalController>()) a->GetFoodsOnAnimal();
        engine.RunSeconds(6.5, Time::kFixedDeltaTime);
        state.PauseTiming();
        for (const auto& o : engine.GetScene().AllObjects())
            if (o->CompareTag("Food") && !o->GetTransform().Parent()) Destroy(o.get());
        engine.RunFrames(1, Time::kFixedDeltaTime);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HarvestAndRespawnAll)->Unit(benchmark::kMillisecond);

}  // namespace
