/*
 * Sends the window a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, over SDL's own X
 * connection.
 */
#include "XClose.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool SendWindowClose(void* sdlWindow) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the rest, so it has to be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, info.info.x11.window, False, NoEventMask, &event) != 0;
    // Xlib buffers requests; without the flush the event could stay in this process.
    XFlush(display);
    return sent;
}
