#pragma once
// Inside the physics backend: the pairs that touch after a step, trigger pairs and solid ones,
// each list sorted by key, gathered from what the dispatcher saw in the step.

#include <cstdint>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/Dispatcher.h"
#include "platform/physics/SolidContacts.h"
#include "platform/physics/SweptWorld.h"

namespace engine::physics {

class TouchCollector {
public:
    // Collects this step's pairs into Solids() and Overlapping(); whether the solid ones are
    // those of the last step. Runs right after the step, when every entry's collider is alive.
    bool Collect(Dispatcher& dispatcher, const SweptWorld& world);
    const std::vector<Touch>& Solids() const { return solids_.Touching(); }
    const std::vector<Touch>& Overlapping() const { return overlapping_; }
    // The collider with this serial is leaving the world for good.
    void Forget(std::uint64_t serial) { solids_.Forget(serial); }
    // Room for this many touching pairs in every list a collection fills.
    void MakeRoom(std::size_t pairs);

private:
    void OrderFound();

    // This step's overlapping trigger pairs as found, their keys, the order they go out in
    // (indices into found_), and the pairs in that order; kept for their storage and for the
    // next step.
    std::vector<Touch> found_;
    std::vector<PairKey> foundKeys_;
    std::vector<std::uint32_t> order_;
    std::vector<Touch> overlapping_;
    SolidContacts solids_;
};

}  // namespace engine::physics
