#pragma once
// Inside the physics backend: which pairs of Bullet objects the broad phase lets through.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyEntry.h"

namespace engine::physics {

// Pairs pass the group masks, and never join two parts of one owner.
struct OwnerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const BodyEntry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodyEntry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !a || !b || a->owner != b->owner;
    }
};

}  // namespace engine::physics
