#include "platform/core/Input.h"

namespace engine {

void Input::QueuePointerDown(Vector2 position) { queued_.push_back({EventKind::Down, position}); }
void Input::QueuePointerMove(Vector2 position) { queued_.push_back({EventKind::Move, position}); }
void Input::QueuePointerUp(Vector2 position) { queued_.push_back({EventKind::Up, position}); }

void Input::ApplyQueued() {
    down_ = false;
    released_ = false;
    events_.clear();
    events_.swap(queued_);
    for (const Event& e : events_) {
        position_ = e.position;
        switch (e.kind) {
            case EventKind::Down:
                down_ = true;
                held_ = true;
                break;
            case EventKind::Up:
                if (held_) released_ = true;
                held_ = false;
                break;
            case EventKind::Move: break;
        }
    }
}

void Input::Reset() {
    down_ = held_ = released_ = false;
    position_ = Vector2(0.0f);
    queued_.clear();
    events_.clear();
}

}  // namespace engine
