// The world applies in each step only what it was told changed (Transforms that logged a move,
// entries put on rechecks), unless some field was set. Comparing every collider in every sync
// is the reference: the same scripted scenes run both ways must give the same poses,
// velocities and events, bit for bit, in every step.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Runs `act` before step i of `steps`, i from 0.
struct Script {
    const char* name;
    std::function<void(Scene&)> build;
    std::function<void(Scene&, int)> act;
    int steps;
};

std::string Bits(const Vector3& v) {
    std::ostringstream out;
    out << std::hex << std::bit_cast<std::uint32_t>(v.x) << ' ' << std::bit_cast<std::uint32_t>(v.y) << ' '
        << std::bit_cast<std::uint32_t>(v.z);
    return out.str();
}

// One line per object and step: where it stands, how it is turned, its body's velocity; then
// the step's events.
std::vector<std::string> RunScript(const Script& script, bool compareEvery) {
    Events().clear();
    Engine engine;
    Scene& scene = engine.GetScene();
    engine.GetOrAddSystem<PhysicsWorld>().CompareEveryCollider(compareEvery);
    script.build(scene);
    std::vector<std::string> lines;
    for (int i = 0; i < script.steps; ++i) {
        script.act(scene, i);
        engine.Step(Time::kFixedDeltaTime);
        for (const auto& o : scene.AllObjects()) {
            const Transform& t = o->GetTransform();
            const Quaternion q = t.Rotation();
            std::string line = "step " + std::to_string(i) + " " + o->Name() + ": " + Bits(t.Position()) + " / " +
                               Bits(Vector3(q.x, q.y, q.z)) + " " + Bits(Vector3(q.w));
            if (const auto* body = o->GetComponent<Rigidbody>()) line += " v " + Bits(body->Velocity());
            lines.push_back(line);
        }
        for (const std::string& e : Events()) lines.push_back("step " + std::to_string(i) + " event " + e);
        Events().clear();
    }
    return lines;
}

GameObject& Object(Scene& s, const std::string& name, const Vector3& at, Transform* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    return o;
}

GameObject& Ball(Scene& s, const std::string& name, const Vector3& at, float radius = 0.3f) {
    GameObject& o = Object(s, name, at);
    o.AddComponent<SphereCollider>().Radius = radius;
    o.AddComponent<Rigidbody>();
    o.AddComponent<Recorder>();
    return o;
}

BoxCollider& Box(Scene& s, const std::string& name, const Vector3& at, const Vector3& size, bool trigger,
                 Transform* parent = nullptr) {
    GameObject& o = Object(s, name, at, parent);
    auto& box = o.AddComponent<BoxCollider>();
    box.Size = size;
    box.IsTrigger = trigger;
    o.AddComponent<Recorder>();
    return box;
}

// Inactive objects too.
GameObject& Named(Scene& s, const char* name) {
    const auto& all = s.AllObjects();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& o) { return o->Name() == name; });
    if (found == all.end()) throw std::runtime_error(std::string("no object ") + name);
    return **found;
}

// A cart carrying a deck, a sensing zone and, two levels down, a hook: moving the cart moves
// them all through their parents, with balls resting on the deck.
void BuildCart(Scene& s) {
    Object(s, "Ground", Vector3(0.0f)).AddComponent<GroundCollider>();
    GameObject& cart = Object(s, "Cart", {0.0f, 1.0f, 0.0f});
    Box(s, "Deck", {0.0f, 1.0f, 0.0f}, {4.0f, 0.2f, 4.0f}, false, &cart.GetTransform());
    Box(s, "Zone", {0.0f, 1.6f, 0.0f}, {3.0f, 1.0f, 3.0f}, true, &cart.GetTransform());
    GameObject& arm = Object(s, "Arm", {2.5f, 1.5f, 0.0f}, &cart.GetTransform());
    GameObject& hook = Object(s, "Hook", {3.0f, 1.2f, 0.0f}, &arm.GetTransform());
    hook.AddComponent<SphereCollider>().Radius = 0.4f;
    hook.AddComponent<Recorder>();
    for (int i = 0; i < 4; ++i) Ball(s, "Ball" + std::to_string(i), {-1.0f + 0.7f * static_cast<float>(i), 2.0f, 0.2f});
    Ball(s, "Outside", {3.2f, 0.3f, 0.0f});
}

void ActCart(Scene& s, int i) {
    Transform& cart = Named(s, "Cart").GetTransform();
    if (i >= 60 && i < 90) cart.Translate({0.02f, 0.0f, 0.0f});  // slides under its load
    if (i == 100) cart.SetPosition({1.0f, 1.3f, 0.5f});  // set at once, everything asleep
    if (i == 110) cart.Rotate(Vector3(0.0f, 0.0f, 8.0f));
    if (i >= 120 && i < 140) Named(s, "Arm").GetTransform().Rotate(Vector3(0.0f, 6.0f, 0.0f));  // the hook swings
    if (i == 150) Named(s, "Ball0").GetTransform().SetPosition({0.0f, 3.0f, 0.0f});  // a body set
    if (i == 160) Named(s, "Ball1").GetComponent<Rigidbody>()->SetVelocity({2.0f, 1.0f, 0.0f});
    if (i == 170) Named(s, "Deck").GetTransform().SetParent(nullptr);  // left behind
    if (i >= 175 && i < 185) cart.Translate({-0.05f, 0.0f, 0.0f});
}

// Fields set now and then, between long runs of steps where none is.
void BuildFields(Scene& s) {
    Object(s, "Ground", Vector3(0.0f)).AddComponent<GroundCollider>();
    Box(s, "Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, false);
    Box(s, "Gate", {2.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 2.0f}, false);
    Ball(s, "OnCrate", {0.0f, 1.5f, 0.0f});
    Ball(s, "ByGate", {2.6f, 0.3f, 0.0f});
    Ball(s, "Fruit", {-2.0f, 0.3f, 0.0f}, 0.1f);
    Ball(s, "Neighbour", {-2.5f, 0.3f, 0.0f});
}

void ActFields(Scene& s, int i) {
    if (i == 40) Named(s, "Crate").GetComponent<BoxCollider>()->Size = Vector3(1.6f, 1.2f, 1.6f);  // grows into its load
    if (i == 60) Named(s, "Gate").GetComponent<BoxCollider>()->IsTrigger = true;
    if (i == 80) Named(s, "Gate").GetComponent<BoxCollider>()->IsTrigger = false;
    if (i == 90) Named(s, "Crate").GetComponent<BoxCollider>()->Center = Vector3(0.3f, 0.0f, 0.0f);
    if (i >= 100 && i < 120) Named(s, "Fruit").GetComponent<SphereCollider>()->Radius = 0.1f + 0.02f * static_cast<float>(i - 99);
    auto* body = Named(s, "OnCrate").GetComponent<Rigidbody>();
    if (i == 130) body->IsKinematic = true;
    if (i >= 131 && i < 140) Named(s, "OnCrate").GetTransform().Translate({0.05f, 0.0f, 0.0f});
    if (i == 140) body->IsKinematic = false;
    if (i == 150) Named(s, "ByGate").GetComponent<Rigidbody>()->Mass = 5.0f;
    if (i == 155) Named(s, "ByGate").GetComponent<Rigidbody>()->SetUseGravity(false);
    if (i == 156) Named(s, "ByGate").GetComponent<Rigidbody>()->SetVelocity({-1.0f, 0.5f, 0.0f});
    if (i == 170) Named(s, "ByGate").GetComponent<Rigidbody>()->SetUseGravity(true);
}

// Colliders going and coming while the world runs: from event handlers inside its step, and
// from game code between steps.
void BuildRemovals(Scene& s) {
    Object(s, "Ground", Vector3(0.0f)).AddComponent<GroundCollider>();
    BoxCollider& pit = Box(s, "Pit", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    pit.GetComponent<Recorder>()->WhenEnter = [](Collider& other) { Destroy(&other.GetGameObject()); };
    BoxCollider& shy = Box(s, "Shy", {3.0f, 0.25f, 0.0f}, {1.0f, 0.5f, 1.0f}, false);
    shy.GetComponent<Recorder>()->WhenCollide = [&shy](const Collision&) { shy.SetEnabled(false); };
    Ball(s, "IntoPit", {0.0f, 2.0f, 0.0f});
    Ball(s, "OntoShy", {3.0f, 2.0f, 0.0f});
    Ball(s, "Loses body", {-3.0f, 0.3f, 0.0f});
    Ball(s, "Goes away", {-3.0f, 1.0f, 0.0f});
    Ball(s, "Stack", {-3.0f, 1.7f, 0.0f});
}

void ActRemovals(Scene& s, int i) {
    if (i == 60) Named(s, "Shy").GetComponent<BoxCollider>()->SetEnabled(true);  // back under what fell through
    if (i == 80) Destroy(Named(s, "Loses body").GetComponent<Rigidbody>());
    if (i == 90) Named(s, "Goes away").SetActive(false);
    if (i == 100) Named(s, "Goes away").GetTransform().Translate({0.0f, 0.0f, 0.5f});  // moved while away
    if (i == 110) Named(s, "Goes away").SetActive(true);
    if (i == 120) Destroy(Named(s, "Loses body").GetComponent<SphereCollider>());
    if (i == 130) {
        Named(s, "Stack").GetTransform().SetPosition({0.0f, 1.5f, 0.0f});  // over the pit
        Ball(s, "Late", {0.2f, 3.0f, 0.0f});  // added between steps
    }
}

// Movers walking into bodies, set into solids by their Transform, and carrying a collider.
void BuildMovers(Scene& s) {
    Object(s, "Ground", Vector3(0.0f)).AddComponent<GroundCollider>();
    Box(s, "Wall", {0.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f}, false);
    Box(s, "Mat", {-2.0f, 0.5f, 0.0f}, {1.5f, 1.0f, 1.5f}, true);
    for (int i = 0; i < 3; ++i) Ball(s, "Pushed" + std::to_string(i), {0.7f * static_cast<float>(i), 0.3f, 1.5f});
    for (const char* name : {"Walker", "Runner"}) {
        GameObject& o = Object(s, name, {name[0] == 'W' ? -0.5f : 3.0f, 0.0f, 0.0f});
        auto& mover = o.AddComponent<CharacterController>();
        mover.Center = Vector3(0.0f, 1.0f, 0.0f);
        o.AddComponent<MoverDriver>();
        o.AddComponent<Recorder>();
    }
    GameObject& basket = Object(s, "Basket", {3.0f, 1.2f, -0.6f}, &Named(s, "Runner").GetTransform());
    basket.AddComponent<SphereCollider>().Radius = 0.3f;
    basket.AddComponent<Recorder>();
    // Never moves itself: only its Transform puts it somewhere, into the wall with its load.
    GameObject& porter = Object(s, "Porter", {-4.0f, 0.0f, -2.0f});
    porter.AddComponent<CharacterController>().Center = Vector3(0.0f, 1.0f, 0.0f);
    GameObject& load = Object(s, "Load", {-4.0f, 1.2f, -2.7f}, &porter.GetTransform());
    load.AddComponent<SphereCollider>().Radius = 0.3f;
    load.AddComponent<Recorder>();
}

void ActMovers(Scene& s, int i) {
    auto* walker = Named(s, "Walker").GetComponent<MoverDriver>();
    auto* runner = Named(s, "Runner").GetComponent<MoverDriver>();
    if (i == 20) walker->Step = {0.0f, -0.01f, 0.06f};  // into the balls and the wall
    if (i == 20) runner->Step = {-0.08f, -0.01f, 0.0f};  // across the mat, the basket along
    if (i == 90) walker->Step = {0.05f, -0.01f, -0.02f};
    if (i == 100) Named(s, "Runner").GetTransform().SetPosition({0.0f, 0.5f, 3.0f});  // into the wall
    if (i == 120) runner->Step = {0.0f, -0.01f, -0.05f};
    if (i == 140) Named(s, "Basket").GetTransform().SetParent(nullptr);  // put down
    if (i == 110) Named(s, "Porter").GetTransform().SetPosition({-2.0f, 0.0f, 2.4f});  // into the wall
}

const Script kScripts[] = {
    {"cart", BuildCart, ActCart, 200},
    {"fields", BuildFields, ActFields, 200},
    {"removals", BuildRemovals, ActRemovals, 160},
    {"movers", BuildMovers, ActMovers, 160},
};

TEST_F(PhysicsTest, TheChangeTrackedPathAgreesWithComparingEveryCollider) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        const std::vector<std::string> every = RunScript(script, true);
        const std::vector<std::string> tracked = RunScript(script, false);
        for (std::size_t i = 0; i < std::min(every.size(), tracked.size()); ++i) {
            ASSERT_EQ(every[i], tracked[i]) << "first difference";
        }
        ASSERT_EQ(every.size(), tracked.size()) << "events missing or added at the end";
        EXPECT_NE(std::find_if(every.begin(), every.end(), [](const std::string& l) { return l.find(" event ") != std::string::npos; }), every.end())
            << "a scene where nothing meets proves little";
    }
}

}  // namespace
}  // namespace physics_test
