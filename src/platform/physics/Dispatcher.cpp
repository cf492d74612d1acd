#include "platform/physics/Dispatcher.h"

#include "platform/physics/ShapeOverlap.h"

namespace engine::physics {

namespace {

ShapePose PoseOf(const btCollisionObject& o) {
    const btTransform& t = o.getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    ShapePose pose;
    pose.origin = ToGlm(t.getOrigin());
    for (int axis = 0; axis < 3; ++axis) pose.axes[axis] = ToGlm(m.getColumn(axis));
    return pose;
}

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&Dispatcher::NearCallback);
}

// Kept small, with the work in calls made last, so that the pairs it passes over (most of
// them: items lying on the ground or on each other) cost a few reads and no stack frame.
void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
    // A trigger's Bullet object carries no contact response; the flag sits where Bullet
    // looks anyway, so solid pairs pass without a visit to their entries.
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto& self = static_cast<Dispatcher&>(base);
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return self.PairWithTrigger(pair, info, o0, o1);
    // Bullet passes over a pair with neither side awake (its needsCollision), and the pair's
    // contacts are read again only when a side was stirred.
    if (o0->isActive() || o1->isActive() || (pair.m_algorithm && (self.marks.Stirred(*o0) || self.marks.Stirred(*o1)))) {
        return self.SolidPair(pair, info, o0, o1);
    }
}

__attribute__((noinline)) void Dispatcher::SolidPair(btBroadphasePair& pair, const btDispatcherInfo& info, const btCollisionObject* o0,
                                                     const btCollisionObject* o1) {
    if (o0->isActive() || o1->isActive()) defaultNearCallback(pair, *this, info);
    if (pair.m_algorithm && (marks.Stirred(*o0) || marks.Stirred(*o1))) {
        manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) looked.push_back(manifolds_[i]);
    }
}

__attribute__((noinline)) void Dispatcher::PairWithTrigger(btBroadphasePair& pair, const btDispatcherInfo& info,
                                                           const btCollisionObject* o0, const btCollisionObject* o1) {
    BodyEntry* a = EntryOf(o0);
    BodyEntry* b = EntryOf(o1);
    if (!a || !b || !(a->trigger || b->trigger)) return SolidPair(pair, info, o0, o1);
    // A solid that has just become a trigger leaves its contact points behind.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    const auto word = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    const std::uint64_t tested = word >> 1;
    const bool still = !a->object->isActive() && !b->object->isActive() && a->poseChanged <= tested && b->poseChanged <= tested &&
                       tested != 0;
    bool overlap = word & 1u;
    if (!still) {
        overlap = ShapesOverlap(a->shapeSpec, PoseOf(*a->object), b->shapeSpec, PoseOf(*b->object));
        pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(poseClock_ << 1 | (overlap ? 1u : 0u)));
    }
    if (overlap) overlaps.push_back({a, b});
}

}  // namespace engine::physics
