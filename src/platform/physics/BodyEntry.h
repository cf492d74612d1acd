#pragma once
// Inside the physics backend: what the world keeps for each collider on the Bullet side, and
// the conversions between GLM and Bullet values. Not for game code.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::physics {

// How a collider moves, which decides how Bullet treats it.
enum class Motion {
    Static,   // has not moved since it settled; pairs only with colliders that move
    Moved,    // follows a Transform that game code moves (no body, or a kinematic one)
    Dynamic,  // moved by the simulation
    Mover,    // a character mover
};

// A body's values as last given to Bullet, to see what changed.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool gravity = true;
    bool operator==(const BodySettings&) const = default;
};

// A body's own fields as the world last read them, compared bit for bit like a collider's.
struct BodyFields {
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool kinematic = false;
    bool freezeRotation = false;
    bool gravity = false;
    bool unused = false;  // spelled out, so that no padding is compared
    bool operator==(const BodyFields& other) const {
        return std::memcmp(this, &other, sizeof(*this)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): bits, no padding
    }
};
static_assert(sizeof(BodyFields) == 4 * sizeof(float), "compared as bytes: no padding");

inline BodyFields FieldsOf(const Rigidbody& b) {
    return {b.Mass, b.Drag, b.AngularDrag, b.IsKinematic, b.FreezeRotation, b.UseGravity(), false};
}

// Laid out by use: the first cache line holds what the loops over every entry or pair in a
// step read, the second what a fixed step compares against the collider's and body's fields.
struct alignas(64) BodyEntry {
    // The collider, null from its destruction on (its destructor clears it): the loops read
    // this instead of going through the Ref's life token.
    Collider* alive = nullptr;
    GameObject* gameObject = nullptr;  // the collider's, valid while the collider lives
    std::uint64_t serial = 0;  // registration order: the order events go out in
    Motion motion = Motion::Static;
    bool trigger = false;
    bool inWorld = false;
    bool isMover = false;
    bool isGround = false;
    // Set after its first fixed step: a Transform change before it is placement, after it motion.
    bool placed = false;
    bool promoted = false;  // a static collider whose Transform moved; it stays a moving one
    // A body long at rest, held in Bullet as a static collider (see Parking.cpp).
    bool parked = false;
    std::uint16_t stillSteps = 0;  // fixed steps asleep in a row, while not parked
    const Transform* transform = nullptr;  // the collider's, valid while the collider lives
    std::uint64_t lastVersion = 0;  // the Transform's Version() when lastMatrix was taken
    // The body driving this collider, if any; its destructor clears this.
    Rigidbody* rigidbody = nullptr;

    // The parent, fields and body the entry was last brought up to date with.
    Transform* parentSeen = nullptr;
    ColliderFields fieldsSeen;
    const Rigidbody* bodySeen = nullptr;
    BodyFields bodyFieldsSeen;

    ColliderShape shapeSpec;
    Vector3 scale{1.0f};
    BodySettings settings;

    std::unique_ptr<btCollisionShape> shape;  // before the object that uses it, which goes first
    std::unique_ptr<btRigidBody> object;
    // When the pose or shape Bullet holds for it last changed, on the world's pose clock: a
    // trigger pair's overlap tested later still holds while both sides are asleep or static.
    std::uint64_t poseChanged = 0;
    Ref<Collider> collider;
    // Colliders with the same owner (the nearest object up the tree with a body or a mover)
    // never meet: a body's own parts, a mover's carried items.
    GameObject* owner = nullptr;
    // A mover: how far it has been turned aside round round solids since it last moved without
    // being turned (see CharacterMotion).
    float turnedRound = 0.0f;
    glm::mat4 lastMatrix{0.0f};  // the Transform's world matrix as last applied or written
    // The world's list of entries to look at again in its next step, and whether this one is
    // on it: the world reads no other entry then, unless a field was set somewhere.
    std::vector<BodyEntry*>* rechecks = nullptr;
    bool onRechecks = false;
    // The next entry of a collider on the same Transform; the first is the Transform's tag.
    BodyEntry* nextOnTransform = nullptr;
};

// Puts the entry on the world's list to look at again: it is new, its collider is gone, or
// its body came or went.
inline void Recheck(BodyEntry& e) {
    if (e.onRechecks) return;
    e.onRechecks = true;
    e.rechecks->push_back(&e);
}

// The entries of the colliders on a Transform the world watches.
inline BodyEntry* FirstOn(const Transform& t) { return static_cast<BodyEntry*>(t.WatchTag()); }

// Stops the Transform from telling the world about the entry.
inline void Unwatch(BodyEntry& e, Transform& t) {
    BodyEntry* first = FirstOn(t);
    if (first == &e) {
        first = e.nextOnTransform;
    } else {
        for (BodyEntry* p = first; p; p = p->nextOnTransform) {
            if (p->nextOnTransform == &e) {
                p->nextOnTransform = e.nextOnTransform;
                break;
            }
        }
    }
    e.nextOnTransform = nullptr;
    t.Watch(first ? t.WatchLog() : nullptr, first);
}

inline BodyEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<BodyEntry*>(object->getUserPointer()) : nullptr;
}

// Alive, in the world, and not on an object that is being destroyed.
inline bool Live(const BodyEntry& e) {
    return e.alive && e.inWorld && !e.gameObject->IsDestroyPending();
}

// Whether the Transform's world matrix differs from the one last applied or written; a
// Transform nothing touched since is not even looked at.
inline bool MovedSinceSeen(BodyEntry& e) {
    if (e.transform->Version() == e.lastVersion) return false;
    if (e.transform->LocalToWorld() != e.lastMatrix) return true;
    e.lastVersion = e.transform->Version();
    return false;
}

// Records the Transform's world matrix as the one applied or written.
inline void SeeMatrix(BodyEntry& e) {
    e.lastMatrix = e.transform->LocalToWorld();
    e.lastVersion = e.transform->Version();
}

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Collision filter groups: static colliders never pair with each other, nor parked bodies
// with each other; a parked body pairs with static triggers only (OwnerFilter).
inline constexpr int kStaticGroup = 1;
inline constexpr int kMovingGroup = 2;
inline constexpr int kParkedGroup = 4;

// Gap a mover keeps to what it touches; below Bullet's contact threshold, so the world still
// sees the touch as a contact.
inline constexpr float kSkin = 0.01f;

}  // namespace engine::physics
