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

ContactTracker::Open* ContactTracker::At(std::size_t i, const PairKey& key, std::uint64_t changesAtStart) {
    // After the rebuild the open pairs are the step's touches, one for one, in the same order.
    if (changes_ == changesAtStart) return &open_[i];
    return Find(key);
}

bool ContactTracker::StillTouching(const Open* pair) {
    if (!pair) return false;
    const Collider* a = pair->a.Get();
    const Collider* b = pair->b.Get();
    return a && b && a->InWorld() && b->InWorld() && !a->GetGameObject().IsDestroyPending() &&
           !b->GetGameObject().IsDestroyPending();
}

void ContactTracker::SendExit(const Open& pair) {
    if (!pair.trigger) return;
    if (pair.enteredA && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.a, *pair.b);
    if (pair.enteredB && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.b, *pair.a);
}

void ContactTracker::Rebuild(const std::vector<Touch>& now) {
    next_.clear();
    next_.reserve(now.size());
    std::size_t i = 0;
    for (const Touch& t : now) {
        while (i < open_.size() && open_[i].key < t.key) ended_.push_back(std::move(open_[i++]));
        if (i < open_.size() && open_[i].key == t.key) {
            Open& old = open_[i++];
            // A collider that switched between trigger and solid starts a new pair.
            if (old.trigger == t.trigger) {
                next_.push_back(std::move(old));
                continue;
            }
            ended_.push_back(std::move(old));
        }
        next_.push_back(Open{t.key, t.trigger, false, false, t.a, t.b});
    }
    while (i < open_.size()) ended_.push_back(std::move(open_[i++]));
    open_.swap(next_);
}

// A solid pair that had its enter has nothing more to send (most of them: items at rest).
bool ContactTracker::MaySend(const Open& pair, const Touch& touch) { return touch.trigger || !pair.enteredA; }

void ContactTracker::FindSenders(const std::vector<Touch>& now, bool rebuilt) {
    // The open pairs of the step before, unchanged but for enters sent since: a pair that could
    // not send then cannot now, so only the last step's senders are asked again.
    if (!rebuilt && changes_ == changesAtSenders_) {
        std::erase_if(senders_, [&](std::size_t k) { return !MaySend(open_[k], now[k]); });
        return;
    }
    senders_.clear();
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (MaySend(open_[k], now[k])) senders_.push_back(k);
    }
    changesAtSenders_ = changes_;
}

void ContactTracker::Step(const std::vector<Touch>& now) {
    ended_.clear();
    // In most steps the same pairs touch as in the step before, and they stay as they are.
    const auto samePair = [](const Open& o, const Touch& t) { return o.key == t.key && o.trigger == t.trigger; };
    const bool rebuilt = !std::equal(open_.begin(), open_.end(), now.begin(), now.end(), samePair);
    if (rebuilt) Rebuild(now);
    FindSenders(now, rebuilt);
    const std::uint64_t changesAtStart = changes_;

    for (const Open& pair : ended_) SendExit(pair);

    // Handlers may end pairs or remove colliders: every call is checked afresh.
    for (const std::size_t k : senders_) {
        const Touch& t = now[k];
        Open* pair = At(k, t.key, changesAtStart);
        if (pair && !t.trigger && pair->enteredA) continue;
        if (!StillTouching(pair)) continue;
        const bool fresh = !pair->enteredA;
        Collider& a = *pair->a;
        Collider& b = *pair->b;
        if (t.trigger) {
            if (fresh) {
                pair->enteredA = true;
                SendTrigger(TriggerPhase::Enter, a, b);
                pair = At(k, t.key, changesAtStart);
                if (StillTouching(pair)) {
                    pair->enteredB = true;
                    SendTrigger(TriggerPhase::Enter, b, a);
                }
            }
            if (StillTouching(At(k, t.key, changesAtStart))) SendTrigger(TriggerPhase::Stay, a, b);
            if (StillTouching(At(k, t.key, changesAtStart))) SendTrigger(TriggerPhase::Stay, b, a);
        } else if (fresh) {
            pair->enteredA = pair->enteredB = true;
            SendCollision(a, Collision{&b, t.point, t.normal});
            if (StillTouching(At(k, t.key, changesAtStart))) SendCollision(b, Collision{&a, t.point, -t.normal});
        }
    }
    ended_.clear();
}

void ContactTracker::Leave(std::uint64_t serial) {
    std::vector<Open> gone;
    std::erase_if(open_, [&](Open& o) {
        if (o.key.a != serial && o.key.b != serial) return false;
        gone.push_back(std::move(o));
        return true;
    });
    if (!gone.empty()) ++changes_;
    for (const Open& pair : gone) SendExit(pair);
}

}  // namespace engine::physics
