#include "platform/input/SdlInputSystem.h"

#include <atomic>
#include <cstdio>

#include "platform/core/Input.h"
#include "platform/input/SdlInput.h"

namespace engine {

namespace {

// The input events, by SDL's numbering, as ranges of event types.
constexpr std::pair<Uint32, Uint32> kInputEvents[] = {
    {SDL_KEYDOWN, SDL_KEYDOWN + 0xFF},                       // keys and text
    {SDL_MOUSEMOTION, SDL_MOUSEMOTION + 0xFF},               // mouse
    {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERAXISMOTION + 0xAF},  // game controllers
    {SDL_FINGERDOWN, SDL_FINGERDOWN + 0xFF},                 // touch
};

// Sees every event as it is queued, on whatever thread queues it (a phone sends the app away
// from its own thread), and leaves it in the queue for the window.
int WatchFocus(void* flag, SDL_Event* e) {
    if (e->type == SDL_APP_WILLENTERBACKGROUND || (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        static_cast<std::atomic<bool>*>(flag)->store(true);
    }
    return 1;
}

}  // namespace

SdlInputSystem::SdlInputSystem() : translator_(std::make_unique<SdlInputTranslator>()) {
    // Touches are read as touches and mouse clicks as clicks: SDL must not turn one into the
    // other, or each press would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) std::fprintf(stderr, "farmrace: no gamepad support (%s)\n", SDL_GetError());
    // Text entry starts off, so that a phone shows its keyboard only for a text field.
    SDL_StopTextInput();
    SDL_AddEventWatch(&WatchFocus, &focusLost_);
}

SdlInputSystem::~SdlInputSystem() {
    SDL_DelEventWatch(&WatchFocus, &focusLost_);
    translator_.reset();  // closes the controller before its subsystem goes
    if (textEntry_) SDL_StopTextInput();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSystem::PollInput() {
    // Compared with SDL's own state: a desktop window starts with text entry on.
    if (Input::TextEntryWanted() != static_cast<bool>(SDL_IsTextInputActive())) {
        textEntry_ = Input::TextEntryWanted();
        if (textEntry_) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_PumpEvents();
    SDL_Event events[64];
    for (const auto& [first, last] : kInputEvents) {
        int n = 0;
        while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, first, last)) > 0) {
            for (int i = 0; i < n; ++i) translator_->Handle(events[i]);
        }
    }
    if (focusLost_.exchange(false)) Input::QueueFocusLost();
}

}  // namespace engine
