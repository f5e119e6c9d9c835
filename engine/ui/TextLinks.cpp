/*
 * Turns a click into a call of OnLink, by mapping the screen position into the Text's rectangle
 * and asking it which link lies there.
 */
#include "engine/ui/TextLinks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void TextLinks::OnPointerClick(PointerEventData& e) {
    // Qualified, because inside the class the plain name finds the GameObject() method.
    Engine::GameObject* self = GameObject();
    Text* text = self ? self->GetComponent<Text>() : nullptr;
    if (!text || !text->Rect() || !OnLink) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*text->Rect(), e.position, local)) return;
    const std::string key = text->LinkAt(local);
    if (!key.empty()) OnLink(key);
}

}  // namespace Engine

// Type descriptions of TextLinks.h.
namespace Engine {
LEXORA_TYPE(TextLinks, "Engine.TextLinks") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
