// The bot's behaviour loop: walk straight towards one destination, and pick a new one on every
// event. Reactions that find nothing leave the destination as it was; the next standstill check
// tries again.
#include "bots/IAController.h"
#include "contestants/PlayerController.h"
#include "model/DataState.h"
#include "model/FoodController.h"
#include "model/FoodUtils.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "world/AnimalController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// The "Velocity" the bot shows while walking and while standing.
constexpr float kWalkingVelocity = 2.0f;
constexpr float kStandingVelocity = 0.0f;
// Interval of the moving check once it has run once.
constexpr float kMovingCheckInterval = 0.02f;
// How long the bot follows an animal it touched before looking for its products.
constexpr float kAnimalChaseDelay = 1.0f;

// The zero vector stands for "nothing found". Item positions arrive with y raised to 0.5, so an
// item at x = 0, z = 0 still passes this test.
bool Found(const Vector3& p) { return !engine::math::ApproximatelyEqual(p, Vector3(0.0f)); }

bool Within(float value, float centre, float tolerance) {
    return value >= centre - tolerance && value <= centre + tolerance;
}
}  // namespace

// --- lifecycle

void IAController::Start() {
    PlayerController = GetComponent<::PlayerController>();
    // Has to follow the lookup above: without a contestant this call returns early and the
    // destination stays at the origin.
    SetInitialDestination();
}

void IAController::Update() {
    if (!DataState::IsPlaying() || !PlayerController) return;
    ::PlayerController& player = *PlayerController;
    if (player.CurrentStep == LevelStep::STEP_3) {
        if (player.State == PlayerState::RUN) GiveUpUnreachableAnimal();
        if (GameObject* animal = CurrentAnimal.Get()) MoveDestination = animal->GetTransform().Position();
    }
    if (player.State == PlayerState::RUN) Move(MoveDestination);

    // Another contestant shook the tree this bot was heading for: its fruit is gone for now.
    if (player.CurrentStep == LevelStep::STEP_1) {
        GameObject* tree = CurrentTree.Get();
        GameObject* lastShaken = LastShakeTree.Get();
        if (tree && lastShaken && tree != lastShaken) {
            const TreeController* controller = GetTreeController(tree);
            if (controller && controller->AlreadyShake) {
                CurrentTree = nullptr;
                if (GameObject* s = GetParentFood(GetTypeNeeded(FoodType::NONE))) MoveDestination = s->GetTransform().Position();
            }
        }
    }

    if (!IsRunningCheckIsBlock) {
        StartRoutine(CheckIsBlock(GetTransform().Position(), [this](bool isBlock) { OnBlockChecked(isBlock); }));
    }
}

void IAController::FixedUpdate() {
    if (!PlayerController || PlayerController->State != PlayerState::RUN) return;
    const Vector3 position = GetTransform().Position();
    // Period and DelayCheck both start at 0, so the first call only records a position, and the
    // first comparison never uses the initial zero vector. The test is strict: with steps of
    // exactly 0.02 s, a Period of 0.02 does not yet trigger it, the next step does.
    if (Period > DelayCheck) {
        // PreviousPosition is refreshed on every call, not on every check, so this measures the
        // movement of one call. With the tolerance at 0.2, a shift of 0.1 on both axes counts as
        // standing and 0.3 along x counts as walking.
        const bool still = Within(position.x, PreviousPosition.x, OffsetPosition) &&
                           Within(position.z, PreviousPosition.z, OffsetPosition);
        VelocityValue = still ? kStandingVelocity : kWalkingVelocity;
        Period = 0.0f;
        DelayCheck = kMovingCheckInterval;
    }
    PreviousPosition = position;
    Period += engine::Time::DeltaTime();
    PlayerController->SetVelocityAnimator(VelocityValue);
}

void IAController::OnCollisionEnter(const engine::Collision& collision) {
    if (!PlayerController) return;
    const Ref<GameObject> touched(&collision.GetGameObject());
    // The reactions run inside this call, so they take the handle by reference: small enough
    // for std::function to hold without the heap.
    PlayerController->ManageColliderEnter(
        collision.GetCollider(), [this, &touched] { OnTreeTouched(touched.Get()); },
        [this, &touched] { OnFoodTouched(touched.Get()); }, [this, &touched] { OnAnimalTouched(touched.Get()); });
}

// --- walking

void IAController::Move(const Vector3& destination) {
    ::PlayerController& player = *PlayerController;
    player.SetVelocityAnimator(kWalkingVelocity);
    engine::Transform& t = GetTransform();
    // Both read before the move, which leaves the rotation as it is: the Transform works out its
    // world values once instead of twice.
    const Vector3 position = t.Position();
    const engine::Quaternion rotation = t.Rotation();
    // Taken from the position before the move, so the frame that reaches the destination still has
    // a direction to turn to.
    const Vector3 d = destination - position;
    // Serves twice: as the distance walked this frame and as the fraction of the remaining turn.
    // With MoveSpeed 5 and a frame of 0.02 s it is 0.1, so the bot walks 0.1 units and turns a
    // tenth of the way.
    const float step = player.MoveSpeed * engine::Time::DeltaTime();
    t.SetPosition(engine::math::MoveTowards(position, destination, step));
    // Dropping y keeps the farmer upright when the target is higher or lower. A target straight
    // above, below or at the bot gives no direction to look in, so the rotation is then left
    // alone.
    const Vector3 flat(d.x, 0.0f, d.z);
    if (!engine::math::ApproximatelyEqual(flat, Vector3(0.0f))) {
        t.SetRotation(engine::math::Slerp(rotation, engine::math::LookRotation(flat), step));
    }
}

// The behaviour loop as specified follows CurrentAnimal until the bot touches it. An animal the
// bot cannot reach (squeezed against a fence by the others, or once pushed out of the course)
// then holds every bot that drew it for good: all four contestants stood pinned at a fence for
// the rest of a race. So, departing from that loop, a bot that has followed one animal for
// kChaseGiveUpSeconds without touching it gives it up, leaves it alone for kGivenUpSeconds
// (FindRandomChild skips it) and draws another source. A normal chase across the pen takes a
// few seconds, so a race where every animal is reachable is not changed by it.
void IAController::GiveUpUnreachableAnimal() {
    GameObject* animal = CurrentAnimal.Get();
    if (animal != chased_.Get()) {
        chased_ = animal;
        chaseSeconds_ = 0.0f;
    }
    if (!animal) return;
    chaseSeconds_ += engine::Time::DeltaTime();
    if (chaseSeconds_ <= kChaseGiveUpSeconds) return;
    givenUp_ = animal;
    givenUpUntil_ = engine::Time::ElapsedPrecise() + kGivenUpSeconds;
    CurrentAnimal = nullptr;
    chased_ = nullptr;
    chaseSeconds_ = 0.0f;
    const FoodType kind = PlayerController->CountItemBasket > 0 ? PlayerController->CurrentFoodType : GetTypeNeeded(FoodType::NONE);
    if (GameObject* s = GetParentFood(kind)) MoveDestination = AtWalkingHeight(*s);
}

// Without a drop area in the step the destination stays: the zero vector GetDropAreaPosition gives
// for none would walk the bot to the world's origin.
void IAController::HeadForDelivery(FoodType type) {
    if (const GameObject* area = GetDropArea(type)) MoveDestination = GetDropAreaPosition(area);
}

// --- choosing targets

void IAController::SetInitialDestination() {
    if (!PlayerController) return;
    // NONE as the excluded type leaves each unfinished food eligible, so bots starting together
    // can draw different targets.
    GameObject* s = GetParentFood(GetTypeNeeded(FoodType::NONE));
    if (!s) return;
    MoveDestination = s->GetTransform().Position();
    CurrentTree = s;
    if (PlayerController->CurrentStep == LevelStep::STEP_3) CurrentAnimal = s;
}

void IAController::OnBlockChecked(bool isBlock) {
    if (!isBlock || !PlayerController || PlayerController->State != PlayerState::RUN) return;
    ::PlayerController& player = *PlayerController;
    if (player.CountItemBasket <= 0) {
        if (GameObject* s = GetParentFood(GetTypeNeeded(FoodType::NONE))) MoveDestination = AtWalkingHeight(*s);
    } else if (BasketIsFull()) {  // NOLINT(bugprone-branch-clone): a full basket delivers before any source is looked for
        HeadForDelivery(player.CurrentFoodType);
    } else if (GameObject* s = GetParentFood(player.CurrentFoodType)) {
        MoveDestination = AtWalkingHeight(*s);
    } else {
        HeadForDelivery(player.CurrentFoodType);
    }
}

void IAController::OnTreeTouched(GameObject* tree) {
    if (!tree || !PlayerController) return;
    const FoodType fruit = FoodUtils::GetTypeByTree(*tree);
    if (CheckTypeNeeded(fruit)) {
        CurrentTree = tree;
        LastShakeTree = tree;
        // In the first step this is the nearest fruit still attached as a child of the tree. When
        // none is left, the bot tries a tree of the same fruit, then delivery.
        const Vector3 p = GetClosestFoodPosition(tree);
        if (Found(p)) {
            MoveDestination = p;
            return;
        }
        if (GameObject* s = GetTree(fruit)) {
            MoveDestination = s->GetTransform().Position();
        } else {
            HeadForDelivery(fruit);
        }
        return;
    }
    // This fruit is not needed, so it is excluded from the draw for the next one. LastShakeTree is
    // left as it was, since it records needed trees only.
    CurrentTree = nullptr;
    if (GameObject* s = GetTree(GetTypeNeeded(fruit))) MoveDestination = s->GetTransform().Position();
}

void IAController::OnFoodTouched(GameObject* food) {
    if (!food || !PlayerController) return;
    ::PlayerController& player = *PlayerController;
    const FoodType kind = FoodUtils::GetFoodTypeByName(food->Name());
    // The basket has just taken the item and destroyed it; its marker still says where it came from.
    const FoodController* marker = nullptr;
    for (const auto& component : food->Components()) {
        if ((marker = dynamic_cast<const FoodController*>(component.get()))) break;
    }
    // Without a marker there is no source. The bot can still decide to deliver below, but
    // otherwise keeps its destination.
    GameObject* source = marker ? marker->PreviousParent.Get() : nullptr;

    // The basket holds another food, so the item was refused.
    if (player.CountItemBasket >= 1 && kind != player.CurrentFoodType) {
        HeadForDelivery(player.CurrentFoodType);
        return;
    }
    // The quota for this food is complete, so the bot heads for a drop area instead of gathering
    // more.
    if (!CheckTypeNeeded(kind)) {
        if (GameObject* area = GetDropArea(FoodType::NONE)) MoveDestination = area->GetTransform().Position();
        return;
    }
    if (BasketIsFull()) {
        HeadForDelivery(kind);
        return;
    }
    if (!source) return;
    Vector3 p{0.0f};
    if (player.CurrentStep == LevelStep::STEP_2) {
        // The source of a vegetable is a single field, which has just been mown. The next
        // candidates are its siblings, so the search goes up to their common parent. A field
        // without a parent gives the zero vector and falls through to the next source.
        engine::Transform* group = source->GetTransform().Parent();
        p = GetClosestFoodPosition(group ? &group->GetGameObject() : nullptr);
    } else {
        // The kind matters in the third step, where products are matched by name and NONE would
        // match nothing. The first step ignores it.
        p = GetClosestFoodPosition(source, kind);
    }
    if (Found(p)) {
        MoveDestination = p;
        return;
    }
    CurrentTree = nullptr;
    // The same food is tried first because a basket holding one food refuses another. Delivery is
    // the way out when no source of it is left.
    if (GameObject* s = GetParentFood(kind)) {
        MoveDestination = s->GetTransform().Position();
    } else {
        HeadForDelivery(kind);
    }
}

void IAController::OnAnimalTouched(GameObject* animal) {
    // A second passes before the reaction runs, so the animal is held by Ref and looked up again
    // then. Until that moment Update keeps following CurrentAnimal.
    const Ref<GameObject> touched(animal);
    StartRoutine(WaitDelay(kAnimalChaseDelay, [this, touched] { OnAnimalTouchedDelayed(touched.Get()); }));
}

void IAController::OnAnimalTouchedDelayed(GameObject* animal) {
    if (!animal || !PlayerController) return;
    const AnimalController* controller = animal->GetComponent<AnimalController>();
    const FoodType kind = controller ? controller->Type : FoodType::NONE;
    // Ends the chase, otherwise the next Update would overwrite the destination chosen below.
    // GetParentFood sets it again if the bot moves on to another animal.
    CurrentAnimal = nullptr;
    const Vector3 p = GetClosestFoodPosition(animal, kind);
    // A product already lying there comes before the basket test, so the bot picks it up even when
    // the basket counts as full.
    if (Found(p)) {
        MoveDestination = p;
        return;
    }
    if (BasketIsFull()) {
        HeadForDelivery(kind);
        return;
    }
    GameObject* s = GetParentFood(kind);
    // The first query found no animal of this kind with products and left CurrentAnimal empty. The
    // second tries another needed food and records its animal, so Update follows that one.
    if (!s) s = GetParentFood(GetTypeNeeded(kind));
    if (!s) return;
    MoveDestination = AtWalkingHeight(*s);
}

void IAController::OnMow(GameObject& field) {
    if (!PlayerController) return;
    const FieldController* controller = field.GetComponent<FieldController>();
    const FoodType kind = controller ? controller->Type : FoodType::NONE;
    if (CheckTypeNeeded(kind)) {
        FindClosestFoodPosition(field, kind);
        return;
    }
    // The mown food is not needed, so it is excluded and the bot crosses to a field of another
    // one.
    if (GameObject* s = GetParentFood(GetTypeNeeded(kind))) MoveDestination = s->GetTransform().Position();
}

void IAController::FindClosestFoodPosition(GameObject& field, FoodType type) {
    // Goes from near to far: the vegetable this field has just produced, then the nearest unmown
    // field beside it, then another field of the same food, and last one of another needed food.
    // If all fail, the destination stays.
    if (const GameObject* vegetable = GetFoodAssociateToField(&field, type)) {
        MoveDestination = AtWalkingHeight(*vegetable);
        return;
    }
    engine::Transform* group = field.GetTransform().Parent();
    const Vector3 p = GetClosestFoodPosition(group ? &group->GetGameObject() : nullptr);
    if (Found(p)) {
        MoveDestination = p;
        return;
    }
    GameObject* s = GetParentFood(type);
    if (!s) s = GetParentFood(GetTypeNeeded(type));
    if (!s) return;
    MoveDestination = s->GetTransform().Position();
}

void IAController::OnDropFood() {
    if (!PlayerController) return;
    GameObject* s = GetParentFood(GetTypeNeeded(FoodType::NONE));
    // No source: the latch stays set and the standstill reaction finds the next target.
    if (!s) return;
    PlayerController->SetHasCalledDropFood(false);
    MoveDestination = s->GetTransform().Position();
}
