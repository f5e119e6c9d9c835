/*
 * Builds and fills the pooled "+N" item. Build creates the object tree once and stores the
 * component pointers and both medallion sprites in the item; Initialize then sets only what
 * differs from one showing to the next. Initialize skips parts whose pointer is null, so an item
 * that did not come from Build is merely moved.
 */
#include "game/events/ProgressiveMissionAnimatableItem.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

void ProgressiveMissionAnimatableItem::Initialize(int count, int type, Engine::Vector3 worldPosition) {
    // The type is checked before anything is touched, so a rejected call leaves the item as it
    // was.
    if (type != 0 && type != 1) throw std::invalid_argument("ProgressiveMissionAnimatableItem: unknown event type " + std::to_string(type));
    // A pooled item may come back faded from its last showing, so full opacity is restored.
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    if (_amountText) _amountText->SetText("+" + std::to_string(count));
    if (_image) {
        _image->SetSprite(type == 1 ? _diamond : _laurel);
        if (auto* rect = Engine::RectTransform::Of(_image->GameObject())) rect->SetSizeDelta({IconSize, IconSize});
    }
    GameObject()->SetPosition(worldPosition);
}

void ProgressiveMissionAnimatableItem::Build(Engine::GameObject& root) {
    auto* item = root.AddComponent<ProgressiveMissionAnimatableItem>();
    item->_rectTransform = Engine::RectTransform::Ensure(&root);
    item->_rectTransform->SetSizeDelta({96, 40});
    item->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    auto* textObject = Engine::GameObject::Create("Amount", &root);
    auto* textRect = Engine::RectTransform::Ensure(textObject);
    // Measured from the centre, the amount spans -46 to 18 and the icon at 34 starts at 19, so
    // right-aligned text sits close to the medallion whatever its length.
    textRect->SetAnchoredPosition({-14, 0});
    textRect->SetSizeDelta({64, 40});
    item->_amountText = textObject->AddComponent<Engine::Text>();
    item->_amountText->SetFontSize(30);
    item->_amountText->SetColor(Engine::Color(0.949f, 0.757f, 0.306f, 1));
    item->_amountText->SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
    // Neither the text nor the icon takes pointer hits, so the item does not block what lies
    // beneath it.
    item->_amountText->SetRaycastTarget(false);
    auto* imageObject = Engine::GameObject::Create("Icon", &root);
    auto* imageRect = Engine::RectTransform::Ensure(imageObject);
    imageRect->SetAnchoredPosition({34, 0});
    imageRect->SetSizeDelta({IconSize, IconSize});
    item->_image = imageObject->AddComponent<Engine::Image>();
    item->_image->SetRaycastTarget(false);
    item->_image->SetPreserveAspect(true);
    item->_laurel = Engine::Sprites::Get("progressive_laurel");
    item->_diamond = Engine::Sprites::Get("progressive_diamond");
}

// Type descriptions of ProgressiveMissionAnimatableItem.h.
LEXORA_TYPE(ProgressiveMissionAnimatableItem, "ProgressiveMissionAnimatableItem") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProgressiveMissionAnimatableItemPool, "ProgressiveMissionAnimatableItemPool") {}
