/*
 * Checks how SDL events become the engine's own input. A test pushes events into SDL's queue, a
 * step lets SdlInputSystem read them, and the results are read back from Input. Covered are touch
 * and mouse as one pointer, loss of focus, keys with typed text, the on-screen keyboard and a
 * virtual controller. Two directions are turned round on the way: screen y and the stick's
 * vertical axis point down in SDL and up in the engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/input/SdlInputSystem.h"
#include "platform/render/DrawList2D.h"

using namespace engine;

namespace {

// Pushes SDL events as a device would and reads what the input step made of them.
class SdlEvents : public ::testing::Test {
protected:
    // Finger positions arrive as fractions of the screen and y is flipped against its height, so
    // the expected pixels hold only for this size.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void Step() { engine.Step(1.0f / 60.0f); }

    // SDL copies the event into its queue, so the local one may go. The return value is 1 when it
    // was added, 0 when a filter dropped it and negative on an error. A failed assertion here
    // marks the test as failed but returns from this helper alone.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL_Event is a union, and motion and button events keep their coordinates in different
    // members, so the type decides which one is filled. The which value names the mouse;
    // SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event TextTyped(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text member is a fixed array. SDL_strlcpy cuts a longer string to fit and still ends
        // it with a zero.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        return e;
    }

    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    SdlInputSystem& input = engine.AddSystem<SdlInputSystem>();
};

// Writes the frame's pointer events as text, so one comparison checks kind, order and position.
// The casts drop fractions, which suits the whole pixel positions used here.
std::vector<std::string> Pointer() {
    std::vector<std::string> out;
    for (const Input::Event& e : Input::Events()) {
        const char* kind = e.kind == Input::EventKind::Down ? "down" : e.kind == Input::EventKind::Up ? "up" : "move";
        out.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                      std::to_string(static_cast<int>(e.position.y)));
    }
    return out;
}

TEST_F(SdlEvents, ATouchIsOnePointerPressAndOtherFingersAreIgnored) {
    // The finger's 0.25 of 1080 is x 270. Its 0.75 of 1920 is 1440 from the top, which is y 480
    // from the bottom. The mouse copy below carries the same point in SDL's own coordinates, so
    // letting it through would give a second press.
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 1440, SDL_TOUCH_MOUSEID));  // what SDL may make of the touch
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));                      // a second finger
    Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Push(Mouse(SDL_MOUSEMOTION, 540, 960, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Push(Mouse(SDL_MOUSEBUTTONUP, 540, 960, SDL_TOUCH_MOUSEID));
    Step();
    EXPECT_EQ(Pointer(), (std::vector<std::string>{"down 270,480", "move 540,960", "up 540,960"}))
        << "pixels with y up; the first finger only; no copy from the mouse";
    EXPECT_TRUE(Input::PointerReleased());

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // The right button is pressed during the left one's press and must add no event. The heights
    // flip as they do for touches: 1920 - 200 is 1720.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEMOTION, 110, 210));
    Push(Mouse(SDL_MOUSEBUTTONUP, 110, 210));
    Step();
    EXPECT_EQ(Pointer(), (std::vector<std::string>{"down 100,1720", "move 110,1710", "up 110,1710"}))
        << "the left mouse button is the same pointer";
}

TEST_F(SdlEvents, ALostFocusOrTheAppSentAwayIsFocusLostForOneFrameAndTheWindowKeepsItsEvents) {
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    for (const SDL_Event& e : {window(SDL_WINDOWEVENT_FOCUS_LOST), away}) {
        SCOPED_TRACE(e.type);
        // Clears whatever SDL has queued by itself, since the window events are counted exactly
        // below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Push(window(SDL_WINDOWEVENT_MOVED));
        Push(e);
        Step();
        EXPECT_TRUE(Input::FocusLost());
        // The window events are still in SDL's queue during this step, so a focus loss already
        // reported must not be reported again from the one left there.
        Step();
        EXPECT_FALSE(Input::FocusLost()) << "for one frame";
        SDL_Event left[8];
        // SDL_GETEVENT takes the events out, and the range limits it to window events. The move
        // and the focus loss make 2; the event for the app going away is of another type, so that
        // round finds just the move.
        EXPECT_EQ(SDL_PeepEvents(left, 8, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT),
                  e.type == SDL_WINDOWEVENT ? 2 : 1)
            << "the window's events stay in the queue for the window";
    }
    Push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Step();
    EXPECT_FALSE(Input::FocusLost());
}

TEST_F(SdlEvents, KeysAndTypedTextArriveInOrder) {
    Push(TextTyped("h\xC3\xA9"));
    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));  // held: the key repeats
    Push(Key(SDL_KEYUP, SDLK_BACKSPACE));
    Push(Key(SDL_KEYDOWN, SDLK_CAPSLOCK));   // not a key the game knows
    Step();
    const auto& keys = Input::KeyEvents();
    // Five events were pushed and the unknown key is dropped. Both characters of the text stay in
    // one entry, and the repeated press stays in the list as another Down, followed by the
    // release.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].text, "h\xC3\xA9");
    EXPECT_EQ(keys[1].key, KeyCode::Backspace);
    EXPECT_EQ(keys[2].kind, Input::KeyEventKind::Down);
    EXPECT_EQ(keys[3].kind, Input::KeyEventKind::Up);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));

    // Takes both ends of the letters and of the digits, where a mapping by range would go wrong
    // first. Keypad Enter counts as Return, the back key of a phone as Escape, and a key without a
    // counterpart gives Unknown.
    const std::pair<SDL_Keycode, KeyCode> names[] = {
        {SDLK_a, KeyCode::A},        {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},   {SDLK_F12, KeyCode::F12},       {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_LEFT, KeyCode::Left}, {SDLK_CAPSLOCK, KeyCode::Unknown},
    };
    for (const auto& [sdl, key] : names) EXPECT_EQ(ToKeyCode(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlEvents, TextEntryFollowsWhatTheFieldAsksFor) {
    // SDL 2 may start with text input on where there is no on-screen keyboard, so a step has to
    // run before the check. The later changes also reach SDL through a step.
    Step();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard on screen without a text field";
    Input::SetTextEntryWanted(true);
    Step();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Input::SetTextEntryWanted(false);
    Step();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlEvents, AConnectedControllerIsTheGamepad) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The virtual device gets all of SDL's controller axes and buttons, and the game controller
    // type lets SDL open it as a controller without a real pad attached.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test needs its own open handle to set the device's buttons and axes.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick) << SDL_GetError();
    Step();
    EXPECT_TRUE(Input::GamepadConnected());

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL counts down as positive, so the largest value, 32767, must come out as -1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down
    Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), -1.0f) << "up is positive";

    // The button was never released on the device, so the Up seen after the next step must come
    // from the controller's removal.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    Step();
    EXPECT_FALSE(Input::GamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
}

}  // namespace
