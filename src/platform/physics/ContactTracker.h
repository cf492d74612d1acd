#pragma once
// Inside the physics backend: which pairs of colliders touch, step after step, and the events
// that follow from the changes. Pairs are keyed by the two colliders' registration serials, so
// the events go out in the same order on every run.

#include <compare>
#include <cstddef>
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
    // This step's touching pairs: the solid ones and the trigger ones, each sorted by key, no
    // key twice, no key in both. solidAsBefore: the solid pairs are the same keys, in the same
    // order, as the solid pairs of the last Step, so they are not walked again (most of them
    // are items at rest, which have nothing to send). Sends the trigger exits of pairs that
    // ended, then per pair in key order: trigger enter (new pairs) and stay, or collision enter.
    void Step(const std::vector<Touch>& solid, const std::vector<Touch>& triggers, bool solidAsBefore);
    // The collider with this serial left the world: its pairs end now, and trigger pairs that
    // had their enter get their exit at once, while the collider still exists.
    void Leave(std::uint64_t serial);
    // Room for this many touching pairs, trigger or solid, in every list a step fills.
    void MakeRoom(std::size_t pairs);
    void Clear() {
        open_.clear();
        solids_.clear();
        ++changes_;
    }
    std::size_t OpenCount() const { return open_.size() + solids_.size(); }

private:
    // A trigger pair, and which sides had their enter: only those get an exit.
    struct Open {
        PairKey key;
        bool enteredA = false;
        bool enteredB = false;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // A solid pair, which sends its collision enter once and nothing after.
    struct Solid {
        PairKey key;
        bool entered = false;
    };
    // A touch that may send in this step, by its index in its list; the colliders of a solid
    // one are held from before the first handler runs.
    struct Sender {
        Touch touch;
        std::size_t index;
        Ref<Collider> a;  // a solid touch's colliders
        Ref<Collider> b;
    };
    // Makes the open trigger pairs those of now: pairs that go on keep their state, the
    // others end (into ended_) or begin.
    void Rebuild(const std::vector<Touch>& triggers);
    // Makes the open solid pairs those of now, and finds those without their enter.
    void RebuildSolids(const std::vector<Touch>& solid);
    // Every trigger touch, and the solid touches without their enter, in key order.
    void FindSenders(const std::vector<Touch>& solid, const std::vector<Touch>& triggers);
    void SendTriggerPair(const Sender& s, std::uint64_t changesAtStart);
    void SendSolidPair(const Sender& s, std::uint64_t changesAtStart);
    // The open pair of the step's touch at index i of its list: found by its place while no
    // handler has ended a pair, by its key after. Null once the pair has ended.
    template <class Pair>
    Pair* At(std::vector<Pair>& pairs, std::size_t i, const PairKey& key, std::uint64_t changesAtStart);
    // The pair is still open, and both colliders are in the world and not being destroyed.
    static bool StillTouching(bool open, const Collider* a, const Collider* b);
    static void SendExit(const Open& pair);

    std::vector<Open> open_;  // trigger pairs, sorted by key
    std::vector<Open> next_;  // kept between steps for its storage
    std::vector<Open> ended_;
    std::vector<Open> goneStorage_;  // Leave's, kept for its storage
    std::vector<Solid> solids_;  // solid pairs, sorted by key
    std::vector<Solid> nextSolids_;
    std::vector<std::size_t> unentered_;  // indices into solids_ of pairs without their enter
    std::vector<Sender> senders_;
    std::uint64_t changes_ = 0;  // counts removals from the open pairs outside Step's own rebuild
    std::uint64_t changesAtSolids_ = 0;  // changes_ when solids_ last matched a step's solid pairs
    bool sending_ = false;  // Step is walking ended_ and senders_, and handlers may run
    std::size_t roomWanted_ = 0;  // room asked for while sending
};

}  // namespace engine::physics
