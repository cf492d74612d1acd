#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"

using namespace engine;
using testing_probe::CountOf;
using testing_probe::Log;
using testing_probe::Probe;

namespace {

class Destruction : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    Engine engine;
    // Declared after engine, since members are initialized in that order and this one calls into
    // it.
    Scene& scene = engine.GetScene();
};

struct DestroyFirstChild : Component {
    ENGINE_COMPONENT(DestroyFirstChild)
public:
    // Starts at a count no transform can have, so an Update that never ran fails the check.
    int childCountAfterDestroy = -1;
    bool stillFirst = false;
    void Update() override {
        Transform& t = GetTransform();
        GameObject& first = t.GetChild(0)->GetGameObject();
        Destroy(&first);
        childCountAfterDestroy = t.ChildCount();
        stillFirst = t.GetChild(0) == &first.GetTransform();
        // Inactive objects get no Update, so a further frame could neither destroy the second
        // child nor overwrite the records.
        GetGameObject().SetActive(false);
    }
};

TEST_F(Destruction, DestroyedChildStaysUntilTheEndOfTheFrame) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    scene.CreateObject("second", &parent.GetTransform());
    auto& c = parent.AddComponent<DestroyFirstChild>();
    Ref<GameObject> handle(&child);

    engine.Step(1.0f / 60);
    EXPECT_EQ(c.childCountAfterDestroy, 2);
    EXPECT_TRUE(c.stillFirst);
    EXPECT_TRUE(handle == nullptr) << "a handle reads as null once the frame has ended";
    EXPECT_FALSE(handle);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(parent.GetTransform().GetChild(0)->GetGameObject().Name(), "second");
}

TEST_F(Destruction, HandlesToAnObjectAndItsPartsAllGoNull) {
    GameObject& o = scene.CreateObject("o");
    GameObject& child = scene.CreateObject("child", &o.GetTransform());
    Probe& p = child.AddComponent<Probe>();
    Ref<GameObject> objectRef(&o);
    Ref<GameObject> childRef(&child);
    Ref<Probe> componentRef(&p);
    Ref<Transform> transformRef(&child.GetTransform());
    Destroy(&o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    engine.Step(1.0f / 60);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(transformRef == nullptr);
    // Going through a dead handle throws instead of touching the freed component.
    EXPECT_THROW(componentRef->Count++, NullReferenceError);
    EXPECT_EQ(CountOf("probe.OnDisable"), 1);
    EXPECT_EQ(CountOf("probe.OnDestroy"), 1);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(Destruction, DestroyedObjectGetsNoFurtherUpdates) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>();
    engine.Step(1.0f / 60);
    Destroy(&o);
    // Drops the Update logged by the first frame, so the zero below speaks of the frame after
    // Destroy alone.
    Log().clear();
    engine.Step(1.0f / 60);
    EXPECT_EQ(CountOf("probe.Update"), 0);
}

TEST_F(Destruction, DelayedDestroyWaitsItsTime) {
    GameObject& o = scene.CreateObject("o");
    Ref<GameObject> handle(&o);
    Destroy(&o, 0.5f);
    // 0.45 s is short of the 0.5 s delay and 0.1 s more makes 0.55 s, so the result does not hang
    // on the exact frame in which the delay runs out.
    engine.RunSeconds(0.45);
    EXPECT_TRUE(handle);
    engine.RunSeconds(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(Destruction, DestroyingAComponentKeepsItsObject) {
    GameObject& o = scene.CreateObject("o");
    Probe& p = o.AddComponent<Probe>();
    Ref<Probe> handle(&p);
    Destroy(&p);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(&o));
}

}  // namespace

namespace {

// Destroys its target when it is destroyed itself.
struct DestroyTargetOnDestroy : Component {
    ENGINE_COMPONENT(DestroyTargetOnDestroy)
public:
    Ref<GameObject> Target;
    void OnDestroy() override {
        // Runs while the end of the frame is already tearing objects down, so this request arrives
        // in the middle of that work.
        if (Target) Destroy(Target.Get());
    }
};

TEST_F(Destruction, ObjectDestroyedByATeardownHookIsTornDownToo) {
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    second.AddComponent<Probe>();
    first.AddComponent<DestroyTargetOnDestroy>().Target = &second;
    Ref<GameObject> handle(&second);
    engine.Step(1.0f / 60);
    Log().clear();
    Destroy(&first);
    // One frame has to be enough: the second object is requested during this teardown and must go
    // in the same one, with each of its hooks called once.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_EQ(CountOf("probe.OnDisable"), 1);
    EXPECT_EQ(CountOf("probe.OnDestroy"), 1);
    EXPECT_EQ(scene.Find("second"), nullptr);
}

TEST_F(Destruction, ChildMovedAwayAfterItsParentWasDestroyedStillGoes) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>();
    GameObject& keeper = scene.CreateObject("keeper");
    Ref<GameObject> handle(&child);
    engine.Step(1.0f / 60);
    Log().clear();
    Destroy(&parent);
    // The move falls between the request and the end of the frame. The child is still doomed, and
    // its new parent must not keep an entry for it.
    child.GetTransform().SetParent(&keeper.GetTransform());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_EQ(CountOf("probe.OnDestroy"), 1);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(Ref<GameObject>(&keeper));
}

// Each one torn down makes a successor and destroys it, for ever.
struct Regrows : Component {
    ENGINE_COMPONENT(Regrows)
public:
    void OnDestroy() override {
        GameObject& next = GetGameObject().GetScene().CreateObject("regrown");
        next.AddComponent<Regrows>();
        Destroy(&next);
    }
};

TEST_F(Destruction, TeardownHooksThatNeverSettleAreCutOffWithAMessageAndGoOnNextFrame) {
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<Regrows>();
    engine.Step(1.0f / 60);
    Destroy(&first);
    testing::internal::CaptureStderr();
    scene.EndOfFrame();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("after 16 passes"), std::string::npos) << message;
    // The one waiting is torn down in the next frame's first pass, and makes the next.
    ASSERT_EQ(scene.AllObjects().size(), 1u);
    const Ref<GameObject> waiting(scene.AllObjects()[0].get());
    EXPECT_TRUE(waiting->IsDestroyPending());
    testing::internal::CaptureStderr();
    scene.EndOfFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
    EXPECT_FALSE(waiting);
}

}  // namespace
