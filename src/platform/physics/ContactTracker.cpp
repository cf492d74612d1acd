#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/EventDispatch.h"
#include "platform/physics/KeepRoom.h"

namespace engine::physics {

template <class Pair>
Pair* ContactTracker::At(std::vector<Pair>& pairs, std::size_t i, const PairKey& key, std::uint64_t changesAtStart) {
    // After the rebuild the open pairs are the step's touches, one for one, in the same order.
    if (changes_ == changesAtStart) return &pairs[i];
    // Leave erases without reordering, so the pairs are still sorted here.
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& o, const PairKey& k) { return o.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

bool ContactTracker::StillTouching(bool open, const Collider* a, const Collider* b) {
    return open && a && b && a->InWorld() && b->InWorld() && !a->GetGameObject().IsDestroyPending() &&
           !b->GetGameObject().IsDestroyPending();
}

// Asks only that both colliders exist, not that they are in the world, since a pair can end
// because one has left it. The second side tests again because the first handler may have
// destroyed either.
void ContactTracker::SendExit(const Open& pair) {
    if (pair.enteredA && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.a, *pair.b);
    if (pair.enteredB && pair.a && pair.b) SendTrigger(TriggerPhase::Exit, *pair.b, *pair.a);
}

void ContactTracker::MakeRoom(std::size_t pairs) {
    // A handler may add colliders while Step walks its lists: they keep their storage until
    // Step is done, and get their room then.
    if (sending_) {
        roomWanted_ = std::max(roomWanted_, pairs);
        return;
    }
    KeepRoom(open_, pairs);
    KeepRoom(next_, pairs);
    KeepRoom(ended_, pairs);
    KeepRoom(solids_, pairs);
    KeepRoom(nextSolids_, pairs);
    KeepRoom(unentered_, pairs);
    KeepRoom(senders_, pairs);
    KeepRoom(goneStorage_, pairs);
}

void ContactTracker::Rebuild(const std::vector<Touch>& triggers) {
    // No reserve: one for the exact count would take new storage whenever the count creeps up
    // by one, where push_back grows it by half again.
    next_.clear();
    std::size_t i = 0;
    for (const Touch& t : triggers) {
        while (i < open_.size() && open_[i].key < t.key) ended_.push_back(std::move(open_[i++]));
        if (i < open_.size() && open_[i].key == t.key) {
            next_.push_back(std::move(open_[i++]));
            continue;
        }
        next_.push_back(Open{t.key, false, false, t.a, t.b});
    }
    while (i < open_.size()) ended_.push_back(std::move(open_[i++]));
    open_.swap(next_);
}

void ContactTracker::RebuildSolids(const std::vector<Touch>& solid) {
    nextSolids_.clear();
    unentered_.clear();
    std::size_t i = 0;
    for (const Touch& t : solid) {
        while (i < solids_.size() && solids_[i].key < t.key) ++i;
        const bool entered = i < solids_.size() && solids_[i].key == t.key && solids_[i].entered;
        if (!entered) unentered_.push_back(nextSolids_.size());
        nextSolids_.push_back(Solid{t.key, entered});
    }
    solids_.swap(nextSolids_);
    changesAtSolids_ = changes_;
}

void ContactTracker::FindSenders(const std::vector<Touch>& solid, const std::vector<Touch>& triggers) {
    senders_.clear();
    std::size_t s = 0;
    const auto addSolid = [&] {
        const Touch& t = solid[unentered_[s]];
        // A Solid keeps no colliders, so the sender holds them itself; a trigger sender leaves
        // them null because its Open pair has them.
        senders_.push_back(Sender{t, unentered_[s], t.a, t.b});
        ++s;
    };
    for (std::size_t k = 0; k < triggers.size(); ++k) {
        while (s < unentered_.size() && solid[unentered_[s]].key < triggers[k].key) addSolid();
        senders_.push_back(Sender{triggers[k], k, nullptr, nullptr});
    }
    while (s < unentered_.size()) addSolid();
}

void ContactTracker::Step(const std::vector<Touch>& solid, const std::vector<Touch>& triggers, bool solidAsBefore) {
    ended_.clear();
    // In most steps the same pairs touch as in the step before, and they stay as they are.
    const auto sameKey = [](const Open& o, const Touch& t) { return o.key == t.key; };
    if (!std::equal(open_.begin(), open_.end(), triggers.begin(), triggers.end(), sameKey)) Rebuild(triggers);
    if (solidAsBefore && changes_ == changesAtSolids_) {
        // The same solid pairs, unchanged but for enters sent since: only those still without
        // one can send.
        std::erase_if(unentered_, [&](std::size_t k) { return solids_[k].entered; });
    } else {
        RebuildSolids(solid);
    }
    FindSenders(solid, triggers);
    const std::uint64_t changesAtStart = changes_;

    sending_ = true;
    for (const Open& pair : ended_) SendExit(pair);

    // Handlers may end pairs or remove colliders: every call is checked afresh.
    for (const Sender& s : senders_) {
        if (s.touch.trigger) {
            SendTriggerPair(s, changesAtStart);
        } else {
            SendSolidPair(s, changesAtStart);
        }
    }
    ended_.clear();
    senders_.clear();
    sending_ = false;
    if (roomWanted_ > 0) MakeRoom(std::exchange(roomWanted_, 0));
}

void ContactTracker::SendTriggerPair(const Sender& s, std::uint64_t changesAtStart) {
    const PairKey& key = s.touch.key;
    Open* pair = At(open_, s.index, key, changesAtStart);
    if (!pair || !StillTouching(true, pair->a.Get(), pair->b.Get())) return;
    const auto still = [&] {
        const Open* p = At(open_, s.index, key, changesAtStart);
        return p && StillTouching(true, p->a.Get(), p->b.Get());
    };
    Collider& a = *pair->a;
    Collider& b = *pair->b;
    if (!pair->enteredA) {
        // Set before the call, so that if the handler ends the pair, Leave sees that this side
        // entered and sends its exit, while the other side gets neither enter nor exit. The pair
        // pointer may dangle afterwards, hence the fresh lookup for enteredB.
        pair->enteredA = true;
        SendTrigger(TriggerPhase::Enter, a, b);
        if (still()) {
            At(open_, s.index, key, changesAtStart)->enteredB = true;
            SendTrigger(TriggerPhase::Enter, b, a);
        }
    }
    if (still()) SendTrigger(TriggerPhase::Stay, a, b);
    if (still()) SendTrigger(TriggerPhase::Stay, b, a);
}

void ContactTracker::SendSolidPair(const Sender& s, std::uint64_t changesAtStart) {
    const Touch& t = s.touch;
    Solid* pair = At(solids_, s.index, t.key, changesAtStart);
    if (pair && pair->entered) return;
    // Also returns when the pair is null, which makes the write below valid.
    if (!StillTouching(pair != nullptr, s.a.Get(), s.b.Get())) return;
    pair->entered = true;
    Collider& a = *s.a;
    Collider& b = *s.b;
    SendCollision(a, Collision{&b, t.point, t.normal});
    if (StillTouching(At(solids_, s.index, t.key, changesAtStart) != nullptr, s.a.Get(), s.b.Get())) {
        // The touch's normal points from b towards a, which is a's view; b needs the opposite.
        SendCollision(b, Collision{&a, t.point, -t.normal});
    }
}

void ContactTracker::Leave(std::uint64_t serial) {
    const auto involves = [serial](const PairKey& k) { return k.a == serial || k.b == serial; };
    // The storage of the last call's list, handed back at the end: an exit handler may remove
    // another collider and come back here, and then takes storage of its own.
    std::vector<Open> gone;
    gone.swap(goneStorage_);
    std::erase_if(open_, [&](Open& o) {
        if (!involves(o.key)) return false;
        gone.push_back(std::move(o));
        return true;
    });
    const std::size_t solidsBefore = solids_.size();
    std::erase_if(solids_, [&](const Solid& o) { return involves(o.key); });
    if (!gone.empty() || solids_.size() != solidsBefore) ++changes_;
    for (const Open& pair : gone) SendExit(pair);
    gone.clear();
    goneStorage_.swap(gone);
}

}  // namespace engine::physics
