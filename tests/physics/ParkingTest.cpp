// Bodies long at rest leave the simulation's per-step work and come back when something
// reaches them or changes them, with their contacts and trigger pairs going on meanwhile.
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class Parking : public PhysicsTest {
protected:
    static GameObject& Crate(Scene& in, const std::string& name, const Vector3& position) {
        GameObject& o = Box(in, name, position, Vector3(0.5f));
        o.AddComponent<Rigidbody>();
        o.AddComponent<Recorder>();
        return o;
    }
    static int Parked(Engine& e) { return e.GetOrAddSystem<PhysicsWorld>().ParkedCount(); }
    // Steps until `count` bodies are parked; false if they never are.
    static bool SettleUntilParked(Engine& e, int count) {
        for (int i = 0; i < 600; ++i) {
            if (Parked(e) == count) return true;
            e.Step(Time::kFixedDeltaTime);
        }
        return false;
    }
    static void StepsOf(Engine& e, int n) {
        for (int i = 0; i < n; ++i) e.Step(Time::kFixedDeltaTime);
    }
};

// Each way of reaching a parked crate, and what the crate must do then.
TEST_F(Parking, AParkedBodyComesBackForWhateverReachesOrChangesIt) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject& crate)> reach;
        std::function<void(const Vector3& before, const Vector3& after)> expect;
        bool atOnce = false;  // every parked body is back in the next step
    };
    const auto pushedAlongX = [](const Vector3& before, const Vector3& after) { EXPECT_GT(after.x - before.x, 0.1f); };
    const auto fellDown = [](const Vector3& before, const Vector3& after) { EXPECT_LT(after.y, before.y - 0.5f); };
    const Case cases[] = {
        {"a ball rolling into it",
         [](Scene& s, GameObject&) {
             GameObject& ball = Ball(s, "Rolling", {-3.0f, 0.5f, 0.0f});
             ball.GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
         },
         pushedAlongX},
        {"a body moved by its Transform walking into it",
         [](Scene& s, GameObject&) {
             GameObject& walker = Box(s, "Walker", {-1.5f, 0.5f, 0.0f}, Vector3(0.6f));
             walker.AddComponent<Rigidbody>().IsKinematic = true;
             walker.AddComponent<Walker>().Step = {0.05f, 0.0f, 0.0f};
         },
         pushedAlongX},
        {"a velocity set", [](Scene&, GameObject& crate) { crate.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f}); },
         pushedAlongX},
        {"its Transform set above the ground",
         [](Scene&, GameObject& crate) { crate.GetTransform().SetPosition({0.0f, 3.0f, 0.0f}); },
         [](const Vector3&, const Vector3& after) { EXPECT_NEAR(after.y, 0.25f, 0.05f) << "fell back to the ground"; }},
        // A sphere grows in place, keeping its contacts, as a fruit on its tree does.
        {"its size changed",
         [](Scene&, GameObject& ball) { ball.GetComponent<SphereCollider>()->Radius = 0.5f; },
         [](const Vector3&, const Vector3& after) { EXPECT_NEAR(after.y, 0.5f, 0.05f) << "rests on the ground at its new size"; },
         true},
        {"the solid under it removed", [](Scene& s, GameObject&) { Destroy(s.Find("Stand")); }, fellDown, true},
        // A pile comes back as one, as a sleeping island wakes.
        {"the solid under the crate it lies on removed", [](Scene& s, GameObject&) { Destroy(s.Find("Stand")); }, fellDown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        Scene& s = local.GetScene();
        Ground(s);
        const bool onStand = std::string(c.what).find("removed") != std::string::npos;
        const bool onCrate = std::string(c.what).find("crate it lies on") != std::string::npos;
        if (onStand) Box(s, "Stand", {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f});
        float y = onStand ? 2.25f : 0.25f;
        if (onCrate) {
            Crate(s, "Under", {0.0f, y, 0.0f});
            y += 0.5f;
        }
        GameObject& crate = c.what == std::string("its size changed") ? Ball(s, "Crate", {0.0f, 0.25f, 0.0f}, 0.25f)
                                                                       : Crate(s, "Crate", {0.0f, y, 0.0f});
        ASSERT_TRUE(SettleUntilParked(local, onCrate ? 2 : 1)) << "a crate at rest is parked";
        const Vector3 before = At(crate);
        c.reach(s, crate);
        StepsOf(local, 1);
        if (c.atOnce) {
            EXPECT_EQ(Parked(local), 0);
        }
        StepsOf(local, 99);
        c.expect(before, At(crate));
    }
}

TEST_F(Parking, AParkedBodyKeepsItsContactsAndTriggerPairs) {
    Ground();
    GameObject& volume = Box("Volume", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, true);
    volume.AddComponent<Recorder>();
    GameObject& crate = Crate(scene, "Crate", {0.0f, 0.25f, 0.0f});
    ASSERT_TRUE(SettleUntilParked(engine, 1));
    const int staysBefore = Count("Crate.stay.Volume");
    Steps(20);
    EXPECT_EQ(Count("Crate.stay.Volume"), staysBefore + 20) << "a stay in every parked step";

    // Brought back and parked again: the same touch and overlap go on, no enter twice.
    crate.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    EXPECT_EQ(Parked(engine), 0);
    ASSERT_TRUE(SettleUntilParked(engine, 1));
    EXPECT_EQ(Count("Crate.collide.Ground"), 1);
    EXPECT_EQ(Count("Crate.enter.Volume"), 1);
    EXPECT_EQ(Count("Crate.exit.Volume"), 0);

    // A trigger moving over it meets it and leaves it, and does not wake it.
    GameObject& sweep = Box("Sweep", {-2.0f, 0.5f, 0.0f}, Vector3(0.5f), true);
    sweep.AddComponent<Rigidbody>().IsKinematic = true;
    sweep.AddComponent<Walker>().Step = {0.1f, 0.0f, 0.0f};
    sweep.AddComponent<Recorder>();
    Steps(40);
    EXPECT_EQ(Count("Sweep.enter.Crate"), 1);
    EXPECT_EQ(Count("Sweep.exit.Crate"), 1);
    EXPECT_EQ(Parked(engine), 1);
}

TEST_F(Parking, AMoverMeetsAParkedBodyAsASolidAndBringsItBack) {
    Ground();
    GameObject& crate = Crate(scene, "Crate", {0.0f, 0.25f, 0.0f});
    ASSERT_TRUE(SettleUntilParked(engine, 1));
    CharacterController& mover = Mover("Farmer", {-2.0f, 0.0f, 0.0f});
    mover.GetGameObject().AddComponent<MoverDriver>().Step = {0.05f, 0.0f, 0.0f};
    mover.GetGameObject().AddComponent<Recorder>();
    Steps(60);
    EXPECT_GT(Count("Farmer.hit.Crate"), 0);
    EXPECT_LT(At(mover).x, At(crate).x - 0.25f) << "did not pass through it";
    EXPECT_EQ(Parked(engine), 0) << "a mover pressing on it keeps it in the simulation";
}

}  // namespace
