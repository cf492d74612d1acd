// One frame of a busy scene on the offscreen surface (Mesa's llvmpipe here), at 1280 x 720 and
// at the phone's 1080 x 1920: 300 meshes, 50 particle effects and 20 text labels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gl/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextLabel.h"

using namespace engine;

namespace {

void BuildScene(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 14, -22});
    cam.GetTransform().SetEulerAngles({30, 0, 0});
    cam.AddComponent<Camera>();
    s.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, 30, 0});

    GameObject& ground = s.CreateObject("Ground");
    ground.GetTransform().SetLocalScale({80, 1, 80});
    auto& g = ground.AddComponent<MeshRenderer>();
    g.SharedMesh = Mesh::Primitive(PrimitiveType::Plane);
    g.SetSharedMaterial(std::make_shared<Material>(Color{0.3f, 0.6f, 0.25f, 1}));

    // Shared as content shares them, through the resource cache.
    const char* kinds[] = {"Primitives/Box", "Primitives/Sphere", "Primitives/Cylinder", "Primitives/Cone",
                           "Primitives/Capsule"};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i)
        materials.push_back(std::make_shared<Material>(Color{0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.4f, 1}));
    const int nm = std::getenv("NM") ? std::atoi(std::getenv("NM")) : 300;
    for (int i = 0; i < nm; ++i) {
        GameObject& o = s.CreateObject("Mesh");
        o.GetTransform().SetPosition({static_cast<float>(i % 20) * 1.6f - 15.0f, 0.5f, static_cast<float>(i / 20) * 1.6f - 6.0f});  // NOLINT(bugprone-integer-division): the grid row
        o.GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        auto& r = o.AddComponent<MeshRenderer>();
        r.SharedMesh = Mesh::LoadResource(kinds[i % 5]);
        r.SetSharedMaterial(materials[i % materials.size()]);
    }
    const int np = std::getenv("NP") ? std::atoi(std::getenv("NP")) : 50;
    for (int i = 0; i < np; ++i) {
        GameObject& o = s.CreateObject("Effect");
        o.GetTransform().SetPosition({static_cast<float>(i % 10) * 3.2f - 14.5f, 1.5f, static_cast<float>(i / 10) * 4.5f - 4.0f});  // NOLINT(bugprone-integer-division): the grid row
        auto& p = o.AddComponent<ParticleSystem>();
        p.RateOverTime = 40;
        p.StartLifetime = {1.0f, 2.0f};
        p.StartSpeed = {1.0f, 3.0f};
        p.StartSize = {0.15f, 0.35f};
        p.GravityModifier = 0.5f;
        p.StartColor = ParticleColor(Color{1, 0.8f, 0.2f, 1}, Color{1, 0.3f, 0.1f, 1});
        p.Trails.Enabled = !std::getenv("NOTRAIL") && i % 2 == 0;
    }
    const int nl = std::getenv("NL") ? std::atoi(std::getenv("NL")) : 20;
    for (int i = 0; i < nl; ++i) {
        GameObject& o = s.CreateObject("Label");
        o.GetTransform().SetPosition({static_cast<float>(i % 10) * 3.2f - 14.5f, 3.0f, static_cast<float>(i / 10) * 8.0f});  // NOLINT(bugprone-integer-division): the grid row
        auto& t = o.AddComponent<TextLabel>();
        t.Text = "Player " + std::to_string(i);
        t.Size = 0.8f;
        t.SortingOrder = 4;
    }
}

// The whole frame: simulation, building the draw lists, drawing, and waiting for the GPU.
void Frame(benchmark::State& state, int width, int height) {
    // SDL reads this variable when its video side starts, so it has to be set before the window
    // opens. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::Open({.title = "bench", .width = width, .height = height, .hidden = true, .vsync = false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Read now, because the window is moved into the render system two lines below.
    const int samples = window->Samples();
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(std::move(window));
    BuildScene(engine.GetScene());
    engine.RunFrames(120);  // the effects fill up
    if (std::getenv("SHOT")) WritePng(std::getenv("SHOT"), render.Capture());
    // Work left over from the warm-up frames is finished here; otherwise the first timed frame
    // would pay for it.
    render.WaitForGpu();
    for (auto _ : state) {
        engine.Step(Engine::kDefaultFrameTime);
        // Waiting inside the loop charges each frame with its own drawing. Without it the loop
        // could time little more than handing over commands.
        render.WaitForGpu();
    }
    int particles = 0;
    for (auto* p : engine.GetScene().FindObjectsOfType<ParticleSystem>()) particles += p->ParticleCount();
    state.counters["particles"] = particles;
    state.counters["samples"] = samples;
}

void BM_FrameAt720p(benchmark::State& state) { Frame(state, 1280, 720); }
BENCHMARK(BM_FrameAt720p)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// This has 2.25 times the pixels of the 720p case (2,073,600 against 921,600) with the same scene,
// so comparing the two shows how much of a frame depends on the pixel count.
void BM_FramePortrait1080x1920(benchmark::State& state) { Frame(state, 1080, 1920); }
BENCHMARK(BM_FramePortrait1080x1920)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU side alone: culling, batching, sorting and the geometry of particles and labels.
void BM_BuildDrawLists(benchmark::State& state) {
    Engine engine;
    BuildScene(engine.GetScene());
    engine.RunFrames(120);
    RenderFrame frame;
    Camera* camera = Camera::Main();
    for (auto _ : state) {
        // The engine is not stepped in this loop, so each iteration builds from the same state of
        // the scene.
        frame.Build(engine.GetScene(), *camera, {1280, 720});
        benchmark::DoNotOptimize(frame.vertices.data());
    }
    state.counters["opaque_draws"] = static_cast<double>(frame.opaque.size());
    state.counters["vertices"] = static_cast<double>(frame.vertices.size());
}
BENCHMARK(BM_BuildDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace
