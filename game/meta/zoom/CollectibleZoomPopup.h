// The collectible zoom popup of the main menu: a painting, artifact or statue flies from where it was
// tapped to fill the screen, pinches and pans (a statue also turns in rotate mode), and flies back
// when the popup closes (close button, backdrop, a swipe down, a pinch in).
#pragma once

#include <functional>
#include <memory>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/services/MonoActionService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/ui/text/EngagedTimer.h"
#include "game/ui/animation/SpriteAnimationData.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
}  // namespace Engine
class BaseButtonView;
class SwitchHolderDragHandler;

// The hand that shows how to pinch: it presses, tilts and the arrows spread, back and forth, until
// the first touch ends it.
class ZoomTutorialAnimator : public Engine::Component {
public:
    static constexpr float LoopDuration = 0.5f;
    static constexpr float EndDuration = 0.2f;
    static constexpr float ArrowsClosedHeight = 250;
    static constexpr float ArrowsOpenHeight = 390;

    Engine::RectTransform* self = nullptr;
    Engine::Image* hand = nullptr;
    SpriteAnimationData::Sprites handFrames;
    Engine::RectTransform* arrowsParent = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    void AnimateTutorial();
    void AnimateTutorialEnd();
    const Engine::Sequence& LoopingTutorial() const { return _loopingTutorial; }
    void OnDestroy() override {
        _loopingTutorial.Kill();
        _endAnimation.Kill();
    }

private:
    Engine::Sequence _loopingTutorial;
    Engine::Sequence _endAnimation;
};

// Open and close of the surface over its source, with the backdrop, the buttons and the hand.
class CollectibleZoomAnimator : public Engine::Component {
public:
    static constexpr float OpenDuration = 0.4f;
    static constexpr float CloseDuration = 0.35f;

    ::Fade* _fade = nullptr;
    Engine::CanvasGroup* _buttonCanvasGroup = nullptr;
    Engine::CanvasGroup* _handTutorialCanvasGroup = nullptr;

    void SetTarget(ICollectibleZoomSurface* surface) { _target = surface; }
    void PlayOpen(Engine::Vector3 sourceWorldCenter, Engine::Vector2 sourceWorldSize, std::function<void()> onComplete);
    void PlayClose(std::function<void()> onComplete);
    const Engine::Sequence& CurrentSequence() const { return _sequence; }
    void OnDisable() override { _sequence.Kill(); }

private:
    // The target's rect with the running sequence killed and the zoom input off; null (after running
    // `onComplete`) without one.
    Engine::RectTransform* Begin(const std::function<void()>& onComplete);
    ICollectibleZoomSurface* _target = nullptr;
    Engine::Vector3 _collapsedScale{1, 1, 1};
    Engine::Vector3 _collapsedPosition;
    Engine::Sequence _sequence;
};

class ICollectibleZoomPopupView : public IBasePopupView {
public:
    virtual PaintingZoomSurface* PaintingSurface() const = 0;
    virtual HeritageZoomSurface* HeritageSurface() const = 0;
    virtual StatueZoomSurface* StatueSurface() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* PaintingActionButton() const = 0;
    virtual BaseButtonView* StatueModeToggle() const = 0;
    // The toggle's on/off look (the knob's side and colour).
    // The toggle's on/off look; animated unless it is set at once (an opening).
    virtual void ShowStatueMode(bool rotate, bool animate = true) = 0;
    virtual CollectibleZoomAnimator* Animator() const = 0;
    virtual Engine::GameObject* ZoomTutorial() const = 0;
    virtual ZoomTutorialAnimator* TutorialAnimator() const = 0;
    virtual SwitchHolderDragHandler* StatueModeToggleSwipe() const = 0;
    virtual SwipeToDismissOverlay* DismissOverlay() const = 0;
    virtual bool EnableStatueToggleHideOnScale() const = 0;
    virtual float StatueToggleHideScaleThreshold() const = 0;
};

class CollectibleZoomPopupView : public BasePopup, public ICollectibleZoomPopupView {
public:
    PaintingZoomSurface* paintingSurface = nullptr;
    HeritageZoomSurface* heritageSurface = nullptr;
    StatueZoomSurface* statueSurface = nullptr;
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* paintingActionButton = nullptr;
    BaseButtonView* statueModeToggle = nullptr;
    Engine::Image* statueModeKnob = nullptr;
    CollectibleZoomAnimator* animator = nullptr;
    Engine::GameObject* zoomTutorial = nullptr;
    ZoomTutorialAnimator* tutorialAnimator = nullptr;
    SwitchHolderDragHandler* statueModeToggleSwipe = nullptr;
    SwipeToDismissOverlay* dismissOverlay = nullptr;
    bool enableStatueToggleHideOnScale = true;
    float statueToggleHideScaleThreshold = 1.5f;
    Engine::Sequence _knobTween;

    PaintingZoomSurface* PaintingSurface() const override { return paintingSurface; }
    HeritageZoomSurface* HeritageSurface() const override { return heritageSurface; }
    StatueZoomSurface* StatueSurface() const override { return statueSurface; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* PaintingActionButton() const override { return paintingActionButton; }
    BaseButtonView* StatueModeToggle() const override { return statueModeToggle; }
    static constexpr float StatueModeKnobSeconds = 0.2f;
    void ShowStatueMode(bool rotate, bool animate = true) override;
    void OnDestroy() override { _knobTween.Kill(); }
    CollectibleZoomAnimator* Animator() const override { return animator; }
    Engine::GameObject* ZoomTutorial() const override { return zoomTutorial; }
    ZoomTutorialAnimator* TutorialAnimator() const override { return tutorialAnimator; }
    SwitchHolderDragHandler* StatueModeToggleSwipe() const override { return statueModeToggleSwipe; }
    SwipeToDismissOverlay* DismissOverlay() const override { return dismissOverlay; }
    bool EnableStatueToggleHideOnScale() const override { return enableStatueToggleHideOnScale; }
    float StatueToggleHideScaleThreshold() const override { return statueToggleHideScaleThreshold; }
    ::Fade* GetFade() const override { return _fade; }
    // The popup's motion is its animator's: these only show and hide it.
    void OpenAnimation() override {}
    void CloseAnimation(std::function<void()> onAnimationEnd) override {
        if (onAnimationEnd) onAnimationEnd();
    }
};

class CollectibleZoomPopupViewController : public PlainViewController<ICollectibleZoomPopupView>,
                                           public Quenor::Kelvar::IInitializable,
                                           public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CollectibleZoomPopupViewController)

public:
    static constexpr float StatueToggleFadeDuration = 0.1f;
    static constexpr float PaintingActionFadeDuration = 0.1f;
    static constexpr const char* TutorialSeenKey = "PaintingZoomTutorialSeen";

    bool hasFade() const override { return true; }
    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void OnOpen(OpenCollectibleZoomPopupSignal& signal);
    void ClosePopup(std::function<void()> afterClose = nullptr);
    bool SetStatueRotateMode(bool rotate);
    void ToggleStatueMode();
    void OnStatueModeSwipe(bool wantRotate);

    bool IsOpening() const { return _opening; }
    bool IsClosing() const { return _closing; }
    bool StatueRotateMode() const { return _statueRotateMode; }
    ICollectibleZoomSurface* ActiveSurface() const { return _active; }

private:
    void OnOpenComplete();
    void OnZoomInteracted();
    void OnDismissRequested();
    void OnTutorialInteracted();
    void OnPaintingActionButtonClicked();
    void SubscribeSurface(bool on);
    void LateFrame();
    void SetControlVisible(BaseButtonView* button, bool visible, bool& state, Engine::Tween& fade, float duration);
    void LogClose();
    void PlayTutorial(bool on);

    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    Engine::Camera* _mainCam = nullptr;
    std::unique_ptr<EngagedTimer> _timer;   // the viewing time, pauses left out
    std::shared_ptr<CollectibleZoomRequest> _request;
    ICollectibleZoomSurface* _active = nullptr;
    std::function<void()> _onClosed;
    bool _didZoom = false;
    bool _closing = false;
    bool _opening = false;
    bool _statueRotateMode = false;
    bool _tutorialPending = false;
    bool _statueToggleMonitoring = false;
    bool _statueToggleVisible = true;
    Engine::Tween _statueToggleFadeTween;
    bool _paintingActionEnabled = false;
    bool _paintingActionMonitoring = false;
    bool _paintingActionVisible = true;
    float _paintingActionScaleThreshold = 0;
    Engine::Tween _paintingActionFadeTween;
    int _interactedId = 0, _dismissId = 0, _tutorialId = 0, _swipeId = 0;
    bool _lateListening = false;
};

// Copies the popup's template under the viewer; a view that comes back is destroyed.
class CollectibleZoomPopupViewFactory : public Quenor::Kelvar::ObjectFactory<CollectibleZoomPopupView>,
                                        public Quenor::Kelvar::IViewSource<ICollectibleZoomPopupView> {
public:
    ICollectibleZoomPopupView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(ICollectibleZoomPopupView* view) override;
    using Quenor::Kelvar::ObjectFactory<CollectibleZoomPopupView>::Spawn;
};

namespace CollectibleZoomTemplates {
inline constexpr const char* View = "MainMenu/CollectibleZoomPopupView";
// The popup's layout: backdrop, the three surfaces, close and action buttons, the statue toggle.
void Register();
}  // namespace CollectibleZoomTemplates

LEXORA_DECLARE_TYPE(ZoomTutorialAnimator);
LEXORA_DECLARE_TYPE(CollectibleZoomAnimator);
LEXORA_DECLARE_TYPE(ICollectibleZoomPopupView);
LEXORA_DECLARE_TYPE(CollectibleZoomPopupView);
LEXORA_DECLARE_TYPE(CollectibleZoomPopupViewFactory);
LEXORA_DECLARE_TYPE(CollectibleZoomPopupViewController);
