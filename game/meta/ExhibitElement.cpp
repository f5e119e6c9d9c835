/*
 * Connects a tile's drag gestures to its visuals: the drag handler found through the menu holder
 * reports visibility and expansion, and the callbacks installed here pass them on to the holder
 * and the badge. The handler is prepared once, from Start or from the first EnableInput that finds
 * it, and stays disabled until input is enabled. The tile's parts are optional, so each step skips
 * a part that is null.
 */
#include "game/meta/ExhibitElement.h"

#include <algorithm>

#include "architecture/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/PaintingDisplay.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "engine/core/TypeRegistry.h"

Engine::RectTransform* ExhibitElement::PaintingRect() const { return _painting ? _painting->RectTransform() : nullptr; }

void ExhibitElement::PrepareDragHandler() {
    // The flag is set only after the handler is found, so a call made too early changes nothing
    // and a later one can still do the work.
    if (_vdhInitialized || !_menuHolder || !_menuHolder->ViewportDragHandler()) return;
    _vdhInitialized = true;
    ViewportDragHandler* handler = _menuHolder->ViewportDragHandler();
    if (_menuHolder->Preview()) handler->SetPreviewCollapsedHeight(_menuHolder->Preview()->CollapsedHeight());
    // Both callbacks hold a bare this, so the handler must not call them once the tile is gone.
    // They are installed before Initialize runs.
    handler->OnPaintingVisibilityChanged = [this](float v) { SetVisibility(v); };
    handler->OnExpansionProgressChanged = [this](float v) { SetExpansionProgress(v); };
    handler->Initialize();
    handler->Disable();
}

void ExhibitElement::EnableInput() {
    PrepareDragHandler();
    if (!_menuHolder) return;
    if (ViewportDragHandler* handler = _menuHolder->ViewportDragHandler()) handler->Enable();
    if (BodyContentHorizontalForwarder* forwarder = _menuHolder->HorizontalForwarder()) forwarder->Enable();
}

void ExhibitElement::DisableInput() {
    if (!_menuHolder) return;
    if (BodyContentHorizontalForwarder* forwarder = _menuHolder->HorizontalForwarder()) forwarder->Disable();
    if (ViewportDragHandler* handler = _menuHolder->ViewportDragHandler()) {
        handler->Disable();
        // The expansion is reset as well, so a tile left half expanded does not keep that state
        // while its input is off.
        handler->ResetExpansion();
    }
}

void ExhibitElement::ResetExpansion() {
    if (ViewportDragHandler* handler = GetViewportDragHandler()) handler->ResetExpansion();
}

void ExhibitElement::SetVisibility(float scrollPercentage) {
    if (_menuHolder) _menuHolder->SetVisibility(scrollPercentage);
    // Visibility up to 0.3 counts as 0 and the rest is stretched to 0..1, then squared. At 0.65, t
    // is 0.5 and its square 0.25, so the flag is true; at 0.9 the square is about 0.73 and it is
    // false. The switch lies near 0.795.
    const float t = std::clamp((scrollPercentage - 0.3f) / 0.7f, 0.0f, 1.0f);
    _moreInfoShowing = t * t < 0.5f;
    // An active badge shrinks and fades along with the painting; a hidden one is left untouched.
    if (_newBadge && _newBadge->GameObject()->ActiveSelf()) {
        _newBadge->GameObject()->SetLocalScale(Engine::Vector3(scrollPercentage, scrollPercentage, scrollPercentage));
        if (auto* group = _newBadge->GameObject()->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(scrollPercentage);
    }
}

void ExhibitElement::SetExpansionProgress(float progress) {
    if (_menuHolder) _menuHolder->SetExpansionProgress(progress);
}

void ExhibitElement::SetBodyExpanded(bool expanded) {
    if (CollectibleInfoSection* section = InfoSection()) section->SetBodyExpanded(expanded);
}

void ExhibitElement::BindPaintingTap(std::function<void()> onTap) {
    if (!_paintingButton) return;
    BaseButtonModel model(Quenor::Kelvar::Callback<>([onTap = std::move(onTap)] {
        // An empty function still gives a working button, whose tap does nothing.
        if (onTap) onTap();
    }));
    _paintingButton->InitializeButton(model);
}

void ExhibitElement::SetPaintingVisible(bool visible) {
    if (_painting) _painting->GameObject()->SetActive(visible);
}

void ExhibitElement::SetupRoomTile(const CollectibleInfoSectionData& data) {
    if (CollectibleInfoSection* section = InfoSection()) section->SetData(data);
}

void ExhibitElement::SetIsNewPainting(int paintingId, int movementId, int roomId) {
    if (!_newBadge) return;
    if (!NewPaintingHelper::IsNewPainting(std::to_string(paintingId), std::to_string(movementId), std::to_string(roomId))) {
        _newBadge->SetActive(false);
        return;
    }
    _newBadge->SetNewPaintingText();
    _newBadge->SetActive(true);
    if (_painting && _painting->GetPaintingOrientation() == PaintingOrientation::Landscape) {
        auto* rect = Engine::RectTransform::Ensure(_newBadge->GameObject());
        Engine::Vector2 p = rect->AnchoredPosition();
        p.y -= 18;
        rect->SetAnchoredPosition(p);
    }
    // Runs last because the text and the activation above can change what the layout has to fit.
    RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(Engine::RectTransform::Ensure(_newBadge->GameObject()));
}

// Type descriptions of ExhibitElement.h.
LEXORA_TYPE(ExhibitElement, "ExhibitElement") { t.Base<Engine::Component>().Interface<IRoomElement>(); }
