#pragma once
// The bot brain. It sits on a bot contestant next to its PlayerController, keeps one
// destination and walks the contestant straight towards it every frame; every event (a new
// step, a contact, a mowing, an emptied basket, a standstill) picks a new destination from the
// questions below. Everything else a bot does is the shared contestant logic.

#include <functional>
#include <type_traits>
#include <optional>
#include <string>
#include <vector>

#include "contestants/ContestantBrain.h"
#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "platform/core/GameObject.h"

class PlayerController;
class TreeController;

class IAController : public ContestantBrain {
    ENGINE_COMPONENT(IAController)
public:
    // A list query's result: none where the current step has no step object (the finish).
    using ObjectList = std::optional<std::vector<engine::GameObject*>>;

    // --- fields, in declaration order
    bool IsFinding = false;  // nothing reads it
    engine::Ref<::PlayerController> PlayerController;  // the contestant on the same object
    engine::Vector3 MoveDestination{0.0f};
    // The source the bot heads for, as set at a step's start and on touching a needed tree.
    engine::Ref<engine::GameObject> CurrentTree;
    // The last tree touched while its fruit was still needed.
    engine::Ref<engine::GameObject> LastShakeTree;
    bool IsRunningCheckIsBlock = false;
    float Period = 0.0f;      // seconds since the last moving check
    float DelayCheck = 0.0f;  // interval of the moving check; 0.02 after the first
    engine::Vector3 PreviousPosition{0.0f};
    float OffsetPosition = 0.2f;  // tolerance of the moving check along x and z
    float VelocityValue = 0.0f;   // the "Velocity" the moving check last decided: 0 or 2
    // In the third step, the animal the bot follows.
    engine::Ref<engine::GameObject> CurrentAnimal;

    void VisitFields(engine::FieldVisitor& v) override;

    // --- lifecycle
    void Start() override;        // the contestant, then the first target
    void Update() override;       // walk, the first-step rule, the standstill check
    void FixedUpdate() override;  // the moving check that drives "Velocity"
    // The bot's contacts, handed to the contestant with the brain's reactions.
    void OnCollisionEnter(const engine::Collision& collision) override;

    // --- step and source lookup
    engine::GameObject* GetStepObject(LevelStep step) const;
    static std::string GetSuffixByStep(LevelStep step);
    engine::GameObject* FindRandomChild(FoodType type, LevelStep step) const;
    engine::GameObject* GetTree(FoodType type) const;
    engine::GameObject* GetAnimal(FoodType type) const;
    engine::GameObject* GetField(FoodType type) const;
    // In the third step also records the animal drawn (none included) in CurrentAnimal.
    engine::GameObject* GetParentFood(FoodType type);
    static TreeController* GetTreeController(const engine::GameObject* tree);

    // --- food items of a source
    ObjectList GetFoodParent(engine::GameObject* parent, FoodType type) const;
    ObjectList GetFoodParent(engine::GameObject* parent) const;
    static std::vector<engine::GameObject*> GetFruitsTree(const engine::GameObject* tree);
    static std::vector<engine::GameObject*> GetFoodsField(const engine::GameObject* fieldParent);
    static std::vector<engine::GameObject*> GetFoodsAnimal(const engine::GameObject* animal, FoodType type);
    static std::vector<engine::GameObject*> GetFoodsFieldDrop(FoodType type, const engine::GameObject* parent);
    static engine::GameObject* GetFoodAssociateToField(const engine::GameObject* field, FoodType type);
    static int GetCountNotMow(const engine::GameObject* parent);

    // --- nearest item and its position; the zero vector when nothing is found
    engine::GameObject* GetClosestFood(const ObjectList& foods) const;
    engine::Vector3 GetClosestFoodPosition(engine::GameObject* parent, FoodType type) const;
    engine::Vector3 GetClosestFoodPosition(engine::GameObject* parent) const;
    engine::Vector3 GetClosestField(engine::GameObject* parent) const;

    // --- needs and delivery
    bool CheckTypeNeeded(FoodType type) const;
    ObjectList GetDropAreasNeeded(FoodType exclude) const;
    FoodType GetTypeNeeded(FoodType excludeType) const;
    engine::GameObject* GetDropArea(FoodType type) const;
    engine::GameObject* GetFirstDropArea() const;
    static engine::Vector3 GetDropAreaPosition(const engine::GameObject* dropArea);
    // Full two items before the basket's real capacity.
    bool BasketIsFull() const;

    // --- behaviour
    // The first target of the step: before the first frame and when a new step begins.
    void SetInitialDestination() override;
    // One frame of walking straight towards destination and turning towards it.
    void Move(const engine::Vector3& destination);
    // The standstill check: after 0.6 s, whether the bot is still within 0.5 of where it was.
    engine::Routine CheckIsBlock(engine::Vector3 previousPosition, std::function<void(bool)> callback);
    // The action is held in the routine's own frame (from the routine pool): a std::function
    // holding a handle would take it from the heap at every animal touched.
    template <class Action>
    engine::Routine WaitDelay(float delay, Action action) {
        co_await engine::Wait{delay};
        // Called only if there is one: an empty std::function is none.
        if constexpr (std::is_same_v<Action, std::function<void()>>) {
            if (!action) co_return;
        }
        action();
    }
    // After a delivery has emptied the basket while the step is not finished.
    void OnDropFood() override;
    // After the bot's scythe has mown field (the object carrying the FieldController).
    void OnMow(engine::GameObject& field) override;
    void FindClosestFoodPosition(engine::GameObject& field, FoodType type);
    // Reactions to contacts, after the contestant's own handling of them.
    void OnTreeTouched(engine::GameObject* tree);
    void OnFoodTouched(engine::GameObject* food);
    void OnAnimalTouched(engine::GameObject* animal);
    void OnAnimalTouchedDelayed(engine::GameObject* animal);
    void OnBlockChecked(bool isBlock);

    // Seconds a bot follows one animal without touching it before it gives it up, and seconds
    // it then leaves that animal alone.
    static constexpr float kChaseGiveUpSeconds = 20.0f;
    static constexpr double kGivenUpSeconds = 30.0;

private:
    // Counts how long CurrentAnimal has been followed; past kChaseGiveUpSeconds, gives it up
    // and draws another source.
    void GiveUpUnreachableAnimal();
    engine::Ref<engine::GameObject> chased_;
    float chaseSeconds_ = 0.0f;
    engine::Ref<engine::GameObject> givenUp_;
    double givenUpUntil_ = 0.0;
    // Heads for the drop area of a food at height 0.5; without one the destination stays.
    void HeadForDelivery(FoodType type);
    static engine::Vector3 AtWalkingHeight(const engine::GameObject& object);

    // The queries' lists, visited in their order instead of gathered: a bot asks on every
    // contact and plan, and a list from the heap each time would be most of what a race's
    // steady frames allocate. Each returns false where the list query gives none.
    template <class Visit>
    bool ForEachFoodParent(engine::GameObject* parent, FoodType type, Visit visit) const;
    template <class Visit>
    bool ForEachDropAreaNeeded(FoodType exclude, Visit visit) const;
    // GetClosestFood(GetFoodParent(parent, type)) without the list.
    engine::GameObject* ClosestFoodOf(engine::GameObject* parent, FoodType type) const;
};
