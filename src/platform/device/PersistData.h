#pragma once
// Tells the platform that a file of player data was just written. On the desktop the file is
// already on disk; in the browser the data folder lives in memory and is copied to IndexedDB
// here (the page's script runs the copy, one at a time, after each write).

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

inline void PersistPlayerData() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.farmraceSaveData) Module.farmraceSaveData();
    });
#endif
}

}  // namespace engine
