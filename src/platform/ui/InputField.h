#pragma once
// A one-line text entry. A press on it gives it the focus (and shows the phone's keyboard); a
// press elsewhere, Return or Escape takes the focus away. While it has the focus, every typed
// character and every Backspace or Delete that changes the text calls OnValueChanged with the
// new text. TextComponent shows the text; Placeholder shows while it is empty.

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Text;

class InputField : public Component, public IPointerDownHandler {
    ENGINE_COMPONENT(InputField)
public:
    Ref<Text> TextComponent;
    Ref<Text> Placeholder;
    int CharacterLimit = 20;  // characters, not bytes; 0 for no limit
    bool Interactable = true;

    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;  // when the focus goes

    void VisitFields(FieldVisitor& v) override;

    const std::string& GetText() const { return text_; }
    // Cut to the limit; calls OnValueChanged when the text changes. The caret goes to the end.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The caret, in characters from the start.
    std::size_t CaretPosition() const { return caret_; }
    // The caret in bytes, for measuring the text before it.
    std::size_t CaretByte() const;

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // One key press or typed text, in the order they came (the user interface calls this for
    // the field that has the focus).
    void HandleKey(const Input::KeyEvent& event);

    void OnPointerDown(const PointerEventData&) override;
    void Start() override { Refresh(); }
    void OnDisable() override;

private:
    void Insert(char32_t code);
    void Erase(std::size_t at);  // the character at index at
    void Changed();
    void Refresh();  // shows the text and the placeholder
    std::size_t Length() const;

    std::string text_;
    std::size_t caret_ = 0;
};

}  // namespace engine::ui
