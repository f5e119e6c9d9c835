// One exhibit tile of a museum room: the painting in its frame, its texts, the tap on the painting,
// the new-painting badge and the collapsible description panel.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/meta/CollectiblePreview.h"
#include "game/museumkit/IRoomElement.h"

class BaseButtonView;
class CollectibleInfoSection;
struct CollectibleInfoSectionData;
class PaintingOrientationHandler;
class PaintingInfo;
class SalesBadge;

// The parts are bare pointers that start null, and the tile never deletes them. Info section,
// preview and drag handler are reached through the menu holder, so without a holder their
// accessors return null and callers have to check.
class ExhibitElement : public Engine::Component, public IRoomElement {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    PaintingOrientationHandler* _painting = nullptr;
    PaintingInfo* _paintingInfo = nullptr;
    Engine::RectTransform* _frameRectTransform = nullptr;
    Engine::RectTransform* _paintingRectTransform = nullptr;
    BaseButtonView* _paintingButton = nullptr;
    SalesBadge* _newBadge = nullptr;
    CollectibleMenuHolderView* _menuHolder = nullptr;
    // Handed out unchanged by BodyMaxLines; nothing in the tile itself cuts the text.
    int _maxBodyLines = 6;

    PaintingOrientationHandler* Painting() const { return _painting; }
    PaintingInfo* GetPaintingInfo() const { return _paintingInfo; }
    Engine::RectTransform* FrameRectTransform() const { return _frameRectTransform; }
    Engine::RectTransform* PaintingRectTransform() const { return _paintingRectTransform; }
    BaseButtonView* PaintingButton() const { return _paintingButton; }
    CollectibleInfoSection* InfoSection() const { return _menuHolder ? _menuHolder->InfoSection() : nullptr; }
    CollectiblePreview* Preview() const { return _menuHolder ? _menuHolder->Preview() : nullptr; }
    // The result of the latest SetVisibility call, and false before the first one.
    bool MoreInfoShowing() const { return _moreInfoShowing; }

    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    Engine::RectTransform* PaintingRect() const override;
    ViewportDragHandler* GetViewportDragHandler() const override { return _menuHolder ? _menuHolder->ViewportDragHandler() : nullptr; }
    int BodyMaxLines() const override { return _maxBodyLines; }
    void EnableInput() override;
    void DisableInput() override;
    void ResetExpansion() override;
    void SetVisibility(float scrollPercentage) override;
    void SetExpansionProgress(float progress) override;
    void SetBodyExpanded(bool expanded) override;
    void BindPaintingTap(std::function<void()> onTap) override;
    void SetPaintingVisible(bool visible) override;

    void SetupRoomTile(const CollectibleInfoSectionData& data);
    // The mark names the painting in its room (a mark without a room matches it in any room).
    void SetIsNewPainting(int paintingId, int movementId, int roomId);
    // Leaves the handler prepared but disabled. EnableInput repeats the preparation, which covers
    // a tile whose holder or handler was not there yet at Start.
    void Start() override { PrepareDragHandler(); }

private:
    void PrepareDragHandler();
    // Never cleared again, so the preparation happens for one handler only: assign the menu holder
    // before input is first enabled, since a handler swapped in later gets no callbacks.
    bool _vdhInitialized = false;
    // Written only by SetVisibility: true while the painting is mostly scrolled away, false once
    // it is largely in view.
    bool _moreInfoShowing = false;
};

LEXORA_DECLARE_TYPE(ExhibitElement);
