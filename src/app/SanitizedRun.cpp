#include "app/SanitizedRun.h"

#if defined(__SANITIZE_ADDRESS__)
#define FARMRACE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FARMRACE_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef FARMRACE_ADDRESS_SANITIZER
#include <dlfcn.h>

#include <initializer_list>

// Read by the leak checker at start; the list comes from tests/gl-driver.supp.
extern "C" const char* __lsan_default_suppressions() { return FARMRACE_DRIVER_LEAKS; }

void KeepGraphicsDriverLoaded() {
    for (const char* library : {FARMRACE_DRI_DIR "/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
        // Never closed: RTLD_NODELETE keeps the library mapped even after Mesa closes its own handle.
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}
#else
void KeepGraphicsDriverLoaded() {}
#endif
