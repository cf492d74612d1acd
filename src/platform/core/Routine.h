#pragma once
// Timed routines on C++20 coroutines, resumed once per frame after Update:
//
//     Routine DropFruits() {
//         co_await Wait(0.5f);      // simulated seconds
//         ...
//         co_await NextFrame();
//     }
//     StartRoutine("DropFruits", DropFruits());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Seconds, Frame, Until };
        WaitKind wait = WaitKind::None;
        double wakeTime = 0.0;
        std::uint64_t suspendedFrame = 0;  // a timed wait never ends in the frame it began
        std::uint64_t wakeFrame = 0;
        std::function<bool()> until;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
        // Frames come from a pool of blocks freed by routines that ended, so that starting
        // one in a running game takes nothing from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes in the first frame whose simulated time is at least `seconds` later.
struct Wait {
    // Spelled out: written Wait(0.5f), which as an aggregate needs parenthesised aggregate
    // initialisation, and not every compiler the game builds with has that yet (clang 14).
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// The running routines of one engine. Routines belong to a component and end with it.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, std::string_view name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    void Clear();

    // Resumes the routines that are due; a routine whose owner is gone or inactive is dropped.
    void ResumeDue();

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        const Component* owner;
        Ref<Component> ownerRef;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    bool Step(Entry& entry);  // resumes once; false when the routine has finished
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // of ended routines, for the next ones
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
