// What an exhibit tile needs of the room screens: the room-element interface (its holder, preview,
// description section and drag handler are built; the badge is game/economy/SalesBadge.h).
// Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/museum/ViewportDragHandler.h"

namespace Engine {
class RectTransform;
}
class PaintingOrientationHandler;
class BaseButtonView;
class QuenorTMP;

class IRoomElement {
public:
    virtual ~IRoomElement() = default;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::RectTransform* PaintingRect() const = 0;
    virtual ViewportDragHandler* GetViewportDragHandler() const = 0;
    virtual int BodyMaxLines() const = 0;
    virtual void EnableInput() = 0;
    virtual void DisableInput() = 0;
    virtual void ResetExpansion() = 0;
    virtual void SetVisibility(float scrollPercentage) = 0;
    virtual void SetExpansionProgress(float progress) = 0;
    virtual void SetBodyExpanded(bool expanded) = 0;
    virtual void BindPaintingTap(std::function<void()> onTap) = 0;
    virtual void SetPaintingVisible(bool visible) = 0;
};

LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
