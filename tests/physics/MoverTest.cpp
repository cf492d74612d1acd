#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class CharacterMover : public PhysicsTest {
protected:
    // The contestant's own loop: gravity applied by the caller, reset when grounded.
    void Fall(CharacterController& mover, int frames, const Vector3& walk = Vector3(0.0f)) {
        constexpr float dt = 1.0f / 60.0f;
        for (int i = 0; i < frames; ++i) {
            // Each frame adds 0.2 to the downward speed, so the first frame from rest falls only
            // 0.2 / 60, about 0.003.
            velocityY_ += -12.0f * dt;
            mover.Move((walk + Vector3(0.0f, velocityY_, 0.0f)) * dt);
            // Without the reset the speed would go on growing while the mover stands. From zero,
            // the next frame still presses down by about 0.003, which keeps the floor in contact.
            if (mover.IsGrounded()) velocityY_ = 0.0f;
        }
    }
    // Applies no gravity and never steps the engine, so whatever stops the mover or gets logged
    // here comes from Move alone.
    static void Walk(CharacterController& mover, const Vector3& perMove, int moves) {
        for (int i = 0; i < moves; ++i) mover.Move(perMove);
    }

    // Carries over from one Fall call to the next, so a fall can be split in two; a test that
    // starts over with a new mover must zero it first.
    float velocityY_ = 0.0f;
};

TEST_F(CharacterMover, StopsAtABoxAndReportsItOncePerMove) {
    Ground();
    Box("Crate", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    CharacterController& player = Mover("Player", {0.0f, 0.0f, 0.0f});
    player.GetGameObject().AddComponent<Recorder>();
    // Forty moves of 0.1 would reach x = 4, well past the crate's near face, so the mover is
    // blocked for about the second half of them.
    Walk(player, {0.1f, 0.0f, 0.0f}, 40);
    EXPECT_NEAR(At(player).x, 2.0f, 0.03f) << "the capsule of radius 0.5 stops at the face x = 2.5";
    EXPECT_TRUE(HasFlag(player.LastFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(player.IsGrounded());

    // The approach has already logged some hits, so the next ten moves are measured against this
    // count.
    const int before = Count("Player.hit.Crate");
    EXPECT_GE(before, 1);
    Walk(player, {0.1f, 0.0f, 0.0f}, 10);
    EXPECT_EQ(Count("Player.hit.Crate"), before + 10) << "each collider once per move";
    EXPECT_NEAR(At(player).x, 2.0f, 0.03f);
    // The 40 and 10 moves above make 50, each with at least one hit on the ground.
    EXPECT_GE(Count("Player.hit.Ground"), 50) << "the floor it stands on is a hit too";
}

TEST_F(CharacterMover, SlidesAlongAWall) {
    Ground();
    Box("Wall", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f});
    CharacterController& player = Mover("Player", {0.0f, 0.0f, 0.0f});
    // Sixty moves ask for 6 units along x and along z. The wall's face at x = 2.5 stops x at 2,
    // while z runs on to 6, still well short of the wall's end at z = 20.
    Walk(player, {0.1f, 0.0f, 0.1f}, 60);
    EXPECT_NEAR(At(player).x, 2.0f, 0.03f);
    EXPECT_NEAR(At(player).z, 6.0f, 0.15f) << "the part of the move along the wall is kept";
    EXPECT_NEAR(At(player).y, 0.0f, 0.03f);
}

TEST_F(CharacterMover, StopsStillInACorner) {
    Ground();
    Box("WallX", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
    Box("WallZ", {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 1.0f});
    CharacterController& player = Mover("Player", {0.0f, 0.0f, 0.0f});
    // The inner faces lie at x = 2.5 and z = 2.5, so a radius of 0.5 settles at 2 on both axes.
    // The uneven push reaches the z wall first, after about 16 moves, and the x wall after about
    // 20, so the mover slides along one wall into the other.
    Walk(player, {0.1f, 0.0f, 0.13f}, 60);
    const Vector3 settled = At(player);
    EXPECT_NEAR(settled.x, 2.0f, 0.03f);
    EXPECT_NEAR(settled.z, 2.0f, 0.03f);
    // Each move is compared with the settled place and not with the move before, so a slow drift
    // would show up as well as a jitter.
    for (int i = 0; i < 20; ++i) {
        player.Move({0.1f, 0.0f, 0.13f});
        EXPECT_LT(glm::length(At(player) - settled), 1e-3f) << "no jitter in the corner, move " << i;
    }
}

TEST_F(CharacterMover, IsGroundedOnTheFloorAndNotInMidAir) {
    struct Case {
        const char* floor;
        bool plane;
    };
    for (const Case c : {Case{"plane", true}, Case{"box", false}}) {
        SCOPED_TRACE(c.floor);
        Engine local;
        GameObject& ground = local.GetScene().CreateObject("Ground");
        if (c.plane) {
            ground.AddComponent<GroundCollider>();
        } else {
            // Half the box's height of 1 below zero puts its top at y = 0, level with the plane of
            // the other case, so both share the same expectations.
            ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<BoxCollider>().Size = {50.0f, 1.0f, 50.0f};
        }
        GameObject& o = local.GetScene().CreateObject("Player");
        o.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        auto& player = o.AddComponent<CharacterController>();
        player.Center = {0.0f, 1.0f, 0.0f};
        velocityY_ = 0.0f;

        Fall(player, 1);
        EXPECT_FALSE(player.IsGrounded()) << "1.5 above the floor";
        // Falling 1.5 at 12 units per second squared takes half a second, about 30 frames, so 60
        // leave time to land and stay down. The speed gained in the single frame before is kept.
        Fall(player, 60);
        EXPECT_TRUE(player.IsGrounded());
        EXPECT_TRUE(HasFlag(player.LastFlags(), CollisionFlags::Below));
        EXPECT_NEAR(At(o).y, 0.0f, 0.03f) << "feet on the floor";
        // Thirty frames at 4 units per second cover 2 units.
        Fall(player, 30, {4.0f, 0.0f, 0.0f});
        EXPECT_TRUE(player.IsGrounded()) << "walking on the floor";
        EXPECT_NEAR(At(o).y, 0.0f, 0.03f);
        EXPECT_NEAR(At(o).x, 2.0f, 0.05f);
    }
}

TEST_F(CharacterMover, StepsOverSmallBumpsOnly) {
    struct Case {
        float height;
        bool passes;
    };
    // Neither case sets StepOffset, so both results rest on the component's default.
    for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        Engine local;
        GameObject& ground = local.GetScene().CreateObject("Ground");
        ground.AddComponent<GroundCollider>();
        GameObject& bump = local.GetScene().CreateObject("Bump");
        // Raised by half its height, the bump stands on the ground. It spans x 2.5 to 3.5, so a
        // blocked mover of radius 0.5 stops at x = 2, and one that gets over has long left it by x
        // = 8.
        bump.GetTransform().SetPosition({3.0f, c.height * 0.5f, 0.0f});
        bump.AddComponent<BoxCollider>().Size = {1.0f, c.height, 4.0f};
        GameObject& o = local.GetScene().CreateObject("Player");
        auto& player = o.AddComponent<CharacterController>();
        player.Center = {0.0f, 1.0f, 0.0f};
        velocityY_ = 0.0f;

        Fall(player, 120, {4.0f, 0.0f, 0.0f});  // 8 units to the right, if nothing stops it
        if (c.passes) {
            EXPECT_NEAR(At(o).x, 8.0f, 0.05f);
            EXPECT_NEAR(At(o).y, 0.0f, 0.03f) << "down again after the bump";
        } else {
            EXPECT_NEAR(At(o).x, 2.0f, 0.03f);
        }
    }
}

TEST_F(CharacterMover, PassesThroughTriggersAndItsOwnParts) {
    Ground();
    Box("Zone", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 4.0f}, true);
    CharacterController& player = Mover("Player", {0.0f, 0.0f, 0.0f});
    // A carried item: a solid child inside the capsule.
    GameObject& item = scene.CreateObject("Carried", &player.GetTransform());
    // As a child of the player it travels along, so if it counted as an obstacle it would be in
    // the way on every move.
    item.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.3f});
    item.AddComponent<SphereCollider>().Radius = 0.3f;
    player.GetGameObject().AddComponent<Recorder>();
    Walk(player, {0.1f, 0.0f, 0.0f}, 60);
    // The full 60 moves of 0.1: neither the zone across the path nor the carried sphere has cost
    // any distance.
    EXPECT_NEAR(At(player).x, 6.0f, 0.01f);
    EXPECT_EQ(Count("Player.hit.Zone"), 0);
    EXPECT_EQ(Count("Player.hit.Carried"), 0);
}

TEST_F(CharacterMover, PlacedIntoASolidByItsTransformIsPushedOut) {
    Ground();
    Box("Crate", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
    CharacterController& bot = Mover("Bot", {0.0f, 0.0f, 0.0f});
    // Lets the world step once with the bot in a free place, so that the jump below is a change to
    // a mover it already has.
    Steps(1);
    bot.GetTransform().SetPosition({2.3f, 0.0f, 0.0f});  // 0.3 deep in the crate
    // Move is never called in this test; the step itself has to notice the new place and push the
    // bot out.
    Steps(1);
    EXPECT_NEAR(At(bot).x, 2.0f, 0.02f);
    EXPECT_NEAR(At(bot).y, 0.0f, 0.02f) << "pushed sideways, not lifted";
}

// A mover put along a line at a fixed speed by its Transform (a bot) never travels further in
// a step than its speed allows, whatever a solid moved by its own Transform (an animal walking
// or turning beside it) does: one that swept into the mover passes through it, while one the
// mover walked into itself still holds it back.
TEST_F(CharacterMover, PlacedAlongALineTravelsNoFurtherThanItsSpeedBesideAMovingSolid) {
    struct Case {
        const char* what;
        Vector3 boxAt;       // centre at the start
        Vector3 boxSize;
        float boxSpeed;      // along x, units per second
        float boxTurn;       // about y, degrees per step, from lying along the line
        bool heldBack;       // the mover ends behind the box, not through it
    };
    const Case cases[] = {
        {"overtaken from behind", {-1.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 15.0f, 0.0f, false},
        {"swept by a turning box beside it", {3.0f, 1.0f, 1.3f}, {3.0f, 2.0f, 0.6f}, 0.0f, 3.0f, false},
        {"catching up with a slower box", {3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 4.0f, 0.0f, true},
    };
    constexpr float speed = 10.0f;
    const float dt = Time::kFixedDeltaTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        Scene& s = local.GetScene();
        Ground(s);
        GameObject& animal = Box(s, "Animal", c.boxAt, c.boxSize);
        GameObject& bot = Make(s, "Bot", Vector3(0.0f));
        bot.AddComponent<CharacterController>().Center = {0.0f, 1.0f, 0.0f};
        local.Step(dt);
        float turned = 0.0f;
        float furthest = 0.0f;
        for (int step = 0; step < 90; ++step) {
            const Vector3 here = bot.GetTransform().Position();
            bot.GetTransform().SetPosition(here + Vector3(speed * dt, 0.0f, 0.0f));
            animal.GetTransform().Translate({c.boxSpeed * dt, 0.0f, 0.0f});
            turned += c.boxTurn;
            animal.GetTransform().SetRotation(math::Euler({0.0f, turned, 0.0f}));
            local.Step(dt);
            const Vector3 travel = bot.GetTransform().Position() - here;
            furthest = std::max(furthest, glm::length(Vector3(travel.x, 0.0f, travel.z)));
        }
        EXPECT_LE(furthest, speed * dt + 1e-3f) << "pushed along by the box";
        const float ahead = bot.GetTransform().Position().x - animal.GetTransform().Position().x;
        if (c.heldBack) {
            EXPECT_LT(ahead, -0.9f) << "walked into the box";
        }
    }
}

// The ground, level or tilted, pushes out a mover put into it by its Transform along its
// normal, and leaves one put just above it where it is.
TEST_F(CharacterMover, PlacedIntoTheGroundByItsTransformIsPushedOutAlongIt) {
    struct Case {
        const char* what;
        float tilt;     // degrees about z
        Vector3 put;    // feet
        Vector3 after;  // feet, expected
    };
    // Tilted by 20 degrees, the lowest point of the capsule's lower sphere (its centre 0.5 above
    // the feet, radius 0.5) lies 0.5 - 0.5 cos 20 deep: pushed out along the normal by that.
    const float depth = 0.5f - 0.5f * std::cos(glm::radians(20.0f));
    // For the tilted case the depth is 0.5 - 0.5 * 0.9397, about 0.030, and along the normal
    // (-0.342, 0.940) that gives about (-0.010, 0.028). The second case sits 0.002 clear and must
    // not be pulled down.
    const Case cases[] = {
        {"level, 0.3 deep", 0.0f, {0.0f, -0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"level, just above", 0.0f, {0.0f, 0.002f, 0.0f}, {0.0f, 0.002f, 0.0f}},
        {"tilted, its lowest point inside",
         20.0f,
         {0.0f, 0.0f, 0.0f},
         Vector3(-std::sin(glm::radians(20.0f)), std::cos(glm::radians(20.0f)), 0.0f) * depth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine local;
        Scene& s = local.GetScene();
        GameObject& ground = s.CreateObject("Ground");
        ground.GetTransform().SetRotation(math::Euler({0.0f, 0.0f, c.tilt}));
        ground.AddComponent<GroundCollider>();
        GameObject& bot = s.CreateObject("Bot");
        // Starts well clear of the ground, so the first step has nothing to push out and the
        // second shows the effect of the placing alone.
        bot.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        bot.AddComponent<CharacterController>().Center = {0.0f, 1.0f, 0.0f};
        local.Step(Time::kFixedDeltaTime);
        bot.GetTransform().SetPosition(c.put);
        local.Step(Time::kFixedDeltaTime);
        const Vector3 at = bot.GetTransform().Position();
        EXPECT_NEAR(at.x, c.after.x, 0.01f);
        EXPECT_NEAR(at.y, c.after.y, 0.01f);
        EXPECT_NEAR(at.z, c.after.z, 0.01f);
    }
}

// A trunk straight between a mover and where it is going: walked by its own moves (the
// player) or put forward by its Transform every frame (a bot), it goes round the trunk; heading
// for the trunk itself it stops against it after at most half a turn, and does not circle.
TEST_F(CharacterMover, GoesRoundATrunkMetHeadOnAndStopsAtOneItHeadsFor) {
    struct Case {
        const char* what;
        bool byTransform;
        Vector3 goal;
        bool getsThere;
    };
    const Vector3 trunk(0.0f, 0.0f, 5.0f);
    for (const Case c : {Case{"moved, going past", false, {0, 0, 10}, true},
                         Case{"placed, going past", true, {0, 0, 10}, true},
                         Case{"moved, going past at a slant", false, {0.3f, 0, 10}, true},
                         Case{"placed, going past at a slant", true, {-0.3f, 0, 10}, true},
                         Case{"moved, going to the trunk", false, trunk, false},
                         Case{"placed, going to the trunk", true, trunk, false}}) {
        SCOPED_TRACE(c.what);
        Engine local;
        GameObject& ground = local.GetScene().CreateObject("Ground");
        ground.AddComponent<GroundCollider>();
        GameObject& tree = local.GetScene().CreateObject("Trunk");
        tree.GetTransform().SetPosition(trunk);
        auto& capsule = tree.AddComponent<CapsuleCollider>();
        capsule.Radius = 0.55f;
        capsule.Height = 3.0f;
        capsule.Center = {0.0f, 1.5f, 0.0f};
        GameObject& walker = local.GetScene().CreateObject("Walker");
        auto& mover = walker.AddComponent<CharacterController>();
        mover.Radius = 0.4f;
        mover.Height = 1.5f;
        mover.Center = {0.0f, 0.75f, 0.0f};

        constexpr float dt = 1.0f / 60.0f;
        constexpr float speed = 8.0f;
        std::vector<Vector3> path;
        // Four seconds at 8 units per second allow 32 units of walking for a goal about 10 away,
        // which leaves plenty for the way round the trunk and for coming to rest.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            const Vector3 here = walker.GetTransform().Position();
            Vector3 to = c.goal - here;
            // Height is left out, so the heading stays level and the distance is measured over the
            // ground.
            to.y = 0.0f;
            const float left = glm::length(to);
            // At the goal there is no direction left, and dividing by the length would fail at
            // zero.
            if (left > 1e-4f) {
                // A frame covers at most 8 / 60, about 0.133; the last step is cut to what is left
                // so that the walker does not overshoot and swing back.
                const Vector3 step = to / left * std::min(left, speed * dt);
                if (c.byTransform) {
                    walker.GetTransform().SetPosition(here + step);
                } else {
                    // The small downward part holds the mover on the ground, as this loop has no
                    // gravity of its own.
                    mover.Move(step + Vector3(0.0f, -0.1f, 0.0f));
                }
            }
            local.Step(dt);
            path.push_back(walker.GetTransform().Position());
        }
        const Vector3 end = path.back();
        if (c.getsThere) {
            EXPECT_LT(glm::length(Vector3(end.x - c.goal.x, 0.0f, end.z - c.goal.z)), 0.05f)
                << "ended at " << end.x << ", " << end.z;
        } else {
            EXPECT_LT(glm::length(Vector3(end.x - trunk.x, 0.0f, end.z - trunk.z)), 1.0f) << "against the trunk";
            // Placed, it is a frame's walk in or out of the trunk depending on the frame.
            const float still = c.byTransform ? speed * dt + 0.02f : 0.02f;
            // Only the last 60 frames, one second, must be still; the turn against the trunk
            // before that is allowed.
            for (std::size_t i = path.size() - 60; i < path.size(); ++i) {
                EXPECT_LT(glm::length(end - path[i]), still) << "standing still, not circling";
            }
        }
        // Radii 0.55 and 0.4: touching at 0.95. Put forward by its Transform, the mover may be
        // a frame's walk inside until the next physics step pushes it out.
        const float closest = 0.95f - (c.byTransform ? speed * dt + 0.02f : 0.02f);
        for (const Vector3& p : path) {
            EXPECT_GT(glm::length(Vector3(p.x - trunk.x, 0.0f, p.z - trunk.z)), closest) << "never inside the trunk";
            EXPECT_NEAR(p.y, 0.0f, 0.05f) << "not lifted";
        }
    }
}

TEST_F(CharacterMover, DoesNotMoveOutsideARunningWorld) {
    CharacterController& player = Mover("Player", {0.0f, 0.0f, 0.0f});
    // A disabled controller must refuse the move outright: no flags, and not even a part of the
    // way covered.
    player.SetEnabled(false);
    EXPECT_EQ(player.Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(At(player), Vector3(0.0f));

    // A scene made on its own, apart from the fixture's engine. Its controller must take the call
    // without moving and report no ground.
    Scene templates(nullptr, "templates", false);
    auto& stored = templates.CreateObject("Stored").AddComponent<CharacterController>();
    EXPECT_EQ(stored.Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_FALSE(stored.IsGrounded());
}

}  // namespace
