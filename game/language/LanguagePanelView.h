// The language panel's screen: title, a scrolled list of language buttons, the play button and (from
// the settings) a close button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class QuenorTMP;
namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine
namespace Quenor::Kelvar {
class Button;
}

// One language button (also the other-languages button).
struct LanguageItem {
    Engine::GameObject* object = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::Image* background = nullptr;
    QuenorTMP* text = nullptr;
    Quenor::Kelvar::Button* button = nullptr;
    Engine::CanvasGroup* group = nullptr;
    std::string id;
    float targetY = 0;   // the height it takes when the list is expanded
};

class LanguagePanelView : public Engine::Component {
public:
    Quenor::Kelvar::Button* closeButton = nullptr;
    QuenorTMP* closeButtonText = nullptr;
    Quenor::Kelvar::Button* playButton = nullptr;
    QuenorTMP* playButtonText = nullptr;
    Engine::GameObject* languageItemParent = nullptr;
    QuenorTMP* titleText = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    float itemHeight = 136;
    float spacing = 8;

    static LanguagePanelView* Create(Engine::GameObject* parent);
    // A new button under the item parent, its top edge at height y of the content.
    LanguageItem CreateItem(const std::string& name, const std::string& text, float y, bool isOther);
    // The selected look (gold, dark ink) or the resting one (panel ivory).
    static void SetItemOn(LanguageItem& item, bool on);
};

LEXORA_TYPE(LanguagePanelView, "LanguagePanelView") { t.Base<Engine::Component>(); }
