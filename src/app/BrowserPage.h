#pragma once
// The game's side of the browser page (tools/web/page.js): the scene drawn at a capped size
// that adapts to how long frames take, vibrations through the browser, and what the page asks
// of the game by name: pausing the race when the page is hidden (as Escape does), whether a race is
// under way and whether the game is paused. Only in the browser build.

#ifdef __EMSCRIPTEN__
namespace engine {
class RenderSystem;
}

// Whether the scene is to be capped; the window is then opened without multisampling (the
// scene has samples of its own, the interface is drawn plain at every pixel).
bool BrowserSceneCapWanted();
void ConnectBrowserPage(engine::RenderSystem& render);
#endif
