#pragma once
// Inside the physics backend: which pairs of Bullet objects the broad phase lets through.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyEntry.h"

namespace engine::physics {

// Pairs pass the group masks, and never join two parts of one owner. A parked body meets a
// static collider only when that is a trigger: it lies still, and only a trigger reports it.
struct OwnerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) == (kStaticGroup | kParkedGroup)) {
            const btCollisionObject* fixed = p0->m_collisionFilterGroup == kStaticGroup ? o0 : o1;
            if (fixed->hasContactResponse()) return false;
        }
        const BodyEntry* a = EntryOf(o0);
        const BodyEntry* b = EntryOf(o1);
        return !a || !b || a->owner != b->owner;
    }
};

}  // namespace engine::physics
