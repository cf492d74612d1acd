#pragma once
// Pointer input as the game reads it: mouse and touch are one pointer. Backends and tests queue
// events; the engine applies them at the input step of the next frame, so "went down" and
// "was released" hold for exactly one frame.

#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class Input {
public:
    // --- this frame
    static bool PointerDown() { return down_; }       // pressed during this frame
    static bool PointerHeld() { return held_; }
    static bool PointerReleased() { return released_; }  // a tap released anywhere this frame
    // Screen position in pixels, origin at the bottom left.
    static Vector2 PointerPosition() { return position_; }

    // --- queued by backends and tests
    static void QueuePointerDown(Vector2 position);
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerUp(Vector2 position);
    // Applies the queued events as this frame's input (called by the engine).
    static void ApplyQueued();
    static void Reset();

    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        Vector2 position;
    };
    // The events applied this frame, in order, for the user interface to route.
    static const std::vector<Event>& Events() { return events_; }

private:
    static inline bool down_ = false;
    static inline bool held_ = false;
    static inline bool released_ = false;
    static inline Vector2 position_{0.0f};
    static inline std::vector<Event> queued_;
    static inline std::vector<Event> events_;
};

}  // namespace engine
