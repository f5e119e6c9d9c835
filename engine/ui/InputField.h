// A single-line text input: a tap focuses it (one field at a time), the text typed while it is
// focused arrives from the window's text events, Backspace removes the last letter, Return ends the
// editing. The placeholder shows while the text is empty; the caret always sits at the end (drawn as
// a bar after the text while focused). An integer or decimal field keeps only what can be read as
// such a number (a leading minus, digits, one decimal point).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class Text;

class InputField : public Component, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    // Letters (code points) at most; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    // Called with the whole text after every change, typed or set.
    UIEvent<const std::string&> onValueChanged;
    // Called with the text when the editing ends (Return, another field focused, the field disabled).
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Replaces the text (cut to the limit, kept to the content type); the change listeners hear of it.
    void SetText(const std::string& text);
    // Replaces the text without telling the listeners.
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return Focused() == this; }
    // Focuses the field (the keyboard comes up where there is one) with the caret at the end.
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Change(std::string text, bool notify);
    std::string _text;
};

LEXORA_DECLARE_TYPE(Engine::InputField);

}  // namespace Engine
