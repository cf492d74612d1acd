/*
 * Tests which hooks the engine calls on components, in what order and how often, and that type
 * queries keep up with changes to the scene. Most tests add Probes, run some frames and compare
 * the shared log, often clearing it first so that hooks from creation or the first frame do not
 * count. Small local components stand in where a probe is not enough: one that spawns, one that
 * throws, ones with inherited or no hooks, and one that queries during teardown. Log and failure
 * count outlive a test, so both are reset in SetUp.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Failure.h"

using namespace engine;
using testing_probe::CountOf;
using testing_probe::Log;
using testing_probe::Probe;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        ResetFailureCount();
    }
    Engine engine;
    Scene& scene = engine.GetScene();
};

// On an active object AddComponent has already run Awake and OnEnable when the label is set, so
// those two are logged as "probe". On an inactive object they come later and carry the given
// label.
Probe& AddProbe(GameObject& o, const std::string& label) {
    auto& p = o.AddComponent<Probe>();
    p.Label = label;
    return p;
}

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    GameObject& o = scene.CreateObject("o");
    AddProbe(o, "p");  // Awake and OnEnable at once, under the default label
    Log().clear();
    engine.Step(0.02f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}))
        << "a component gets no FixedUpdate before its Start; Start comes before the first Update";
    Log().clear();
    // The same 0.02 s as before, one full fixed step, but the probe has started by now and so gets
    // its FixedUpdate, ahead of Update.
    engine.Step(0.02f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartOnlyOnce) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>();
    EXPECT_EQ(Log(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    engine.RunFrames(3);
    o.SetActive(false);
    engine.RunFrames(1);
    o.SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(CountOf("probe.Start"), 1);
    EXPECT_EQ(CountOf("probe.Awake"), 1);
    // Once at creation and once when the object is switched on again; Awake and Start are not
    // repeated by that.
    EXPECT_EQ(CountOf("probe.OnEnable"), 2);
    EXPECT_EQ(CountOf("probe.OnDisable"), 1);
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoCalls) {
    GameObject& parent = scene.CreateObject("parent");
    // Done before the child exists, so the child has never been active and its probe's Awake is
    // still due.
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    AddProbe(child, "inactive");
    GameObject& other = scene.CreateObject("other");
    Probe& disabled = AddProbe(other, "disabled");
    // The object stays active here and only the component is off. It is switched off before the
    // first frame, so Start has not run either.
    disabled.SetEnabled(false);
    Log().clear();
    engine.RunFrames(3);
    EXPECT_EQ(CountOf("inactive.Awake"), 0) << "Awake waits until the object is first active";
    EXPECT_EQ(CountOf("inactive.Start"), 0);
    EXPECT_EQ(CountOf("inactive.Update"), 0);
    EXPECT_EQ(CountOf("disabled.Start"), 0);
    EXPECT_EQ(CountOf("disabled.Update"), 0);
    EXPECT_EQ(CountOf("disabled.FixedUpdate"), 0);

    // Awake comes inside this call, before any frame runs; Start waits for the next frame.
    parent.SetActive(true);
    EXPECT_EQ(CountOf("inactive.Awake"), 1) << "activating the parent wakes the child";
    engine.RunFrames(1);
    EXPECT_EQ(CountOf("inactive.Start"), 1);
    EXPECT_EQ(CountOf("inactive.Update"), 1);
}

struct Spawner : Component {
    ENGINE_COMPONENT(Spawner)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the spawn, so later updates add no second object.
        done = true;
        GetGameObject().GetScene().CreateObject("late").AddComponent<Probe>().Label = "late";
    }
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    scene.CreateObject("s").AddComponent<Spawner>();
    engine.Step(1.0f / 60);
    // The new probe gets no Update in the frame that created it, though it was added while updates
    // were running.
    EXPECT_EQ(CountOf("late.Update"), 0);
    engine.Step(1.0f / 60);
    EXPECT_EQ(CountOf("late.Start"), 1);
    EXPECT_EQ(CountOf("late.Update"), 1);
}

TEST_F(Lifecycle, FixedStepRunsAsOftenAsTheAccumulatedTimeAsks) {
    struct Row {
        float frameTime;
        int frames;
        int expectedSteps;
    };
    // The steps are 0.02 s long: 60 frames of 1/60 s make 1 s and 50 steps, and 3 frames of 0.01 s
    // make 0.03 s, which is one step with 0.01 s left over. A long frame catches up, as 0.1 s
    // gives 5 steps at once.
    for (const Row row : {Row{0.02f, 10, 10}, Row{1.0f / 60, 60, 50}, Row{0.05f, 2, 5}, Row{0.01f, 3, 1},
                          Row{0.1f, 1, 5}}) {
        // A new engine for each row, so time left over from one row cannot add a step to the next.
        Engine e;
        GameObject& o = e.GetScene().CreateObject("o");
        AddProbe(o, "f");
        e.RunFrames(1, 0.0f);  // Start, so that FixedUpdate counts from the first real frame
        Log().clear();
        e.RunFrames(row.frames, row.frameTime);
        EXPECT_EQ(CountOf("f.FixedUpdate"), row.expectedSteps)
            << row.frames << " frames of " << row.frameTime << " s";
    }
}

struct Thrower : Component {
    ENGINE_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, FailureInOneComponentDoesNotStopTheOthers) {
    // Created first, so its exception is thrown before the probe's turn in the same frame.
    scene.CreateObject("t").AddComponent<Thrower>();
    AddProbe(scene.CreateObject("p"), "after");
    engine.RunFrames(2);
    EXPECT_EQ(CountOf("after.Update"), 2);
    // One failure per frame: the throwing component is called again in the second frame.
    EXPECT_EQ(FailureCount(), 2);
}

// The loop calls a hook only on components whose type overrides it; an override inherited from
// a base between the type and Component counts, and the update order stays the creation order.
class Ticker : public Component {
public:
    // The name logged is that of the concrete class, so the log tells the derived classes apart.
    void Update() override { Log().push_back(std::string(TypeName()) + ".Update"); }
};
class InheritsTicker final : public Ticker {
    ENGINE_COMPONENT(InheritsTicker)
};
class Silent final : public Component {
    ENGINE_COMPONENT(Silent)
};

TEST_F(Lifecycle, HooksReachOverridesAlsoInheritedOnesInCreationOrder) {
    // The mask is worked out from the type at compile time, and here it holds the inherited Update
    // and nothing else.
    static_assert(HooksOf<InheritsTicker>() == hook::kUpdate);
    static_assert(HooksOf<Silent>() == 0);
    // Probe overrides other hooks too, so the comparison is narrowed to the three that the frame
    // loop calls.
    static_assert((HooksOf<Probe>() & (hook::kFixedUpdate | hook::kUpdate | hook::kLateUpdate)) ==
                  (hook::kFixedUpdate | hook::kUpdate | hook::kLateUpdate));
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Silent>();
    AddProbe(o, "first");
    o.AddComponent<InheritsTicker>();
    AddProbe(scene.CreateObject("p"), "second");
    engine.Step(0.005f);  // no fixed step yet
    Log().clear();
    // The two frames add up to 0.01 s, half a fixed step, so no FixedUpdate appears in the log.
    engine.Step(0.005f);
    // Updates of all objects come before the first LateUpdate; Silent leaves no entry, and
    // InheritsTicker none in the late pass.
    EXPECT_EQ(Log(), (std::vector<std::string>{"first.Update", "InheritsTicker.Update", "second.Update", "first.LateUpdate",
                                               "second.LateUpdate"}));
    // An object's mask joins those of its components, so one with no components has 0.
    EXPECT_EQ(o.Hooks() & hook::kUpdate, hook::kUpdate);
    EXPECT_EQ(scene.CreateObject("q").Hooks(), 0u);
}

// The answer to a query follows every change that bears on it, asked again and again in one frame,
// also from a teardown hook in the middle of the end of the frame.
class AsksOnDisable final : public Component {
    ENGINE_COMPONENT(AsksOnDisable)
public:
    // Must be set before the object is disabled or destroyed, because OnDisable writes through it.
    std::size_t* seen = nullptr;
    void OnDisable() override { *seen = GetGameObject().GetScene().FindObjectsOfType<Probe>(true).size(); }
};

TEST_F(Lifecycle, FindObjectsOfTypeFollowsEveryChange) {
    // Gives the labels in the order of the query's answer, so the comparisons check order as well
    // as membership.
    const auto labels = [&](bool includeInactive) {
        std::vector<std::string> out;
        for (Probe* p : scene.FindObjectsOfType<Probe>(includeInactive)) out.push_back(p->Label);
        return out;
    };
    using Labels = std::vector<std::string>;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    AddProbe(b, "b1");
    EXPECT_EQ(labels(false), Labels{"b1"});
    AddProbe(a, "a1");  // an earlier object comes first
    EXPECT_EQ(labels(false), (Labels{"a1", "b1"}));
    GameObject& child = scene.CreateObject("child", &a.GetTransform());
    AddProbe(child, "c1");
    a.SetActive(false);
    EXPECT_EQ(labels(false), Labels{"b1"});
    // The order is that in which the objects were created, not the tree order: c1 hangs under a,
    // yet comes after b1.
    EXPECT_EQ(labels(true), (Labels{"a1", "b1", "c1"}));
    a.SetActive(true);
    // Unlike a handle, which holds until the frame ends, a query drops the component as soon as
    // Destroy is called.
    Destroy(b.GetComponent<Probe>());
    EXPECT_EQ(labels(false), (Labels{"a1", "c1"})) << "a destroyed component is gone at once";

    std::size_t seenInTeardown = 0;
    GameObject& asker = scene.CreateObject("asker");
    asker.AddComponent<AsksOnDisable>().seen = &seenInTeardown;
    EXPECT_EQ(labels(true).size(), 2u);
    Destroy(&asker);
    // Requested in the same frame as the asker, so the asker's OnDisable queries while a and its
    // child are being taken down too.
    Destroy(&a);
    engine.Step(0.005f);
    EXPECT_EQ(labels(true), Labels{});
    EXPECT_EQ(seenInTeardown, 0u) << "the destroyed objects' probes were already out of the answer";
}

// A query for a base class finds every class derived from it, and one for an interface that is
// not a component hands out the interface's own address, however many classes the scene mixes.
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};
// Greeter is a second base, so its part of the object lies at another address than the Ticker
// part, and a query for it has to convert the pointer properly.
class GreetingTicker final : public Ticker, public Greeter {
    ENGINE_COMPONENT(GreetingTicker)
public:
    std::string Greet() const override { return "hello"; }
};

TEST_F(Lifecycle, FindObjectsOfTypeFindsDerivedClassesAndInterfaces) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Silent>();
    auto& inherits = o.AddComponent<InheritsTicker>();
    auto& greets = o.AddComponent<GreetingTicker>();
    AddProbe(o, "p");
    EXPECT_EQ(scene.FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{&inherits, &greets}));
    EXPECT_EQ(scene.FindObjectsOfType<Greeter>(), std::vector<Greeter*>{&greets});
    // Asked again after a change, with the classes already sorted out.
    auto& more = scene.CreateObject("p").AddComponent<GreetingTicker>();
    // No frame runs after this, yet the next query must already leave the component out.
    Destroy(&inherits);
    EXPECT_EQ(scene.FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{&greets, &more}));
    const std::vector<Greeter*> greeters = scene.FindObjectsOfType<Greeter>();
    // ASSERT ends the test on a mismatch, so the index below is not reached with too few entries.
    ASSERT_EQ(greeters, (std::vector<Greeter*>{&greets, &more}));
    EXPECT_EQ(greeters[1]->Greet(), "hello");
    // A component type that nothing in this scene has gives an empty list.
    EXPECT_TRUE(scene.FindObjectsOfType<AsksOnDisable>().empty());
}

}  // namespace
