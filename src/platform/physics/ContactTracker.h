#pragma once
// Inside the physics backend: which pairs of colliders touch, step after step, and the events
// that follow from the changes. Pairs are keyed by the two colliders' registration serials, so
// the events go out in the same order on every run.

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine::physics {

struct PairKey {
    std::uint64_t a = 0;  // the smaller serial
    std::uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

// One pair that touches in this step. The colliders are those of live world entries, valid
// until the step's events begin. Normal points from b towards a.
struct Touch {
    PairKey key;
    bool trigger = false;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

class ContactTracker {
public:
    // The touching pairs of this step, sorted by key, no key twice. Sends the trigger exits of
    // pairs that ended, then per pair: trigger enter (new pairs) and stay, or collision enter.
    void Step(const std::vector<Touch>& now);
    // The collider with this serial left the world: its pairs end now, and trigger pairs that
    // had their enter get their exit at once, while the collider still exists.
    void Leave(std::uint64_t serial);
    void Clear() {
        open_.clear();
        ++changes_;
    }
    std::size_t OpenCount() const { return open_.size(); }

private:
    struct Open {
        PairKey key;
        bool trigger = false;
        // Which sides had their enter: only those get an exit.
        bool enteredA = false;
        bool enteredB = false;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // Makes the open pairs those of now: pairs that go on keep their state, the others end
    // (into ended_) or begin.
    void Rebuild(const std::vector<Touch>& now);
    // The touches, by index, that may send something (into senders_). rebuilt: whether the
    // open pairs were made anew in this step.
    void FindSenders(const std::vector<Touch>& now, bool rebuilt);
    static bool MaySend(const Open& pair, const Touch& touch);
    Open* Find(const PairKey& key);
    // The open pair of the step's touch at index i: found by its place while no handler has
    // ended a pair, by its key after. Null once the pair has ended.
    Open* At(std::size_t i, const PairKey& key, std::uint64_t changesAtStart);
    // The pair is still open, and both colliders are in the world and not being destroyed.
    static bool StillTouching(const Open* pair);
    static void SendExit(const Open& pair);

    std::vector<Open> open_;  // sorted by key
    std::vector<Open> next_;  // kept between steps for its storage
    std::vector<Open> ended_;
    std::vector<std::size_t> senders_;  // indices into the step's touches
    std::uint64_t changes_ = 0;  // counts removals from open_ outside Step's own rebuild
    std::uint64_t changesAtSenders_ = 0;  // changes_ when senders_ was last found in full
};

}  // namespace engine::physics
