#pragma once
// A farm animal of the third step: it wanders slowly in random directions and, while its
// product is ready (HasFoods), shows an indicator with the product's icon above it. A contestant
// bumping into a ready animal makes the product pop out as loose food items; TimeRespawn
// seconds later the indicator comes back.

#include <array>
#include <cstdint>
#include <optional>

#include "model/FoodType.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class AnimalPen;

class AnimalController : public engine::Component {
    ENGINE_COMPONENT(AnimalController)
public:
    FoodType Type = FoodType::NONE;  // MILK, EGG or MEAT, set in the scene
    float TimeRespawn = 5.0f;        // seconds from a harvest until the product is ready again
    float MoveSpeed = 1.0f;          // walking speed factor, also the turning rate factor
    int FoodCount = 3;               // items per harvest; 0 or less gives none
    bool HasFoods = false;           // product ready, indicator shown

    void VisitFields(engine::FieldVisitor& v) override;

    // --- lifecycle
    void Start() override;        // finds its parts and pen, draws a first direction, shows the product
    void FixedUpdate() override;  // wandering, inside the pen
    // Back inside the pen after the physics step too, so that no frame shows it outside.
    void LateUpdate() override;
    // Stops and picks a new direction at the next physics step, away from what it touched.
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Harvest. The caller checks HasFoods first (the contestant does).
    void GetFoodsOnAnimal();
    // Shows the indicator under "Spawn" and marks the product ready.
    void SpawnIndicatorFood();
    // Throws the product out, hides the indicator and starts "RespawnFoods".
    void RemoveIndicatorFood();
    // FoodCount items at "SpawnFoods", each with a body and a random launch velocity.
    void SpawnFood();
    // Turns towards and walks along move for one physics step.
    void Move(const engine::Vector3& move);

    static float GetRandomDelay();               // [0.5, 5] seconds
    static engine::Vector3 GetRandomDirection();  // x, z in [-0.1, 0.1], x drawn first; y 0

    engine::Routine RespawnFoods();

    // --- read back by tests and tools
    const engine::Vector3& GetDirectionMove() const { return DirectionMove; }
    float GetDelayMove() const { return DelayMove; }
    float GetPeriod() const { return Period; }

private:
    engine::Ref<engine::Transform> Spawn;
    engine::Ref<engine::Transform> SpawnFoods;
    engine::Ref<engine::Animator> AnimalAnimator;
    engine::Ref<engine::Rigidbody> AnimalRigibody;
    // The pen of the nearest ancestor that has one; an animal without a pen roams free.
    engine::Ref<AnimalPen> Pen;
    engine::Vector3 DirectionMove{0.0f};
    float Period = 0.0f;
    float DelayMove = 0.0f;
    // The body is kinematic (contestants must not shove it out of the course), so walls do not
    // hold it back: a direction drawn towards something it touched is mirrored away from it, for
    // as long as the animal stays near where it touched (a contact is reported only when it
    // begins). Two are kept, for corners.
    struct Contact {
        engine::Vector3 away{0.0f};   // horizontal unit normal, away from what was touched
        engine::Vector3 where{0.0f};  // the animal's position then
    };
    static constexpr float kContactReach = 2.0f;
    std::array<Contact, 2> Contacts{};
    engine::Vector3 AwayFromContacts(engine::Vector3 direction);
    // Puts an animal found outside its pen back at the nearest point inside, and makes it turn
    // away from the bound at the next step, as from a wall it touched.
    void KeepInPen();
    // Where the pen last found the animal inside. PutBack reads only the animal's world place
    // and the pen's, so with none of it changed it would find it inside again: of the three
    // looks a step takes, two most often follow no move.
    struct InsideAt {
        const AnimalPen* pen = nullptr;
        std::uint64_t self = 0;
        std::uint64_t penPlace = 0;
        engine::Vector3 center{0.0f};
        engine::Vector3 size{0.0f};
        bool operator==(const InsideAt&) const = default;
    };
    std::optional<InsideAt> insideAt_;
};
