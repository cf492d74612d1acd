#include <algorithm>
#include <vector>

#include "platform/physics/CharacterMotion.h"
#include "platform/physics/PhysicsField.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/WorldImpl.h"

// Applying what changed since the last step: Transforms moved by game code, collider and body
// fields, bodies and movers that came or went; and the tracking of which entries that can be.

namespace engine {

using namespace physics;

namespace {

bool BySerial(const BodyEntry* x, const BodyEntry* y) { return x->serial < y->serial; }

}  // namespace

Motion PhysicsWorld::Impl::WantedMotion(BodyEntry& e, bool movedNow) {
    if (e.isMover) return Motion::Mover;
    if (e.isGround) return Motion::Static;
    if (const Rigidbody* body = e.rigidbody) return body->IsKinematic ? Motion::Moved : Motion::Dynamic;
    e.rigidbody = nullptr;
    if (movedNow && e.placed) e.promoted = true;
    return e.promoted ? Motion::Moved : Motion::Static;
}

// Whether SyncOne would find nothing to apply on a placed collider, most of them in most
// steps; kept small, since every collider is asked in every fixed step. What SyncOne
// applies is made of the Transform, the collider's fields and its body's: while none of
// them changed since it last ran, it has nothing to do.
bool PhysicsWorld::Impl::Unchanged(BodyEntry& e, const Collider& c) {
    if (MovedSinceSeen(e) || e.transform->Parent() != e.parentSeen || e.rigidbody != e.bodySeen) return false;
    if (c.Fields() != e.fieldsSeen) return false;
    return !e.rigidbody || FieldsOf(*e.rigidbody) == e.bodyFieldsSeen;
}

// Applies what changed on one collider since it was last seen. Returns whether it moved:
// its Transform, or its Center within it.
bool PhysicsWorld::Impl::SyncOne(BodyEntry& e, Collider& c, bool fixedStep) {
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
void PhysicsWorld::Impl::RefreshOwners() {
    std::vector<Ref<GameObject>> changed;
    changed.swap(ownerChanges);
    for (const Ref<GameObject>& object : changed) {
        if (GameObject* o = object.Get()) RefreshOwnersBelow(o->GetTransform());
    }
}

void PhysicsWorld::Impl::RefreshOwnersBelow(const Transform& t) {
    t.GetGameObject().ForEachComponent<Collider>([&](Collider& c) {
        BodyEntry* e = c.entry_;
        if (!e) return;
        GameObject* owner = OwnerOf(c);
        if (owner == e->owner) return;
        e->owner = owner;
        if (e->inWorld) Reinsert(*e);
    });
    for (const Transform* child : t.Children()) RefreshOwnersBelow(*child);
}

// Before a fixed step everything is looked at. Between steps (a character move) only
// colliders whose Transform moved and those that have not had a step yet: what game code
// changed in fields of older colliders waits for the next step.
//
// Entries are taken in registration order. In a step where no field was set only those
// that may have changed are looked at, in the same order, with what they change on the
// way (a mover pushed out carries what it holds) joining in as a full pass would meet it.
void PhysicsWorld::Impl::Sync(bool fixedStep) {
    if (!ownerChanges.empty()) RefreshOwners();
    if (compareEvery) {
        SyncEvery(fixedStep);
    } else if (fixedStep && PhysicsFieldWrites() != fieldWritesSeen) {
        fieldWritesSeen = PhysicsFieldWrites();
        SyncEvery(true);
    } else {
        SyncRechecked(fixedStep);
    }
}

// Applies what changed on the entry; false when it was dropped, its collider gone.
bool PhysicsWorld::Impl::SyncEntry(BodyEntry& e, bool fixedStep) {
    Collider* c = e.alive;
    if (!c) {
        // Torn down without leaving (a scene dropped without its hooks).
        Withdraw(e, true);
        touches.Forget(e.serial);
        return false;
    }
    if (e.placed && (fixedStep ? Unchanged(e, *c) : !MovedSinceSeen(e))) return true;
    if (e.parked) Unpark(e);  // whatever changes comes in as it would to a sleeping body
    const bool wasPlaced = e.placed;
    // Only a mover needs where it was; reading it for every entry costs a cache miss each.
    const btVector3 previous = e.isMover ? e.object->getWorldTransform().getOrigin() : btVector3(0, 0, 0);
    const bool movedNow = SyncOne(e, *c, fixedStep);
    if (fixedStep && movedNow && wasPlaced && e.motion == Motion::Mover) PushMoverOut(e, *c, previous);
    return true;
}

// A fixed step after some field was set: every entry is looked at. What moves on the way
// stays logged for the next step, as those already passed see it only then. When every sync
// compares every entry, nothing reads the log or the rechecks, and both are dropped.
void PhysicsWorld::Impl::SyncEvery(bool fixedStep) {
    if (compareEvery) {
        for (Transform* t : movedTransforms) t->TakenFromLog();
        movedTransforms.clear();
    }
    if (fixedStep) {
        for (BodyEntry* e : rechecks) e->onRechecks = false;
        rechecks.clear();
    }
    for (std::size_t i = 0; i < entries.size();) {
        if (SyncEntry(*entries[i], fixedStep)) {
            ++i;
        } else {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// The entries of the colliders on the Transforms that moved go on rechecks.
void PhysicsWorld::Impl::TakeMoved() {
    for (Transform* t : movedTransforms) {
        t->TakenFromLog();
        for (BodyEntry* e = FirstOn(*t); e; e = e->nextOnTransform) Recheck(*e);
    }
    movedTransforms.clear();
}

void PhysicsWorld::Impl::SyncRechecked(bool fixedStep) {
    TakeMoved();
    std::sort(rechecks.begin(), rechecks.end(), BySerial);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < rechecks.size(); ++k) {
        BodyEntry& e = *rechecks[k];
        const std::size_t logged = movedTransforms.size();
        if (!SyncEntry(e, fixedStep)) {
            std::erase_if(entries, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &e; });  // frees e
            continue;
        }
        if (movedTransforms.size() > logged) JoinMoved(k, logged);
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
void PhysicsWorld::Impl::JoinMoved(std::size_t k, std::size_t from) {
    const std::uint64_t serial = rechecks[k]->serial;
    const std::size_t before = rechecks.size();
    for (std::size_t i = from; i < movedTransforms.size(); ++i) {
        for (BodyEntry* e = FirstOn(*movedTransforms[i]); e; e = e->nextOnTransform) {
            if (e->serial > serial) Recheck(*e);
        }
    }
    if (rechecks.size() == before) return;
    std::sort(rechecks.begin() + static_cast<std::ptrdiff_t>(k) + 1, rechecks.end(), BySerial);
}

// A mover put somewhere by its Transform is pushed out of the solids it landed in (and
// round a round one it ran into head on coming from `previous`).
void PhysicsWorld::Impl::PushMoverOut(BodyEntry& e, Collider& c, const btVector3& previous) {
    const btVector3 before = e.object->getWorldTransform().getOrigin();
    const btVector3 after = PushOut(world, e, before, previous);
    if ((after - before).length2() < 1e-12f) return;
    WriteMover(e, c, after);
}

}  // namespace engine
