// A developer overlay for tuning a forwarded scroll's vertical bias on the device: a small panel at
// the screen's bottom left with a number field. A tap on the field starts an edit, typed digits go
// in, Return ends it; a number (at least 0.1) becomes the bias, anything else leaves it as it was.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class GameObject;
}
class ForwardVerticalScroll;
class QuenorTMP;

class ScrollBiasTunerDevTool : public Engine::Component {
public:
    static constexpr const char* CanvasName = "ScrollBiasTuner_DevCanvas";
    static constexpr float MinimumBias = 0.1f;

    ForwardVerticalScroll* target = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the field shows: the bias with two decimals, or the text being typed.
    std::string FieldText() const { return _editing ? _typed : _shown; }
    bool Editing() const { return _editing; }
    Engine::GameObject* Field() const { return _field; }
    Engine::GameObject* Overlay() const { return _canvas; }
    // Ends the edit with this text (Return does it with what was typed).
    void EndEdit(const std::string& text);

    // The bias a text sets, or none when it is not a number.
    static bool ParseBias(const std::string& text, float& bias);
    static std::string Format(float bias);

private:
    void BeginEdit();
    void Show();

    Engine::GameObject* _canvas = nullptr;
    Engine::GameObject* _field = nullptr;
    QuenorTMP* _fieldText = nullptr;
    QuenorTMP* _placeholder = nullptr;
    std::string _shown, _typed;
    bool _editing = false;
};

LEXORA_DECLARE_TYPE(ScrollBiasTunerDevTool);
