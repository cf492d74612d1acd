#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/EventDispatch.h"

namespace engine::physics {

ContactTracker::Open* ContactTracker::Find(const PairKey& key) {
    const auto it = std::lower_bound(open_.begin(), open_.end(), key,
                                     [](const Open& o, const PairKey& k) { return o.key < k; });
    return it != open_.end() && it->key == key ? &*it : nullptr;
}

bool ContactTracker::StillTouching(const Touch& t) {
    const Collider* a = t.a.Get();
    const Collider* b = t.b.Get();
    return a && b && a->InWorld() && b->InWorld() && !a->GetGameObject().IsDestroyPending() &&
           !b->GetGameObject().IsDestroyPending() && Find(t.key);
}

void ContactTracker::SendExit(const Open& pair) {
    if (!pair.trigger) return;
    if (pair.enteredA && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.a, *pair.b);
    if (pair.enteredB && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.b, *pair.a);
}

void ContactTracker::Step(const std::vector<Touch>& now) {
    std::vector<Open> ended;
    std::vector<Open> next;
    next.reserve(now.size());
    std::size_t i = 0;
    for (const Touch& t : now) {
        while (i < open_.size() && open_[i].key < t.key) ended.push_back(std::move(open_[i++]));
        Open pair{t.key, t.trigger, false, false, t.a, t.b};
        if (i < open_.size() && open_[i].key == t.key) {
            // A collider that switched between trigger and solid starts a new pair.
            if (open_[i].trigger == t.trigger) {
                pair.enteredA = open_[i].enteredA;
                pair.enteredB = open_[i].enteredB;
            } else {
                ended.push_back(std::move(open_[i]));
            }
            ++i;
        }
        next.push_back(std::move(pair));
    }
    while (i < open_.size()) ended.push_back(std::move(open_[i++]));
    open_ = std::move(next);

    for (const Open& pair : ended) SendExit(pair);

    // Handlers may end pairs or remove colliders: every call is checked afresh.
    for (const Touch& t : now) {
        if (!StillTouching(t)) continue;
        const bool fresh = !Find(t.key)->enteredA;
        if (t.trigger) {
            if (fresh) {
                Find(t.key)->enteredA = true;
                SendTrigger(TriggerPhase::Enter, *t.a, *t.b);
                if (StillTouching(t)) {
                    Find(t.key)->enteredB = true;
                    SendTrigger(TriggerPhase::Enter, *t.b, *t.a);
                }
            }
            if (StillTouching(t)) SendTrigger(TriggerPhase::Stay, *t.a, *t.b);
            if (StillTouching(t)) SendTrigger(TriggerPhase::Stay, *t.b, *t.a);
        } else if (fresh) {
            Open* pair = Find(t.key);
            pair->enteredA = pair->enteredB = true;
            SendCollision(*t.a, Collision{t.b.Get(), t.point, t.normal});
            if (StillTouching(t)) SendCollision(*t.b, Collision{t.a.Get(), t.point, -t.normal});
        }
    }
}

void ContactTracker::Leave(std::uint64_t serial) {
    std::vector<Open> gone;
    std::erase_if(open_, [&](Open& o) {
        if (o.key.a != serial && o.key.b != serial) return false;
        gone.push_back(std::move(o));
        return true;
    });
    for (const Open& pair : gone) SendExit(pair);
}

}  // namespace engine::physics
