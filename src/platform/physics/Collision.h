#pragma once
// What the physics events tell their handlers.

#include <string>

#include "platform/core/MathUtil.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Where a character mover touched something during one Move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// A solid contact that has just begun, as one of the two sides sees it.
struct Collision {
    Collider* Other = nullptr;  // the collider this side touched
    Vector3 Point{0.0f};        // a contact point, world space
    Vector3 Normal{0.0f};       // unit, from the other collider towards this side

    Collider& GetCollider() const { return *Other; }
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Rigidbody* GetRigidbody() const;  // the other side's body, if it has one
    const std::string& Tag() const;
};

// A collider the mover ran into during Move, reported to the components on the mover's object.
struct ControllerColliderHit {
    CharacterController* Controller = nullptr;
    Collider* Other = nullptr;
    Vector3 Point{0.0f};          // world space
    Vector3 Normal{0.0f};         // surface normal at the hit, facing the mover
    Vector3 MoveDirection{0.0f};  // unit direction of the part of the move that hit
    float MoveLength = 0.0f;      // length of the whole requested move

    Collider& GetCollider() const { return *Other; }
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Rigidbody* GetRigidbody() const;
    const std::string& Tag() const;
};

}  // namespace engine
