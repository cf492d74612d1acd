#include "platform/physics/SolidContacts.h"

#include <algorithm>
#include <utility>

#include "platform/physics/KeepRoom.h"

namespace engine::physics {

std::optional<ManifoldTouch> TouchOf(const btPersistentManifold& m) {
    const int points = m.getNumContacts();
    if (points == 0) return std::nullopt;
    const BodyEntry* a = EntryOf(m.getBody0());
    const BodyEntry* b = EntryOf(m.getBody1());
    // Triggers have their own overlaps; a manifold left from before a switch is stale.
    if (!a || !b || a->trigger || b->trigger || !Live(*a) || !Live(*b)) return std::nullopt;
    int deepest = 0;
    for (int p = 1; p < points; ++p) {
        if (m.getContactPoint(p).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = p;
    }
    const btManifoldPoint& point = m.getContactPoint(deepest);
    Vector3 normal = ToGlm(point.m_normalWorldOnB);
    if (a->serial > b->serial) {
        std::swap(a, b);
        normal = -normal;
    }
    return ManifoldTouch{Touch{{a->serial, b->serial}, false, a->alive, b->alive, ToGlm(point.getPositionWorldOnB()), normal}, a,
                         b, point.getDistance()};
}

void SolidContacts::Add(const btPersistentManifold& m, bool own) {
    const std::optional<ManifoldTouch> t = TouchOf(m);
    if (!t) return;
    fresh_.push_back({t->touch, Quiet{t->a->object.get(), t->b->object.get(), t->a->gameObject, t->b->gameObject, own}, t->depth});
}

// A pair left alone since the last collection touches as it did then, until one side is being
// destroyed: its other changes all stir it.
bool SolidContacts::LeftAlone(const Quiet& q, const StirMarks& marks) const {
    return q.own && !marks.Stirred(*q.a) && !marks.Stirred(*q.b) && !q.objectA->IsDestroyPending() &&
           !q.objectB->IsDestroyPending();
}

bool SolidContacts::Replace(const StirMarks& marks) {
    alone_.resize(touches_.size());
    std::size_t f = 0;
    bool same = true;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        alone_[i] = LeftAlone(quiet_[i], marks);
        if (alone_[i] || !same) continue;
        if (f == fresh_.size() || !(fresh_[f].touch.key == touches_[i].key)) {
            same = false;  // the verdicts of the rest are still wanted for the merge
            continue;
        }
        touches_[i] = fresh_[f].touch;
        quiet_[i] = fresh_[f].quiet;
        ++f;
    }
    return same && f == fresh_.size();
}

void SolidContacts::Merge() {
    std::size_t count = fresh_.size();
    for (const std::uint8_t alone : alone_) count += alone;
    nextTouches_.resize(count);
    nextQuiet_.resize(count);
    std::size_t n = 0;
    const auto put = [&](const Touch& touch, const Quiet& quiet) {
        nextTouches_[n] = touch;
        nextQuiet_[n] = quiet;
        ++n;
    };
    std::size_t f = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!alone_[i]) continue;
        for (; f < fresh_.size() && fresh_[f].touch.key < touches_[i].key; ++f) put(fresh_[f].touch, fresh_[f].quiet);
        put(touches_[i], quiet_[i]);
    }
    for (; f < fresh_.size(); ++f) put(fresh_[f].touch, fresh_[f].quiet);
    touches_.swap(nextTouches_);
    quiet_.swap(nextQuiet_);
}

const std::vector<Touch>& SolidContacts::Collect(const std::vector<btPersistentManifold*>& looked,
                                                 const btAlignedObjectArray<btPersistentManifold*>& predicted,
                                                 const StirMarks& marks) {
    fresh_.clear();
    for (const btPersistentManifold* m : looked) Add(*m, true);
    for (int i = 0; i < predicted.size(); ++i) Add(*predicted[i], false);
    // A pair with a predicted contact beside its own reports the deeper of the two, and is held
    // by its own manifold if either is.
    std::sort(fresh_.begin(), fresh_.end(), [](const Fresh& x, const Fresh& y) {
        return x.touch.key < y.touch.key || (x.touch.key == y.touch.key && x.depth < y.depth);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fresh_.size(); ++i) {
        if (kept > 0 && fresh_[kept - 1].touch.key == fresh_[i].touch.key) {
            fresh_[kept - 1].quiet.own = fresh_[kept - 1].quiet.own || fresh_[i].quiet.own;
            continue;
        }
        fresh_[kept++] = fresh_[i];
    }
    fresh_.erase(fresh_.begin() + static_cast<std::ptrdiff_t>(kept), fresh_.end());
    // Mostly the same pairs as before were looked at again, and they take their own places.
    same_ = Replace(marks);
    if (!same_) Merge();
    same_ = same_ && !forgot_;
    forgot_ = false;
    return touches_;
}

void SolidContacts::MakeRoom(std::size_t pairs) {
    KeepRoom(touches_, pairs);
    KeepRoom(quiet_, pairs);
    KeepRoom(alone_, pairs);
    KeepRoom(fresh_, pairs);
    KeepRoom(nextTouches_, pairs);
    KeepRoom(nextQuiet_, pairs);
}

void SolidContacts::Forget(std::uint64_t serial) {
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].key.a != serial && touches_[i].key.b != serial) continue;
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
        quiet_.erase(quiet_.begin() + static_cast<std::ptrdiff_t>(i));
        forgot_ = true;
    }
}

}  // namespace engine::physics
