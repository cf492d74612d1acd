#pragma once
// Inside the physics backend: the pairs of solids that touch after each step, kept from step
// to step so that pairs at rest cost next to nothing.
//
// Bullet refreshes a pair's contact points only in a step where one of its sides is awake; a
// pair of sleeping or static colliders keeps them as they were. So the touching pairs of a
// step are those of the step before whose sides were left alone, plus what the contact points
// of the pairs that were looked at again say. A side was left alone when nothing stirred it
// since the last collection: it was asleep in the narrow phase, and it was not placed,
// reshaped, switched between trigger and solid, taken out of the world or put into it.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/BodyEntry.h"
#include "platform/physics/ContactTracker.h"

namespace engine::physics {

// Marks Bullet objects stirred since the last collection, in a field of Bullet's own that the
// step's loops read anyway. A mark left from long ago that happens to match only makes a pair
// be looked at again.
class StirMarks {
public:
    void Stir(btCollisionObject& o) const { o.setUserIndex3(now_); }
    bool Stirred(const btCollisionObject& o) const { return o.getUserIndex3() == now_; }
    void Next() { now_ = static_cast<int>(static_cast<unsigned>(now_) + 1u); }

private:
    int now_ = 0;
};

// The touch a contact manifold stands for when it has points and joins two live solids: at its
// deepest point (solids touch within Bullet's contact threshold), the normal pointing from the
// touch's b towards its a.
struct ManifoldTouch {
    Touch touch;
    const BodyEntry* a;  // the entries of touch.a and touch.b
    const BodyEntry* b;
    float depth;  // the deepest point's distance
};
std::optional<ManifoldTouch> TouchOf(const btPersistentManifold& m);

class SolidContacts {
public:
    // The touching solid pairs after a step, sorted by key, no key twice. looked: the contact
    // manifolds of every pair looked at again in this step; predicted: the contacts Bullet
    // predicted for fast bodies in it.
    const std::vector<Touch>& Collect(const std::vector<btPersistentManifold*>& looked,
                                      const btAlignedObjectArray<btPersistentManifold*>& predicted, const StirMarks& marks);
    // The touching solid pairs after the last collection, as Collect returned them.
    const std::vector<Touch>& Touching() const { return touches_; }
    // Whether the last collection found the same pairs, in the same order, as the one before.
    bool SameAsBefore() const { return same_; }
    // The collider with this serial is leaving the world for good.
    void Forget(std::uint64_t serial);
    // Room for this many touching pairs in every list a collection fills.
    void MakeRoom(std::size_t pairs);

private:
    // What tells whether a pair touching after the last step was left alone since.
    struct Quiet {
        const btCollisionObject* a;  // the Bullet objects of the touch's a and b
        const btCollisionObject* b;
        GameObject* objectA;
        GameObject* objectB;
        // A pair's own manifold holds it, not only a fast body's predicted contact, which is
        // gone by the next step.
        bool own;
    };
    struct Fresh {
        Touch touch;
        Quiet quiet;
        float depth;  // of the deepest contact point
    };
    void Add(const btPersistentManifold& m, bool own);
    bool LeftAlone(const Quiet& q, const StirMarks& marks) const;
    // Finds which pairs were left alone (into alone_) and puts the fresh pairs in place of
    // the others; false, half done, when they are not the same pairs.
    bool Replace(const StirMarks& marks);
    void Merge();

    // The touching pairs, sorted by key, and beside each what tells whether it was left alone.
    std::vector<Touch> touches_;
    std::vector<Quiet> quiet_;
    std::vector<std::uint8_t> alone_;  // this step's verdict for each, while collecting
    std::vector<Fresh> fresh_;
    bool same_ = false;
    bool forgot_ = false;  // a pair was forgotten since the last collection
    std::vector<Touch> nextTouches_;
    std::vector<Quiet> nextQuiet_;
};

}  // namespace engine::physics
