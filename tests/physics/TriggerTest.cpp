#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Both helpers place their objects at y = 1 and z = 0, so x alone decides an overlap: a box
// half-width of 1 plus a radius of 0.25 makes a visitor touch a zone while their centres are less
// than 1.25 apart.
class Triggers : public PhysicsTest {
protected:
    // A trigger box of size 2 around (x, 1, 0).
    GameObject& Zone(const std::string& name, float x) {
        GameObject& zone = Box(name, {x, 1.0f, 0.0f}, Vector3(2.0f), true);
        zone.AddComponent<Recorder>();
        return zone;
    }
    // A small sphere that moves by its Transform: a kinematic body.
    GameObject& Visitor(const std::string& name, float x) {
        GameObject& v = Make(name, {x, 1.0f, 0.0f});
        v.AddComponent<SphereCollider>().Radius = 0.25f;
        v.AddComponent<Rigidbody>().IsKinematic = true;
        v.AddComponent<Recorder>();
        return v;
    }
    // Keeps the log's order, so the result can be compared with an expected sequence and not just
    // counted.
    static std::vector<std::string> EventsOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : Events()) {
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a starts-with test: "Zone." picks "Zone.enter.A" but not "A.enter.Zone".
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }
};

// Every way a collider can move through a trigger: enter once, stay in every step of the
// overlap, exit once, on both sides.
TEST_F(Triggers, PassingThroughGivesEnterOnceStayEveryStepExitOnce) {
    enum class Kind { TransformMovedCollider, KinematicBody, DynamicBody, CharacterMover };
    struct Case {
        const char* name;
        Kind kind;
    };
    for (const Case c : {Case{"collider moved by its transform", Kind::TransformMovedCollider},
                         Case{"kinematic body", Kind::KinematicBody}, Case{"dynamic body", Kind::DynamicBody},
                         Case{"character mover", Kind::CharacterMover}}) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, and the exact counts below would include the previous
        // case's events without this.
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        GameObject& zone = s.CreateObject("Zone");
        zone.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& box = zone.AddComponent<BoxCollider>();
        box.Size = Vector3(2.0f);
        box.IsTrigger = true;
        zone.AddComponent<Recorder>();

        GameObject& v = s.CreateObject("Visitor");
        v.GetTransform().SetPosition({-3.05f, 1.0f, 0.0f});
        // From -3.05, 70 steps of 0.1 end near 3.95, so the visitor starts clear of the zone on
        // one side and finishes clear of it on the other.
        const Vector3 step(0.1f, 0.0f, 0.0f);
        switch (c.kind) {
            case Kind::TransformMovedCollider:
                v.AddComponent<SphereCollider>().Radius = 0.25f;
                v.AddComponent<Walker>().Step = step;
                break;
            case Kind::KinematicBody:
                v.AddComponent<SphereCollider>().Radius = 0.25f;
                v.AddComponent<Rigidbody>().IsKinematic = true;
                v.AddComponent<Walker>().Step = step;
                break;
            case Kind::DynamicBody: {
                v.AddComponent<SphereCollider>().Radius = 0.25f;
                auto& body = v.AddComponent<Rigidbody>();
                body.SetUseGravity(false);
                // Dividing by the step time makes the body cover the same 0.1 per step as the
                // other kinds. With gravity off it stays at the height of the zone's centre, where
                // the 1.25 limit holds.
                body.SetVelocity(step / Time::kFixedDeltaTime);
                break;
            }
            case Kind::CharacterMover: {
                auto& mover = v.AddComponent<CharacterController>();
                // Along x the mover reaches as far as its radius, so the same 1.25 limit applies
                // to it as to the spheres.
                mover.Radius = 0.25f;
                mover.Height = 0.5f;
                v.AddComponent<MoverDriver>().Step = step;
                break;
            }
        }
        v.AddComponent<Recorder>();

        int overlapping = 0;
        for (int i = 0; i < 70; ++i) {
            // A body moved by the simulation is seen where the step found it, before it moved.
            const float seenAt = v.GetTransform().Position().x;
            local.Step(Time::kFixedDeltaTime);
            // The expected count must use the position the overlap test worked with. For the
            // dynamic body that is the one read before the step; the others are moved by a
            // component during the step and are read after it.
            const float x = c.kind == Kind::DynamicBody ? seenAt : v.GetTransform().Position().x;
            // The comparison adds 1 or 0. The limit is the box's half size of 1 plus the radius of
            // 0.25.
            overlapping += std::abs(x) < 1.25f;
        }
        // A path 2.5 wide walked in steps of 0.1 gives about 25 overlapping steps. A much lower
        // number would mean the visitor did not travel as intended, and comparing stay counts with
        // it would prove little.
        ASSERT_GT(overlapping, 20);
        EXPECT_EQ(Count("Zone.enter.Visitor"), 1);
        EXPECT_EQ(Count("Zone.stay.Visitor"), overlapping);
        EXPECT_EQ(Count("Zone.exit.Visitor"), 1);
        EXPECT_EQ(Count("Visitor.enter.Zone"), 1);
        EXPECT_EQ(Count("Visitor.stay.Zone"), overlapping);
        EXPECT_EQ(Count("Visitor.exit.Zone"), 1);
        const auto zoneEvents = EventsOf("Zone.");
        // The indexing and back() below need these entries to exist, so a shorter log ends the
        // test here.
        ASSERT_GE(zoneEvents.size(), 3u);
        EXPECT_EQ(zoneEvents[0], "Zone.enter.Visitor");
        EXPECT_EQ(zoneEvents[1], "Zone.stay.Visitor") << "the first step of an overlap stays too";
        EXPECT_EQ(zoneEvents.back(), "Zone.exit.Visitor");
    }
}

TEST_F(Triggers, ExitWhenThePartnerLeavesTheWorld) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*leave)(GameObject&);
        // The visitor's own Recorder hears the exit only when just the collider goes away. When
        // the whole object is destroyed or deactivated, the zone alone is told.
        bool visitorHearsExit;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& v) { Destroy(&v); }, false},
        {"collider disabled", [](GameObject& v) { v.GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject& v) { v.SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        GameObject& zone = Zone("Zone", 0.0f);
        GameObject& v = Visitor("Visitor", 0.0f);
        // The first case destroys the visitor, after which v must not be used. This handle can
        // still be asked whether the object exists.
        const Ref<GameObject> visitor(&v);
        Steps(3);
        EXPECT_EQ(Count("Zone.stay.Visitor"), 3);
        // The partner leaves between two steps while standing still in the zone, so the exit has
        // to come from the leaving itself and not from any movement.
        c.leave(v);
        Steps(3);
        EXPECT_EQ(Count("Zone.exit.Visitor"), 1);
        EXPECT_EQ(Count("Zone.stay.Visitor"), 3) << "no stay after the partner left";
        EXPECT_EQ(Count("Visitor.exit.Zone"), c.visitorHearsExit ? 1 : 0);
        // The cases share the fixture's world and reuse the same names, so both objects have to be
        // gone before the next round. The extra step runs after the destruction, and the clear at
        // the top of the loop drops whatever it logged.
        Destroy(&zone);
        if (visitor) Destroy(visitor.Get());
        Steps(1);
    }
}

TEST_F(Triggers, ExitWhenTheTriggerItselfIsDisabled) {
    GameObject& zone = Zone("Zone", 0.0f);
    Visitor("Visitor", 0.0f);
    Steps(2);
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(Count("Zone.exit.Visitor"), 1) << "the trigger's own components hear it too";
    EXPECT_EQ(Count("Visitor.exit.Zone"), 1);
    // Nothing moved while the trigger was off, so the second enter comes from the enabling alone.
    // The count of 2 includes the enter from the start of the test.
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Count("Visitor.enter.Zone"), 2) << "enabled again, a new overlap";
}

TEST_F(Triggers, OneObjectInTwoTriggersGetsSeparateEvents) {
    Zone("A", 0.0f);  // x in [-1, 1]
    Zone("B", 1.0f);  // x in [0, 2]
    // At 0.5 the sphere spans 0.25 to 0.75, which lies inside both zones.
    GameObject& v = Visitor("Visitor", 0.5f);
    Steps(2);
    EXPECT_EQ(Count("Visitor.enter.A"), 1);
    EXPECT_EQ(Count("Visitor.enter.B"), 1);
    EXPECT_EQ(Count("Visitor.stay.A"), 2);
    EXPECT_EQ(Count("Visitor.stay.B"), 2);

    // The sphere now starts at 1.35, past A's edge at 1. B's stay count therefore grows from 2 to
    // 4 while A's remains at 2.
    v.GetTransform().SetPosition({1.6f, 1.0f, 0.0f});  // in B only
    Steps(2);
    EXPECT_EQ(Count("Visitor.exit.A"), 1);
    EXPECT_EQ(Count("Visitor.exit.B"), 0);
    EXPECT_EQ(Count("Visitor.stay.A"), 2);
    EXPECT_EQ(Count("Visitor.stay.B"), 4);
    EXPECT_EQ(Count("A.exit.Visitor"), 1);
}

// A handler that adds colliders (an item spawned by a trigger) while a step is sending: the
// step's own lists must not move under it, and every pair still gets its events.
TEST_F(Triggers, AHandlerAddingCollidersLeavesTheStepsEventsWhole) {
    GameObject& zone = Zone("Zone", 0.0f);
    for (int i = 0; i < 4; ++i) Visitor("Visitor" + std::to_string(i), -0.5f + 0.3f * static_cast<float>(i));
    int added = 0;
    zone.GetComponent<Recorder>()->WhenEnter = [&](Collider&) {
        for (int k = 0; k < 40; ++k, ++added) Box("Added" + std::to_string(added), {30.0f + static_cast<float>(added), 1.0f, 0.0f}, Vector3(0.5f));
    };
    Steps(2);
    EXPECT_EQ(added, 160);
    for (int i = 0; i < 4; ++i) {
        const std::string v = "Visitor" + std::to_string(i);
        EXPECT_EQ(Count(v + ".enter.Zone"), 1) << v;
        EXPECT_EQ(Count("Zone.enter." + v), 1) << v;
        EXPECT_EQ(Count(v + ".stay.Zone"), 2) << v;
    }
}

TEST_F(Triggers, OverlapIsTheShapeNotItsBounds) {
    // A sphere near the box's corner: inside the bounds of the rotated box, outside the box.
    GameObject& zone = Zone("Zone", 0.0f);
    // Turned by 45 degrees, the box reaches about 1.41 along x and z, but its faces stay 1 from
    // the centre along the diagonals.
    zone.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // The centre lies about 1.48 out along the diagonal, 0.48 beyond the face and so farther than
    // the radius of 0.25. Its bounds begin at 0.8 on both axes, well within the box's bounds of
    // 1.41.
    Visitor("Corner", 1.2f).GetTransform().SetPosition({1.05f, 1.0f, 1.05f});
    Visitor("Inside", 0.0f).GetTransform().SetPosition({0.8f, 1.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(Count("Zone.enter.Corner"), 0);
    EXPECT_EQ(Count("Zone.enter.Inside"), 1);
}

// Items lie still for most of a race, and the simulation lets resting bodies sleep: a trigger
// must see them all the same, whether it was there before they settled or came after.
TEST_F(Triggers, BodiesAtRestAreSeenLikeMovingOnes) {
    for (const bool zoneFirst : {true, false}) {
        SCOPED_TRACE(zoneFirst ? "the zone was there before the body settled" : "the zone comes after the body settled");
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        s.CreateObject("Ground").AddComponent<GroundCollider>();
        GameObject& zone = s.CreateObject("Zone");
        zone.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        auto& box = zone.AddComponent<BoxCollider>();
        box.Size = Vector3(2.0f);
        box.IsTrigger = true;
        zone.AddComponent<Recorder>();
        // In the second round the trigger exists but is off while the item settles, so enabling it
        // later is the only change in the scene.
        box.SetEnabled(zoneFirst);
        GameObject& item = s.CreateObject("Item");
        item.GetTransform().SetPosition({0.3f, 0.25f, 0.2f});
        item.AddComponent<SphereCollider>().Radius = 0.25f;
        item.AddComponent<Rigidbody>();
        for (int i = 0; i < 300; ++i) local.Step(Time::kFixedDeltaTime);  // long enough to fall asleep
        if (!zoneFirst) {
            EXPECT_EQ(Count("Zone.enter.Item"), 0);
            box.SetEnabled(true);
        }
        // In the first round the enter happened while the item settled and is dropped here, which
        // is why 0 is expected below. In the second round the enter is still to come.
        Events().clear();
        for (int i = 0; i < 100; ++i) local.Step(Time::kFixedDeltaTime);
        EXPECT_EQ(Count("Zone.enter.Item"), zoneFirst ? 0 : 1);
        // All 100 steps count in both rounds, since the step that reports a new overlap reports a
        // stay as well.
        EXPECT_EQ(Count("Zone.stay.Item"), 100);
        EXPECT_EQ(Count("Zone.exit.Item"), 0);
    }
}

// A sleeping item in a still volume is not tested again every step, so whatever changes either
// side must be seen. The item lies by a corner of the volume, where their bounds overlap
// either way, so only the shapes tell: the volume moved a little, shrunk, or the item thrown out.
TEST_F(Triggers, ASleepingItemInAVolumeSeesEveryChangeOfEitherSide) {
    struct Case {
        const char* what;
        // Each change touches one of the three and leaves the others alone, so a case fails if
        // that particular kind of change goes unnoticed.
        std::function<void(GameObject& zone, BoxCollider& box, Rigidbody& item)> change;
    };
    const Case cases[] = {
        {"the volume moved a little", [](GameObject& zone, BoxCollider&, Rigidbody&) { zone.GetTransform().SetPosition({-0.1f, 1.02f, -0.1f}); }},
        // The volume's own Transform is not set: the world hears of the move all the same.
        {"the volume's parent moved a little",
         [](GameObject& zone, BoxCollider&, Rigidbody&) { zone.GetTransform().Parent()->SetPosition({-0.1f, 0.0f, -0.1f}); }},
        {"the volume shrunk", [](GameObject&, BoxCollider& box, Rigidbody&) { box.Size = {1.8f, 2.0f, 1.8f}; }},
        {"the item thrown out", [](GameObject&, BoxCollider&, Rigidbody& item) { item.SetVelocity({12.0f, 3.0f, 0.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        s.CreateObject("Ground").AddComponent<GroundCollider>();
        GameObject& cart = s.CreateObject("Cart");
        // The zone hangs under the cart so that one case can move it through its parent. The cart
        // stays at the origin until then.
        GameObject& zone = s.CreateObject("Zone", &cart.GetTransform());
        zone.GetTransform().SetPosition({0.0f, 1.02f, 0.0f});  // just above the ground
        auto& box = zone.AddComponent<BoxCollider>();
        box.Size = Vector3(2.0f);
        box.IsTrigger = true;
        zone.AddComponent<Rigidbody>().IsKinematic = true;  // asleep too once it stands still
        zone.AddComponent<Recorder>();
        GameObject& item = s.CreateObject("Item");
        // The volume's vertical edge stands at (1, 1) in x and z, about 0.14 from the item's
        // centre and within its radius of 0.25. Moving the volume by -0.1 or shrinking it to 1.8
        // puts the edge at (0.9, 0.9), about 0.28 away, so the shapes part. The item's bounds
        // begin at 0.85, so the bounds still overlap.
        item.GetTransform().SetPosition({1.1f, 0.25f, 1.1f});
        item.AddComponent<SphereCollider>().Radius = 0.25f;
        auto& body = item.AddComponent<Rigidbody>();
        for (int i = 0; i < 300; ++i) local.Step(Time::kFixedDeltaTime);
        // The overlap must exist before the change, or the exit expected below could not come from
        // it.
        ASSERT_EQ(Count("Zone.enter.Item"), 1);
        c.change(zone, box, body);
        Events().clear();
        for (int i = 0; i < 50; ++i) local.Step(Time::kFixedDeltaTime);
        EXPECT_EQ(Count("Zone.exit.Item"), 1);
        // A thrown item is still inside in the step it is thrown in.
        EXPECT_LE(Count("Zone.stay.Item"), 1);
        EXPECT_EQ(Events().back(), "Zone.exit.Item");
    }
}

// Every field of a still volume changed while an item sleeps beside it takes effect before the
// next step, whichever kind of collider it is: the world sees them without being told.
TEST_F(Triggers, EveryFieldOfAStillVolumeChangedAtRestTakesEffect) {
    struct Case {
        const char* what;
        std::function<Collider&(GameObject&)> make;  // a volume not reaching the item
        // The casts in these lambdas are unchecked, so each change must be paired with a make that
        // adds the same collider type.
        std::function<void(Collider&)> change;
        // This event must not have occurred before the change and must occur exactly once after
        // it.
        const char* expected;
    };
    const auto box = [](Vector3 size, bool trigger) {
        // The size and flag are captured by value because the returned lambda runs long after this
        // call has ended. The explicit return type hands back the attached component itself; a
        // deduced one would give a copy.
        return [=](GameObject& o) -> Collider& {
            auto& b = o.AddComponent<BoxCollider>();
            b.Size = size;
            b.IsTrigger = trigger;
            return b;
        };
    };
    const auto capsule = [](float radius, float height, int direction) {
        // Direction 0 lays the capsule along x, towards the item, and 2 lays it along z. With a
        // radius of 0.3 and a height of 4 it reaches 0.3 towards the item in the second case and 2
        // in the first.
        return [=](GameObject& o) -> Collider& {
            auto& c = o.AddComponent<CapsuleCollider>();
            c.Radius = radius;
            c.Height = height;
            c.Direction = direction;
            c.IsTrigger = true;
            return c;
        };
    };
    const Case cases[] = {
        {"a box's Size", box(Vector3(1.0f), true), [](Collider& c) { static_cast<BoxCollider&>(c).Size = {5.0f, 1.0f, 1.0f}; },
         "Volume.enter.Item"},
        {"a box's Center", box(Vector3(1.0f), true), [](Collider& c) { c.Center = {2.0f, 0.0f, 0.0f}; }, "Volume.enter.Item"},
        {"a sphere's Radius",
         [](GameObject& o) -> Collider& {
             auto& sphere = o.AddComponent<SphereCollider>();
             sphere.IsTrigger = true;
             return sphere;
         },
         [](Collider& c) { static_cast<SphereCollider&>(c).Radius = 2.0f; }, "Volume.enter.Item"},
        {"a capsule's Radius", capsule(0.3f, 1.0f, 0), [](Collider& c) { static_cast<CapsuleCollider&>(c).Radius = 2.0f; },
         "Volume.enter.Item"},
        {"a capsule's Height", capsule(0.3f, 1.0f, 0), [](Collider& c) { static_cast<CapsuleCollider&>(c).Height = 4.0f; },
         "Volume.enter.Item"},
        {"a capsule's Direction", capsule(0.3f, 4.0f, 2), [](Collider& c) { static_cast<CapsuleCollider&>(c).Direction = 0; },
         "Volume.enter.Item"},
        {"IsTrigger switched off", box({5.0f, 1.0f, 1.0f}, true), [](Collider& c) { c.IsTrigger = false; }, "Volume.exit.Item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        Ground(s);
        // The ball's near side is at x = 1.75. A box of size 1 around the origin ends at 0.5, one
        // of size 5 at 2.5, and one centred on 2 spans 1.5 to 2.5.
        Ball(s, "Item", {2.0f, 0.25f, 0.0f}, 0.25f);
        GameObject& volume = Make(s, "Volume", {0.0f, 0.5f, 0.0f});
        Collider& collider = c.make(volume);
        volume.AddComponent<Recorder>();
        for (int i = 0; i < 300; ++i) local.Step(Time::kFixedDeltaTime);  // long enough to fall asleep
        ASSERT_EQ(Count(c.expected), 0);
        c.change(collider);
        // Several steps are run so that an event repeated on later steps would show as a count
        // above 1.
        for (int i = 0; i < 5; ++i) local.Step(Time::kFixedDeltaTime);
        EXPECT_EQ(Count(c.expected), 1);
    }
}

TEST_F(Triggers, EventsFollowTheOrderCollidersJoined) {
    Zone("Zone", 0.0f);
    // The names are added out of alphabetical order, so sorting by name would not give the
    // expected sequence.
    for (const char* name : {"C", "A", "B"}) Visitor(name, 0.0f);
    Steps(1);
    const std::vector<std::string> expected{"Zone.enter.C", "Zone.stay.C", "Zone.enter.A", "Zone.stay.A",
                                            "Zone.enter.B", "Zone.stay.B"};
    EXPECT_EQ(EventsOf("Zone."), expected);
}

// As many pairs touch after the step as before, but not the same: two visitors leave as two
// others come in.
TEST_F(Triggers, SomeLeavingAsOthersComeInTheSameStepIsSeenAsBoth) {
    Zone("Zone", 0.0f);
    GameObject& first = Visitor("First", 10.0f);
    GameObject& second = Visitor("Second", 10.0f);
    GameObject& third = Visitor("Third", 0.0f);
    GameObject& fourth = Visitor("Fourth", 0.0f);
    Steps(5);
    ASSERT_EQ(Count("Zone.enter.Fourth"), 1);
    Events().clear();
    for (GameObject* leaving : {&third, &fourth}) leaving->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
    // Second is moved before First, yet First is expected to enter first: the order in which the
    // colliders joined counts, not the order in which they were moved.
    for (GameObject* coming : {&second, &first}) coming->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Steps(1);
    // The exits of the step come before its enters, and within each event the zone's side is told
    // before the visitor's.
    const std::vector<std::string> expected{"Zone.exit.Third", "Third.exit.Zone", "Zone.exit.Fourth", "Fourth.exit.Zone",
                                            "Zone.enter.First", "First.enter.Zone", "Zone.stay.First", "First.stay.Zone",
                                            "Zone.enter.Second", "Second.enter.Zone", "Zone.stay.Second", "Second.stay.Zone"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(Triggers, HandlersMayDestroyOrDisableDuringTheDispatch) {
    // A scythe-like zone switches itself off on its first enter; another one destroys what
    // comes in, as a basket takes food.
    GameObject& self = Zone("SwitchesOff", 0.0f);
    // The handler runs in the middle of the dispatch, with the visitor's enter and both stays of
    // this pair still to be delivered.
    self.GetComponent<Recorder>()->WhenEnter = [&self](Collider&) { self.GetComponent<BoxCollider>()->SetEnabled(false); };
    GameObject& taker = Zone("Takes", 10.0f);
    taker.GetComponent<Recorder>()->WhenEnter = [](Collider& other) { Destroy(&other.GetGameObject()); };
    Visitor("First", 0.0f);
    Visitor("Food", 10.0f);
    Steps(3);

    EXPECT_EQ(Count("SwitchesOff.enter.First"), 1);
    EXPECT_EQ(Count("SwitchesOff.stay.First"), 0) << "disabled during its own enter";
    EXPECT_EQ(Count("SwitchesOff.exit.First"), 1);
    // The visitor may hear both events or neither, so the counts are compared with each other and
    // not with a fixed number.
    EXPECT_EQ(Count("First.enter.SwitchesOff"), Count("First.exit.SwitchesOff")) << "never an exit without an enter";

    EXPECT_EQ(Count("Takes.enter.Food"), 1);
    EXPECT_EQ(Count("Takes.stay.Food"), 0) << "the food is being destroyed";
    // The zone is told first and destroys the food in its handler, so the food's own side of the
    // enter is never delivered.
    EXPECT_EQ(Count("Food.enter.Takes"), 0);
    EXPECT_EQ(Count("Takes.exit.Food"), 1) << "when the food is torn down";
}

}  // namespace
