// What an exhibit tile needs of the room screens: the room-element interface, the new-painting badge
// and the new-painting record (its holder, preview, description section and drag handler are built). Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/museum/ViewportDragHandler.h"

namespace Engine {
class RectTransform;
}
class PaintingOrientationHandler;
class BaseButtonView;
class QuenorTMP;

// The "new" badge of a painting not looked at yet.
class SalesBadge : public Engine::Component {
public:
    QuenorTMP* text = nullptr;
    void SetText(const std::string& value);
};

// Which paintings the player has not looked at yet; the meta layer fills it.
struct NewPaintingHelper {
    static std::function<bool(const std::string& paintingId, const std::string& movementId)>& IsNewPaintingHook();
    static bool IsNewPainting(const std::string& paintingId, const std::string& movementId) { return IsNewPaintingHook()(paintingId, movementId); }
};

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

LEXORA_TYPE(SalesBadge, "SalesBadge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
