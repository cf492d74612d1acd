#pragma once
// Inside the physics backend: Bullet's dynamics world with the changes the world needs.

#include <btBulletDynamicsCommon.h>

#include <functional>

#include "platform/physics/SolidContacts.h"

namespace engine::physics {

// Bullet keeps the contacts it predicts for fast bodies until the start of the next step, and
// does not drop them when a body leaves the world: a body removed between steps would stay in
// the dispatcher's manifolds after it is freed. Removing a body drops its predictions too.
class SweptWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The contacts predicted for fast bodies in the last step.
    const btAlignedObjectArray<btPersistentManifold*>& Predicted() const { return m_predictiveManifolds; }

    const StirMarks* marks = nullptr;
    // Runs in each step between the broad phase and the narrow phase: the pairs of this step
    // are known, and bodies can still join it.
    std::function<void()> beforeNarrowPhase;

    // Takes a body out, keeping the contacts predicted against it: it comes straight back.
    void TakeOut(btRigidBody* body) { btDiscreteDynamicsWorld::removeRigidBody(body); }

    // A parked body keeps its broad-phase proxy, and so its pairs, off the list of objects that
    // the passes of every step walk (bounds, islands, kinematic state). Shown again before it
    // leaves the world, which removes it from that list by its place there.
    void Hide(btCollisionObject* object) {
        const int i = object->getWorldArrayIndex();
        m_collisionObjects.swap(i, m_collisionObjects.size() - 1);
        m_collisionObjects.pop_back();
        if (i < m_collisionObjects.size()) m_collisionObjects[i]->setWorldArrayIndex(i);
        object->setWorldArrayIndex(-1);
        object->setIslandTag(-1);
    }
    void Show(btCollisionObject* object) {
        object->setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(object);
    }

    void performDiscreteCollisionDetection() override {
        updateAabbs();
        computeOverlappingPairs();
        if (beforeNarrowPhase) beforeNarrowPhase();
        m_dispatcher1->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(), m_dispatcher1);
    }

    void removeRigidBody(btRigidBody* body) override {
        for (int i = m_predictiveManifolds.size() - 1; i >= 0; --i) {
            btPersistentManifold* m = m_predictiveManifolds[i];
            if (m->getBody0() != body && m->getBody1() != body) continue;
            m_dispatcher1->releaseManifold(m);
            m_predictiveManifolds.removeAtIndex(i);
        }
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

protected:
    // Bullet damps and predicts every dynamic body, asleep or not. A sleeping body has no
    // velocity (it is stopped when it falls asleep, and anything that sets one wakes it), so
    // its prediction is where it is; most of the items lying about are asleep.
    //
    // Every body awake now has its pairs looked at in this step's narrow phase.
    void predictUnconstraintMotion(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive()) continue;
            marks->Stir(*body);
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(step);
            body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
        }
    }
};

}  // namespace engine::physics
