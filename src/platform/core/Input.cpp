/*
 * Collects pointer, key and gamepad events in queues and turns them into per-frame state when
 * ApplyQueued runs. Each apply step first clears the down and up flags, then replays its queue in
 * order, while held state, pointer position and axis values carry over between frames. All of this
 * state is static, so there is one input for the whole program, and Reset returns it to its
 * initial values.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace engine {

void Input::QueuePointerDown(Vector2 position) { queued_.push_back({EventKind::Down, position}); }
void Input::QueuePointerMove(Vector2 position) { queued_.push_back({EventKind::Move, position}); }
void Input::QueuePointerUp(Vector2 position) { queued_.push_back({EventKind::Up, position}); }

void Input::QueueKeyDown(KeyCode key) { queuedKeys_.push_back({KeyEventKind::Down, key, {}}); }
void Input::QueueKeyUp(KeyCode key) { queuedKeys_.push_back({KeyEventKind::Up, key, {}}); }
void Input::QueueText(std::string text) {
    if (!text.empty()) queuedKeys_.push_back({KeyEventKind::Text, KeyCode::Unknown, std::move(text)});
}

void Input::QueueGamepadConnected(bool connected) {
    queuedPad_.push_back({PadEvent::Kind::Connected, 0, connected ? 1.0f : 0.0f});
}
void Input::QueueGamepadButton(GamepadButton b, bool down) {
    queuedPad_.push_back({PadEvent::Kind::Button, static_cast<int>(b), down ? 1.0f : 0.0f});
}
void Input::QueueGamepadAxis(GamepadAxis a, float value) {
    queuedPad_.push_back({PadEvent::Kind::Axis, static_cast<int>(a), value});
}

void Input::ApplyQueued() {
    ApplyPointer();
    ApplyKeys();
    ApplyPad();
    // Moves the queued flag into this frame and clears it, so several losses queued before one
    // apply count once.
    focusLost_ = focusLostQueued_;
    focusLostQueued_ = false;
}

void Input::ApplyPointer() {
    down_ = false;
    released_ = false;
    events_.clear();
    // Leaves the queue empty for new events, while events_ keeps this batch readable until the
    // next apply.
    events_.swap(queued_);
    for (const Event& e : events_) {
        position_ = e.position;
        switch (e.kind) {
            case EventKind::Down:
                down_ = true;
                held_ = true;
                break;
            case EventKind::Up:
                // An Up without a held press moves the position but reports no release. Down and
                // Up in one batch set both down_ and released_ and leave held_ false.
                if (held_) released_ = true;
                held_ = false;
                break;
            case EventKind::Move: break;
        }
    }
}

void Input::ApplyKeys() {
    keysDown_.reset();
    keysUp_.reset();
    keyEvents_.clear();
    keyEvents_.swap(queuedKeys_);
    for (const KeyEvent& e : keyEvents_) {
        const std::size_t i = Index(e.key);
        // A repeated Down for a held key sets no new flag, yet stays in keyEvents_ for text
        // fields. Text entries match neither branch.
        if (e.kind == KeyEventKind::Down && !keysHeld_[i]) {
            keysHeld_[i] = true;
            keysDown_[i] = true;
        } else if (e.kind == KeyEventKind::Up && keysHeld_[i]) {
            keysHeld_[i] = false;
            keysUp_[i] = true;
        }
    }
}

void Input::ApplyPad() {
    padDown_.reset();
    padUp_.reset();
    for (const PadEvent& e : queuedPad_) {
        switch (e.kind) {
            case PadEvent::Kind::Connected:
                gamepadConnected_ = e.value != 0.0f;
                if (!gamepadConnected_) {
                    // Must come before the reset, or buttons held at the disconnect would never
                    // report their release.
                    padUp_ |= padHeld_;
                    padHeld_.reset();
                    padAxes_.fill(0.0f);
                }
                break;
            case PadEvent::Kind::Button: {
                const auto i = static_cast<std::size_t>(e.control);
                const bool down = e.value != 0.0f;
                // Both edge tests compare with the old held state, so they must precede its
                // update.
                if (down && !padHeld_[i]) padDown_[i] = true;
                if (!down && padHeld_[i]) padUp_[i] = true;
                padHeld_[i] = down;
                break;
            }
            case PadEvent::Kind::Axis: {
                // Relies on the triggers coming last in GamepadAxis: -0.4 becomes 0 on a trigger
                // but stays -0.4 on a stick.
                const bool trigger = e.control >= static_cast<int>(GamepadAxis::LeftTrigger);
                padAxes_[static_cast<std::size_t>(e.control)] = std::clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f);
                break;
            }
        }
    }
    queuedPad_.clear();
}

// Also drops events still queued, and held keys and buttons end without an up flag.
void Input::Reset() {
    down_ = held_ = released_ = false;
    position_ = Vector2(0.0f);
    queued_.clear();
    events_.clear();
    keysHeld_.reset();
    keysDown_.reset();
    keysUp_.reset();
    queuedKeys_.clear();
    keyEvents_.clear();
    textEntryWanted_ = false;
    gamepadConnected_ = false;
    padHeld_.reset();
    padDown_.reset();
    padUp_.reset();
    padAxes_.fill(0.0f);
    queuedPad_.clear();
    focusLost_ = focusLostQueued_ = false;
}

}  // namespace engine
