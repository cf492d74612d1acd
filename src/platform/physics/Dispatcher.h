#pragma once
// Inside the physics backend: Bullet's collision dispatcher, with the pairs that have a
// trigger kept out of the narrow phase.
//
// Pairs with a trigger never reach Bullet's narrow phase: they only need to know whether the
// shapes overlap, which the dispatcher works out itself for every such pair, asleep or not.
// Bullet would work out contact points and depths (a costly search for an item lying deep in
// a field's volume), only for the depth's sign to be used.
//
// Most trigger pairs are items lying still inside a field's or a drop area's volume: while
// neither side is awake and neither was placed or reshaped since, the pair's last answer
// holds. The pair keeps it in its spare word: the pose clock when it was tested, shifted
// left once, with the answer in the lowest bit. A new pair's word is 0, which never holds.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/BodyEntry.h"
#include "platform/physics/SolidContacts.h"

namespace engine::physics {

class Dispatcher final : public btCollisionDispatcher {
public:
    struct Overlap {
        BodyEntry* a;
        BodyEntry* b;
    };

    explicit Dispatcher(btCollisionConfiguration* configuration);

    // Stamps a change of an entry's pose or shape.
    void PoseChanged(BodyEntry& e) { e.poseChanged = ++poseClock_; }

    // The trigger pairs found overlapping in the last step, as the step saw them.
    std::vector<Overlap> overlaps;
    // The contact manifolds of the solid pairs with a side stirred since the last collection.
    std::vector<btPersistentManifold*> looked;
    StirMarks marks;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info);
    void SolidPair(btBroadphasePair& pair, const btDispatcherInfo& info, const btCollisionObject* o0, const btCollisionObject* o1);
    void PairWithTrigger(btBroadphasePair& pair, const btDispatcherInfo& info, const btCollisionObject* o0,
                         const btCollisionObject* o1);

    std::uint64_t poseClock_ = 1;
    btManifoldArray manifolds_;  // kept for its storage
};

}  // namespace engine::physics
