#include "platform/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/KeepRoom.h"

namespace engine::physics {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
// Steeper ground than this (45 degrees) cannot be stepped onto.
constexpr float kWalkableNormalY = 0.7f;
// A mover overlapping a solid by this much or less is not pushed out of it.
constexpr float kShallowest = 1e-4f;

// What a mover runs into: solids other than itself and its own carried parts.
bool Blocks(const BodyEntry& mover, const btCollisionObject* object) {
    const BodyEntry* other = EntryOf(object);
    return other && other != &mover && !other->trigger && other->owner != mover.owner && Live(*other);
}

// The solids near one move, gathered once from the broadphase so that the move's sweeps do not
// walk the broadphase each. They go into storage kept from move to move, so that a move takes
// nothing from the heap: a push-out needs two lists at once, so there are two.
enum class List { First, Second };
std::vector<btCollisionObject*>& Storage(List list) {
    thread_local std::vector<btCollisionObject*> kept[2];
    return kept[list == List::First ? 0 : 1];
}

class Nearby final : public btBroadphaseAabbCallback {
public:
    Nearby(btCollisionWorld& world, const BodyEntry& mover, const btVector3& position, const btVector3& reach,
           List list = List::First)
        : objects(Storage(list)), mover_(mover) {
        objects.clear();
        btVector3 low;
        btVector3 high;
        mover.shape->getAabb(btTransform(btQuaternion::getIdentity(), position), low, high);
        world.getBroadphase()->aabbTest(low - reach, high + reach, *this);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Blocks(mover_, object)) objects.push_back(const_cast<btCollisionObject*>(object));
        return true;
    }
    std::vector<btCollisionObject*>& objects;

private:
    const BodyEntry& mover_;
};

struct Move {
    btCollisionWorld& world;
    const BodyEntry& mover;
    const Nearby& nearby;
};

// Round solids (a trunk, a sheep, a loose item) met head on face straight back along the move:
// sliding along such a surface keeps nothing of the move, and the mover would stay pressed
// against it for as long as it kept going that way. It is turned aside round the solid instead,
// on the side the move leans to (its right when it leans to neither), keeping at least half of
// what the solid stopped. A mover still pressing on after half a turn round the solid is
// heading for the solid itself, and stops against it as against any other.
bool IsRound(const BodyEntry* solid) {
    if (!solid) return false;
    const ColliderShape& s = solid->shapeSpec;
    return s.Kind == ShapeKind::Sphere || (s.Kind == ShapeKind::Capsule && s.Axis == 1);
}

struct Turn {
    bool pressed = false;      // the solid stopped more of the move than sliding kept
    btVector3 side{0, 0, 0};   // the sideways motion to add
};

// The turn for `along`, what is left of a horizontal move in `direction` after sliding on the
// surface of `solid` with the horizontal normal `plane`, when the solid stopped `stopped` of it.
Turn TurnRound(const BodyEntry& mover, const BodyEntry& solid, const btVector3& plane, const btVector3& direction,
               const btVector3& along, float stopped) {
    Turn t;
    const float wanted = 0.5f * stopped;
    const float kept = along.length();
    if (kept >= wanted) return t;
    t.pressed = true;
    const float halfTurn = SIMD_PI * (solid.shapeSpec.Radius + mover.shapeSpec.Radius);
    if (mover.turnedRound >= halfTurn) return t;
    btVector3 side(plane.z(), 0, -plane.x());
    const btVector3 right(direction.z(), 0, -direction.x());
    if (side.dot(kept > 1e-5f ? along : right) < 0.0f) side = -side;
    t.side = side * std::min(wanted - kept, halfTurn - mover.turnedRound);
    return t;
}

// After a move or a push-out: the turns add up while the mover keeps pressing on round solids,
// and start again from nothing once it moves without.
void CountTurn(BodyEntry& mover, bool pressed, float turned) {
    mover.turnedRound = pressed ? mover.turnedRound + turned : 0.0f;
}

// The nearest solid along the sweep that the capsule moves into (surfaces it slides along or
// leaves do not stop it).
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btVector3& direction)
        : ClosestConvexResultCallback(from, to), direction_(direction) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction_) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btVector3 direction_;
};

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    BodyEntry* entry = nullptr;
};

bool Overlap(const btVector3& lowA, const btVector3& highA, const btVector3& lowB, const btVector3& highB) {
    return lowA.x() <= highB.x() && highA.x() >= lowB.x() && lowA.y() <= highB.y() && highA.y() >= lowB.y() &&
           lowA.z() <= highB.z() && highA.z() >= lowB.z();
}

SweepHit Sweep(const Move& m, const btVector3& from, const btVector3& delta) {
    const float length = delta.length();
    if (length < 1e-6f) return {};
    const btVector3 direction = delta / length;
    const btVector3 to = from + delta;
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    const auto* shape = static_cast<const btConvexShape*>(m.mover.shape.get());
    btVector3 low;
    btVector3 high;
    shape->getAabb(start, low, high);
    low.setMin(low + delta);
    high.setMax(high + delta);
    SweepCallback callback(from, to, direction);
    for (btCollisionObject* object : m.nearby.objects) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!proxy || !Overlap(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        btCollisionWorld::objectQuerySingle(shape, start, end, object, object->getCollisionShape(),
                                            object->getWorldTransform(), callback, 0.0f);
    }
    if (!callback.hasHit()) return {};
    SweepHit h;
    h.hit = true;
    h.distance = callback.m_closestHitFraction * length;
    h.normal = callback.m_hitNormalWorld.length2() > 1e-12f ? callback.m_hitNormalWorld.normalized() : -direction;
    h.point = callback.m_hitPointWorld;
    h.entry = EntryOf(callback.m_hitCollisionObject);
    return h;
}

void Record(MoveOutcome& out, const SweepHit& h, const btVector3& direction) {
    out.hits.push_back({h.entry, h.point, h.normal, direction});
}

// Moves along delta, sliding along the surfaces met. Horizontal slides treat every surface as
// an upright wall, so that bumps never lift the capsule (the step does that).
btVector3 Slide(const Move& m, btVector3 position, const btVector3& delta, bool horizontal, CollisionFlags flag,
                MoveOutcome& out) {
    btVector3 remaining = delta;
    btVector3 firstPlane(0, 0, 0);
    int planes = 0;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = remaining.length();
        if (length < 1e-6f) break;
        const btVector3 direction = remaining / length;
        const SweepHit h = Sweep(m, position, remaining);
        if (!h.hit) {
            position += remaining;
            break;
        }
        const float travel = std::max(0.0f, h.distance - kSkin);
        position += direction * travel;
        out.flags |= flag;
        Record(out, h, direction);

        btVector3 plane = h.normal;
        if (horizontal) plane.setY(0);
        if (plane.length2() < 1e-8f) break;
        plane.normalize();
        btVector3 left = direction * (length - travel);
        left -= plane * left.dot(plane);
        btVector3 turn(0, 0, 0);
        if (horizontal && planes == 0 && IsRound(h.entry)) {
            const Turn t = TurnRound(m.mover, *h.entry, plane, direction, left, length - travel);
            turn = t.side;
            left += turn;
            out.pressedRound = out.pressedRound || t.pressed;
            out.turnedRound += turn.length();
        }
        if (planes == 1) {
            // Two walls: only the line along both is free.
            btVector3 crease = firstPlane.cross(plane);
            if (crease.length2() < 1e-8f) break;
            crease.normalize();
            left = crease * left.dot(crease);
        } else if (planes >= 2) {
            break;
        }
        if (planes == 0) firstPlane = plane;
        ++planes;
        if (turn.isZero() && left.dot(delta) <= 0.0f) break;  // sliding back would only jitter
        remaining = left;
    }
    return position;
}

// The deepest overlap of the capsule with one solid.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    explicit OverlapCallback(const btCollisionObject* mover) : mover_(mover) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= kShallowest || depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the second object towards the first.
        push = first->getCollisionObject() == mover_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }

    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

private:
    const btCollisionObject* mover_;
};

// Whether the mover, inside the bounds low to high, cannot overlap the solid by more than the
// shallowest overlap counted: the overlap test, the costliest query here, is then passed over.
// Bounds apart by a clear margin hold shapes apart. An endless plane (the ground, which a
// mover stands on with its lowest point right at it) is measured from the corner of the bounds
// deepest below it, which for the upright capsule is its lowest point; half the shallowest
// overlap is far more than the rounding between this and the test.
bool ClearOf(const btVector3& low, const btVector3& high, const btCollisionObject& solid) {
    const btCollisionShape& shape = *solid.getCollisionShape();
    const btTransform& pose = solid.getWorldTransform();
    if (shape.getShapeType() == STATIC_PLANE_PROXYTYPE) {
        const auto& plane = static_cast<const btStaticPlaneShape&>(shape);
        const btVector3 normal = pose.getBasis() * plane.getPlaneNormal();
        const btScalar offset = plane.getPlaneConstant() + normal.dot(pose.getOrigin());
        const btVector3 deepest(normal.x() > 0 ? low.x() : high.x(), normal.y() > 0 ? low.y() : high.y(),
                                normal.z() > 0 ? low.z() : high.z());
        return normal.dot(deepest) - offset > -0.5f * kShallowest;
    }
    constexpr float kClearance = 10.0f * kShallowest;
    btVector3 solidLow;
    btVector3 solidHigh;
    shape.getAabb(pose, solidLow, solidHigh);
    const btVector3 clearance(kClearance, kClearance, kClearance);
    return !Overlap(low - clearance, high + clearance, solidLow, solidHigh);
}

void PlaceAt(const BodyEntry& mover, const btVector3& position) {
    const btTransform t(btQuaternion::getIdentity(), position);
    mover.object->setWorldTransform(t);
    mover.object->setInterpolationWorldTransform(t);
}

struct PushedOut {
    btVector3 position;
    const BodyEntry* first = nullptr;  // the solid it was deepest in at the start
};

// Solids moved by their Transform (an animal walking or turning) that already overlap the
// mover where it was: they swept into it themselves, and pushing it out of them would carry
// it further than its own move. Into storage kept from push-out to push-out, as the nearby
// lists are.
std::vector<const btCollisionObject*>& SweptStorage() {
    thread_local std::vector<const btCollisionObject*> kept;
    return kept;
}
const std::vector<const btCollisionObject*>& SweptInto(const Move& m, const btVector3& from) {
    std::vector<const btCollisionObject*>& swept = SweptStorage();
    swept.clear();
    PlaceAt(m.mover, from);
    btVector3 low;
    btVector3 high;
    m.mover.shape->getAabb(m.mover.object->getWorldTransform(), low, high);
    for (btCollisionObject* object : m.nearby.objects) {
        if (EntryOf(object)->motion != Motion::Moved || ClearOf(low, high, *object)) continue;
        OverlapCallback overlap(m.mover.object.get());
        m.world.contactPairTest(m.mover.object.get(), object, overlap);
        if (overlap.deepest > 0.0f) swept.push_back(object);
    }
    return swept;
}

// Dynamic bodies are left to the simulation, which pushes them away from the mover; solids in
// `skipped` are passed over.
PushedOut PushOutOf(const Move& m, btVector3 position, const std::vector<const btCollisionObject*>& skipped = {}) {
    PushedOut out;
    for (int i = 0; i < kPushOutIterations; ++i) {
        PlaceAt(m.mover, position);
        OverlapCallback overlap(m.mover.object.get());
        const BodyEntry* deepest = nullptr;
        btVector3 low;
        btVector3 high;
        m.mover.shape->getAabb(m.mover.object->getWorldTransform(), low, high);
        for (btCollisionObject* object : m.nearby.objects) {
            if (EntryOf(object)->motion == Motion::Dynamic || ClearOf(low, high, *object)) continue;
            if (std::find(skipped.begin(), skipped.end(), object) != skipped.end()) continue;
            const float before = overlap.deepest;
            m.world.contactPairTest(m.mover.object.get(), object, overlap);
            if (overlap.deepest > before) deepest = EntryOf(object);
        }
        if (overlap.deepest <= 0.0f || overlap.push.length2() < 1e-12f) break;
        if (i == 0) out.first = deepest;
        position += overlap.push.normalized() * (overlap.deepest + 0.5f * kSkin);
    }
    PlaceAt(m.mover, position);
    out.position = position;
    return out;
}

struct Attempt {
    MoveOutcome outcome;
    bool walkable = false;  // the ground found at the end is flat enough to stand on
};

Attempt TryMove(const Move& m, btVector3 position, const btVector3& horizontal, float vertical, float lift) {
    Attempt a;
    MoveOutcome& out = a.outcome;
    const btVector3 up(0, 1, 0);
    float lifted = 0.0f;
    if (lift > 0.0f) {
        const SweepHit ceiling = Sweep(m, position, up * lift);
        lifted = ceiling.hit ? std::max(0.0f, ceiling.distance - kSkin) : lift;
        position += up * lifted;
    }

    position = Slide(m, position, horizontal, true, CollisionFlags::Sides, out);

    if (vertical > 0.0f) {
        position = Slide(m, position, up * vertical, false, CollisionFlags::Above, out);
    } else {
        // Down by the lift and the fall, probing a little further so that standing on the
        // ground within the skin counts as grounded.
        const float drop = lifted - vertical;
        const SweepHit ground = Sweep(m, position, -up * (drop + 2.0f * kSkin));
        if (ground.hit) {
            position -= up * std::clamp(ground.distance - kSkin, 0.0f, drop);
            out.flags |= CollisionFlags::Below;
            out.grounded = true;
            a.walkable = ground.normal.y() >= kWalkableNormalY;
            Record(out, ground, -up);
        } else {
            position -= up * drop;
        }
    }
    out.position = position;
    return a;
}

// Everything a move of this size can reach, push-outs included.
btVector3 Reach(const btVector3& displacement, float stepOffset) {
    const float side = std::abs(displacement.x()) + std::abs(displacement.z());
    const float slack = 4.0f * kSkin + 0.05f;
    return {side + slack, stepOffset + std::abs(displacement.y()) + slack, side + slack};
}

}  // namespace

void MakeNearbyRoom(std::size_t colliders) {
    KeepRoom(Storage(List::First), colliders);
    KeepRoom(Storage(List::Second), colliders);
    KeepRoom(SweptStorage(), colliders);
}

btVector3 PushOut(btCollisionWorld& world, BodyEntry& mover, btVector3 position, const btVector3& from) {
    const Nearby nearby(world, mover, position, Reach(btVector3(0, 0, 0), 0.0f));
    const Move m{world, mover, nearby};
    const std::vector<const btCollisionObject*>& swept = SweptInto(m, from);
    const PushedOut pushed = PushOutOf(m, position, swept);
    btVector3 moved = position - from;
    moved.setY(0);
    btVector3 push = pushed.position - position;
    push.setY(0);
    Turn turn;
    if (IsRound(pushed.first) && push.dot(moved) < 0.0f && push.length2() > 1e-12f) {
        const btVector3 plane = push.normalized();
        const btVector3 along = moved - plane * moved.dot(plane);
        turn = TurnRound(mover, *pushed.first, plane, moved.normalized(), along, push.length());
    }
    CountTurn(mover, turn.pressed, turn.side.length());
    if (turn.side.isZero()) return pushed.position;
    const btVector3 turned = pushed.position + turn.side;
    const Nearby around(world, mover, turned, Reach(btVector3(0, 0, 0), 0.0f), List::Second);
    return PushOutOf(Move{world, mover, around}, turned, swept).position;
}

MoveOutcome MoveCapsule(btCollisionWorld& world, BodyEntry& mover, const btVector3& displacement, float stepOffset) {
    const btVector3 origin = mover.object->getWorldTransform().getOrigin();
    const Nearby nearby(world, mover, origin, Reach(displacement, stepOffset));
    const Move m{world, mover, nearby};
    const btVector3 start = PushOutOf(m, origin).position;
    const btVector3 horizontal(displacement.x(), 0, displacement.z());
    const float vertical = displacement.y();
    MoveOutcome out;
    bool done = false;
    if (horizontal.length2() > 1e-12f && stepOffset > 0.0f && vertical <= 0.0f) {
        Attempt stepped = TryMove(m, start, horizontal, vertical, stepOffset);
        // Ending higher on an edge or a steep face would let the next step climb further:
        // such a step is refused and the move made flat instead.
        const bool climbed = stepped.outcome.position.y() > start.y() + 1e-3f;
        if (!climbed || stepped.walkable) {
            out = std::move(stepped.outcome);
            done = true;
        }
    }
    if (!done) out = TryMove(m, start, horizontal, vertical, 0.0f).outcome;
    PlaceAt(mover, out.position);
    CountTurn(mover, out.pressedRound, out.turnedRound);
    return out;
}

}  // namespace engine::physics
