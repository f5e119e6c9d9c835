// The admin panels' look and the small pieces they are built of: a flat grey button with a label, a
// caption, a value text, an input field and a drop-down, placed by their top-left corner in the
// parent's units (the framework canvas: 1080 units wide).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel::AdminUi {

inline Engine::Color Backdrop() { return {0.09f, 0.10f, 0.12f, 1}; }
inline Engine::Color Section() { return {0.16f, 0.17f, 0.20f, 1}; }
inline Engine::Color ButtonGrey() { return {0.51f, 0.506f, 0.514f, 1}; }
inline Engine::Color Ink() { return {0.95f, 0.96f, 0.97f, 1}; }
inline Engine::Color DimInk() { return {0.62f, 0.66f, 0.72f, 1}; }
inline Engine::Color Accent() { return {0.35f, 0.78f, 0.55f, 1}; }
inline Engine::Color Field() { return {0.06f, 0.07f, 0.08f, 1}; }
inline constexpr float TextSize = 30;
inline constexpr float SmallSize = 26;

// A tap target with a guarded click event (a failing listener is logged, the frame goes on).
class AdminButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::UIEvent<> onClick;
    Engine::Image* image = nullptr;
    Engine::Text* label = nullptr;
    void OnPointerClick(Engine::PointerEventData& e) override;
};

// A rectangle of `size` whose top-left corner sits at `topLeft` from the parent's top-left corner (y down).
Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vector2 topLeft, Engine::Vector2 size);
// Stretched over the parent with insets left, top, right, bottom.
Engine::RectTransform* Fill(Engine::GameObject* go, float left = 0, float top = 0, float right = 0, float bottom = 0);
Engine::Image* Panel(Engine::GameObject* parent, const char* name, Engine::Color color);
AdminButton* Button(Engine::GameObject* parent, const std::string& name, const std::string& label, Engine::Vector2 topLeft,
                    Engine::Vector2 size);
Engine::Text* Label(Engine::GameObject* parent, const std::string& name, const std::string& text, Engine::Vector2 topLeft,
                    Engine::Vector2 size, float fontSize = TextSize, Engine::Color color = Ink());
// Sets the text when there is one to set.
void Show(Engine::Text* text, const std::string& value);
Engine::InputField* Input(Engine::GameObject* parent, const std::string& name, const std::string& placeholder, Engine::Vector2 topLeft,
                          Engine::Vector2 size);
Engine::Dropdown* Choice(Engine::GameObject* parent, const std::string& name, Engine::Vector2 topLeft, Engine::Vector2 size);

LEXORA_DECLARE_TYPE(Quenor::Ostrel::AdminUi::AdminButton);

}  // namespace Quenor::Ostrel::AdminUi
