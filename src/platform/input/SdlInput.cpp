/*
 * Translates one SDL event at a time into calls on Input's queue, sorting by event type and
 * converting positions, keys, buttons and axes on the way. SdlInputSystem drains SDL's queue and
 * passes the events to Handle, which leans on the small converters above it. Two pieces of state
 * last between events: the finger acting as the pointer and the open controller with its instance
 * id. Events from other fingers or controllers are measured against these and dropped. Positions
 * depend on Screen's current size, so they follow a resize only once Screen has been told of it.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/render/DrawList2D.h"

namespace engine {

namespace {

// Face buttons are named by position, so SDL's A becomes South whatever is printed on the pad. A
// button without a counterpart gives nullopt, and Handle then queues nothing for it.
std::optional<GamepadButton> ToButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return std::nullopt;
    }
}

void QueueAxis(Uint8 axis, Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the
    // max brings back to -1. Triggers report 0 to 32767 and so come out as 0 to 1.
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Input::QueueGamepadAxis(GamepadAxis::LeftX, v); break;
        // SDL's sticks point down for positive y; ours point up.
        case SDL_CONTROLLER_AXIS_LEFTY: Input::QueueGamepadAxis(GamepadAxis::LeftY, -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: Input::QueueGamepadAxis(GamepadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::QueueGamepadAxis(GamepadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::QueueGamepadAxis(GamepadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::QueueGamepadAxis(GamepadAxis::RightTrigger, v); break;
        default: break;
    }
}

}  // namespace

KeyCode ToKeyCode(SDL_Keycode key) {
    // The offset arithmetic here and in the two ranges below needs KeyCode to list its letters,
    // digits and function keys contiguously and in SDL's order: SDLK_c is SDLK_a + 2 and becomes A
    // + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::Unknown;
    }
}

SdlInputTranslator::~SdlInputTranslator() { ClosePad(); }

// Scales by drawable size over window size, which differ on high-density displays. In a 400 x 800
// window with an 800 x 1600 surface both factors are 2, so a click at (100, 200) becomes (200,
// 1600 - 400) = (200, 1200). If the id matches no window, the sizes stay equal and the factor is
// 1.
Vector2 SdlInputTranslator::FromWindow(Uint32 windowId, int x, int y) const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    int windowW = Screen::Width(), windowH = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &windowW, &windowH);
    // At least 1, so a window reported with zero size cannot cause a division by zero.
    const float sx = width / static_cast<float>(std::max(windowW, 1));
    const float sy = height / static_cast<float>(std::max(windowH, 1));
    return {static_cast<float>(x) * sx, height - static_cast<float>(y) * sy};
}

Vector2 SdlInputTranslator::FromTouch(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

void SdlInputTranslator::OpenPad(int deviceIndex) {
    if (pad_) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    if (!pad_) return;
    // The device index is good only for opening; later events name the controller by instance id,
    // so that is what gets kept for comparison.
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    Input::QueueGamepadConnected(true);
}

// Does nothing without an open pad, so a disconnect is queued once per successful OpenPad. The id
// goes back to -1, which no real controller has, so late events from the closed one no longer
// match.
void SdlInputTranslator::ClosePad() {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    Input::QueueGamepadConnected(false);
}

// True means the event's type is dealt with here, even if this particular event was dropped; only
// types not listed return false.
bool SdlInputTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                Input::QueuePointerDown(FromWindow(e.button.windowID, e.button.x, e.button.y));
            } else {
                Input::QueuePointerUp(FromWindow(e.button.windowID, e.button.x, e.button.y));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            }
            return true;
        case SDL_FINGERDOWN:
            // Further fingers are ignored while one is the pointer.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) return true;
            finger_ = e.tfinger.fingerId;
            Input::QueuePointerDown(FromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ compares unequal to any id, so motion with no tracked finger is
            // ignored too.
            if (finger_ == e.tfinger.fingerId) Input::QueuePointerMove(FromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) return true;
            // Frees the pointer for the next finger that goes down; one already resting on the
            // screen does not take over.
            finger_.reset();
            Input::QueuePointerUp(FromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The keycode follows the user's keyboard layout, not the key's physical place.
            const KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key == KeyCode::Unknown) return true;
            if (e.type == SDL_KEYDOWN) {
                Input::QueueKeyDown(key);  // repeats too: a held Backspace keeps deleting
            } else {
                Input::QueueKeyUp(key);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is a device index; in the removal, button and axis events below
            // it is an instance id.
            OpenPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == padId_) ClosePad();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which != padId_) return true;
            if (const auto b = ToButton(e.cbutton.button)) Input::QueueGamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which == padId_) QueueAxis(e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
