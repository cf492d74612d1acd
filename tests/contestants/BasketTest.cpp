// The basket (one kind, a capacity, a column of flying copies, the scatter when knocked over)
// and harvesting: trees shaken by a touch, fields mown by the scythe.

#include <algorithm>
#include <cmath>
#include <functional>

#include "contestants/ContestantScene.h"
#include "contestants/ScytheController.h"
#include "model/FoodController.h"
#include "platform/device/JavaBridge.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "world/AnimalController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace contestant_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Drives contestants through touches and checks what happens to the basket, the items, the trees,
// the animals and the field. Most tests call ManageColliderEnter directly with a chosen collider,
// which makes a touch happen without walking; a few move the contestant with Move and let physics
// find the contact. Offer and Fill build on the direct call and step the scene after each item.
// Checks then read the count, the kind, the label and the carried children, which have to agree
// with one another. Flights and animations need time, so those tests run the scene before looking
// at where things came to rest.
class Basket : public ContestantScene {
protected:
    // Offers an item as a touch does; true when the basket took it.
    bool Offer(PlayerController& p, GameObject& item) {
        // This reference turns null once the object is destroyed, which is how the check below
        // knows whether the original has gone.
        Ref<GameObject> original(&item);
        const int before = p.CountItemBasket;
        p.ManageColliderEnter(*item.GetComponent<engine::Collider>());
        // The step lets the destruction of a taken item finish before the reference is read.
        Step();
        const bool taken = p.CountItemBasket == before + 1;
        EXPECT_EQ(taken, !original) << "a taken item is replaced by its copy; a refused one stays";
        return taken;
    }
    void Fill(PlayerController& p, FoodType type, int count) {
        // The items lie from z = 30 onward, one unit apart, and are handed over by call, so their
        // distance from the contestant does not matter.
        for (int i = 0; i < count; ++i) Offer(p, Food(type, {0, 0.3f, 30.0f + i}));
    }
};

TEST_F(Basket, HoldsOneKindUpToItsCapacity) {
    struct Row {
        const char* what;
        FoodType held;
        int count;
        FoodType offered;
        bool taken;
    };
    for (const Row row : {Row{"empty takes any kind", FoodType::NONE, 0, FoodType::MILK, true},
                          Row{"same kind", FoodType::APPLE, 3, FoodType::APPLE, true},
                          Row{"another kind stays on the ground", FoodType::APPLE, 3, FoodType::PEAR, false},
                          Row{"full basket", FoodType::APPLE, 10, FoodType::APPLE, false}}) {
        SCOPED_TRACE(row.what);
        PlayerController& p = Spawn();
        Fill(p, row.held, row.count);
        EXPECT_EQ(Offer(p, Food(row.offered)), row.taken);
        // With three apples held and a fourth offered, the count becomes 4 and the label "4 / 10";
        // a refused pear leaves 3 and "3 / 10".
        const int count = row.count + (row.taken ? 1 : 0);
        EXPECT_EQ(p.CountItemBasket, count);
        // A refusal must leave the kind alone as well: the basket with three apples still says
        // apple after the pear.
        EXPECT_EQ(p.CurrentFoodType, row.taken ? row.offered : row.held);
        EXPECT_EQ(Label(p), std::to_string(count) + " / 10");
        EXPECT_EQ(CarriedCount(p), count);
        // Each row gets a contestant of its own; the old one is destroyed and a step run, so no
        // basket carries over.
        engine::Destroy(&p.GetGameObject());
        Step();
    }
}

// What a contestant cannot carry it does not count: without its "Basket" anchor an item it
// touches stays where it is, however often it is touched.
TEST_F(Basket, WithoutItsAnchorTakesNothing) {
    PlayerController& p = Spawn();
    p.Basket = nullptr;
    Ref<GameObject> apple(&Food(FoodType::APPLE, p.GetTransform().Position() + Vector3(0, 0, 3)));
    for (int touch = 0; touch < 3 && apple; ++touch) EXPECT_FALSE(Offer(p, *apple)) << "touch " << touch;
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_EQ(p.CurrentFoodType, FoodType::NONE);
}

// Vanishing between steps, the contestant still takes an item, whether it has only begun to
// shrink or is as small as the clips make it; the item rides into the next step on its place in
// the column, every position a number.
TEST_F(Basket, AVanishingContestantTakesAnItemAndCarriesItOn) {
    for (const float below : {0.95f, 0.01f}) {
        SCOPED_TRACE(below);
        PlayerController& p = Spawn();
        p.Disapear();
        for (int frame = 0; frame < 60 && p.Basket->GetTransform().LossyScale().x >= below; ++frame) Step();
        ASSERT_EQ(p.State, PlayerState::DISAPEAR);
        ASSERT_LT(p.Basket->GetTransform().LossyScale().x, below);
        EXPECT_TRUE(Offer(p, Food(FoodType::APPLE, p.GetTransform().Position() + Vector3(0, 0, 3))));
        for (int frame = 0; frame < 120 && p.State == PlayerState::DISAPEAR; ++frame) Step();
        ASSERT_NE(p.State, PlayerState::DISAPEAR) << "it reappeared";
        Run(0.6);
        EXPECT_EQ(p.CountItemBasket, 1);
        ASSERT_EQ(CarriedCount(p), 1);
        const Vector3 anchor = p.Basket->GetTransform().Position();
        const Vector3 item = p.Basket->GetTransform().GetChild(0)->Position();
        EXPECT_LT(glm::distance(item, anchor + Vector3(0, FoodUtils::GetFoodHeight(FoodType::APPLE), 0)), 1e-3f);
        for (const auto& o : scene.AllObjects()) {
            const Vector3 at = o->GetTransform().Position();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << o->Name();
        }
        engine::Destroy(&p.GetGameObject());
        Step();
    }
}

TEST_F(Basket, CopiesFlyIntoAColumnAndKeepTheirSource) {
    PlayerController& p = Spawn();
    GameObject& tree = scene.CreateObject("AppleTree");
    for (int i = 0; i < 3; ++i) {
        GameObject& item = Food(FoodType::APPLE, {2.0f * i, 0.3f, 6});
        // Marks where the item came from; the copy in the basket must carry the same source, as
        // checked further down.
        item.GetComponent<FoodController>()->PreviousParent = &tree;
        // Three touches arrive with no step between them, so the basket must give each item its
        // own place at once.
        p.ManageColliderEnter(*item.GetComponent<engine::Collider>());
    }
    Step();
    ASSERT_EQ(CarriedCount(p), 3);
    GameObject& first = p.Basket->GetTransform().GetChild(0)->GetGameObject();
    GameObject& third = p.Basket->GetTransform().GetChild(2)->GetGameObject();
    auto* trail = first.GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr) << "a trail while it flies";
    // The expected look is read from the trail template, so changing the template does not break
    // this test. Only the colour comes from the food's kind.
    const auto* look = engine::Resources::LoadTemplate(ResourcePaths::TrailFood)->GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(trail->Duration, look->Duration);
    EXPECT_EQ(trail->SharedMaterial, look->SharedMaterial);
    EXPECT_EQ(trail->WidthCurve, look->WidthCurve);
    EXPECT_EQ(trail->ColorGradient, FoodUtils::GetGradientByFoodType(FoodType::APPLE));
    // Long enough for the flights to end; before that the copies are still on their way and have
    // their trails.
    Run(0.6);
    const float h = FoodUtils::GetFoodHeight(FoodType::APPLE);
    const Vector3 anchor = p.Basket->GetTransform().Position();
    // Children are in order of pickup, and child i rests i + 1 item heights above the anchor: the
    // first at h, the third at 3h.
    EXPECT_LT(glm::distance(first.GetTransform().Position(), anchor + Vector3(0, h, 0)), 1e-4f);
    EXPECT_LT(glm::distance(third.GetTransform().Position(), anchor + Vector3(0, 3 * h, 0)), 1e-4f);
    for (GameObject* copy : {&first, &third}) {
        EXPECT_EQ(copy->Name(), "Apple");
        EXPECT_EQ(copy->GetComponent<FoodController>()->PreviousParent.Get(), &tree);
        // A carried copy has no body, so physics does not pull it out of the column.
        EXPECT_EQ(copy->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(copy->GetComponent<engine::TrailRenderer>(), nullptr) << "the trail goes once it has landed";
        EXPECT_EQ(copy->GetTransform().LocalScale(),
                  FoodUtils::GetScaleInBasket(FoodType::APPLE, FoodUtils::GetScaleByType(FoodType::APPLE)));
    }

    // The column rides along with the contestant.
    p.GetTransform().SetPosition({5, 0.5f, 0});
    Step();
    // The contestant was moved without walking, and one step must be enough for the landed copy to
    // follow.
    EXPECT_NEAR(first.GetTransform().Position().x, p.Basket->GetTransform().Position().x, 1e-4f);
}

TEST_F(Basket, OnlyTheHumanFeelsAPickupAndSeesItsRingTakeTheFoodsColour) {
    auto vibrations = [] {
        std::vector<std::int64_t> out;
        for (const engine::JavaCall& c : engine::JavaBridge::Calls()) {
            // Keeps only one-argument calls and reads the argument as a 64-bit integer; another
            // type there would throw.
            if (c.member == "vibrate" && c.args.size() == 1) out.push_back(std::get<std::int64_t>(c.args[0]));
        }
        return out;
    };
    PlayerController& bot = SpawnBot();
    // Drops whatever was recorded while spawning, so the list holds only what the pickups cause.
    engine::JavaBridge::ClearCalls();
    Fill(bot, FoodType::PEAR, 2);
    EXPECT_TRUE(vibrations().empty());

    PlayerController& human = Spawn();
    ASSERT_TRUE(human.CircleIndicator);
    EXPECT_EQ(human.CircleIndicator->ColorGradient, FoodUtils::GetGradientByFoodType(FoodType::NONE));
    Fill(human, FoodType::PEAR, 2);
    // One call of 40 per pickup. The bot's two pickups added nothing, so the list needs no
    // clearing in between.
    EXPECT_EQ(vibrations(), (std::vector<std::int64_t>{40, 40}));
    EXPECT_EQ(human.CircleIndicator->ColorGradient, FoodUtils::GetGradientByFoodType(FoodType::PEAR));
}

TEST_F(Basket, ItemsInAnyBasketAreNotTouchable) {
    PlayerController& p = Spawn();
    PlayerController& other = SpawnBot();
    Fill(p, FoodType::APPLE, 1);
    Fill(other, FoodType::APPLE, 1);
    int calls = 0;
    // The same counter goes into all three callback places, so a call through any of them shows.
    const PlayerController::Callback count = [&] { ++calls; };
    for (PlayerController* owner : {&p, &other}) {
        // Touches the carried copy itself, first in the contestant's own basket and then in the
        // other one's.
        GameObject& carried = owner->Basket->GetTransform().GetChild(0)->GetGameObject();
        p.ManageColliderEnter(*carried.GetComponent<engine::Collider>(), count, count, count);
    }
    Step();
    EXPECT_EQ(p.CountItemBasket, 1);
    EXPECT_EQ(other.CountItemBasket, 1);
    EXPECT_EQ(calls, 0) << "no callback either";

    // The basket holds an apple, so the pear is refused, yet exactly one of the three callbacks
    // runs.
    p.ManageColliderEnter(*Food(FoodType::PEAR).GetComponent<engine::Collider>(), count, count, count);
    EXPECT_EQ(calls, 1) << "a refused loose item still tells the brain";
}

TEST_F(Basket, KnockedOverTheItemsFlyOutAsLooseFood) {
    PlayerController& p = Spawn();
    Fill(p, FoodType::TOMATO, 6);
    Run(0.6);
    p.Fall();
    const Vector3 anchor = p.Basket->GetTransform().Position();
    p.FallFoods();
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_EQ(p.CurrentFoodType, FoodType::NONE);
    EXPECT_EQ(Label(p), "0 / 10");
    int thrown = 0;
    for (GameObject* o : scene.Roots()) {
        if (o->Name() != "Tomato" || o->IsDestroyPending()) continue;
        ++thrown;
        EXPECT_EQ(o->GetTransform().Position(), anchor) << "all start where the basket was";
        EXPECT_EQ(o->GetTransform().Rotation(), engine::math::kIdentity);
        EXPECT_EQ(o->GetTransform().Parent(), nullptr);
        EXPECT_EQ(o->GetComponent<FoodController>()->PreviousParent.Get(), &p.GetGameObject());
        EXPECT_FALSE(o->GetComponent<engine::SphereCollider>()->IsTrigger);
        auto* body = o->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Mass, 100.0f);
        EXPECT_EQ(body->Drag, 2.0f);
        const Vector3 v = body->Velocity();
        EXPECT_GE(v.y, 0.5f);
        EXPECT_LE(v.y, 1.0f);
        EXPECT_LE(std::abs(v.x), 4.0f);
        EXPECT_LE(std::abs(v.z), 4.0f);
    }
    EXPECT_EQ(thrown, 6);
    Step();
    EXPECT_EQ(CarriedCount(p), 0);
}

// The thrown items come down round the contestant and lie still on the ground, within reach,
// and the one who dropped them walks over and takes every one back.
TEST_F(Basket, KnockedOverItemsComeToRestWithinReachAndArePickedUpAgain) {
    // The two kinds differ in their templates' physics bodies, and both must end up falling and
    // settling alike.
    const struct {
        const char* what;
        FoodType kind;
    } rows[] = {{"fruit (a body without gravity in its template)", FoodType::CHERRY},
                {"vegetable (no body in its template)", FoodType::PUMPKIN}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PlayerController& p = Spawn();
        Fill(p, row.kind, 10);
        Run(0.6);
        p.Fall();
        p.FallFoods();
        Run(8.0);  // the fall animation ends and the items settle
        ASSERT_NE(p.State, PlayerState::FALL);
        const Vector3 self = At(p);
        std::vector<Ref<GameObject>> items;
        for (GameObject* o : scene.Roots()) {
            if (o->Name() != FoodUtils::GetNameByFoodType(row.kind) || o->IsDestroyPending()) continue;
            // Weak references are kept, so an item picked up later turns null and drops out of the
            // search below.
            items.emplace_back(o);
            const Vector3 at = o->GetTransform().Position();
            EXPECT_LT(at.y, 0.6f) << "on the ground, not floating above everyone's reach";
            // Height is left out: this is the distance along the ground.
            const float away = glm::length(Vector3(at.x - self.x, 0.0f, at.z - self.z));
            EXPECT_GT(away, 0.4f) << "not under the contestant";
            EXPECT_LT(away, 5.0f) << "close by";
            EXPECT_LT(glm::length(o->GetComponent<engine::Rigidbody>()->Velocity()), 0.05f) << "at rest";
        }
        ASSERT_EQ(items.size(), 10u);

        // Walking straight at each item in turn, as the joystick would steer.
        p.State = PlayerState::RUN;
        // At most 1800 steps, so an item that cannot be reached fails the count below instead of
        // hanging the test.
        for (int frame = 0; frame < 60 * 30 && p.CountItemBasket < 10; ++frame) {
            const GameObject* next = nullptr;
            for (const Ref<GameObject>& item : items) {
                // Picks the nearest item still lying there, chosen anew on each step because
                // earlier ones may have been taken on the way.
                if (item && (!next || engine::math::Distance(At(p), item->GetTransform().Position()) <
                                          engine::math::Distance(At(p), next->GetTransform().Position()))) {
                    next = item.Get();
                }
            }
            if (!next) break;
            Vector3 to = next->GetTransform().Position() - At(p);
            to.y = 0.0f;
            // Normalising a zero vector gives no valid direction, so the contestant does not move
            // when it is within about 0.001 of the item along the ground.
            if (glm::dot(to, to) > 1e-6f) p.Move(glm::normalize(to), 1.0f);
            Step();
        }
        EXPECT_EQ(p.CountItemBasket, 10) << "every thrown item was taken back";
        engine::Destroy(&p.GetGameObject());
        Step();
    }
}

// Walking under a tree with a full basket: the carried column passes where the fruit hangs,
// yet the fruit stays on its tree.
TEST_F(Basket, ACarriedColumnMovesNoHangingFruit) {
    engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Trees/FruitTree");
    ASSERT_NE(original, nullptr);
    GameObject& treeObject = engine::Instantiate(*original, {0, 0, 6}, engine::math::kIdentity);
    // The kind is set before the first step, so the fruit that grows is apples, which the search
    // by name below relies on.
    treeObject.GetComponent<TreeController>()->Type = FoodType::APPLE;
    PlayerController& p = Spawn(ResourcePaths::PlayerMale, {1.2f, 0.5f, 0});
    Fill(p, FoodType::PEAR, 10);
    Run(0.6);
    // Remembers each apple with its position before the walk, to compare with afterwards.
    std::vector<std::pair<Ref<GameObject>, Vector3>> hanging;
    for (engine::Transform* child : treeObject.GetTransform().Children()) {
        GameObject& fruit = child->GetGameObject();
        if (fruit.Name() == "Apple" && !fruit.IsDestroyPending()) hanging.emplace_back(&fruit, fruit.GetTransform().Position());
    }
    ASSERT_EQ(hanging.size(), 6u);

    // Past the trunk at 1.2 from its axis, under the spots on that side, and back again.
    p.State = PlayerState::RUN;
    // Ninety steps forward and ninety back take the column past the fruit twice.
    for (const float dz : {1.0f, -1.0f}) {
        for (int frame = 0; frame < 90; ++frame) {
            p.Move({0, 0, dz}, 1.0f);
            Step();
        }
    }
    // Gives a fruit that was knocked loose time to fall, so a late drop is noticed too.
    Run(1.0);
    // A shaken tree would drop its fruit for another reason, so the test means something only if
    // the trunk stayed untouched.
    EXPECT_FALSE(treeObject.GetComponent<TreeController>()->AlreadyShake) << "the trunk was not touched";
    EXPECT_EQ(p.CountItemBasket, 10);
    for (const auto& [apple, was] : hanging) {
        ASSERT_TRUE(apple);
        // Still being there is not enough: an apple may not have shifted by more than 0.001.
        EXPECT_LT(engine::math::Distance(apple->GetTransform().Position(), was), 1e-3f);
    }
}

TEST_F(Basket, ThrownItemsDoNotStartInsideTheContestant) {
    // Throws vary, so one good round proves little; five bots are tried, standing at x = 0, 15,
    // 30, 45 and 60.
    for (int round = 0; round < 5; ++round) {
        // Far enough apart that one round's items never reach the next bot.
        PlayerController& bot = SpawnBot({15.0f * static_cast<float>(round), 0.5f, 0});
        Fill(bot, FoodType::PUMPKIN, 10);  // the largest items
        Run(0.6);
        bot.Fall();
        bot.FallFoods();
        // Three steps give physics the chance to report contacts between the thrown items and the
        // bot.
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(bot.CountItemBasket, 0) << "a contact in the first steps would put them straight back";
    }
}

TEST_F(Basket, WalkingIntoAnItemPicksItUp) {
    PlayerController& p = Spawn();
    Food(FoodType::PEAR, {0, 0.3f, 2});
    // Ends at the first pickup or after 40 steps. No touch is called by hand here, so the contact
    // must come from the walk.
    for (int i = 0; i < 40 && p.CountItemBasket == 0; ++i) {
        p.Move({0, 0, 1}, 1.0f);
        Step();
    }
    EXPECT_EQ(p.CountItemBasket, 1);
    EXPECT_EQ(p.CurrentFoodType, FoodType::PEAR);
}

TEST_F(Basket, TouchingATreeShakesItOnce) {
    engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Trees/FruitTree");
    ASSERT_NE(original, nullptr);
    GameObject& treeObject = engine::Instantiate(*original, {0, 0, 3}, engine::math::kIdentity);
    auto* tree = treeObject.GetComponent<TreeController>();
    tree->Type = FoodType::APPLE;
    PlayerController& bot = SpawnBot({0, 0.5f, 0});
    int touches = 0;
    const PlayerController::Callback onTree = [&] { ++touches; };
    auto* trunk = treeObject.GetComponent<engine::Collider>();

    // The first callback is the one for trees; the other two are left empty.
    bot.ManageColliderEnter(*trunk, onTree, {}, {});
    EXPECT_TRUE(tree->AlreadyShake);
    EXPECT_EQ(bot.State, PlayerState::SHAKE);
    EXPECT_EQ(touches, 1);
    // A positive dot product means the bot faces towards the tree, which stands at positive z.
    EXPECT_GT(glm::dot(bot.GetTransform().Forward(), Vector3(0, 0, 1)), 0.0f);

    // After a second the shake must be over and the bot running again, or the second touch would
    // prove nothing.
    Run(1.0);
    ASSERT_EQ(bot.State, PlayerState::RUN);
    const engine::Quaternion turned = bot.GetTransform().Rotation();
    bot.ManageColliderEnter(*trunk, onTree, {}, {});
    EXPECT_EQ(bot.State, PlayerState::RUN) << "a shaken tree is not shaken again";
    // Exact equality works because a shaken tree must not write the rotation at all.
    EXPECT_EQ(bot.GetTransform().Rotation(), turned) << "nor does it turn the contestant";
    EXPECT_EQ(touches, 2) << "the brain hears of it all the same";
}

TEST_F(Basket, TouchingAReadyAnimalReleasesItsProducts) {
    GameObject& cow = scene.CreateObject("MilkAnimal");
    cow.SetTag(Tags::Animal);
    cow.GetTransform().SetPosition({0, 0.5f, 4});
    auto& body = cow.AddComponent<engine::BoxCollider>();
    auto& animal = cow.AddComponent<AnimalController>();
    animal.Type = FoodType::MILK;
    // Without speed the animal stays where it was put while the scene steps.
    animal.MoveSpeed = 0;
    PlayerController& bot = SpawnBot({0, 0.5f, 0});
    // The animal must start out ready, or the first touch would have nothing to release.
    ASSERT_TRUE(animal.HasFoods);
    int touches = 0;
    const PlayerController::Callback onAnimal = [&] { ++touches; };

    // The third callback is the one for animals.
    bot.ManageColliderEnter(body, {}, {}, onAnimal);
    EXPECT_FALSE(animal.HasFoods);
    int released = 0;
    // Adds one for each loose object named "Milk"; the products have to be roots of the scene to
    // be counted.
    for (GameObject* o : scene.Roots()) released += o->Name() == "Milk";
    EXPECT_EQ(released, animal.FoodCount);
    EXPECT_EQ(touches, 1);

    bot.ManageColliderEnter(body, {}, {}, onAnimal);
    int after = 0;
    for (GameObject* o : scene.Roots()) after += o->Name() == "Milk";
    // The total is compared with the first count, so even one extra product from the second touch
    // would show.
    EXPECT_EQ(after, released) << "nothing more until it is ready again";
    EXPECT_EQ(touches, 2) << "the brain hears of every touch";
}

TEST_F(Basket, TheScytheMowsOnlyInsideAFieldAndTheFieldSetsTheSpeed) {
    GameObject& group = scene.CreateObject("Field");
    group.GetTransform().SetPosition({0, 0, 6});
    GameObject& fieldObject = scene.CreateObject("Field0", &group.GetTransform());
    fieldObject.SetTag(Tags::Field);
    auto& volume = fieldObject.AddComponent<engine::BoxCollider>();
    volume.IsTrigger = true;
    volume.Center = {0, 1, 0};
    // With the group at z = 6 the volume runs from z = 4.8 to 7.2, and from the ground up to a
    // height of 2.
    volume.Size = {2.4f, 2, 2.4f};
    auto& field = fieldObject.AddComponent<FieldController>();
    field.Type = FoodType::TOMATO;
    // Differs from the contestant's usual speed of 8, so the checks can tell whose speed is in
    // force.
    field.MoveSpeed = 6;
    scene.CreateObject("Plant", &fieldObject.GetTransform());

    PlayerController& p = Spawn();
    auto* scythe = p.Scythe->GetComponent<ScytheController>();
    ASSERT_NE(scythe->Blade(), nullptr);
    EXPECT_FALSE(scythe->Blade()->Enabled()) << "off outside fields";
    p.State = PlayerState::RUN;
    // Walks at half strength until the field is mown, giving up after 120 steps so that a blade
    // that never works ends in a failure.
    for (int i = 0; i < 120 && !field.IsMow; ++i) {
        p.Move({0, 0, 1}, 0.5f);
        Step();
    }
    EXPECT_TRUE(field.IsMow) << "walking in readies the scythe, which mows the field";
    EXPECT_EQ(p.MoveSpeed, 6.0f);
    // Full weight on the harvest layer inside the field; it must be back at zero once the
    // contestant has left.
    EXPECT_EQ(p.PlayerAnimator->GetLayerWeight(AnimationNames::HarvestLayer), 1.0f);

    // z = 12 is well past the field's far edge at 7.2, so the contestant has surely left the
    // volume.
    for (int i = 0; i < 120 && At(p).z < 12; ++i) {
        p.Move({0, 0, 1}, 1.0f);
        Step();
    }
    Step();
    // Leaving undoes all three effects: the blade goes off, the speed returns to 8 and the harvest
    // layer fades out.
    EXPECT_FALSE(scythe->Blade()->Enabled());
    EXPECT_EQ(p.MoveSpeed, 8.0f);
    EXPECT_EQ(p.PlayerAnimator->GetLayerWeight(AnimationNames::HarvestLayer), 0.0f);
}

}  // namespace
}  // namespace contestant_test
