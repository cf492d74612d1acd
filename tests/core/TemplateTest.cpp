/*
 * Checks templates read from content files and the copies made of them. LoadTemplate turns a path
 * into an object tree that is cached and does not run, and Instantiate makes a running copy of
 * such a tree or of a live object. References to something inside the source must lead to its
 * counterpart in the copy, and those to something outside stay as they are. A bad path or file
 * gives null.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

using namespace engine;
using testing_probe::CountOf;
using testing_probe::Log;
using testing_probe::Probe;

namespace {

class Templates : public testing_probe::FixtureContentTest {
protected:
    Scene& scene = engine.GetScene();
};

TEST_F(Templates, LoadsTreeWithComponentsAndFields) {
    GameObject* t = Resources::LoadTemplate("Prefabs/Test/Pair");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Name(), "Pair");
    EXPECT_EQ(t->Tag(), "Food");
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Test/Pair"), t) << "templates are cached";
    Transform* right = t->GetTransform().Find("Right");
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(right->LocalPosition().x, 2.0f);
    Probe* left = t->GetTransform().Find("Left")->GetGameObject().GetComponent<Probe>();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Label, "left");
    EXPECT_EQ(left->Count, 7);
    EXPECT_EQ(left->Target.Get(), &right->GetGameObject());
    EXPECT_TRUE(Log().empty()) << "a template never runs";
}

TEST_F(Templates, CloneReferencesPointIntoTheClone) {
    GameObject* t = Resources::LoadTemplate("Prefabs/Test/Pair");
    ASSERT_NE(t, nullptr);
    GameObject& copy = Instantiate(*t, Vector3(0, 0, 5), math::kIdentity);
    Probe* left = copy.GetTransform().Find("Left")->GetGameObject().GetComponent<Probe>();
    Probe* right = copy.GetTransform().Find("Right")->GetGameObject().GetComponent<Probe>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Target.Get(), &right->GetGameObject()) << "object reference remapped";
    EXPECT_EQ(left->Buddy.Get(), right) << "component reference remapped";
    EXPECT_EQ(right->Buddy.Get(), left);
    EXPECT_EQ(left->Count, 7);
    // Read from a child, so it also shows that the position given for the root carries down the
    // tree.
    EXPECT_FLOAT_EQ(copy.GetTransform().Find("Right")->Position().z, 5.0f);
    EXPECT_EQ(CountOf("left.Awake"), 1) << "Awake runs at once on Instantiate";
    EXPECT_EQ(CountOf("right.Awake"), 1);
}

TEST_F(Templates, CloneOfALiveObjectKeepsReferencesOutsideIt) {
    GameObject& outside = scene.CreateObject("outside");
    GameObject& original = scene.CreateObject("original");
    Probe& p = original.AddComponent<Probe>();
    p.Target = &outside;
    // One reference leads out of the object and one back into it, so a single copy shows both
    // rules: keep the first, redirect the second.
    p.Buddy = &p;
    GameObject& copy = Instantiate(original);
    Probe* q = copy.GetComponent<Probe>();
    EXPECT_EQ(q->Target.Get(), &outside);
    EXPECT_EQ(q->Buddy.Get(), q);
    EXPECT_EQ(copy.Name(), "original");
}

TEST_F(Templates, MissingOrDamagedTemplatesYieldNull) {
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Test/Nothing"), nullptr);
    // Under a root folder named content this path leads back to Pair, which loads in the tests
    // above, so null has to come from the refusal.
    EXPECT_EQ(Resources::LoadTemplate("../content/Prefabs/Test/Pair"), nullptr) << "paths may not leave the root";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Test/Broken"), nullptr);
    // One unknown field fails the whole template; it is not skipped with the rest kept.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Test/UnknownField"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Prefabs/Test/Broken"), std::string::npos) << err;
    EXPECT_NE(err.find("unknown field 'Colour'"), std::string::npos) << err;
}

}  // namespace
