// What an exhibit tile needs of the room screens: the room-element interface, the exhibit's
// collapsible description panel with its drag handler (the badge is game/economy/SalesBadge.h).
// Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/SalesBadge.h"

namespace Engine {
class RectTransform;
}
class PaintingOrientationHandler;
class BaseButtonView;
class QuenorTMP;

// Holds state only: the setters record what was asked, and nothing in the class calls the two
// callback lists, so whoever drives the handler must invoke them.
class ViewportDragHandler : public Engine::Component {
public:
    float collapsedHeight = 0;
    bool initialized = false;
    bool enabled = true;
    float expansion = 0;
    std::vector<std::function<void(float)>> onPaintingVisibilityChanged;
    std::vector<std::function<void(float)>> onExpansionProgressChanged;

    // Sets just the flag, so a repeat call changes neither the expansion nor the listeners.
    void Initialize() { initialized = true; }
    void SetEnabled(bool value) { enabled = value; }
    // Puts the number back without telling the onExpansionProgressChanged listeners.
    void ResetExpansion() { expansion = 0; }
};

// Carries the full and the shortened body side by side, so a section can switch between them
// without working out the cut again.
struct CollectibleInfoSectionData {
    std::string Name, Artist, Body, BodyTruncated, Date, Location;
};

class CollectibleInfoSection : public Engine::Component {
public:
    CollectibleInfoSectionData data;
    bool bodyExpanded = false;
    // Copies the data but leaves bodyExpanded alone, so a section reused for another collectible
    // keeps its earlier state until SetBodyExpanded is called.
    void SetData(const CollectibleInfoSectionData& value) { data = value; }
    void SetBodyExpanded(bool expanded) { bodyExpanded = expanded; }
};

class CollectiblePreview : public Engine::Component {
public:
    float collapsedHeight = 0;
};

class CollectibleMenuHolderView : public Engine::Component {
public:
    // These three pointers are not owned: the class neither creates nor deletes them, and they
    // start null.
    ViewportDragHandler* dragHandler = nullptr;
    CollectibleInfoSection* infoSection = nullptr;
    CollectiblePreview* preview = nullptr;
    bool horizontalDragForwarderEnabled = false;
    float visibility = 1;
    float expansionProgress = 0;

    // Stored as given, without clamping to a range.
    void SetVisibility(float value) { visibility = value; }
    void SetExpansionProgress(float value) { expansionProgress = value; }
};

class IRoomElement {
public:
    virtual ~IRoomElement() = default;
    // The method has the same name as the type, so return types in this class need the Engine::
    // qualifier.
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

LEXORA_TYPE(ViewportDragHandler, "ViewportDragHandler") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CollectibleInfoSection, "CollectibleInfoSection") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CollectiblePreview, "CollectiblePreview") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CollectibleMenuHolderView, "CollectibleMenuHolderView") { t.Base<Engine::Component>(); }
// The interface is abstract and cannot be instantiated, hence no factory.
LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
