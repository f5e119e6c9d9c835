// The collapsible description panel under an exhibit's picture: a short drag up or a tap opens it
// (the picture shrinks as it opens), the text then scrolls inside it, and a pull down past the text's
// top closes it. Drags not meant for it go to the enclosing scroll view.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Engine

class ViewportDragHandler : public Engine::Component,
                            public Engine::IBeginDragHandler,
                            public Engine::IDragHandler,
                            public Engine::IEndDragHandler,
                            public Engine::IPointerClickHandler {
public:
    // Changes when an expansion or collapse starts, not when it ends; dragging alone leaves it as
    // it is.
    enum class ExpansionStates { Collapsed = 0, Expanded = 1 };

    Engine::RectTransform* _content = nullptr;
    Engine::RectTransform* _viewport = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    // Its active state also tells OnEndDrag whether the drag may have been a scroll.
    Engine::GameObject* _scrollbar = nullptr;
    Engine::RectTransform* _locationRect = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _viewportWidth = 303;
    float _viewportCollapsedHeight = 107;
    // The height before the preview's collapsed height is taken off; CappedExpandedHeight gives
    // the one in use.
    float _viewportExpandedHeight = 474;
    // Shorter drags act as taps; beyond it OnDrag decides who gets the drag.
    float _intentMinDistance = 10;
    float _previewCollapsedHeight = 170;

    // Receives 1 - progress, so 1 while collapsed and 0 when open; called at each tween step too,
    // and may be left empty.
    std::function<void(float)> OnPaintingVisibilityChanged;
    std::function<void(float)> OnExpansionProgressChanged;
    ExpansionStates ExpansionState = ExpansionStates::Collapsed;

    void Initialize();
    void Enable() { _isEnabled = true; }
    // Stops pointer input and toggling; a running tween goes on, and ExpandText and CollapseText
    // still work.
    void Disable() { _isEnabled = false; }
    void ResetExpansion();
    void CollapseText();
    void ExpandText();
    void ToggleExpansion();
    // Does not resize anything itself; the new value counts from the next progress update.
    void SetPreviewCollapsedHeight(float value) { _previewCollapsedHeight = value; }
    void ResetContentPosition();
    void UpdateExpansionBasedOnProgress(float progress);

    // Looked up once and kept, so a later change of parent is not noticed.
    Engine::ScrollRect* ParentScrollRect();
    float CappedExpandedHeight() const;
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    float ExpansionProgress() const { return _expansionProgress; }
    bool IsEnabled() const { return _isEnabled; }
    bool IsContentScrollingEnabled() const { return _isContentScrollingEnabled; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    // The tween's callbacks capture `this`, so it must not outlive the component.
    void OnDestroy() override { _progressTween.Kill(); }

private:
    void SetScrolling(bool on);
    void StoreProgress(float p);

    // Written only by StoreProgress, which keeps the viewport's height in step.
    float _expansionProgress = 0;
    Engine::Sequence _progressTween;
    Engine::Vector2 _dragStartPosition;
    bool _isDragging = false;
    // Holds the length of the ending drag while OnEndDrag decides, then goes back to 0 so that the
    // next tap can toggle.
    float _dragDistance = 0;
    bool _isEnabled = false;
    bool _isContentScrollingEnabled = false;
    // Once set, it holds until the drag ends, even if the finger turns upward.
    bool _forwardingDrag = false;
    bool _parentScrollRectResolved = false;
    Engine::ScrollRect* _parentScrollRect = nullptr;
};

LEXORA_DECLARE_TYPE(ViewportDragHandler);
