/*
 * Drives the height of a text panel from one progress value, 0 for collapsed and 1 for open. Drags
 * set it directly, while ExpandText and CollapseText tween it from wherever it stands; both go
 * through StoreProgress, which resizes the viewport and tells the callbacks. Inner scrolling comes
 * on when an expansion completes, and from then on OnDrag leaves the panel's height alone. Pointer
 * events have no effect until Enable is called.
 */
#include "game/museumkit/ViewportDragHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

float ViewportDragHandler::CappedExpandedHeight() const {
    // With the defaults 474 - 170 = 304. The floor keeps a tall preview from making the open panel
    // smaller than the collapsed one.
    return std::max(_viewportCollapsedHeight, _viewportExpandedHeight - _previewCollapsedHeight);
}

void ViewportDragHandler::UpdateExpansionBasedOnProgress(float progress) {
    // Progress 0.5 gives 107 + 0.5 * (304 - 107) = 205.5 with the defaults. Only the height is
    // clamped; the callbacks get the value as passed.
    if (_viewport)
        _viewport->SetSizeDelta({_viewportWidth, _viewportCollapsedHeight + std::clamp(progress, 0.0f, 1.0f) *
                                                                                (CappedExpandedHeight() - _viewportCollapsedHeight)});
    if (OnPaintingVisibilityChanged) OnPaintingVisibilityChanged(1 - progress);
    if (OnExpansionProgressChanged) OnExpansionProgressChanged(progress);
}

void ViewportDragHandler::StoreProgress(float p) {
    _expansionProgress = p;
    UpdateExpansionBasedOnProgress(p);
}

void ViewportDragHandler::SetScrolling(bool on) {
    _isContentScrollingEnabled = on;
    if (_scrollRect) _scrollRect->SetEnabled(on);
    if (_scrollbar) _scrollbar->SetActive(on);
}

void ViewportDragHandler::ResetContentPosition() {
    if (_content) _content->SetAnchoredPosition({_content->AnchoredPosition().x, 0});
}

void ViewportDragHandler::Initialize() {
    SetScrolling(false);
    ResetContentPosition();
    StoreProgress(0);
}

void ViewportDragHandler::ResetExpansion() {
    // Killed first, or a running tween would write its own progress over the reset.
    _progressTween.Kill();
    _progressTween = {};
    StoreProgress(0);
    SetScrolling(false);
    ExpansionState = ExpansionStates::Collapsed;
    ResetContentPosition();
}

void ViewportDragHandler::ExpandText() {
    _progressTween.Kill();
    ExpansionState = ExpansionStates::Expanded;
    _progressTween = Engine::Tweens::Sequence();
    // The getter supplies the start value, so a panel dragged half open goes on from there.
    _progressTween.Append(Engine::Tweens::To([this] { return _expansionProgress; }, [this](float p) { StoreProgress(p); }, 1.0f, 0.3f)
                              .SetEase(Engine::Ease::OutQuad));
    // Scrolling waits for the end, so the text does not scroll while the panel is still growing.
    _progressTween.SetLink(GameObject()).OnComplete([this] {
        SetScrolling(true);
        // Puts the location 20 units below the text: a content height of 300 gives y -320.
        if (_locationRect && _content)
            _locationRect->SetAnchoredPosition({_locationRect->AnchoredPosition().x, -20 - _content->GetRect().height});
    });
    _dragDistance = 0;
}

void ViewportDragHandler::CollapseText() {
    _progressTween.Kill();
    // Switched off before the panel shrinks, so drags during the collapse no longer count as
    // scrolling.
    SetScrolling(false);
    ExpansionState = ExpansionStates::Collapsed;
    _progressTween = Engine::Tweens::Sequence();
    _progressTween.Append(Engine::Tweens::To([this] { return _expansionProgress; }, [this](float p) { StoreProgress(p); }, 0.0f, 0.3f)
                              .SetEase(Engine::Ease::OutQuad)
                              .OnComplete([this] { ResetContentPosition(); }));
    // Brings the text back to its top in 0.1 s, well before the panel has closed.
    if (_scrollRect) _progressTween.Join(Engine::DOVerticalNormalizedPos(*_scrollRect, 1.0f, 0.1f));
    _progressTween.SetLink(GameObject());
    _dragDistance = 0;
}

void ViewportDragHandler::ToggleExpansion() {
    if (!_isEnabled || _dragDistance > _intentMinDistance) return;
    // Between 0.1 and 0.9 a toggle does nothing, so a tap in mid-animation is ignored.
    if (_expansionProgress < 0.1f) ExpandText();
    else if (_expansionProgress > 0.9f) CollapseText();
}

void ViewportDragHandler::OnPointerClick(Engine::PointerEventData&) {
    if (!_isEnabled) return;
    // A click that arrives while the drag flag is set clears the flag instead of toggling.
    if (_isDragging) {
        _isDragging = false;
        return;
    }
    ToggleExpansion();
}

Engine::ScrollRect* ViewportDragHandler::ParentScrollRect() {
    // A separate flag, because null is a valid result that should not be searched for again. The
    // search starts at the parent, which passes over a scroll view on this object itself.
    if (!_parentScrollRectResolved) {
        _parentScrollRectResolved = true;
        Engine::GameObject* parent = GameObject()->Parent();
        _parentScrollRect = parent ? parent->GetComponentInParent<Engine::ScrollRect>(true) : nullptr;
    }
    return _parentScrollRect;
}

void ViewportDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (!_isEnabled) return;
    _dragStartPosition = e.position;
    _forwardingDrag = false;
    _isDragging = true;
    // The finger takes over from a running tween, which would otherwise keep changing the height.
    _progressTween.Kill();
    _progressTween = {};
}

void ViewportDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (!_isEnabled || _isContentScrollingEnabled || _expansionProgress >= 0.99f) return;
    const float dy = e.position.y - _dragStartPosition.y, dx = e.position.x - _dragStartPosition.x;
    // Past the minimum distance, a drag that is not mainly upward goes to the parent for good: (3,
    // -12) is handed over, (3, 12) stays. The parent has not seen the start, so it gets
    // OnBeginDrag first.
    if (!_forwardingDrag && !(dy > 0 && std::fabs(dy) > std::fabs(dx)) && std::sqrt(dx * dx + dy * dy) > _intentMinDistance) {
        _forwardingDrag = true;
        if (Engine::ScrollRect* parent = ParentScrollRect()) parent->OnBeginDrag(e);
    }
    if (_forwardingDrag) {
        if (Engine::ScrollRect* parent = ParentScrollRect()) parent->OnDrag(e);
        return;
    }
    // With the defaults an upward drag of 98.5 over a travel of 197 gives progress 0.5.
    if (dy > 0) StoreProgress(std::clamp(dy / (CappedExpandedHeight() - _viewportCollapsedHeight), 0.0f, 1.0f));
}

void ViewportDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!_isEnabled) return;
    if (_forwardingDrag) {
        if (Engine::ScrollRect* parent = ParentScrollRect()) parent->OnEndDrag(e);
        _dragDistance = 0;
        _isDragging = false;
        _forwardingDrag = false;
        return;
    }
    const float dy = e.position.y - _dragStartPosition.y, dx = e.position.x - _dragStartPosition.x;
    _dragDistance = std::sqrt(dx * dx + dy * dy);
    const bool scrollbarActive = _scrollbar && _scrollbar->ActiveSelf();
    if (_isContentScrollingEnabled && scrollbarActive) {
        _isDragging = false;
        _dragDistance = 0;
        // 1 is the top of the text, so 1.2 is reached only by pulling well past it.
        if (_scrollRect && _scrollRect->VerticalNormalizedPosition() >= 1.2f) CollapseText();
        return;
    }
    // A drag this short counts as a tap.
    if (_dragDistance < _intentMinDistance) {
        ToggleExpansion();
    } else if (!(_expansionProgress >= 0.9f && scrollbarActive)) {
        // With the defaults 0.1 is 19.7 units of travel: a release after 25 up opens the panel,
        // after 15 it falls back.
        if (dy > 0 && _expansionProgress >= 0.1f) ExpandText();
        else CollapseText();
    }
    _isDragging = false;
    _dragDistance = 0;
}

// Type descriptions of ViewportDragHandler.h.
LEXORA_TYPE(ViewportDragHandler, "ViewportDragHandler") { t.Module("Game").Base<Engine::Component>(); }
