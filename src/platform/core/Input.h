#pragma once
// Input as the game reads it: the pointer (mouse and touch are one pointer), the keyboard with
// typed text, and one gamepad. Backends and tests queue events; the engine applies them at the
// input step of the next frame, so "went down" and "was released" hold for exactly one frame.

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/core/InputCodes.h"
#include "platform/core/MathUtil.h"

namespace engine {

class Input {
public:
    // --- pointer, this frame
    static bool PointerDown() { return down_; }       // pressed during this frame
    static bool PointerHeld() { return held_; }
    static bool PointerReleased() { return released_; }  // a tap released anywhere this frame
    // Screen position in pixels, origin at the bottom left.
    static Vector2 PointerPosition() { return position_; }

    // --- pointer, queued by backends and tests
    static void QueuePointerDown(Vector2 position);
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerUp(Vector2 position);

    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        Vector2 position;
    };
    // The pointer events applied this frame, in order, for the user interface to route.
    static const std::vector<Event>& Events() { return events_; }

    // --- keyboard, this frame
    static bool GetKey(KeyCode key) { return keysHeld_[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return keysDown_[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return keysUp_[Index(key)]; }

    // --- keyboard, queued; text is UTF-8 as typed, after the keyboard layout and any IME
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string text);

    enum class KeyEventKind { Down, Up, Text };
    struct KeyEvent {
        KeyEventKind kind;
        KeyCode key = KeyCode::Unknown;  // Down and Up
        std::string text;                // Text
    };
    // Key presses and typed text applied this frame, in the order they came, for text fields.
    static const std::vector<KeyEvent>& KeyEvents() { return keyEvents_; }

    // A text field that has the focus asks for text entry; the backend then shows the phone's
    // on-screen keyboard and reports typed text.
    static void SetTextEntryWanted(bool wanted) { textEntryWanted_ = wanted; }
    static bool TextEntryWanted() { return textEntryWanted_; }

    // --- gamepad (the first one connected), this frame
    static bool GamepadConnected() { return gamepadConnected_; }
    static bool GetGamepadButton(GamepadButton b) { return padHeld_[Index(b)]; }
    static bool GetGamepadButtonDown(GamepadButton b) { return padDown_[Index(b)]; }
    static bool GetGamepadButtonUp(GamepadButton b) { return padUp_[Index(b)]; }
    static float GetGamepadAxis(GamepadAxis a) { return padAxes_[Index(a)]; }

    // --- gamepad, queued; a disconnect releases every button and centres every axis
    static void QueueGamepadConnected(bool connected);
    static void QueueGamepadButton(GamepadButton b, bool down);
    static void QueueGamepadAxis(GamepadAxis a, float value);

    // --- the app: the window lost the focus, or the phone is sending the app to the background,
    // in this frame (a game pauses on it)
    static bool FocusLost() { return focusLost_; }
    static void QueueFocusLost() { focusLostQueued_ = true; }

    // Applies the queued events as this frame's input (called by the engine).
    static void ApplyQueued();
    static void Reset();

private:
    template <class E>
    static std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
    static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);

    struct PadEvent {
        enum class Kind { Connected, Button, Axis } kind;
        int control = 0;
        float value = 0.0f;  // 1 or 0 for Connected and Button
    };
    static void ApplyPointer();
    static void ApplyKeys();
    static void ApplyPad();

    static inline bool down_ = false;
    static inline bool held_ = false;
    static inline bool released_ = false;
    static inline Vector2 position_{0.0f};
    static inline std::vector<Event> queued_;
    static inline std::vector<Event> events_;

    static inline std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
    static inline std::vector<KeyEvent> queuedKeys_;
    static inline std::vector<KeyEvent> keyEvents_;
    static inline bool textEntryWanted_ = false;

    static inline bool gamepadConnected_ = false;
    static inline std::bitset<kButtons> padHeld_, padDown_, padUp_;
    static inline std::array<float, kAxes> padAxes_{};
    static inline std::vector<PadEvent> queuedPad_;

    static inline bool focusLost_ = false;
    static inline bool focusLostQueued_ = false;
};

}  // namespace engine
