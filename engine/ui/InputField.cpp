/*
 * Sends each text change, typed or set, through Change, which filters and cuts the text, stores
 * it, redraws and then may notify. Focus is one pointer shared by all fields, so activating a
 * field first ends the editing of the one that held it. Update polls the input only while focused,
 * and a disabled or destroyed field gives up the focus.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// Returns a reference to the shared pointer, so callers can both read the focus and move it.
InputField*& FocusedField() {
    static InputField* field = nullptr;
    return field;
}

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The text cut after `limit` code points (0: no limit).
std::string CutTo(std::string s, int limit) {
    if (limit <= 0) return s;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // With limit 2 the third leading byte finds seen at 2 and the string ends just before it,
        // so no character is split.
        if (seen++ == static_cast<std::size_t>(limit)) {
            s.resize(i);
            break;
        }
    }
    return s;
}

void PopLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!IsContinuation(c)) break;
    }
}

// The text as a number field keeps it: a minus only first, digits, and for a decimal one point.
std::string KeepNumber(const std::string& s, bool decimal) {
    std::string kept;
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') kept.push_back(c);
        else if (c == '-' && kept.empty()) kept.push_back(c);
        else if (c == '.' && decimal && !point) {
            point = true;
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace

InputField* InputField::Focused() { return FocusedField(); }

void InputField::SetText(const std::string& text) { Change(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Change(text, false); }

void InputField::Change(std::string text, bool notify) {
    // Filtering comes before the cut, so dropped characters don't count towards the limit: "a12"
    // with limit 2 in an integer field gives "12".
    if (contentType != ContentType::Standard) text = KeepNumber(text, contentType == ContentType::DecimalNumber);
    text = CutTo(std::move(text), characterLimit);
    if (text == _text) {
        Refresh();
        return;
    }
    _text = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    InputField*& focused = FocusedField();
    if (focused == this) return;
    if (focused) focused->DeactivateInputField();
    focused = this;
    Refresh();
}

void InputField::DeactivateInputField() {
    InputField*& focused = FocusedField();
    if (focused != this) return;
    // Focus goes before the redraw, which would otherwise still draw the caret, and before the
    // listeners run.
    focused = nullptr;
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    if (!IsFocused()) return;
    std::string text = _text;
    // The unsigned cast lets bytes of 0x80 and up through, so UTF-8 text survives the
    // control-character test.
    for (char c : Input::InputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text.push_back(c);
    if (Input::GetKeyDown(KeyCode::Backspace)) PopLastCodePoint(text);
    if (text != _text) Change(std::move(text), true);
    // Return is handled last so that onEndEdit gets this frame's typing too.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Refresh() {
    const bool empty = _text.empty();
    if (textComponent) {
        textComponent->SetRichText(false);
        // The caret at the end while focused.
        textComponent->SetText(IsFocused() ? _text + "|" : _text);
        textComponent->GameObject()->SetActive(!empty || IsFocused());
    }
    if (placeholder) placeholder->GameObject()->SetActive(empty);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
    if (FocusedField() == this) FocusedField() = nullptr;
}

}  // namespace Engine

// Type descriptions of InputField.h.
namespace Engine {
LEXORA_TYPE(Engine::InputField, "InputField") { t.Base<Engine::Component>(); }
}  // namespace Engine
