/*
 * Runs coroutines on behalf of components. Awaiting one of the wait types writes what to wait for
 * into the coroutine's promise, and ResumeDue reads it back on its walk and resumes the routines
 * whose wait is over. Start takes over the coroutine frame and runs it to its first wait. The Stop
 * calls only flag entries; Sweep destroys the flagged frames later, because a routine may start or
 * stop others, or itself, from inside its own body.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Failure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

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

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
    // Release empties the Routine, so its destructor no longer destroys the frame; from here on
    // the entry owns it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, std::move(name), &owner, Ref<Component>(&owner), handle}));
    Entry& entry = *entries_.back();
    // Copied out because Sweep may free the entry before the return. A routine that finished in
    // its first run yields an empty handle.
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
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

}  // namespace engine
