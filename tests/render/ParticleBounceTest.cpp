#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

// Particles dropped onto a floor bounce on it where it stands in that frame, a moved floor
// included; particles born behind a plane pass through it.
TEST(Particles, BounceOnTheirPlanesWhereTheyStandEachFrame) {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject& floor = scene.CreateObject("floor");
    GameObject& ceiling = scene.CreateObject("ceiling");
    ceiling.GetTransform().SetPosition({0, 1, 0});  // above the emitter, facing up: behind it
    GameObject& sparks = scene.CreateObject("sparks");
    sparks.GetTransform().SetPosition({0, 0.5f, 0});
    auto& system = sparks.AddComponent<ParticleSystem>();
    system.RateOverTime = 0.0f;
    system.StartSpeed = 0.0f;
    system.StartLifetime = 100.0f;
    system.ShapeRadius = 0.0f;
    system.GravityModifier = 1.0f;
    system.Bounce = 0.0f;
    system.SetCollisionPlane(0, &floor.GetTransform());
    system.SetCollisionPlane(1, &ceiling.GetTransform());
    system.Emit(1);

    engine.RunSeconds(1.0, 0.02f);
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_NEAR(system.Particles()[0].position.y, 0.0f, 1e-5f) << "it lies on the floor";

    floor.GetTransform().SetPosition({0, -2, 0});
    engine.RunSeconds(1.0, 0.02f);
    EXPECT_NEAR(system.Particles()[0].position.y, -2.0f, 1e-5f) << "it fell to where the floor went";

    floor.GetTransform().SetPosition({0, 0.5f, 0});  // now above it: it was not in front of it
    engine.RunSeconds(0.5, 0.02f);
    EXPECT_LT(system.Particles()[0].position.y, -2.5f);
}

}  // namespace
