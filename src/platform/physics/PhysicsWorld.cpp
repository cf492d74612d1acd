#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <optional>

#include "platform/core/Time.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotion.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/EventDispatch.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/SolidContacts.h"

namespace engine {

using namespace physics;

namespace {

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

// Bullet damps by (1 - d)^step; this d gives the engine-style drag v /= 1 + step * drag.
float DampingFor(float drag) {
    if (!(drag > 0.0f) || !std::isfinite(drag)) return 0.0f;
    constexpr float step = Time::kFixedDeltaTime;
    return 1.0f - std::pow(1.0f + step * drag, -1.0f / step);
}

GameObject* OwnerOf(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        if (const auto* mover = o.GetComponent<CharacterController>(); mover && mover->IsActiveAndEnabled()) return &o;
        if (const auto* body = o.GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return &o;
    }
    return &c.GetGameObject();
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return std::isfinite(q.w) && Finite(Vector3(q.x, q.y, q.z)); }

BodySettings SettingsOf(const Rigidbody& body) {
    BodySettings s;
    // Unusable values fall back to the defaults rather than breaking the simulation.
    s.mass = std::isfinite(body.Mass.Get()) && body.Mass > 0.0f ? body.Mass.Get() : 1.0f;
    s.drag = std::isfinite(body.Drag.Get()) ? std::max(body.Drag.Get(), 0.0f) : 0.0f;
    s.angularDrag = std::isfinite(body.AngularDrag.Get()) ? std::max(body.AngularDrag.Get(), 0.0f) : 0.0f;
    s.freezeRotation = body.FreezeRotation;
    s.gravity = body.UseGravity();
    return s;
}

// Bullet keeps the contacts it predicts for fast bodies until the start of the next step, and
// does not drop them when a body leaves the world: a body removed between steps would stay in
// the dispatcher's manifolds after it is freed. Removing a body drops its predictions too.
class SweptWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The contacts predicted for fast bodies in the last step.
    const btAlignedObjectArray<btPersistentManifold*>& Predicted() const { return m_predictiveManifolds; }

    const StirMarks* marks = nullptr;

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

ShapePose PoseOf(const btCollisionObject& o) {
    const btTransform& t = o.getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    ShapePose pose;
    pose.origin = ToGlm(t.getOrigin());
    for (int axis = 0; axis < 3; ++axis) pose.axes[axis] = ToGlm(m.getColumn(axis));
    return pose;
}

// Pairs with a trigger never reach Bullet's narrow phase: they only need to know whether the
// shapes overlap, which the dispatcher works out itself for every such pair, asleep or not.
// Bullet would work out contact points and depths (a costly search for an item lying deep in
// a field's volume), only for the depth's sign to be used.
//
// Most trigger pairs are items lying still inside a field's or a drop area's volume: while
// neither side is awake and neither was placed or reshaped since, the pair's last answer
// holds. The pair keeps it in its spare word: the pose clock when it was tested, shifted
// left once, with the answer in the lowest bit. A new pair's word is 0, which never holds.
class Dispatcher final : public btCollisionDispatcher {
public:
    struct Overlap {
        BodyEntry* a;
        BodyEntry* b;
    };

    explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&Dispatcher::NearCallback);
    }

    // Stamps a change of an entry's pose or shape.
    void PoseChanged(BodyEntry& e) { e.poseChanged = ++poseClock_; }

    // The trigger pairs found overlapping in the last step, as the step saw them.
    std::vector<Overlap> overlaps;
    // The contact manifolds of the solid pairs with a side stirred since the last collection.
    std::vector<btPersistentManifold*> looked;
    StirMarks marks;

private:
    // Kept small, with the work in calls made last, so that the pairs it passes over (most of
    // them: items lying on the ground or on each other) cost a few reads and no stack frame.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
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

    __attribute__((noinline)) void SolidPair(btBroadphasePair& pair, const btDispatcherInfo& info, const btCollisionObject* o0,
                                             const btCollisionObject* o1) {
        if (o0->isActive() || o1->isActive()) defaultNearCallback(pair, *this, info);
        if (pair.m_algorithm && (marks.Stirred(*o0) || marks.Stirred(*o1))) {
            manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds_);
            for (int i = 0; i < manifolds_.size(); ++i) looked.push_back(manifolds_[i]);
        }
    }

    __attribute__((noinline)) void PairWithTrigger(btBroadphasePair& pair, const btDispatcherInfo& info, const btCollisionObject* o0,
                                                   const btCollisionObject* o1) {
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
        const bool still = !a->object->isActive() && !b->object->isActive() && a->poseChanged <= tested &&
                           b->poseChanged <= tested && tested != 0;
        bool overlap = word & 1u;
        if (!still) {
            overlap = ShapesOverlap(a->shapeSpec, PoseOf(*a->object), b->shapeSpec, PoseOf(*b->object));
            pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(poseClock_ << 1 | (overlap ? 1u : 0u)));
        }
        if (overlap) overlaps.push_back({a, b});
    }

    std::uint64_t poseClock_ = 1;
    btManifoldArray manifolds_;  // kept for its storage
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptWorld world{&dispatcher, &broadphase, &solver, &configuration};
    OwnerFilter filter;
    ContactTracker contacts;
    // This step's overlapping trigger pairs as found, their keys, the order they go out in
    // (indices into found), and the pairs in that order; kept for their storage and for the
    // next step.
    std::vector<Touch> found;
    std::vector<PairKey> foundKeys;
    std::vector<std::uint32_t> order;
    std::vector<Touch> overlapping;
    SolidContacts solids;
    const std::vector<Touch>* touchingSolids = nullptr;  // this step's solid pairs
    bool sortedAsEver = false;  // the solid pairs of the last step were SortAsEver's
    std::vector<Touch> everyTouch;  // SortAsEver's, kept for their storage
    std::vector<Touch> everySolid;
    std::vector<std::unique_ptr<BodyEntry>> entries;  // in registration order
    std::vector<BodyEntry*> awake;  // WriteBack's, kept for its storage
    // What may have changed since the last step: the watched Transforms that moved, and the
    // entries put on rechecks. Unless a collider's or body's field was set since the last
    // fixed step (the count of settings moved on), the other entries are as they were.
    std::vector<Transform*> moved;
    std::vector<BodyEntry*> rechecks;
    std::uint64_t fieldWritesSeen = 0;
    std::uint64_t nextSerial = 1;
    std::vector<Ref<GameObject>> ownerChanges;  // objects whose body or mover came or went
    bool warnedNonFinite = false;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    Impl() {
        world.marks = &dispatcher.marks;
        world.setGravity(ToBullet(gravity));
        // Bodies put into solids by their Transform are pushed out firmly, without gaining speed.
        world.getSolverInfo().m_erp2 = 0.8f;
        // Every overlap, however shallow, is undone by moving the bodies, never by giving them
        // speed: two items made in one place (a tree regrows two fruits at each spot), or one
        // that grows into another, end up side by side instead of drifting apart for ever.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        // Only what moves needs its bounds refreshed; Place refreshes a moved static collider.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        for (auto& e : entries) {
            if (e->inWorld) world.removeRigidBody(e->object.get());
            if (Collider* c = e->collider.Get()) {
                c->entry_ = nullptr;
                c->GetTransform().Watch(nullptr, nullptr);
            }
            if (Rigidbody* b = e->rigidbody) b->entry_ = nullptr;
        }
        entries.clear();
    }

    Motion WantedMotion(BodyEntry& e, bool moved) {
        if (e.isMover) return Motion::Mover;
        if (e.isGround) return Motion::Static;
        if (const Rigidbody* body = e.rigidbody) return body->IsKinematic ? Motion::Moved : Motion::Dynamic;
        e.rigidbody = nullptr;
        if (moved && e.placed) e.promoted = true;
        return e.promoted ? Motion::Moved : Motion::Static;
    }

    void ApplyBody(BodyEntry& e, const Rigidbody& body) {
        btRigidBody& o = *e.object;
        const BodySettings s = SettingsOf(body);
        btVector3 inertia(0, 0, 0);
        e.shape->calculateLocalInertia(s.mass, inertia);
        o.setMassProps(s.mass, inertia);
        o.updateInertiaTensor();
        o.setDamping(DampingFor(s.drag), DampingFor(s.angularDrag));
        o.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
        if (s.freezeRotation) o.setAngularVelocity(btVector3(0, 0, 0));
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(s.gravity ? ToBullet(gravity) : btVector3(0, 0, 0));
        // Sweeps keep fast bodies (a thrown vegetable, a fall) from sinking deep into what they
        // hit, which would make them hop out again.
        const float size = SmallestHalfSize(e.shapeSpec);
        o.setCcdMotionThreshold(0.25f * size);
        o.setCcdSweptSphereRadius(0.9f * size);
        e.settings = s;
    }

    void Insert(BodyEntry& e) {
        btRigidBody& o = *e.object;
        int group = kMovingGroup;
        int mask = kStaticGroup | kMovingGroup;
        int flags = 0;
        if (e.motion == Motion::Dynamic && e.rigidbody) {
            ApplyBody(e, *e.rigidbody);
        } else {
            o.setMassProps(0.0f, btVector3(0, 0, 0));
            o.setLinearVelocity(btVector3(0, 0, 0));
            o.setAngularVelocity(btVector3(0, 0, 0));
            if (e.motion == Motion::Static) {
                flags = btCollisionObject::CF_STATIC_OBJECT;
                group = kStaticGroup;
                mask = kMovingGroup;
            } else {
                flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            }
        }
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        world.addRigidBody(&o, group, mask);
        e.inWorld = true;
        dispatcher.marks.Stir(o);
        if (e.motion == Motion::Dynamic || e.motion == Motion::Moved) {
            // A body moved by its Transform falls asleep like any other once it has stood still
            // for a while; Place wakes it when the Transform moves it again.
            o.forceActivationState(ACTIVE_TAG);
            o.activate(true);
        } else if (e.motion != Motion::Static) {
            o.forceActivationState(DISABLE_DEACTIVATION);
        }
    }

    // Takes the collider out of Bullet. Bodies resting on a solid that goes are woken so they
    // do not hang in the air. Only dynamic bodies: a static collider woken by force would stay
    // awake for good, and every sleeping body near it would be tested again every step.
    void Withdraw(BodyEntry& e, bool wakeNeighbours) {
        if (!e.inWorld) return;
        btRigidBody* o = e.object.get();
        if (wakeNeighbours && !e.trigger) {
            for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
                btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
                const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
                const BodyEntry* entry = EntryOf(other);
                if (entry && entry->motion == Motion::Dynamic) const_cast<btCollisionObject*>(other)->activate(true);
            }
        }
        world.removeRigidBody(o);
        e.inWorld = false;
        dispatcher.marks.Stir(*o);
    }

    void Reinsert(BodyEntry& e) {
        Withdraw(e, false);
        Insert(e);
    }

    // Puts the Bullet object where the collider's Transform says. Bullet refreshes the bounds of
    // moving objects itself when it steps; refreshBounds asks for it at once (queries between
    // steps, static colliders).
    void Place(BodyEntry& e, const Collider& c, bool refreshBounds = true) {
        const Transform& t = c.GetTransform();
        const Quaternion rotation = t.Rotation();
        const Vector3 origin = t.Position() + rotation * (c.Center.Get() * e.scale);
        SeeMatrix(e);
        if (!Finite(origin) || !Finite(rotation)) {
            if (!warnedNonFinite) {
                std::fprintf(stderr, "physics: \"%s\" has a position or rotation that is not a number; its collider stays where it was\n",
                             c.GetGameObject().Name().c_str());
                warnedNonFinite = true;
            }
            return;
        }
        const btTransform pose(e.isMover ? btQuaternion::getIdentity() : ToBullet(rotation), ToBullet(origin));
        btRigidBody& o = *e.object;
        dispatcher.PoseChanged(e);
        dispatcher.marks.Stir(o);
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        if (e.inWorld) {
            if (refreshBounds || e.motion == Motion::Static) world.updateSingleAabb(&o);
            if (e.motion == Motion::Dynamic || e.motion == Motion::Moved) o.activate(true);
        }
    }

    // Whether SyncOne would find nothing to apply on a placed collider, most of them in most
    // steps; kept small, since every collider is asked in every fixed step. What SyncOne
    // applies is made of the Transform, the collider's fields and its body's: while none of
    // them changed since it last ran, it has nothing to do.
    bool Unchanged(BodyEntry& e, const Collider& c) {
        if (MovedSinceSeen(e) || e.transform->Parent() != e.parentSeen || e.rigidbody != e.bodySeen) return false;
        if (c.Fields() != e.fieldsSeen) return false;
        return !e.rigidbody || FieldsOf(*e.rigidbody) == e.bodyFieldsSeen;
    }

    // Applies what changed on one collider since it was last seen. Returns whether it moved:
    // its Transform, or its Center within it.
    bool SyncOne(BodyEntry& e, Collider& c, bool fixedStep) {
        const Transform& t = *e.transform;
        // Nothing SyncOne calls runs game code, so these are the fields it goes on to read.
        const ColliderFields fields = c.Fields();
        const bool recentred = fields.center != e.fieldsSeen.center;
        e.fieldsSeen = fields;
        e.bodySeen = e.rigidbody;
        if (e.rigidbody) e.bodyFieldsSeen = FieldsOf(*e.rigidbody);
        const bool moved = MovedSinceSeen(e) || recentred;
        bool reinsert = false;
        // A new parent may bring a new owner, also when the object kept its place in the world.
        if (t.Parent() != e.parentSeen) {
            e.parentSeen = t.Parent();
            GameObject* owner = OwnerOf(c);
            reinsert = owner != e.owner;
            e.owner = owner;
        }
        if (moved) {
            e.scale = t.LossyScale();
            Place(e, c, !fixedStep);
        }
        const Motion wanted = WantedMotion(e, moved);
        const ColliderShape scaled = c.ScaledShape(e.scale);
        const bool trigger = !e.isMover && c.IsTrigger;
        bool resized = false;
        if (scaled != e.shapeSpec) {
            if (ResizeInPlace(*e.shape, e.shapeSpec, scaled)) {
                // A growing fruit keeps its place in the world and its contacts.
                resized = true;
            } else {
                auto fresh = MakeShape(scaled);
                if (e.inWorld) Withdraw(e, false);
                e.object->setCollisionShape(fresh.get());
                e.shape = std::move(fresh);
                reinsert = true;
            }
            e.shapeSpec = scaled;
            dispatcher.PoseChanged(e);
            dispatcher.marks.Stir(*e.object);
        }
        if (wanted != e.motion) {
            e.motion = wanted;
            reinsert = true;
        }
        if (trigger != e.trigger) {
            e.trigger = trigger;
            dispatcher.PoseChanged(e);
            dispatcher.marks.Stir(*e.object);
            btRigidBody& o = *e.object;
            o.setCollisionFlags(trigger ? o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                        : o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (e.motion == Motion::Dynamic) o.activate(true);
        }
        if (reinsert) {
            Reinsert(e);
        } else if (e.motion == Motion::Dynamic && e.rigidbody && (resized || SettingsOf(*e.rigidbody) != e.settings)) {
            ApplyBody(e, *e.rigidbody);  // the mass spread and the sweep follow the size
            e.object->activate(true);
        }
        if (resized && !reinsert && e.inWorld) world.updateSingleAabb(e.object.get());
        if (fixedStep) e.placed = true;
        return moved;
    }

    // A body or mover came or went on these objects: only the colliders at and below them can
    // have changed owner.
    void RefreshOwners() {
        std::vector<Ref<GameObject>> changed;
        changed.swap(ownerChanges);
        for (const Ref<GameObject>& object : changed) {
            if (GameObject* o = object.Get()) RefreshOwnersBelow(o->GetTransform());
        }
    }

    void RefreshOwnersBelow(const Transform& t) {
        for (Collider* c : t.GetGameObject().GetComponents<Collider>()) {
            BodyEntry* e = c->entry_;
            if (!e) continue;
            GameObject* owner = OwnerOf(*c);
            if (owner == e->owner) continue;
            e->owner = owner;
            if (e->inWorld) Reinsert(*e);
        }
        for (const Transform* child : t.Children()) RefreshOwnersBelow(*child);
    }

    // Before a fixed step everything is looked at. Between steps (a character move) only
    // colliders whose Transform moved and those that have not had a step yet: what game code
    // changed in fields of older colliders waits for the next step.
    //
    // Entries are taken in registration order. In a step where no field was set only those
    // that may have changed are looked at, in the same order, with what they change on the
    // way (a mover pushed out carries what it holds) joining in as a full pass would meet it.
    void Sync(bool fixedStep) {
        if (!ownerChanges.empty()) RefreshOwners();
        if (fixedStep && PhysicsFieldWrites() != fieldWritesSeen) {
            fieldWritesSeen = PhysicsFieldWrites();
            SyncEvery();
        } else {
            SyncRechecked(fixedStep);
        }
    }

    // Applies what changed on the entry; false when it was dropped, its collider gone.
    bool SyncEntry(BodyEntry& e, bool fixedStep) {
        Collider* c = e.alive;
        if (!c) {
            // Torn down without leaving (a scene dropped without its hooks).
            Withdraw(e, true);
            solids.Forget(e.serial);
            return false;
        }
        if (e.placed && (fixedStep ? Unchanged(e, *c) : !MovedSinceSeen(e))) return true;
        const bool wasPlaced = e.placed;
        // Only a mover needs where it was; reading it for every entry costs a cache miss each.
        const btVector3 previous = e.isMover ? e.object->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
        const bool moved = SyncOne(e, *c, fixedStep);
        if (fixedStep && moved && wasPlaced && e.motion == Motion::Mover) PushMoverOut(e, *c, previous);
        return true;
    }

    // A fixed step after some field was set: every entry is looked at. What moves on the way
    // stays logged for the next step, as those already passed see it only then.
    void SyncEvery() {
        for (BodyEntry* e : rechecks) e->onRechecks = false;
        rechecks.clear();
        for (std::size_t i = 0; i < entries.size();) {
            if (SyncEntry(*entries[i], true)) {
                ++i;
            } else {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    // The entries of the colliders on the Transforms that moved go on rechecks.
    void TakeMoved() {
        for (Transform* t : moved) {
            t->TakenFromLog();
            for (BodyEntry* e = FirstOn(*t); e; e = e->nextOnTransform) Recheck(*e);
        }
        moved.clear();
    }

    static bool BySerial(const BodyEntry* x, const BodyEntry* y) { return x->serial < y->serial; }

    void SyncRechecked(bool fixedStep) {
        TakeMoved();
        std::sort(rechecks.begin(), rechecks.end(), BySerial);
        std::size_t kept = 0;
        for (std::size_t k = 0; k < rechecks.size(); ++k) {
            BodyEntry& e = *rechecks[k];
            const std::size_t logged = moved.size();
            if (!SyncEntry(e, fixedStep)) {
                std::erase_if(entries, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &e; });  // frees e
                continue;
            }
            if (moved.size() > logged) JoinMoved(k, logged);
            // Between steps only moves are applied: the rest waits for the step.
            if (fixedStep) {
                e.onRechecks = false;
            } else {
                rechecks[kept++] = &e;
            }
        }
        rechecks.resize(kept);
    }

    // What applying rechecks[k] moved (the log from `from` on): the entries after it join this
    // pass in their place. The Transforms stay logged for the next step, which the entries
    // before it need. A Transform logged earlier in the pass had its later entries joined then.
    void JoinMoved(std::size_t k, std::size_t from) {
        const std::uint64_t serial = rechecks[k]->serial;
        const std::size_t before = rechecks.size();
        for (std::size_t i = from; i < moved.size(); ++i) {
            for (BodyEntry* e = FirstOn(*moved[i]); e; e = e->nextOnTransform) {
                if (e->serial > serial) Recheck(*e);
            }
        }
        if (rechecks.size() == before) return;
        std::sort(rechecks.begin() + static_cast<std::ptrdiff_t>(k) + 1, rechecks.end(), BySerial);
    }

    // A mover put somewhere by its Transform is pushed out of the solids it landed in (and
    // round a round one it ran into head on coming from `previous`).
    void PushMoverOut(BodyEntry& e, Collider& c, const btVector3& previous) {
        const btVector3 before = e.object->getWorldTransform().getOrigin();
        const btVector3 after = PushOut(world, e, before, previous);
        if ((after - before).length2() < 1e-12f) return;
        WriteMover(e, c, after);
    }

    void WriteMover(BodyEntry& e, Collider& c, const btVector3& capsuleCentre) {
        Transform& t = c.GetTransform();
        t.SetPosition(ToGlm(capsuleCentre) - t.Rotation() * (c.Center.Get() * e.scale));
        SeeMatrix(e);
        world.updateSingleAabb(e.object.get());
    }

    void WriteBack() {
        // Found through Bullet's list of moving bodies, which has no static colliders and reads
        // less than the entries; written in registration order, as they always were.
        awake.clear();
        const btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i) {
            if (moving[i]->isActive() && !moving[i]->isStaticOrKinematicObject()) awake.push_back(EntryOf(moving[i]));
        }
        std::sort(awake.begin(), awake.end(), [](const BodyEntry* x, const BodyEntry* y) { return x->serial < y->serial; });
        for (BodyEntry* e : awake) {
            if (e->motion != Motion::Dynamic) continue;
            dispatcher.PoseChanged(*e);  // integrated in this step
            Collider* c = e->alive;
            if (!c) continue;
            const btTransform& pose = e->object->getWorldTransform();
            Transform& t = c->GetTransform();
            if (e->settings.freezeRotation) {
                // A body that may not turn keeps the rotation its Transform was given.
                const Vector3 offset = c->Center == Vector3(0.0f) ? Vector3(0.0f) : t.Rotation() * (c->Center.Get() * e->scale);
                t.SetPosition(ToGlm(pose.getOrigin()) - offset);
            } else {
                const Quaternion rotation = ToGlm(pose.getRotation());
                t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * (c->Center.Get() * e->scale), rotation);
            }
            SeeMatrix(*e);
        }
    }

    // The pairs that touch after the step, each list sorted by key, into touchingSolids (or
    // the list it points at) and overlapping; whether the solid ones are those of the last
    // step. Runs right after the step, when every entry's collider is alive.
    bool CollectTouches() {
        found.clear();
        for (const Dispatcher::Overlap& o : dispatcher.overlaps) {
            const BodyEntry* a = o.a;
            const BodyEntry* b = o.b;
            if (!Live(*a) || !Live(*b)) continue;
            if (a->serial > b->serial) std::swap(a, b);
            found.push_back({{a->serial, b->serial}, true, a->alive, b->alive, Vector3(0.0f), Vector3(0.0f)});
        }
        dispatcher.overlaps.clear();
        OrderFound();
        touchingSolids = &solids.Collect(dispatcher.looked, world.Predicted(), dispatcher.marks);
        dispatcher.looked.clear();
        dispatcher.marks.Next();
        // After a step whose solid pairs came from SortAsEver the tracker holds those, not the
        // kept ones, and walks the solid pairs again.
        const bool asBefore = solids.SameAsBefore() && !sortedAsEver;
        sortedAsEver = solids.FoundSeveral();
        if (sortedAsEver) SortAsEver();
        return asBefore && !sortedAsEver;
    }

    // Which of a pair's several contacts it reports has always been the one the sort of every
    // touching pair, found in the dispatcher's order, left first: the same pairs are sorted so
    // again in the few steps that have such a pair, and the contacts are taken from there.
    void SortAsEver() {
        everyTouch = found;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            if (const std::optional<ManifoldTouch> t = TouchOf(*dispatcher.getManifoldByIndexInternal(i))) everyTouch.push_back(t->touch);
        }
        std::sort(everyTouch.begin(), everyTouch.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
        everyTouch.erase(std::unique(everyTouch.begin(), everyTouch.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                         everyTouch.end());
        // The trigger pairs are those found, in key order, as they stand in overlapping.
        everySolid.clear();
        std::copy_if(everyTouch.begin(), everyTouch.end(), std::back_inserter(everySolid), [](const Touch& t) { return !t.trigger; });
        touchingSolids = &everySolid;
    }

    // Sorting the same keys in the same order again gives the same order: in most steps the
    // trigger pairs are found as in the step before, and the order worked out then serves again.
    void OrderFound() {
        const auto sameKey = [](const Touch& t, const PairKey& k) { return t.key == k; };
        if (!std::equal(found.begin(), found.end(), foundKeys.begin(), foundKeys.end(), sameKey)) {
            foundKeys.clear();
            for (const Touch& t : found) foundKeys.push_back(t.key);
            order.resize(found.size());
            std::iota(order.begin(), order.end(), 0u);
            std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) { return foundKeys[x] < foundKeys[y]; });
        }
        overlapping.clear();
        for (const std::uint32_t i : order) overlapping.push_back(found[i]);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::For(const Component& component) {
    Scene& scene = component.GetGameObject().GetScene();
    Engine* engine = scene.GetEngine();
    if (!engine || !scene.IsLive()) return nullptr;
    return &engine->GetOrAddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Existing(const Component& component) {
    Engine* engine = component.GetGameObject().GetScene().GetEngine();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) return;
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBullet(gravity));
    for (auto& e : impl_->entries) {
        if (e->motion != Motion::Dynamic || !e->settings.gravity) continue;
        e->object->setGravity(ToBullet(gravity));
        e->object->activate(true);
    }
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->entries.size()); }

void PhysicsWorld::FixedStep(float step) {
    impl_->Sync(true);
    impl_->dispatcher.overlaps.clear();
    impl_->world.stepSimulation(step, 0);
    impl_->WriteBack();
    const bool solidAsBefore = impl_->CollectTouches();
    impl_->contacts.Step(*impl_->touchingSolids, impl_->overlapping, solidAsBefore);
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.entry_) return;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& e = *owned;
    e.collider = &collider;
    e.alive = &collider;
    e.gameObject = &collider.GetGameObject();
    e.transform = &collider.GetTransform();
    e.serial = impl_->nextSerial++;
    e.isMover = dynamic_cast<CharacterController*>(&collider) != nullptr;
    e.isGround = dynamic_cast<GroundCollider*>(&collider) != nullptr;
    const Transform& t = collider.GetTransform();
    e.scale = t.LossyScale();
    e.parentSeen = t.Parent();
    e.owner = OwnerOf(collider);
    e.shapeSpec = collider.ScaledShape(e.scale);
    e.fieldsSeen = collider.Fields();  // the Center it is placed with
    e.shape = MakeShape(e.shapeSpec);
    e.trigger = !e.isMover && collider.IsTrigger;
    e.motion = e.isMover ? Motion::Mover : Motion::Static;
    e.object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, e.shape.get()));
    e.object->setUserPointer(&e);
    impl_->Place(e, collider);
    impl_->Insert(e);
    collider.entry_ = &e;
    Transform& watched = collider.GetTransform();
    e.nextOnTransform = FirstOn(watched);
    watched.Watch(&impl_->moved, &e);
    e.rechecks = &impl_->rechecks;
    Recheck(e);  // its first step places it
    impl_->entries.push_back(std::move(owned));
    // A mover changes who owns the colliders below it.
    if (e.isMover) impl_->ownerChanges.emplace_back(&collider.GetGameObject());
    if (e.isMover || e.isGround) return;
    if (Rigidbody* body = collider.GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled() && !body->entry_) {
        Attach(*body);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    BodyEntry* e = collider.entry_;
    if (!e) return;
    const Ref<Rigidbody> orphan(e->rigidbody);
    if (Rigidbody* body = orphan.Get()) {
        body->velocity_ = VelocityOf(*body);
        body->entry_ = nullptr;
    }
    impl_->Withdraw(*e, true);
    const std::uint64_t serial = e->serial;
    impl_->solids.Forget(serial);
    if (e->isMover) impl_->ownerChanges.emplace_back(&collider.GetGameObject());
    collider.entry_ = nullptr;
    Unwatch(*e, collider.GetTransform());
    if (e->onRechecks) std::erase(impl_->rechecks, e);
    std::erase_if(impl_->entries, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == e; });
    // The body moves on to another collider of its object, if there is one.
    if (Rigidbody* body = orphan.Get(); body && body->IsActiveAndEnabled() && !body->GetGameObject().IsDestroyPending()) {
        Attach(*body);
    }
    // Last, as handlers may change the world.
    impl_->contacts.Leave(serial);
}

void PhysicsWorld::Attach(Rigidbody& body) {
    impl_->ownerChanges.emplace_back(&body.GetGameObject());
    if (body.entry_) return;
    for (Collider* c : body.GetGameObject().GetComponents<Collider>()) {
        BodyEntry* e = c->entry_;
        if (!e || e->isMover || e->isGround || e->rigidbody) continue;
        e->rigidbody = &body;
        body.entry_ = e;
        Recheck(*e);
        e->motion = body.IsKinematic ? Motion::Moved : Motion::Dynamic;
        impl_->Reinsert(*e);
        if (e->motion == Motion::Dynamic) e->object->setLinearVelocity(ToBullet(body.velocity_));
        return;
    }
}

void PhysicsWorld::Detach(Rigidbody& body) {
    impl_->ownerChanges.emplace_back(&body.GetGameObject());
    BodyEntry* e = body.entry_;
    if (!e) return;
    body.velocity_ = VelocityOf(body);
    body.entry_ = nullptr;
    e->rigidbody = nullptr;
    Recheck(*e);
    impl_->Withdraw(*e, true);
    e->motion = e->promoted ? Motion::Moved : Motion::Static;
    impl_->Insert(*e);
}

CollisionFlags PhysicsWorld::Move(CharacterController& mover, const Vector3& displacement) {
    BodyEntry* e = mover.entry_;
    if (!e || !e->inWorld) return CollisionFlags::None;
    if (!Finite(displacement)) {
        if (!impl_->warnedNonFinite) {
            std::fprintf(stderr, "physics: \"%s\" was asked to move by a displacement that is not a number; it stays\n",
                         mover.GetGameObject().Name().c_str());
            impl_->warnedNonFinite = true;
        }
        return CollisionFlags::None;
    }
    // Everything as it stands now, so that the sweep sees what game code just changed.
    impl_->Sync(false);
    const MoveOutcome out = MoveCapsule(impl_->world, *e, ToBullet(displacement), std::max(0.0f, mover.StepOffset));
    impl_->WriteMover(*e, mover, out.position);
    mover.grounded_ = out.grounded;
    mover.flags_ = out.flags;

    // Each collider once, in the order met; collected before any handler runs.
    struct Pending {
        Ref<Collider> other;
        ControllerColliderHit hit;
    };
    std::vector<Pending> pending;
    std::vector<std::uint64_t> seen;
    for (const MoverHit& h : out.hits) {
        if (!h.entry || std::find(seen.begin(), seen.end(), h.entry->serial) != seen.end()) continue;
        seen.push_back(h.entry->serial);
        Collider* other = h.entry->collider.Get();
        if (!other) continue;
        pending.push_back({other, {&mover, other, ToGlm(h.point), ToGlm(h.normal), ToGlm(h.direction), glm::length(displacement)}});
    }
    const Ref<CharacterController> self(&mover);
    for (const Pending& p : pending) {
        if (!self || !p.other || p.other->GetGameObject().IsDestroyPending()) continue;
        SendControllerHit(mover, p.hit);
    }
    return out.flags;
}

Vector3 PhysicsWorld::VelocityOf(const Rigidbody& body) const {
    const BodyEntry* e = body.entry_;
    if (e && e->motion == Motion::Dynamic) return ToGlm(e->object->getLinearVelocity());
    return body.velocity_;
}

void PhysicsWorld::SetVelocityOf(Rigidbody& body, const Vector3& velocity) {
    body.velocity_ = velocity;
    BodyEntry* e = body.entry_;
    if (!e || e->motion != Motion::Dynamic || !Finite(velocity)) return;
    e->object->setLinearVelocity(ToBullet(velocity));
    e->object->activate(true);
}

void PhysicsWorld::SetGravityOf(Rigidbody& body, bool on) {
    BodyEntry* e = body.entry_;
    if (!e || e->motion != Motion::Dynamic) return;
    e->settings.gravity = on;
    e->object->setGravity(on ? ToBullet(impl_->gravity) : btVector3(0, 0, 0));
    e->object->activate(true);
}

}  // namespace engine
