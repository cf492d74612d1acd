#include "platform/ui/BrowserTextEntry.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/ui/InputField.h"

EM_JS(void, farmrace_text_entry, (int on, const char* text), {
    if (Module.farmraceTextEntry) Module.farmraceTextEntry(!!on, UTF8ToString(text));
});

namespace engine::ui {

namespace {
bool editing = false;
std::string shown;
}  // namespace

void SyncBrowserTextEntry(const InputField* focused) {
    if (!focused) {
        if (editing) farmrace_text_entry(0, "");
        editing = false;
        return;
    }
    if (editing && shown == focused->GetText()) return;
    editing = true;
    shown = focused->GetText();
    farmrace_text_entry(1, shown.c_str());
}

}  // namespace engine::ui

// The page's text input calls these with what the keyboard did.
extern "C" {
EMSCRIPTEN_KEEPALIVE void farmrace_type_text(const char* utf8) { engine::Input::QueueText(utf8); }
// 0: Backspace, 1: Return (the keyboard's Done).
EMSCRIPTEN_KEEPALIVE void farmrace_type_key(int which) {
    const engine::KeyCode key = which == 0 ? engine::KeyCode::Backspace : engine::KeyCode::Return;
    engine::Input::QueueKeyDown(key);
    engine::Input::QueueKeyUp(key);
}
}

#else

namespace engine::ui {
void SyncBrowserTextEntry(const InputField*) {}
}  // namespace engine::ui

#endif
