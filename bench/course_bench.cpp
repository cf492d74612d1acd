// The food sources of the first two steps on the real content: generating the levels, setting
// the course up at scene load, and frames of the course while every tree and field goes
// through a shake or mowing and its regrowth.

#include <benchmark/benchmark.h>

#include "app/RegisterAll.h"
#include "model/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/GroundCollider.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

using namespace engine;

namespace {

// False when a course piece does not load: a benchmark of an empty course measures nothing.
bool BuildCourse(Engine& engine) {
    Scene& scene = engine.GetScene();
    scene.CreateObject("Ground").AddComponent<GroundCollider>();
    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    for (const char* piece : {"Prefabs/Course/Step1", "Prefabs/Course/Step2"}) {
        GameObject* original = Resources::LoadTemplate(piece);
        if (!original) return false;
        scene.Instantiate(*original);
    }
    return true;
}

void Prepare() {
    RegisterAllComponents();
    Resources::SetRoot(FARMRACE_CONTENT_DIR);
    Random::Seed(11);
}

void BM_GenerateHundredLevels(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LevelManager::GenerateLevels(100));
}
BENCHMARK(BM_GenerateHundredLevels);

// Scene load of the first two steps: instantiating them, dealing kinds, every tree and field
// setting itself up (templates are cached after the first run, as in a race after the first).
void BM_CourseSetUp(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        Engine engine;
        if (!BuildCourse(engine)) {
            state.SkipWithError("the course pieces do not load");
            break;
        }
        engine.RunFrames(2);
    }
}
BENCHMARK(BM_CourseSetUp)->Unit(benchmark::kMillisecond);

// Every tree shaken and every field mown, then 15 s of frames: falls, throws, regrowth.
void BM_CourseCycleFrames(benchmark::State& state) {
    Prepare();
    Engine engine;
    if (!BuildCourse(engine)) {
        state.SkipWithError("the course pieces do not load");
        return;
    }
    engine.RunFrames(2);
    constexpr int kFrames = 900;
    for (auto _ : state) {
        for (GameObject* tree : LevelManager::GetParentFoods(LevelStep::STEP_1)) {
            auto* t = tree->GetComponent<TreeController>();
            if (!t->AlreadyShake) t->Shake();
        }
        for (GameObject* group : LevelManager::GetParentFoods(LevelStep::STEP_2)) {
            for (Transform* field : group->GetTransform().Children()) field->GetGameObject().GetComponent<FieldController>()->Mow();
        }
        engine.RunFrames(kFrames);
        // Fallen and thrown food would pile up over the iterations; a race ends long before.
        for (GameObject* root : std::vector<GameObject*>(engine.GetScene().Roots())) {
            if (root->CompareTag("Food")) Destroy(root);
        }
        for (GameObject* tree : LevelManager::GetParentFoods(LevelStep::STEP_1)) {
            for (Transform* child : tree->GetTransform().Children()) {
                if (child->Position().y < 1.0f && child->GetGameObject().CompareTag("Food")) Destroy(&child->GetGameObject());
            }
        }
        engine.RunFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations() * kFrames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CourseCycleFrames)->Unit(benchmark::kMillisecond);

}  // namespace
