#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Time.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotion.h"
#include "platform/physics/EventDispatch.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/KeepRoom.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/physics/WorldImpl.h"

namespace engine {

using namespace physics;

namespace {

// Bullet damps by (1 - d)^step; this d gives the engine-style drag v /= 1 + step * drag.
float DampingFor(float drag) {
    if (!(drag > 0.0f) || !std::isfinite(drag)) return 0.0f;
    constexpr float step = Time::kFixedDeltaTime;
    return 1.0f - std::pow(1.0f + step * drag, -1.0f / step);
}

// FARMRACE_PHYSICS_COMPARE_ALL=1 makes every world compare every collider in every sync.
bool CompareEveryFromEnvironment() {
    const char* value = std::getenv("FARMRACE_PHYSICS_COMPARE_ALL");
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

namespace physics {

GameObject* OwnerOf(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        if (const auto* mover = o.GetComponent<CharacterController>(); mover && mover->IsActiveAndEnabled()) return &o;
        if (const auto* body = o.GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return &o;
    }
    return &c.GetGameObject();
}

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

}  // namespace physics

PhysicsWorld::Impl::Impl() : compareEvery(CompareEveryFromEnvironment()) {
    world.marks = &dispatcher.marks;
    world.beforeNarrowPhase = [this] { UnparkReached(); };
    world.setGravity(ToBullet(gravity));
    // Bodies put into solids by their Transform are pushed out firmly, without gaining speed.
    world.getSolverInfo().m_erp2 = 0.8f;
    // Every overlap, however shallow, is undone by moving the bodies, never by giving them
    // speed: two items made in one place (a tree regrows two fruits at each spot), or one
    // that grows into another, end up side by side instead of drifting apart for ever.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // Only what moves needs its bounds refreshed; Place refreshes a moved static collider.
    world.setForceUpdateAllAabbs(false);
    // The solver stops once an iteration changes the impulses by next to nothing, as it does
    // for most contacts, which are items at rest.
    world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-4f;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& e : entries) {
        if (e->parked) world.Show(e->object.get());
        if (e->inWorld) world.removeRigidBody(e->object.get());
        if (Collider* c = e->collider.Get()) {
            c->entry_ = nullptr;
            c->GetTransform().Watch(nullptr, nullptr);
        }
        if (Rigidbody* b = e->rigidbody) b->entry_ = nullptr;
    }
    entries.clear();
}

void PhysicsWorld::Impl::ApplyBody(BodyEntry& e, const Rigidbody& body) {
    btRigidBody& o = *e.object;
    const BodySettings s = SettingsOf(body);
    btVector3 inertia(0, 0, 0);
    e.shape->calculateLocalInertia(s.mass, inertia);
    o.setMassProps(s.mass, inertia);
    o.updateInertiaTensor();
    o.setDamping(DampingFor(s.drag), DampingFor(s.angularDrag));
    o.setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    if (s.freezeRotation) o.setAngularVelocity(btVector3(0, 0, 0));
    // No gyroscopic term: the items are small and spin little, and it costs a solve per body.
    o.setFlags((o.getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    o.setGravity(s.gravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    // Sweeps keep fast bodies (a thrown vegetable, a fall) from sinking deep into what they
    // hit, which would make them hop out again.
    const float size = SmallestHalfSize(e.shapeSpec);
    o.setCcdMotionThreshold(0.25f * size);
    o.setCcdSweptSphereRadius(0.9f * size);
    e.settings = s;
}

void PhysicsWorld::Impl::Insert(BodyEntry& e) {
    btRigidBody& o = *e.object;
    int group = kMovingGroup;
    int mask = kStaticGroup | kMovingGroup | kParkedGroup;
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
            mask = kMovingGroup | kParkedGroup;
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
// do not hang in the air, parked ones within its bounds too. Only dynamic bodies: a static
// collider woken by force would stay awake for good, and every sleeping body near it would be
// tested again every step.
void PhysicsWorld::Impl::Withdraw(BodyEntry& e, bool wakeNeighbours) {
    if (!e.inWorld) return;
    btRigidBody* o = e.object.get();
    const bool wake = wakeNeighbours && !e.trigger;
    const btVector3 low = o->getBroadphaseHandle()->m_aabbMin;
    const btVector3 high = o->getBroadphaseHandle()->m_aabbMax;
    unparking.clear();
    if (wake) {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
            BodyEntry* entry = EntryOf(other);
            if (!entry || entry->motion != Motion::Dynamic) continue;
            if (entry->parked) {
                unparking.push_back(entry);
            } else {
                const_cast<btCollisionObject*>(other)->activate(true);
            }
        }
    }
    if (e.parked) {
        world.Show(o);
        e.parked = false;
        --parkedCount;
    }
    world.removeRigidBody(o);
    e.inWorld = false;
    dispatcher.marks.Stir(*o);
    if (wake) UnparkAround(low, high);
}

void PhysicsWorld::Impl::Reinsert(BodyEntry& e) {
    Withdraw(e, false);
    Insert(e);
}

// Puts the Bullet object where the collider's Transform says. Bullet refreshes the bounds of
// moving objects itself when it steps; refreshBounds asks for it at once (queries between
// steps, static colliders).
void PhysicsWorld::Impl::Place(BodyEntry& e, const Collider& c, bool refreshBounds) {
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
        if (e.motion == Motion::Dynamic) {
            Wake(e);
        } else if (e.motion == Motion::Moved) {
            o.activate(true);
        }
    }
}

void PhysicsWorld::Impl::WriteMover(BodyEntry& e, Collider& c, const btVector3& capsuleCentre) {
    Transform& t = c.GetTransform();
    t.SetPosition(ToGlm(capsuleCentre) - t.Rotation() * (c.Center.Get() * e.scale));
    SeeMatrix(e);
    world.updateSingleAabb(e.object.get());
}

void PhysicsWorld::Impl::MakeRoom() {
    const std::size_t n = entries.size();
    const std::size_t pairs = physics::kPairsPerCollider * n;
    physics::KeepRoom(awake, n);
    physics::KeepRoom(parking, n);
    physics::KeepRoom(unparking, n);
    physics::MakeNearbyRoom(n);
    physics::KeepRoom(dispatcher.overlaps, pairs);
    physics::KeepRoom(dispatcher.looked, pairs);
    touches.MakeRoom(pairs);
    contacts.MakeRoom(pairs);
}

void PhysicsWorld::Impl::WriteBack() {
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
        impl_->Wake(*e);
        e->object->setGravity(ToBullet(gravity));
    }
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->entries.size()); }

int PhysicsWorld::ParkedCount() const { return impl_->parkedCount; }

void PhysicsWorld::CompareEveryCollider(bool on) { impl_->compareEvery = on; }

void PhysicsWorld::FixedStep(float step) {
    impl_->Sync(true);
    impl_->ParkResting();
    impl_->dispatcher.overlaps.clear();
    impl_->world.stepSimulation(step, 0);
    impl_->WriteBack();
    const bool solidAsBefore = impl_->touches.Collect(impl_->dispatcher, impl_->world);
    impl_->contacts.Step(impl_->touches.Solids(), impl_->touches.Overlapping(), solidAsBefore);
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
    watched.Watch(&impl_->movedTransforms, &e);
    e.rechecks = &impl_->rechecks;
    Recheck(e);  // its first step places it
    impl_->entries.push_back(std::move(owned));
    impl_->MakeRoom();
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
    impl_->touches.Forget(serial);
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
    impl_->Wake(*e);
    e->object->setLinearVelocity(ToBullet(velocity));
}

void PhysicsWorld::SetGravityOf(Rigidbody& body, bool on) {
    BodyEntry* e = body.entry_;
    if (!e || e->motion != Motion::Dynamic) return;
    e->settings.gravity = on;
    impl_->Wake(*e);
    e->object->setGravity(on ? ToBullet(impl_->gravity) : btVector3(0, 0, 0));
}

}  // namespace engine
