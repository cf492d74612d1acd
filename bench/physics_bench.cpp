// One physics step of a race on the real frame loop: early in a race (4 character movers, 40
// dynamic food bodies, 30 animals moved by their Transforms, 20 trigger volumes), and late in
// one, when a few hundred items nobody picked up lie about among the course's solids and
// volumes while some are thrown, picked up and dropped.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// A small fixed sequence, so that every run does the same work.
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

// Wanders by its Transform and turns away from what it bumps into, as animals and sheep do.
class Wanderer : public Component {
    ENGINE_COMPONENT(Wanderer)
public:
    std::uint32_t Seed = 1;
    Vector3 Direction{1.0f, 0.0f, 0.0f};
    int Steps = 0;
    void FixedUpdate() override {
        if (++Steps % 100 == 0) Direction = glm::normalize(Vector3(Noise(Seed), 0.0f, Noise(Seed)) + Vector3(1e-3f));
        GetTransform().Translate(Direction * 0.7f * Time::DeltaTime());
    }
    void OnCollisionEnter(const Collision&) override { Direction = -Direction; }
};

// Counts what a sheep's detection sphere sees.
class Detector : public Component {
    ENGINE_COMPONENT(Detector)
public:
    int Stays = 0;
    void OnTriggerStay(Collider&) override { ++Stays; }
};

// Walks a circle with gravity applied by the caller, as the human contestant does.
class Runner : public Component {
    ENGINE_COMPONENT(Runner)
public:
    float Angle = 0.0f;
    float VelocityY = 0.0f;
    void Update() override {
        auto* mover = GetComponent<CharacterController>();
        Angle += 0.8f * Time::DeltaTime();
        VelocityY += -12.0f * Time::DeltaTime();
        const Vector3 walk(std::cos(Angle) * 8.0f, VelocityY, std::sin(Angle) * 8.0f);
        mover->Move(walk * Time::DeltaTime());
        if (mover->IsGrounded()) VelocityY = 0.0f;
    }
};

// Throws two food items back into the air every 10 steps, as fields and animals spawn them.
class Thrower : public Component {
    ENGINE_COMPONENT(Thrower)
public:
    std::vector<Rigidbody*> Food;
    std::uint32_t Seed = 7;
    int Steps = 0;
    std::size_t Next = 0;
    void FixedUpdate() override {
        if (++Steps % 10 != 0) return;
        for (int i = 0; i < 2; ++i) {
            Rigidbody* body = Food[Next++ % Food.size()];
            body->GetTransform().SetPosition({Noise(Seed) * 20.0f, 1.5f, Noise(Seed) * 20.0f});
            body->SetVelocity({Noise(Seed) * 8.0f, 2.5f + std::abs(Noise(Seed)) * 2.5f, Noise(Seed) * 8.0f});
        }
    }
};

struct Race {
    Engine engine;
    std::vector<CharacterController*> movers;

    Race() {
        Scene& scene = engine.GetScene();
        std::uint32_t seed = 3;
        scene.CreateObject("Ground").AddComponent<GroundCollider>();

        std::vector<GameObject*> animals;
        for (int i = 0; i < 30; ++i) {
            GameObject& a = scene.CreateObject("Animal" + std::to_string(i));
            a.GetTransform().SetPosition({Noise(seed) * 20.0f, 0.5f, Noise(seed) * 20.0f});
            a.AddComponent<BoxCollider>().Size = {0.8f, 1.0f, 1.4f};
            a.AddComponent<Rigidbody>().FreezeRotation = true;
            a.AddComponent<Wanderer>().Seed = static_cast<std::uint32_t>(i + 1);
            animals.push_back(&a);
        }
        // 10 sheep detection spheres on the first animals, 10 fixed volumes (fields, drop areas).
        for (int i = 0; i < 10; ++i) {
            GameObject& d = scene.CreateObject("Detection", &animals[static_cast<std::size_t>(i)]->GetTransform());
            auto& sphere = d.AddComponent<SphereCollider>();
            sphere.Radius = 2.0f;
            sphere.IsTrigger = true;
            d.AddComponent<Detector>();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& zone = scene.CreateObject("Zone" + std::to_string(i));
            zone.GetTransform().SetPosition({-18.0f + 4.0f * i, 1.0f, 12.0f});
            auto& box = zone.AddComponent<BoxCollider>();
            box.Size = {3.0f, 2.0f, 3.0f};
            box.IsTrigger = true;
        }

        GameObject& thrower = scene.CreateObject("Thrower");
        auto& throws = thrower.AddComponent<Thrower>();
        for (int i = 0; i < 40; ++i) {
            GameObject& f = scene.CreateObject("Food" + std::to_string(i));
            f.GetTransform().SetPosition({Noise(seed) * 20.0f, 0.25f, Noise(seed) * 20.0f});
            f.AddComponent<SphereCollider>().Radius = 0.25f;
            auto& body = f.AddComponent<Rigidbody>();
            body.Mass = 100.0f;
            body.Drag = 2.0f;
            throws.Food.push_back(&body);
        }

        for (int i = 0; i < 4; ++i) {
            GameObject& c = scene.CreateObject("Contestant" + std::to_string(i));
            c.GetTransform().SetPosition({-6.0f + 4.0f * i, 0.0f, -5.0f});
            auto& mover = c.AddComponent<CharacterController>();
            mover.Center = {0.0f, 1.0f, 0.0f};
            c.AddComponent<Runner>().Angle = static_cast<float>(i);
            movers.push_back(&mover);
        }
        // Let everything land and settle into the race's steady state.
        for (int i = 0; i < 200; ++i) engine.Step(Time::kFixedDeltaTime);
    }
};

// Late in a race: 300 items resting on the ground, in clusters and inside volumes, among 12
// solids and 30 trigger volumes; 6 sheep moved by their Transforms while their bodies are
// dynamic, each with a detection sphere; 12 kinematic animals; 4 movers. Every 10 steps two
// items are thrown; every 25 steps a resting item is picked up (destroyed) and a new one drops.
struct LateRace {
    Engine engine;
    std::vector<Rigidbody*> items;
    std::uint32_t seed = 11;

    Rigidbody& Drop(const Vector3& at) {
        GameObject& f = engine.GetScene().CreateObject("Item");
        f.GetTransform().SetPosition(at);
        f.AddComponent<SphereCollider>().Radius = 0.2f;
        auto& body = f.AddComponent<Rigidbody>();
        body.Mass = 100.0f;
        body.Drag = 2.0f;
        return body;
    }

    LateRace() {
        Scene& scene = engine.GetScene();
        scene.CreateObject("Ground").AddComponent<GroundCollider>();
        for (int i = 0; i < 12; ++i) {
            GameObject& solid = scene.CreateObject("Solid" + std::to_string(i));
            solid.GetTransform().SetPosition({-22.0f + 4.0f * i, 1.0f, -22.0f + (i % 3) * 22.0f});
            solid.AddComponent<BoxCollider>().Size = {1.0f, 2.0f, 1.0f + (i % 4)};
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& zone = scene.CreateObject("Zone" + std::to_string(i));
            zone.GetTransform().SetPosition({-20.0f + 8.0f * (i % 6), 0.5f, -20.0f + 8.0f * (i / 6)});  // NOLINT(bugprone-integer-division): the grid row
            auto& box = zone.AddComponent<BoxCollider>();
            box.Size = {4.0f, 1.0f, 4.0f};
            box.IsTrigger = true;
            zone.AddComponent<Detector>();
        }
        // Half in small heaps inside the volumes, half strewn about.
        for (int i = 0; i < 150; ++i) {
            const Vector3 zone(-20.0f + 8.0f * (i % 6), 0.0f, -20.0f + 8.0f * ((i / 6) % 5));
            items.push_back(&Drop(zone + Vector3(Noise(seed) * 1.5f, 0.2f + 0.4f * static_cast<float>(i % 3), Noise(seed) * 1.5f)));
        }
        for (int i = 0; i < 150; ++i) items.push_back(&Drop({Noise(seed) * 24.0f, 0.2f, Noise(seed) * 24.0f}));

        for (int i = 0; i < 6; ++i) {
            GameObject& sheep = scene.CreateObject("Sheep" + std::to_string(i));
            sheep.GetTransform().SetPosition({Noise(seed) * 20.0f, 0.0f, Noise(seed) * 20.0f});
            auto& sphere = sheep.AddComponent<SphereCollider>();
            sphere.Radius = 0.55f;
            sphere.Center = {0.0f, 0.6f, 0.0f};
            auto& body = sheep.AddComponent<Rigidbody>();
            body.Mass = 60.0f;
            body.Drag = 2.0f;
            body.FreezeRotation = true;
            sheep.AddComponent<Wanderer>().Seed = static_cast<std::uint32_t>(100 + i);
            GameObject& detection = scene.CreateObject("Detection", &sheep.GetTransform());
            auto& field = detection.AddComponent<SphereCollider>();
            field.Radius = 2.0f;
            field.IsTrigger = true;
            detection.AddComponent<Detector>();
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& a = scene.CreateObject("Animal" + std::to_string(i));
            a.GetTransform().SetPosition({Noise(seed) * 20.0f, 0.5f, Noise(seed) * 20.0f});
            a.AddComponent<BoxCollider>().Size = {0.8f, 1.0f, 1.4f};
            a.AddComponent<Rigidbody>().IsKinematic = true;
            a.AddComponent<Wanderer>().Seed = static_cast<std::uint32_t>(200 + i);
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& c = scene.CreateObject("Contestant" + std::to_string(i));
            c.GetTransform().SetPosition({-6.0f + 4.0f * i, 0.0f, -5.0f});
            auto& mover = c.AddComponent<CharacterController>();
            mover.Center = {0.0f, 1.0f, 0.0f};
            c.AddComponent<Runner>().Angle = static_cast<float>(i);
        }
        for (int i = 0; i < 400; ++i) engine.Step(Time::kFixedDeltaTime);
    }

    int steps = 0;
    std::size_t next = 0;
    [[gnu::noinline]] void Step() {
        ++steps;
        if (steps % 10 == 0) {
            for (int i = 0; i < 2; ++i) {
                Rigidbody* body = items[next++ % items.size()];
                body->GetTransform().SetPosition({Noise(seed) * 20.0f, 1.5f, Noise(seed) * 20.0f});
                body->SetVelocity({Noise(seed) * 8.0f, 2.5f + std::abs(Noise(seed)) * 2.5f, Noise(seed) * 8.0f});
            }
        }
        if (steps % 25 == 0) {
            Rigidbody*& picked = items[(next + items.size() / 2) % items.size()];
            Destroy(&picked->GetGameObject());
            picked = &Drop({Noise(seed) * 24.0f, 0.6f, Noise(seed) * 24.0f});
        }
        engine.Step(Time::kFixedDeltaTime);
    }
};

void PhysicsStepLateInARace(benchmark::State& state) {
    LateRace race;
    for (auto _ : state) race.Step();
}
// A fixed number of steps, the same ones on every run, so that runs compare step for step.
BENCHMARK(PhysicsStepLateInARace)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A frame of 0.02 s: exactly one fixed step, plus the movers' four Move calls.
void PhysicsStepOfARace(benchmark::State& state) {
    Race race;
    for (auto _ : state) race.engine.Step(Time::kFixedDeltaTime);
}
BENCHMARK(PhysicsStepOfARace)->Unit(benchmark::kMicrosecond);

// One Move of a contestant in the same world.
void CharacterMove(benchmark::State& state) {
    Race race;
    CharacterController& mover = *race.movers[0];
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        benchmark::DoNotOptimize(mover.Move({std::cos(angle) * 0.13f, -0.01f, std::sin(angle) * 0.13f}));
    }
}
BENCHMARK(CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
