#pragma once
// Inside the physics backend: what a PhysicsWorld holds. Its work is spread over the files
// named after each part: PhysicsWorld.cpp (Bullet set-up, adding and removing bodies, pose
// write-back), WorldSync.cpp (applying what changed since the last step, and the tracking of
// what did), Parking.cpp (bodies long at rest kept out of the step's work) and TouchCollector
// (the pairs that touch after a step).

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BodyEntry.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Dispatcher.h"
#include "platform/physics/OwnerFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SweptWorld.h"
#include "platform/physics/TouchCollector.h"

namespace engine {

namespace physics {

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) { return std::isfinite(q.w) && Finite(Vector3(q.x, q.y, q.z)); }

// The nearest object at or above the collider with an enabled body or mover, else its own.
GameObject* OwnerOf(const Collider& c);
// The body's fields as Bullet is to be given them; unusable values fall back to the defaults.
BodySettings SettingsOf(const Rigidbody& body);

}  // namespace physics

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // --- Bullet set-up, bodies in and out (PhysicsWorld.cpp)
    void ApplyBody(physics::BodyEntry& e, const Rigidbody& body);
    void Insert(physics::BodyEntry& e);
    void Withdraw(physics::BodyEntry& e, bool wakeNeighbours);
    void Reinsert(physics::BodyEntry& e);
    void Place(physics::BodyEntry& e, const Collider& c, bool refreshBounds = true);
    void WriteMover(physics::BodyEntry& e, Collider& c, const btVector3& capsuleCentre);
    void WriteBack();

    // --- what changed since the last step (WorldSync.cpp)
    void Sync(bool fixedStep);
    physics::Motion WantedMotion(physics::BodyEntry& e, bool movedNow);
    bool Unchanged(physics::BodyEntry& e, const Collider& c);
    bool SyncOne(physics::BodyEntry& e, Collider& c, bool fixedStep);
    bool SyncEntry(physics::BodyEntry& e, bool fixedStep);
    void SyncEvery(bool fixedStep);
    void SyncRechecked(bool fixedStep);
    void TakeMoved();
    void JoinMoved(std::size_t k, std::size_t from);
    void RefreshOwners();
    void RefreshOwnersBelow(const Transform& t);
    void PushMoverOut(physics::BodyEntry& e, Collider& c, const btVector3& previous);

    // Gives the lists a step fills room for what the colliders can make, in the frame that
    // adds one.
    void MakeRoom();

    // --- bodies long at rest (Parking.cpp)
    void ParkResting();
    void Park(physics::BodyEntry& e);
    void Unpark(physics::BodyEntry& e);
    void UnparkReached();
    void UnparkAround(const btVector3& low, const btVector3& high);
    void UnparkSpreading();
    // Wakes a dynamic body, bringing it back first if it is parked.
    void Wake(physics::BodyEntry& e);

    btDefaultCollisionConfiguration configuration;
    physics::Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics::SweptWorld world{&dispatcher, &broadphase, &solver, &configuration};
    physics::OwnerFilter filter;
    physics::ContactTracker contacts;
    physics::TouchCollector touches;
    std::vector<std::unique_ptr<physics::BodyEntry>> entries;  // in registration order
    std::vector<physics::BodyEntry*> awake;  // WriteBack's, kept for its storage
    // What may have changed since the last step: the watched Transforms that moved, and the
    // entries put on rechecks. Unless a collider's or body's field was set since the last
    // fixed step (the count of settings moved on), the other entries are as they were.
    std::vector<Transform*> movedTransforms;
    std::vector<physics::BodyEntry*> rechecks;
    std::uint64_t fieldWritesSeen = 0;
    // Every entry is compared in every sync, as if every field had been set: the reference the
    // change tracking must agree with (CompareEveryCollider).
    bool compareEvery = false;
    std::uint64_t nextSerial = 1;
    std::vector<Ref<GameObject>> ownerChanges;  // objects whose body or mover came or went
    int parkedCount = 0;
    std::vector<physics::BodyEntry*> parking;  // Parking.cpp's, kept for their storage
    std::vector<physics::BodyEntry*> unparking;
    btManifoldArray pairManifolds;
    bool warnedNonFinite = false;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
