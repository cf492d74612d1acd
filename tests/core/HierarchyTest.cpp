/*
 * Tests the transform tree: how local values combine into world placement, what reparenting keeps,
 * how lookups walk the tree, and when a transform counts as changed. Each test builds a small tree
 * in the scene of its own engine and reads the results directly, without running a frame, so
 * changes to transforms, parents and active state have to show at once. Positions are compared
 * with a tolerance, while versions and pointers are compared exactly.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"

using namespace engine;
using testing_probe::Probe;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Hierarchy : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(Hierarchy, WorldPlacementComposesThroughParents) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(math::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // A quarter turn about y takes +z to +x; the scale doubles the offset.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    // A direction takes only the rotation, so the parent's scale of 2 leaves its length at 1.
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});

    // The way back: (10, 0, 4) less the parent's position is (0, 0, 4), the inverse turn takes +z
    // to -x and gives (-4, 0, 0), and halving for the scale gives (-2, 0, 0).
    child.GetTransform().SetPosition({10, 0, 4});
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
}

// Version() moves on with every change that may move the world matrix, and only then: a value
// set again as it was is no change, a zero of the other sign is one. The inverse kept for
// placing children in world space follows the parent.
TEST_F(Hierarchy, VersionAndInverseFollowRealChangesOnly) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    const Quaternion halfTurn(0, 0, 1, 0);  // normalizing it changes no bit
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(halfTurn);
    (void)c.Position();
    // Taken after the position has been read, as the baseline that the repeated assignments below
    // must not move.
    const std::uint64_t before = c.Version();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(halfTurn);
    p.SetLocalScale({1, 1, 1});
    c.SetLocalPosition(c.LocalPosition());
    EXPECT_EQ(c.Version(), before);
    // Floating-point == calls -0 and +0 equal, so telling this change apart takes a comparison of
    // the bits.
    c.SetLocalPosition({-0.0f, 0.0f, 0.0f});
    EXPECT_NE(c.Version(), before) << "-0 is not +0 to the bits that follow";

    c.SetPosition({4, 0, 0});
    ExpectNear(c.Position(), {4, 0, 0});
    const std::uint64_t placed = c.Version();
    // Nothing is set on the child here; its version has to move because its world matrix depends
    // on the parent.
    p.SetLocalPosition({1, 2, 5});
    EXPECT_NE(c.Version(), placed) << "a parent's move moves the child";
    // With the inverse from before the parent moved by 2 in z, the child would land at (4, 0, 2).
    c.SetPosition({4, 0, 0});  // against the parent's new inverse, not the one kept before
    ExpectNear(c.Position(), {4, 0, 0});
    p.SetRotation(math::Euler(0, 30, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetPosition({0, 1, 0});
    ExpectNear(c.Position(), {0, 1, 0});
    // Going to world space and back must return the same point under a turn and a scale together.
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
}

TEST_F(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({5, 1, 0});
    parent.GetTransform().SetRotation(math::Euler(0, 45, 0));
    GameObject& a = scene.CreateObject("a");
    a.GetTransform().SetPosition({1, 2, 3});
    // With true the world position stays and the local values are recomputed for the turned
    // parent; with false, as for b below, the local values stay and the world position follows the
    // parent.
    a.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});

    GameObject& b = scene.CreateObject("b");
    b.GetTransform().SetPosition({1, 2, 3});
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(b.GetTransform().LocalPosition(), {1, 2, 3});
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    EXPECT_EQ(parent.GetTransform().GetChild(1), &b.GetTransform()) << "children keep the order they joined in";

    // A null parent makes the object a root again, placed after the existing roots.
    b.GetTransform().SetParent(nullptr);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(scene.RootIndex(b), static_cast<int>(scene.Roots().size()) - 1);
}

TEST_F(Hierarchy, FindingObjectsAndComponents) {
    GameObject& root = scene.CreateObject("Root");
    root.SetTag("Player");
    GameObject& character = scene.CreateObject("character", &root.GetTransform());
    GameObject& basket = scene.CreateObject("Basket", &character.GetTransform());
    Probe& onCharacter = character.AddComponent<Probe>();
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetTag("Player");
    Probe& onHidden = hidden.AddComponent<Probe>();
    // Switched off only after its tag and probe are in place, so it matches the later queries in
    // all but being active.
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Basket"), &basket);
    EXPECT_EQ(GameObject::Find("basket"), nullptr) << "names are compared exactly";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{&root});
    EXPECT_EQ(root.GetTransform().Find("character/Basket"), &basket.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Basket"), nullptr) << "a child name is a direct child";
    // The search goes down through descendants, the one on the next line up through ancestors, and
    // plain GetComponent looks at the object itself only.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &onCharacter);
    EXPECT_EQ(basket.GetComponentInParent<Probe>(), &onCharacter);
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Probe>(), std::vector<Probe*>{&onCharacter});
    // Passing true takes in components on inactive objects. The extra parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(FindObjectsOfType<Probe>(true), (std::vector<Probe*>{&onCharacter, &onHidden}));
}

TEST_F(Hierarchy, ParentCannotBecomeItsOwnDescendant) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a.GetTransform());
    // This would close a loop in the tree. The call is refused without an exception, and both
    // parent links stay as they were.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

}  // namespace
