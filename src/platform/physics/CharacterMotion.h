#pragma once
// Inside the physics backend: the character mover's motion, built on Bullet's convex sweeps.
//
// A move lifts the capsule by the step height, slides it horizontally along what it meets (at
// most four planes; a corner stops it instead of letting it jitter), then lowers it by the lift
// plus the requested fall and probes for ground just below.

#include <cstddef>
#include <vector>

#include "platform/physics/BodyEntry.h"

namespace engine::physics {

struct MoverHit {
    BodyEntry* entry = nullptr;
    btVector3 point;
    btVector3 normal;     // facing the mover
    btVector3 direction;  // of the sweep that hit
};

struct MoveOutcome {
    btVector3 position;  // capsule centre after the move
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
    bool pressedRound = false;   // it ran head on into a round solid
    float turnedRound = 0.0f;    // how far it was turned aside round round solids
    std::vector<MoverHit> hits;  // in the order met
};

// Moves the mover's capsule from its current place by displacement.
MoveOutcome MoveCapsule(btCollisionWorld& world, BodyEntry& mover, const btVector3& displacement, float stepOffset);
// Pushes the capsule at position out of the solids it overlaps (dynamic bodies excepted: those
// are pushed by the simulation); returns the corrected position. A mover put there from `from`
// that ran head on into a round solid is turned aside round it, as a move would be. A solid
// moved by its Transform that overlapped the mover already at `from` swept into it, and is
// left to pass through: pushing the mover out of it would add to the mover's own travel.
btVector3 PushOut(btCollisionWorld& world, BodyEntry& mover, btVector3 position, const btVector3& from);
// Room for this many solids near a mover, taken in a frame that adds a collider, so that a move
// never grows its lists.
void MakeNearbyRoom(std::size_t colliders);

}  // namespace engine::physics
