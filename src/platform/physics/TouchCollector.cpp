#include "platform/physics/TouchCollector.h"

#include <algorithm>
#include <numeric>

#include "platform/physics/KeepRoom.h"

namespace engine::physics {

bool TouchCollector::Collect(Dispatcher& dispatcher, const SweptWorld& world) {
    found_.clear();
    for (const Dispatcher::Overlap& o : dispatcher.overlaps) {
        const BodyEntry* a = o.a;
        const BodyEntry* b = o.b;
        if (!Live(*a) || !Live(*b)) continue;
        if (a->serial > b->serial) std::swap(a, b);
        found_.push_back({{a->serial, b->serial}, true, a->alive, b->alive, Vector3(0.0f), Vector3(0.0f)});
    }
    dispatcher.overlaps.clear();
    OrderFound();
    solids_.Collect(dispatcher.looked, world.Predicted(), dispatcher.marks);
    dispatcher.looked.clear();
    dispatcher.marks.Next();
    return solids_.SameAsBefore();
}

void TouchCollector::MakeRoom(std::size_t pairs) {
    KeepRoom(found_, pairs);
    KeepRoom(foundKeys_, pairs);
    KeepRoom(order_, pairs);
    KeepRoom(overlapping_, pairs);
    solids_.MakeRoom(pairs);
}

// Sorting the same keys in the same order again gives the same order: in most steps the
// trigger pairs are found as in the step before, and the order worked out then serves again.
void TouchCollector::OrderFound() {
    const auto sameKey = [](const Touch& t, const PairKey& k) { return t.key == k; };
    if (!std::equal(found_.begin(), found_.end(), foundKeys_.begin(), foundKeys_.end(), sameKey)) {
        foundKeys_.clear();
        for (const Touch& t : found_) foundKeys_.push_back(t.key);
        order_.resize(found_.size());
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), [&](std::uint32_t x, std::uint32_t y) { return foundKeys_[x] < foundKeys_[y]; });
    }
    overlapping_.clear();
    for (const std::uint32_t i : order_) overlapping_.push_back(found_[i]);
}

}  // namespace engine::physics
