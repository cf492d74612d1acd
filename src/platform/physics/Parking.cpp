#include <btBulletDynamicsCommon.h>

#include "platform/physics/WorldImpl.h"

// Bodies long at rest. Bullet's island, activation and integration passes visit every body in
// every step, asleep or not, and a sleeping item costs nearly as much as one that moves. A body
// asleep for a while is parked: held in Bullet as a static collider kept off its list of
// objects (SweptWorld::Hide), it drops out of those passes and pairs only with what moves and
// with triggers. It comes back, awake, when Bullet would have woken it (see Wakes), or when
// anything changes it or what it rests on goes. Its touching pairs are kept as they were
// meanwhile: it is not stirred while parked, so SolidContacts holds them, and its trigger pairs
// go on.

namespace engine {

using namespace physics;

namespace {

// Fixed steps a body sleeps before it is parked: bodies that settle and are soon knocked again
// are not parked and brought back in quick turns.
constexpr std::uint16_t kStepsBeforeParked = 50;

// Whether the pair's other side wakes the parked one, as it would wake a sleeping body: an
// awake dynamic solid when the bounds meet (it joins the sleeper's island), an awake kinematic
// solid or mover once they touch (the contacts of its last narrow phase).
bool Wakes(const btBroadphasePair& pair, const btCollisionObject& other, btManifoldArray& manifolds) {
    if (!other.isActive() || other.isStaticObject() || !other.hasContactResponse()) return false;
    if (!other.isKinematicObject()) return true;
    if (!pair.m_algorithm) return false;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        if (manifolds[i]->getNumContacts() > 0) return true;
    }
    return false;
}

// The parked bodies among those whose bounds reach into the box.
class ParkedWithin final : public btBroadphaseAabbCallback {
public:
    explicit ParkedWithin(std::vector<BodyEntry*>& found) : found_(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (proxy->m_collisionFilterGroup == kParkedGroup) {
            found_.push_back(EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        }
        return true;
    }

private:
    std::vector<BodyEntry*>& found_;
};

}  // namespace

void PhysicsWorld::Impl::ParkResting() {
    parking.clear();
    const btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
        const btRigidBody& o = *moving[i];
        if (o.isKinematicObject()) continue;
        BodyEntry& e = *EntryOf(&o);
        if (o.isActive()) {
            e.stillSteps = 0;
        } else if (++e.stillSteps >= kStepsBeforeParked && !e.trigger && e.motion == Motion::Dynamic && Live(e)) {
            parking.push_back(&e);
        }
    }
    for (BodyEntry* e : parking) Park(*e);
}

void PhysicsWorld::Impl::Park(BodyEntry& e) {
    btRigidBody& o = *e.object;
    world.TakeOut(&o);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.setMassProps(0.0f, btVector3(0, 0, 0));
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world.addRigidBody(&o, kParkedGroup, kStaticGroup | kMovingGroup);
    world.Hide(&o);
    e.parked = true;
    e.stillSteps = 0;
    ++parkedCount;
}

// Back as the dynamic body it was, awake, and stirred: its pairs are read again.
void PhysicsWorld::Impl::Unpark(BodyEntry& e) {
    world.Show(e.object.get());
    world.TakeOut(e.object.get());
    e.inWorld = false;
    e.parked = false;
    --parkedCount;
    Insert(e);
}

void PhysicsWorld::Impl::Wake(BodyEntry& e) {
    if (e.parked) Unpark(e);
    e.object->activate(true);
}

// In the step, before the narrow phase: parked bodies that a moving solid reaches (see Wakes)
// come back for it, with the parked bodies their bounds reach (a pile wakes as one, as Bullet's
// islands do).
void PhysicsWorld::Impl::UnparkReached() {
    if (parkedCount == 0) return;
    unparking.clear();
    const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
        const btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (p0->m_collisionFilterGroup == kParkedGroup && Wakes(pairs[i], *o1, pairManifolds)) unparking.push_back(EntryOf(o0));
        if (p1->m_collisionFilterGroup == kParkedGroup && Wakes(pairs[i], *o0, pairManifolds)) unparking.push_back(EntryOf(o1));
    }
    UnparkSpreading();
}

// What rested on or against something that is going comes back, with what is on `unparking`.
void PhysicsWorld::Impl::UnparkAround(const btVector3& low, const btVector3& high) {
    if (parkedCount == 0) return;
    ParkedWithin within(unparking);
    broadphase.aabbTest(low, high, within);
    UnparkSpreading();
}

// Unparks the bodies on `unparking`, and those parked within their bounds, and so on.
void PhysicsWorld::Impl::UnparkSpreading() {
    ParkedWithin within(unparking);
    while (!unparking.empty()) {
        BodyEntry& e = *unparking.back();
        unparking.pop_back();
        if (!e.parked) continue;
        Unpark(e);
        const btBroadphaseProxy& proxy = *e.object->getBroadphaseHandle();
        broadphase.aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, within);
    }
}

}  // namespace engine
