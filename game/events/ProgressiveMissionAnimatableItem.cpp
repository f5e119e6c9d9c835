#include "game/events/ProgressiveMissionAnimatableItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ProgressiveMissionAnimatableItem::Initialize(int count, int type, Engine::Vector3 worldPosition) {
    if (!rectTransform) rectTransform = Engine::RectTransform::Of(GameObject());
    if (!rectTransform) rectTransform = GameObject()->AddComponent<Engine::RectTransform>();
    if (!canvasGroup) canvasGroup = GameObject()->AddComponent<Engine::CanvasGroup>();
    if (!text) {
        text = GameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(30);
        text->SetColor(Engine::Color(0.949f, 0.757f, 0.306f, 1));
        text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
        text->SetRaycastTarget(false);
        rectTransform->SetSizeDelta({120, 48});
    }
    itemType = type;
    text->SetText("+" + std::to_string(count));
    canvasGroup->SetAlpha(1);
    GameObject()->SetPosition(worldPosition);
}
