// The small badge of shop items, museum rows, statue cards and painting items: "Sale", "New" or
// "New painting!" in the player's language.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine
class QuenorTMP;

class SalesBadge : public Engine::Component {
public:
    Engine::GameObject* BadgeObj = nullptr;   // none: the badge's own object
    QuenorTMP* SalesText = nullptr;
    Engine::RectTransform* RectTransform = nullptr;
    Engine::CanvasGroup* CanvasGroup = nullptr;

    void SetActive(bool value);
    void SetSalesText();
    void SetNewText();
    void SetNewPaintingText();

private:
    void Write(const char* key);
};

LEXORA_DECLARE_TYPE(SalesBadge);
