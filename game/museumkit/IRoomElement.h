// One element of a room gallery (a painting, statue or artifact card) as the galleries drive it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/TypeDeclare.h"

namespace Engine {
class Component;
class RectTransform;
}  // namespace Engine
class ViewportDragHandler;

// What a room element's preview does as its description opens: `s` from 0 (open) to 1 (collapsed).
class IRoomElementPreview {
public:
    virtual ~IRoomElementPreview() = default;
    virtual void SetVisibility(float scrollPercentage) = 0;
};

class IRoomElement {
public:
    virtual ~IRoomElement() = default;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::RectTransform* PaintingRect() const = 0;
    virtual ViewportDragHandler* GetViewportDragHandler() const = 0;
    // The line budget of the element's shortened description.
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

// A room's title follows its centred element: as the element's description opens, the element reacts
// as it always does and then `onVisibility` runs. Dropping gives the element its own reaction back
// (nothing when the element went with its view).
class RoomTitleFollower {
public:
    void Follow(IRoomElement* element, std::function<void(float)> onVisibility);
    void Drop();
    // The title's alpha as a description opens: a² with a = (v − 0.3) / 0.7 clamped.
    static float TitleAlpha(float visibility);

private:
    IRoomElement* _element = nullptr;
    std::weak_ptr<Engine::Component> _alive;
};

LEXORA_DECLARE_TYPE(IRoomElement);
LEXORA_DECLARE_TYPE(IRoomElementPreview);
