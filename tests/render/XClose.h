#pragma once
// Asks an SDL window on X to close, the way a window manager does when its close button is
// pressed. Kept apart because the X headers define names that clash with the engine's.

bool SendWindowClose(void* sdlWindow);
