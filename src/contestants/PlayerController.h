#pragma once
// The contestant: one component for the human and the bots (IsBot tells them apart). It holds
// the contestant's state, steers the human through its character mover, carries the basket,
// harvests, delivers, changes steps and decides the race. Split over files by concern:
// PlayerController.cpp (life, states, movement, step change, the race decision),
// PlayerBasket.cpp (contacts, basket, harvesting), PlayerDelivery.cpp (drop areas),
// PlayerRanking.cpp (the ranking-board entry and the floating labels).
//
// Bots get callbacks where the human gets feedback (vibrations, the ring, drop-area labels).

#include <array>
#include <functional>
#include <vector>

#include "model/DataFood.h"
#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "model/PlayerState.h"
#include "platform/core/GameObject.h"
#include "world/SheepTarget.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class LineRenderer;
class TextLabel;
}  // namespace engine

class ContestantBrain;

class PlayerController : public engine::Component, public SheepTarget {
    ENGINE_COMPONENT(PlayerController)
public:
    // A callback with no arguments (the bot brain's reactions); empty for the human.
    using Callback = std::function<void()>;
    // Told the scene object of the field just mown.
    using MowCallback = std::function<void(engine::GameObject&)>;

    // --- authored in the templates; read and written by the spawner, bots and sheep
    int IndexPlayer = 0;  // 0 the human, 1 to 3 the bots: ranking entry and nickname key
    int MaxCountBasket = 10;
    float MoveSpeed = 8.0f;  // current running speed, units per second
    engine::Ref<engine::GameObject> Scythe;
    bool IsBot = false;
    engine::Ref<engine::Animator> PlayerAnimator;
    PlayerState State = PlayerState::IDLE;
    LevelStep CurrentStep = LevelStep::STEP_1;
    FoodType CurrentFoodType = FoodType::NONE;  // kind in the basket; kept when a delivery empties it
    int CountItemBasket = 0;
    // The contestant's own copies of its step's quotas; the level's never change.
    DataFood DataFood1;
    DataFood DataFood2;
    DataFood DataFood3;

    // --- found before the first frame, and the running state
    engine::Ref<engine::CharacterController> CharacterMover;
    engine::Ref<ContestantBrain> IA;  // the brain that steers it; none for the human
    engine::Ref<engine::GameObject> Basket;
    engine::Ref<engine::TextLabel> IndicatorBasket;
    float Gravity = -12.0f;
    float VelocityY = 0.0f;
    float MoveSpeedDefault = 8.0f;  // MoveSpeed before the first frame, +1 at each step change
    engine::Ref<engine::LineRenderer> CircleIndicator;

    // --- what the hints for a new player read; counted, never reset during a race
    int RefusedFoodTouches = 0;  // touches of loose food of another kind than the basket's
    int WrongDropItems = 0;      // items used up without credit at drop areas of another food
    FoodType LastWrongDropFood = FoodType::NONE;  // the kind of the last of them

    void VisitFields(engine::FieldVisitor& v) override;

    // The human's contestant in the current scene (IsBot false), or null.
    static PlayerController* FindHuman();
    // The three quotas of the step, in slot order.
    std::array<DataFood, 3> Quotas() const { return {DataFood1, DataFood2, DataFood3}; }

    // --- latches
    // Set and cleared by the sheep; not knocked over again meanwhile.
    bool GetIsTouchBySheep() const override { return isTouchBySheep_; }
    void SetIsTouchBySheep(bool touched) override { isTouchBySheep_ = touched; }
    // The bot's basket-emptied notice went out; the brain clears it once it has a new target.
    bool GetHasCalledDropFood() const { return hasCalledDropFood_; }
    void SetHasCalledDropFood(bool called) { hasCalledDropFood_ = called; }
    // The smoke under the human's feet is showing.
    bool IsRunningSmokeRoutine() const { return isRunningSmokeRoutine_; }

    // --- lifecycle
    void Awake() override;  // STEP_1, a bot starts in RUN, the step's quotas
    void Start() override;  // collaborators, label order, ring colour, nickname
    void Update() override;  // drops to LOSE once someone has won

    // --- physics events
    // The human's contacts come from its mover; a bot's brain passes its own.
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- states and movement
    // One frame of the human's steering: direction of unit length in the horizontal plane,
    // velocity in [0, 1]. Gravity acts only here.
    void Move(const engine::Vector3& direction, float velocity);
    void SetVelocityAnimator(float velocity);
    void SetPlayerState(PlayerState state) { State = state; }
    // The game is not in progress, or the contestant is shaking, falling or vanishing.
    bool IsStatic() const;
    void Shake();
    void Fall() override;  // ignored while vanishing
    void Disapear();  // the step's quotas are done: off to the next step
    void Lose();
    void RefreshDataFood();

    // --- end-of-clip events, forwarded by PlayerChildController
    void OnCompleteShakeAnimation();
    void OnCompleteFallAnimation();
    void OnCompleteDisapearAnimation();
    void OnCompleteApearAnimation();

    // --- contacts, basket and harvesting
    void ManageColliderEnter(engine::Collider& collider, const Callback& onCollisionTree,
                             const Callback& onCollisionFood, const Callback& onCollisionAnimal);
    void ManageColliderEnter(engine::Collider& collider) { ManageColliderEnter(collider, {}, {}, {}); }
    void ManageTriggerStay(engine::Collider& collider, const Callback& onDropFood);
    void ManageTriggerStay(engine::Collider& collider) { ManageTriggerStay(collider, {}); }
    void ManageTriggerExit(engine::Collider& collider);
    void AddFoodInBasket(engine::GameObject& food);
    void SetIndicatorBasket(int count);
    void RemoveAllFoodsBasket();
    // Throws the basket's items out as loose food; a sheep calls it right after Fall.
    void FallFoods() override;
    void Mow(engine::GameObject& field);

    // --- ranking board entry and labels
    void SetPseudo();
    void RefreshRankingData();
    void SetRankingData(const DataFood& dataFood);
    void ManagerOrder();

    // --- timed routines
    engine::Routine DisplaySmoke();
    engine::Routine WinDelay();
    engine::Routine PickUpAnimation(engine::Ref<engine::GameObject> food, engine::Vector3 startPosition,
                                    int countItemBasket, float time);
    // One item per run from the basket into the drop area whose trigger volume is dropArea.
    engine::Routine RemoveFoodInBasket(engine::Ref<engine::GameObject> dropArea, Callback onDropFood);
    engine::Routine DropAnimation(engine::Ref<engine::GameObject> food, engine::Vector3 startPosition,
                                  engine::Vector3 endPosition, float time);

    engine::GameObject* Character() const;  // the model, first child of the root

private:
    // The quota a delivery of kind counts against: the first with that Type, else the third.
    DataFood& QuotaFor(FoodType kind);
    bool AllQuotasComplete() const;
    // The carried item on top of the stack, or null when the basket holds none.
    engine::GameObject* TopOfBasket();

    bool isTouchBySheep_ = false;
    bool hasCalledDropFood_ = false;
    bool isRunningSmokeRoutine_ = false;
    bool isRunningRemoveFruits_ = false;  // a delivery's routine is running
    static constexpr double kBuzzGapSeconds = 0.5;
    double lastBuzz_ = -1e9;  // the last item a drop area of another food used up
    Callback onDropFoodBot_;  // made once, so the per-step trigger handling allocates nothing
    // Handed-over items still flying out from under the anchor.
    std::vector<engine::Ref<engine::GameObject>> droppingCopies_;
};
