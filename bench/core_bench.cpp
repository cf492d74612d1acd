// The engine core's per-frame and instantiation costs.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

// Measures a frame with a thousand updating objects and the copying of a twenty-object template.
// Spinner serves both: its Update gives each object a transform change per frame, and its Partner
// field gives the copy object references to handle.
class Spinner : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    float Speed = 90.0f;
    Ref<GameObject> Partner;
    void VisitFields(FieldVisitor& v) override {
        v.Field("Speed", Speed);
        v.Field("Partner", Partner);
    }
    void Update() override { GetTransform().Rotate({0.0f, Speed * Time::DeltaTime(), 0.0f}); }
};

void FrameOf1000UpdatingObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = engine.GetScene().CreateObject('o' + std::to_string(i));
        o.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        o.AddComponent<Spinner>();
    }
    // One step runs untimed, so first-frame work stays out of the results.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(FrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void InstantiateTemplateOf20Objects(benchmark::State& state) {
    Engine engine;
    Scene templates(nullptr, "templates", false);
    GameObject& root = templates.CreateObject("root");
    for (int i = 1; i < 20; ++i) {
        GameObject& child = templates.CreateObject("child" + std::to_string(i), &root.GetTransform());
        // Each of the 19 children refers back to the template's root, so the references cross
        // object boundaries inside the copied tree.
        child.AddComponent<Spinner>().Partner = &root;
    }
    for (auto _ : state) {
        GameObject& copy = engine.GetScene().Instantiate(root, Vector3(0.0f), math::kIdentity);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy is untimed, and doing it every iteration stops the scene from growing.
        state.PauseTiming();
        engine.GetScene().Destroy(copy);
        engine.GetScene().EndOfFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateTemplateOf20Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
