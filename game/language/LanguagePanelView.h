// The language panel's screen: title, a scrolled list of language buttons, the play button and (from
// the settings) a close button, all rounded shapes. The panel grows with its list up to the screen's
// height and scrolls beyond it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

class BaseButtonView;
class QuenorTMP;
class SDFSingleRenderer;
class ToggleButtonAnimationBehaviour;
class ToggleGroup;
namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Engine

// One language button (also the other-languages button).
struct LanguageItem {
    Engine::GameObject* object = nullptr;
    Engine::RectTransform* rect = nullptr;
    SDFSingleRenderer* background = nullptr;
    QuenorTMP* text = nullptr;
    BaseButtonView* button = nullptr;
    ToggleButtonAnimationBehaviour* toggle = nullptr;
    Engine::CanvasGroup* group = nullptr;
    std::string id;
    float targetY = 0;   // the height it takes when the list is expanded
};

class LanguagePanelView : public Engine::Component {
public:
    static constexpr float ChromeTop = 250;      // title and rule above the list
    static constexpr float ChromeBottom = 260;   // the play button below it
    static constexpr float ScreenMargin = 80;    // kept free above and below the panel

    BaseButtonView* closeButton = nullptr;
    BaseButtonView* playButton = nullptr;
    Engine::GameObject* languageItemParent = nullptr;
    QuenorTMP* titleText = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::RectTransform* list = nullptr;   // the scroll view's rectangle
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    float itemHeight = 136;
    float spacing = 8;

    static LanguagePanelView* Create(Engine::GameObject* parent);
    // A new button under the item parent, its top edge at height y of the content; a language's
    // button has a toggle in the view's group, the other-languages button has none.
    LanguageItem CreateItem(const std::string& name, const std::string& text, float y, bool isOther);
    // The list is as tall as its content while the screen has room, and the panel around it.
    void FitToContent();
    void LateUpdate() override { FitToContent(); }

private:
    Engine::RectTransform* _screen = nullptr;
};

LEXORA_DECLARE_TYPE(LanguagePanelView);
