#include "platform/physics/TouchCollector.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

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
    touchingSolids_ = &solids_.Collect(dispatcher.looked, world.Predicted(), dispatcher.marks);
    dispatcher.looked.clear();
    dispatcher.marks.Next();
    // After a step whose solid pairs came from SortAsEver the tracker holds those, not the
    // kept ones, and walks the solid pairs again.
    const bool asBefore = solids_.SameAsBefore() && !sortedAsEver_;
    sortedAsEver_ = solids_.FoundSeveral();
    if (sortedAsEver_) SortAsEver(dispatcher);
    return asBefore && !sortedAsEver_;
}

// Which of a pair's several contacts it reports has always been the one the sort of every
// touching pair, found in the dispatcher's order, left first: the same pairs are sorted so
// again in the few steps that have such a pair, and the contacts are taken from there.
void TouchCollector::SortAsEver(Dispatcher& dispatcher) {
    everyTouch_ = found_;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        if (const std::optional<ManifoldTouch> t = TouchOf(*dispatcher.getManifoldByIndexInternal(i))) everyTouch_.push_back(t->touch);
    }
    std::sort(everyTouch_.begin(), everyTouch_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    everyTouch_.erase(std::unique(everyTouch_.begin(), everyTouch_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                      everyTouch_.end());
    // The trigger pairs are those found, in key order, as they stand in overlapping_.
    everySolid_.clear();
    std::copy_if(everyTouch_.begin(), everyTouch_.end(), std::back_inserter(everySolid_), [](const Touch& t) { return !t.trigger; });
    touchingSolids_ = &everySolid_;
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
