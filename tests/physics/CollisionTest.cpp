#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class Collisions : public PhysicsTest {};

TEST_F(Collisions, TransformMovedBodyPushedIntoAStaticColliderEntersOnceOnEachSide) {
    enum class Kind { DynamicBody, CharacterMover, KinematicBody };
    struct Case {
        const char* name;
        Kind kind;
        bool keptOut;
    };
    for (const Case c : {Case{"dynamic body (an animal)", Kind::DynamicBody, true},
                         Case{"character mover (a bot)", Kind::CharacterMover, true},
                         Case{"kinematic body", Kind::KinematicBody, false}}) {
        SCOPED_TRACE(c.name);
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        GameObject& wall = s.CreateObject("Wall");
        wall.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
        wall.AddComponent<BoxCollider>().Size = {1.0f, 2.0f, 4.0f};  // face at x = 2.5
        wall.AddComponent<Recorder>();

        GameObject& body = s.CreateObject("Body");
        switch (c.kind) {
            case Kind::DynamicBody:
                body.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
                body.AddComponent<SphereCollider>();
                body.AddComponent<Rigidbody>().SetUseGravity(false);
                break;
            case Kind::CharacterMover:
                body.AddComponent<CharacterController>().Center = {0.0f, 1.0f, 0.0f};
                break;
            case Kind::KinematicBody:
                body.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
                body.AddComponent<SphereCollider>();
                body.AddComponent<Rigidbody>().IsKinematic = true;
                break;
        }
        body.AddComponent<Walker>().Step = {0.05f, 0.0f, 0.0f};
        body.AddComponent<Recorder>();

        float deepest = 0.0f;
        for (int i = 0; i < 80; ++i) {  // 4 units of pushing, 2 of them into the wall
            local.Step(Time::kFixedDeltaTime);
            deepest = std::max(deepest, body.GetTransform().Position().x);
        }
        EXPECT_EQ(Count("Body.collide.Wall"), 1);
        EXPECT_EQ(Count("Wall.collide.Body"), 1);
        if (c.keptOut) {
            EXPECT_LT(deepest, 2.0f + 0.08f) << "radius 0.5 against the face at 2.5";
        } else {
            EXPECT_GT(deepest, 3.0f) << "a kinematic body goes where it is put";
        }
    }
}

TEST_F(Collisions, AnimalWalkingOnTheGroundTouchesItOnce) {
    GameObject& ground = Ground();
    ground.AddComponent<Recorder>();
    GameObject& cow = Box("Cow", {0.0f, 0.5f, 0.0f}, Vector3(1.0f));
    auto& body = cow.AddComponent<Rigidbody>();
    body.FreezeRotation = true;
    cow.AddComponent<Walker>().Step = {0.02f, 0.0f, 0.01f};
    cow.AddComponent<Recorder>();
    cow.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Steps(200);
    EXPECT_EQ(Count("Cow.collide.Ground"), 1);
    EXPECT_NEAR(At(cow).y, 0.5f, 0.02f);
    EXPECT_NEAR(At(cow).x, 4.0f, 0.05f);
    EXPECT_NEAR(cow.GetTransform().EulerAngles().y, 30.0f, 0.01f) << "contacts do not turn it";
}

TEST_F(Collisions, HandlersSeeTheOtherSideAndTheContact) {
    GameObject& ground = Ground();
    ground.SetTag("Floor");
    GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
    Collision seenByBall;
    Collision seenByGround;
    std::string tagSeen;
    ball.AddComponent<Recorder>().WhenCollide = [&](const Collision& c) {
        seenByBall = c;
        tagSeen = c.Tag();
    };
    ground.AddComponent<Recorder>().WhenCollide = [&](const Collision& c) { seenByGround = c; };
    Steps(100);
    ASSERT_EQ(seenByBall.Other, ground.GetComponent<GroundCollider>());
    ASSERT_EQ(seenByGround.Other, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(tagSeen, "Floor");
    EXPECT_EQ(&seenByGround.GetGameObject(), &ball);
    EXPECT_EQ(seenByGround.GetRigidbody(), ball.GetComponent<Rigidbody>());
    EXPECT_EQ(seenByBall.GetRigidbody(), nullptr);
    EXPECT_NEAR(seenByBall.Normal.y, 1.0f, 1e-3f) << "from the other side towards the receiver";
    EXPECT_NEAR(seenByGround.Normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.Point.y, 0.0f, 0.05f);
}

TEST_F(Collisions, PartsOfOneBodyNeverMeetAndStaticCollidersNeverCollide) {
    // A sheep: a body with a detection sphere on a child.
    GameObject& sheep = Box("Sheep", {0.0f, 5.0f, 0.0f}, Vector3(1.0f));
    sheep.AddComponent<Rigidbody>().SetUseGravity(false);
    sheep.AddComponent<Recorder>();
    GameObject& detection = scene.CreateObject("Detection", &sheep.GetTransform());
    auto& sphere = detection.AddComponent<SphereCollider>();
    sphere.Radius = 2.0f;
    sphere.IsTrigger = true;
    detection.AddComponent<Recorder>();
    // Two overlapping static boxes.
    Box("Left", {10.0f, 1.0f, 0.0f}, Vector3(2.0f)).AddComponent<Recorder>();
    Box("Right", {11.0f, 1.0f, 0.0f}, Vector3(2.0f)).AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(Events().empty()) << Events().front();

    GameObject& player = Make("Player", {1.5f, 5.0f, 0.0f});
    player.AddComponent<CharacterController>().Radius = 0.3f;
    Steps(2);
    EXPECT_EQ(Count("Detection.enter.Player"), 1) << "the detection sphere sees others";
    EXPECT_EQ(Count("Sheep.enter.Player"), 0) << "events go to the trigger's own object";
}

// The parts below an object belong to its body from the moment the body comes, and meet it
// again once the body is gone, however deep they hang.
TEST_F(Collisions, ABodyAddedOrRemovedAtRunTimeTakesOrFreesThePartsBelowIt) {
    GameObject& cart = Box("Cart", {0.0f, 5.0f, 0.0f}, Vector3(1.0f));
    cart.AddComponent<Walker>().Step = {0.001f, 0.0f, 0.0f};
    cart.AddComponent<Recorder>();
    GameObject& arm = scene.CreateObject("Arm", &cart.GetTransform());
    GameObject& load = scene.CreateObject("Load", &arm.GetTransform());
    load.GetTransform().SetLocalPosition({0.6f, 0.0f, 0.0f});
    load.AddComponent<SphereCollider>().Radius = 0.3f;
    Steps(3);
    ASSERT_EQ(Count("Cart.collide.Load"), 1) << "a load hanging into the cart, both moved by their Transforms";

    auto& body = cart.AddComponent<Rigidbody>();
    body.IsKinematic = true;
    Steps(3);
    Destroy(&body);
    Steps(3);
    EXPECT_EQ(Count("Cart.collide.Load"), 2) << "parts of one body never meet; freed, they touch anew";
}

TEST_F(Collisions, BotTakingFoodOnContactIsSafe) {
    Ground();
    // The bot joins first, so it hears of the contact before the food does.
    CharacterController& bot = Mover("Bot", {0.0f, 0.0f, 0.0f});
    bot.GetGameObject().AddComponent<Walker>().Step = {0.05f, 0.0f, 0.0f};
    bot.GetGameObject().AddComponent<Recorder>().WhenCollide = [](const Collision& c) {
        if (c.Tag() == "Food") Destroy(&c.GetGameObject());
    };
    GameObject& food = Ball("Apple", {2.0f, 0.25f, 0.0f}, 0.25f);
    food.SetTag("Food");
    food.AddComponent<Recorder>();
    const Ref<GameObject> apple(&food);
    Steps(60);
    EXPECT_EQ(Count("Bot.collide.Apple"), 1);
    EXPECT_FALSE(apple) << "taken at the first contact";
    EXPECT_EQ(Count("Apple.collide.Bot"), 0) << "nothing more reaches an object being destroyed";
    EXPECT_GT(At(bot).x, 2.5f) << "the bot walks on";
}

// A kinematic body that stood still long enough to fall asleep still pushes what it is moved
// into, and a ball resting against it still sleeps and wakes with it.
TEST_F(Collisions, AKinematicBodyLongAtRestStillPushesWhenMovedAgain) {
    Ground();
    GameObject& pusher = Box("Pusher", {0.0f, 0.5f, 0.0f}, Vector3(1.0f));
    pusher.AddComponent<Rigidbody>().IsKinematic = true;
    pusher.AddComponent<Recorder>();
    GameObject& ball = Ball("Ball", {1.5f, 0.5f, 0.0f});
    Steps(300);  // six seconds without a move
    const float restX = At(ball).x;
    EXPECT_NEAR(restX, 1.5f, 0.01f);
    auto& walker = pusher.AddComponent<Walker>();
    walker.Step = {0.02f, 0.0f, 0.0f};
    Steps(60);
    EXPECT_EQ(Count("Pusher.collide.Ball"), 1);
    EXPECT_GT(At(ball).x, restX + 0.5f) << "pushed ahead of the box";
}

// A sleeping stack woken from the top: the middle box wakes only after the step's narrow phase
// has passed its contact with the base by, and it still touches the base as it did.
TEST_F(Collisions, AStackWokenFromTheTopStillTouchesItsBaseOnce) {
    GameObject& base = Box("Base", {0.0f, 0.5f, 0.0f}, Vector3(1.0f));
    base.AddComponent<Recorder>();
    GameObject& middle = Box("Middle", {0.0f, 1.5f, 0.0f}, Vector3(1.0f));
    middle.AddComponent<Rigidbody>();
    GameObject& top = Box("Top", {0.0f, 2.5f, 0.0f}, Vector3(1.0f));
    auto& body = top.AddComponent<Rigidbody>();
    Steps(300);  // long enough for both to fall asleep
    ASSERT_EQ(Count("Base.collide.Middle"), 1);
    body.SetVelocity({0.0f, 0.5f, 0.0f});
    Steps(60);
    EXPECT_EQ(Count("Base.collide.Middle"), 1);
    EXPECT_NEAR(At(middle).y, 1.5f, 0.02f);
}

// Balls asleep on a box send nothing more while they rest; whatever ends a resting pair or
// stirs it must still be seen as before: a pair that ends and touches again enters again, one
// that goes on does not, and a ball that was a trigger for a while is a new pair.
TEST_F(Collisions, ARestingPairStirredEndedOrReshapedEntersAgainOnlyWhenItTouchesAnew) {
    struct Case {
        const char* what;
        std::function<void(Engine& engine, GameObject& ball, GameObject& other)> change;
        int enters;        // Base.collide.Ball after the change
        int triggerExits;  // Base.exit.Ball: the ball was a trigger in between
    };
    const auto step = [](Engine& e) { e.Step(Time::kFixedDeltaTime); };
    const Case cases[] = {
        {"left alone", [](Engine&, GameObject&, GameObject&) {}, 0, 0},
        {"thrown up, landing again", [](Engine&, GameObject& ball, GameObject&) { ball.GetComponent<Rigidbody>()->SetVelocity({0.0f, 3.0f, 0.0f}); }, 1, 0},
        {"its collider off for a step",
         [&](Engine& e, GameObject& ball, GameObject&) {
             ball.GetComponent<SphereCollider>()->SetEnabled(false);
             step(e);
             ball.GetComponent<SphereCollider>()->SetEnabled(true);
         },
         1, 0},
        {"a trigger for a step",
         [&](Engine& e, GameObject& ball, GameObject&) {
             ball.GetComponent<SphereCollider>()->IsTrigger = true;
             step(e);
             ball.GetComponent<SphereCollider>()->IsTrigger = false;
         },
         1, 1},
        {"grown a little", [](Engine&, GameObject& ball, GameObject&) { ball.GetComponent<SphereCollider>()->Radius = 0.55f; }, 0, 0},
        {"the other ball destroyed", [](Engine&, GameObject&, GameObject& other) { Destroy(&other); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Events().clear();
        Engine local;
        Scene& s = local.GetScene();
        Box(s, "Base", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f}).AddComponent<Recorder>();
        GameObject& before = Ball(s, "Before", {-2.0f, 1.5f, 0.0f});  // resting pairs on either side in key order
        GameObject& b = Ball(s, "Ball", {0.0f, 1.5f, 0.0f});
        GameObject& other = Ball(s, "Other", {2.0f, 1.5f, 0.0f});
        for (int i = 0; i < 300; ++i) step(local);  // all asleep
        ASSERT_EQ(Count("Base.collide.Ball"), 1);
        ASSERT_EQ(Count("Base.collide.Other"), 1);
        Events().clear();
        c.change(local, b, other);
        for (int i = 0; i < 120; ++i) step(local);
        EXPECT_EQ(Count("Base.collide.Ball"), c.enters);
        EXPECT_EQ(Count("Base.exit.Ball"), c.triggerExits);
        EXPECT_EQ(Count("Base.collide.Before") + Count("Base.collide.Other"), 0) << "the others rest throughout";
        EXPECT_NEAR(At(before).y, 1.5f, 0.02f);
    }
}

// A handler that switches a body's collider off while the enters of one step go out: that
// pair sends no more, and the pairs after it in the same step still enter on both sides.
TEST_F(Collisions, AHandlerSwitchingOffOneBodyLeavesTheOthersOfTheStepTheirEnters) {
    GameObject& base = Box("Base", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    base.AddComponent<Recorder>().WhenCollide = [](const Collision& c) {
        if (c.GetGameObject().Name() == "First") c.GetCollider().SetEnabled(false);
    };
    // All three land in one step, their pairs with the base in this order.
    Ball("First", {-2.0f, 2.0f, 0.0f}).AddComponent<Recorder>();
    Ball("Second", {0.0f, 2.0f, 0.0f}).AddComponent<Recorder>();
    Ball("Third", {2.0f, 2.0f, 0.0f}).AddComponent<Recorder>();
    Steps(120);
    EXPECT_EQ(Count("Base.collide.First"), 1);
    EXPECT_EQ(Count("First.collide.Base"), 0) << "switched off before its side was told";
    for (const char* name : {"Second", "Third"}) {
        EXPECT_EQ(Count(std::string("Base.collide.") + name), 1) << name;
        EXPECT_EQ(Count(std::string(name) + ".collide.Base"), 1) << name;
    }
}

}  // namespace
