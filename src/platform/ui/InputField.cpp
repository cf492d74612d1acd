/*
 * Edits one line of UTF-8 text by character index, turning the caret into a byte offset just
 * before each change to the string. Typed keys go from HandleKey to Insert or Erase, and both end
 * in Changed, which updates the shown labels before it tells the listeners. Focus is not stored
 * here: UiSystem holds it, and this code asks for it or hands it over.
 */
#include "platform/ui/InputField.h"

#include "platform/render/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace engine::ui {

void InputField::VisitFields(FieldVisitor& v) {
    v.Field("TextComponent", TextComponent);
    v.Field("Placeholder", Placeholder);
    v.Field("CharacterLimit", CharacterLimit);
    v.Field("Interactable", Interactable);
    v.Field("Text", text_);
}

std::size_t InputField::Length() const { return utf8::Length(text_); }

std::size_t InputField::CaretByte() const { return utf8::ByteOffset(text_, caret_); }

void InputField::SetTextWithoutNotify(std::string text) {
    // The limit becomes a byte offset first, so the cut falls between characters and never inside
    // a multi-byte one.
    if (CharacterLimit > 0) text.resize(utf8::ByteOffset(text, static_cast<std::size_t>(CharacterLimit)));
    text_ = std::move(text);
    caret_ = Length();
    Refresh();
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // calls nobody.
    if (text_ != before) OnValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const {
    const UiSystem* ui = UiSystem::Find();
    return ui && ui->Focused() == this;
}

void InputField::ActivateInputField() {
    if (!Interactable || !IsActiveAndEnabled()) return;
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(this);
    caret_ = Length();
}

void InputField::DeactivateInputField() {
    UiSystem* ui = UiSystem::Find();
    if (!ui || ui->Focused() != this) return;
    // Focus goes before the listeners hear of it, so a listener that deactivates the field again
    // returns early and OnEndEdit is not repeated.
    ui->SetFocus(nullptr);
    OnEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData&) {
    // A press on a field already being edited leaves the caret where it is.
    if (!IsFocused()) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::HandleKey(const Input::KeyEvent& event) {
    if (event.kind == Input::KeyEventKind::Text) {
        for (std::size_t i = 0; i < event.text.size();) {
            const char32_t code = NextCodePoint(event.text, i);
            if (code < 0x20 || code == 0x7F) continue;  // control characters are keys, not text
            // Counted anew for each character, since a listener called by Insert may change the
            // text.
            if (CharacterLimit > 0 && Length() >= static_cast<std::size_t>(CharacterLimit)) break;
            Insert(code);
        }
        return;
    }
    if (event.kind != Input::KeyEventKind::Down) return;
    switch (event.key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                // The caret moves first because Erase calls listeners, who may read it.
                --caret_;
                Erase(caret_);
            }
            break;
        case KeyCode::Delete:
            if (caret_ < Length()) Erase(caret_);
            break;
        case KeyCode::Left: caret_ = caret_ > 0 ? caret_ - 1 : 0; break;
        case KeyCode::Right: caret_ = std::min(caret_ + 1, Length()); break;
        case KeyCode::Home: caret_ = 0; break;
        case KeyCode::End: caret_ = Length(); break;
        case KeyCode::Return:
        case KeyCode::Escape: DeactivateInputField(); break;
        default: break;
    }
}

void InputField::Insert(char32_t code) {
    std::string bytes;
    utf8::Append(bytes, code);
    text_.insert(CaretByte(), bytes);
    ++caret_;
    Changed();
}

void InputField::Erase(std::size_t at) {
    const std::size_t from = utf8::ByteOffset(text_, at);
    // The byte length comes from two offsets: in "aéb", index 1 spans bytes 1 to 3, so two bytes
    // go.
    text_.erase(from, utf8::ByteOffset(text_, at + 1) - from);
    Changed();
}

void InputField::Changed() {
    Refresh();
    OnValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* shown = TextComponent.Get()) shown->SetText(text_);
    if (Text* placeholder = Placeholder.Get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine::ui
