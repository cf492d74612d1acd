#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Failure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Routine frames by size, in steps of kFrameStep bytes up to kPooledFrames; larger ones are
// not pooled. A thread's pool gives its blocks back when the thread ends.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledFrames = 4096;

struct FramePool {
    std::vector<void*> free[kPooledFrames / kFrameStep];
    ~FramePool() {
        for (auto& list : free) {
            for (void* block : list) ::operator delete(block);
        }
    }
};
thread_local FramePool framePool;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t index = (size + kFrameStep - 1) / kFrameStep - 1;
    if (size == 0 || size > kPooledFrames) return ::operator new(size);
    std::vector<void*>& list = framePool.free[index];
    if (list.empty()) return ::operator new((index + 1) * kFrameStep);
    void* block = list.back();
    list.pop_back();
    return block;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size == 0 || size > kPooledFrames) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = framePool.free[(size + kFrameStep - 1) / kFrameStep - 1];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);  // no room to keep it
    }
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::WaitKind::Seconds;
    // With 10.0 seconds elapsed, Wait(0.5f) stores a wake time of 10.5.
    p.wakeTime = Time::ElapsedPrecise() + seconds;
    p.suspendedFrame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::WaitKind::Frame;
    p.wakeFrame = Time::FrameCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::WaitKind::Until;
    // The condition is copied into the promise, where ResumeDue can poll it without knowing the
    // awaiter.
    p.until = condition;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->running) {
            e->stopped = true;  // destroyed by the resume that is under way
        } else if (e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(entries_, [](const auto& e) { return !e->running; });
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::unique_ptr<Entry> slot;
    if (spare_.empty()) {
        slot = std::make_unique<Entry>();
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
    }
    slot->id = nextId_++;
    slot->name.assign(name);  // into the storage an earlier name left
    slot->owner = &owner;
    slot->ownerRef = Ref<Component>(&owner);
    slot->handle = handle;
    slot->stopped = false;
    slot->running = false;
    entries_.push_back(std::move(slot));
    Entry& entry = *entries_.back();
    const RoutineHandle id{entry.id};
    // Like a plain call, the routine runs at once up to its first wait.
    if (!Step(entry)) entry.stopped = true;
    if (resumeDepth_ == 0) Sweep();
    return IsRunning(id) ? id : RoutineHandle{};
}

bool RoutineScheduler::Step(Entry& entry) {
    auto& promise = entry.handle.promise();
    // Reset so that a suspension that records no wait kind counts as due on the next walk.
    promise.wait = Routine::promise_type::WaitKind::None;
    entry.running = true;
    ++resumeDepth_;
    entry.handle.resume();
    --resumeDepth_;
    entry.running = false;
    // The final suspend keeps the frame alive, so the promise and done() can still be read after
    // the routine has ended.
    if (promise.failure) {
        ReportFailure(std::string(entry.owner->TypeName()) + " routine '" + entry.name + "'", promise.failure);
        return false;
    }
    return !entry.handle.done();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == &owner && e->name == name) e->stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        // Ids start at 1, so an empty handle, with id 0, matches nothing.
        if (e->id == handle.id) e->stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner) e->stopped = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeDue() {
    using Kind = Routine::promise_type::WaitKind;
    // Held above zero for the whole walk, so that a Start or Stop made by a routine does not sweep
    // and shift the indexes.
    ++resumeDepth_;
    // Routines started while we walk wait for the next frame at the earliest.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        // Dropped, not paused: switching the object on again does not continue the routine. The
        // component's own enabled flag plays no part here.
        if (!e.ownerRef || e.owner->GetGameObject().IsDestroyPending() || !e.owner->GetGameObject().ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        auto& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
            case Kind::None: due = true; break;
            case Kind::Seconds:
                // The 1e-9 absorbs rounding in the summed time: 10.4999999999 still meets a wake
                // time of 10.5. The frame test makes even Wait(0) last until a later frame.
                due = Time::FrameCount() > p.suspendedFrame && Time::ElapsedPrecise() + 1e-9 >= p.wakeTime;
                break;
            case Kind::Frame: due = Time::FrameCount() >= p.wakeFrame; break;
            case Kind::Until: {
                try {
                    due = p.until();
                } catch (...) {
                    ReportFailure(std::string(e.owner->TypeName()) + " routine '" + e.name + "'", std::current_exception());
                    e.stopped = true;
                }
                break;
            }
        }
        // Tested again because the condition may have thrown, or have stopped this very routine.
        if (due && !e.stopped && !Step(e)) e.stopped = true;
    }
    --resumeDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& e = entries_[i];
        if (e->stopped && !e->running) {
            e->handle.destroy();
            e->handle = {};
            e->ownerRef = {};
            spare_.push_back(std::move(e));
        } else if (kept++ != i) {
            entries_[kept - 1] = std::move(e);
        }
    }
    entries_.resize(kept);
}

}  // namespace engine
