#pragma once
// In the browser, a phone's on-screen keyboard types only into an editable element of the page:
// while a text field has the focus, the page's hidden text input (tools/web/page.js) takes the
// keyboard's text and hands it back as typed text and keys, and it is kept showing the field's
// text, which the field's own limit and rules decide. Elsewhere this does nothing.

namespace engine::ui {

class InputField;

// Each frame after the keys went to the focused field (nullptr when none has the focus).
void SyncBrowserTextEntry(const InputField* focused);

}  // namespace engine::ui
