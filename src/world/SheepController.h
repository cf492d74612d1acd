#pragma once
// A sheep: wanders like an animal, and charges at any contestant that comes within its
// detection sphere and has not just been knocked over by a sheep. Touching the contestant
// knocks it over and scatters its basket; the sheep then wanders again and leaves that
// contestant alone until it has left a detection sphere.

#include <functional>

#include "platform/core/GameObject.h"

namespace engine {
class Animator;
class Rigidbody;
class SphereCollider;
}  // namespace engine

class AnimalPen;

class SheepController : public engine::Component {
    ENGINE_COMPONENT(SheepController)
public:
    float MoveSpeed = 1.0f;        // walking speed from the scene; raised by 2 while chasing
    float RadiusDetection = 0.5f;  // given to the detection sphere at start
    engine::Ref<engine::GameObject> WarningImage;  // shown while chasing

    static constexpr float kChaseBoost = 2.0f;
    static constexpr int kWalkAnimation = 1;
    static constexpr int kRunAnimation = 2;

    void VisitFields(engine::FieldVisitor& v) override;

    // --- lifecycle
    void Start() override;
    void FixedUpdate() override;  // wandering or chasing, inside its pasture
    void OnCollisionEnter(const engine::Collision& collision) override;

    // --- the detection sphere's events, forwarded by SheepChildController
    void DetectionStay(engine::Collider& other);
    void DetectionExit(engine::Collider& other);

    // Stops chasing and wanders again, drawing a new direction at the next step.
    void ForgetFinding();
    // Turns towards and walks along move for one physics step.
    void Move(const engine::Vector3& move);

    static engine::Vector3 GetRandomDirection();  // x, z in [-0.1, 0.1], x drawn first; y 0
    static float GetRandomDelay();               // [0.5, 5] seconds

    // For the scene's animations; the game's own code does not call them.
    void Walk();
    void Run();
    engine::Routine DisableColliderDetection(float duration);
    engine::Routine DelayMethod(std::function<void()> action, int delay);

    // --- read back by tests and tools
    bool IsChasing() const { return FindSomeone; }
    int GetStateAnimation() const { return StateAnimation; }
    const engine::Vector3& GetDirectionMove() const { return DirectionMove; }
    float GetMoveSpeedDefault() const { return MoveSpeedDefault; }

private:
    engine::Ref<engine::Animator> SheepAnimator;
    engine::Vector3 DirectionMove{0.0f};
    engine::Ref<engine::Rigidbody> SheepRigibody;
    engine::Ref<engine::SphereCollider> ColliderDetection;
    // The pasture of the nearest ancestor that has one: the sheep grazes across the walks in it
    // for the whole race, never drifting into a corner where it threatens nobody, nor onto a
    // drop area where it would knock over everyone who comes. Without one it roams free.
    engine::Ref<AnimalPen> Pen;
    float MoveSpeedDefault = 0.0f;
    float Period = 0.0f;
    float DelayMove = 0.0f;
    bool FindSomeone = false;
    int StateAnimation = kWalkAnimation;
};
