// What the consent popups share: making one from its template, the tappable area with its click
// sound, the look of their cards and the privacy-policy prompt's texts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel::Privacy {

// Makes a consent popup from the developer's template when one is set (a top-level object when it
// brings its own canvas), else from the framework's, under the framework canvas.
Engine::GameObject* InstantiatePopup(const std::string& customTemplate, const std::string& defaultTemplate);

// The framework's button click.
inline constexpr const char* DEFAULT_CLICK_SOUND = "sfx_tap";
void PlayClickSound(const std::string& clip);

// A tappable area of a consent popup.
class PrivacyClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (onClick) onClick();
    }
    // The button plays `sound`, then runs `action`.
    void Wire(const std::string& sound, std::function<void()> action);
};
LEXORA_DECLARE_TYPE(PrivacyClick);

// The privacy-policy prompt of the notice and the native pre-prompt: the title with its "#" marks
// removed, the link label between the first two marks (empty without them), the button and the line
// that names it.
struct PolicyPrompt {
    std::string title, link, button, description;
};
PolicyPrompt MakePolicyPrompt();

namespace PopupLook {
// The game's paper-and-ink palette.
Engine::Color Ink();
Engine::Color Paper();
Engine::Color Link();
Engine::Color Accent();
Engine::Color Quiet();   // a secondary button
Engine::Color Dim();

// A full-screen root that dims the game and takes its taps.
void Backdrop(Engine::GameObject& root);
// A child centred on `anchor` of its parent, `size` units, offset by `position`.
Engine::RectTransform* Box(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 position);
// Centred words that shrink (to 60 %) to fit their box.
Engine::Text* Words(Engine::GameObject* go, float size, Engine::Color color, const std::string& words);
Engine::Text* Fitting(Engine::Text* text, float size);
void Card(Engine::GameObject* go, Engine::Color color);
// A rounded button of `colour` with a centred label; the tappable area is returned.
PrivacyClick* Button(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position, Engine::Color colour,
                     Engine::Color labelColour, const std::string& label);
}  // namespace PopupLook

}  // namespace Quenor::Ostrel::Privacy
