/*
 * Opens, runs and closes the zoom popup in answer to a signal. The controller takes the request,
 * picks the painting, heritage or statue surface, sets it up and hands it to the animator, which
 * lays it over its source and flies it to fit the root canvas. Until the flight ends, zoom input
 * and the late-frame checks are held back by _opening and the animator. Closing runs the same path
 * backwards: unsubscribe, log, fly back to the pose saved by PlayOpen, then clean up and run the
 * callbacks. The surface in _active and the listener ids belong together, so listeners must be
 * removed before _active changes.
 */
#include "game/meta/zoom/CollectibleZoomPopup.h"

#include <algorithm>
#include <cmath>

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/SwitchHolderDragHandler.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Null when the rect, its canvas or the root canvas is missing. PlayOpen then has nothing to fit
// into and leaves the surface at its collapsed scale and position.
Engine::RectTransform* RootRect(Engine::RectTransform* rect) {
    auto* canvas = rect ? rect->GameObject()->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    canvas = canvas ? canvas->RootCanvas() : nullptr;
    return canvas ? Engine::RectTransform::Of(canvas->GameObject()) : nullptr;
}
// The rect's centre in world space.
Vector3 WorldCentre(const Engine::RectTransform& rect) {
    // The centre is read from the rect and not from the transform's position, because the position
    // is the pivot, which need not lie in the middle.
    const Engine::Rect r = rect.GetRect();
    return rect.LocalToWorldMatrix().MultiplyPoint3x4(Vector3(r.Center().x, r.Center().y, 0));
}
// Moves the rect (by its local position) so that its centre lies on `world`.
void CentreOn(Engine::RectTransform& rect, Vector3 world) {
    // The offset is a direction, not a point, so it goes through MultiplyVector, which leaves the
    // parent's translation out. The z part is dropped below, so the rect keeps its depth.
    const Vector3 offset = world - WorldCentre(rect);
    Engine::RectTransform* parent = rect.ParentRect();
    const Vector3 local = parent ? parent->WorldToLocalMatrix().MultiplyVector(offset) : offset;
    rect.SetLocalPosition(rect.LocalPosition() + Vector3(local.x, local.y, 0));
}
}  // namespace

// ---- hand ----

void ZoomTutorialAnimator::AnimateTutorial() {
    // An end fade still running would deactivate this object when it completes, hiding the hand
    // that is being shown here.
    _endAnimation.Kill();
    GameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    _loopingTutorial.Kill();
    _loopingTutorial = Engine::Tweens::Sequence();
    if (hand) {
        // The frames clamp and do not repeat by themselves, since the sequence around them already
        // plays back and forth. The frames, tilt and arrows all last LoopDuration, so they turn
        // round together.
        if (auto frames = SpriteAnimationData(handFrames, LoopDuration, SpriteAnimationData::RepeatType::Clamp).DOAnimation(hand))
            _loopingTutorial.Join(frames->SetEase(Engine::Ease::InOutSine));
        auto* handRect = Engine::RectTransform::Of(hand->GameObject());
        handRect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 15));
        _loopingTutorial.Join(Engine::DOLocalRotate(*handRect, Vector3(0, 0, 4), LoopDuration).SetEase(Engine::Ease::InOutSine));
    }
    if (arrowsParent) {
        // The width is kept and the height is put back to 250 first, so a restart in mid-loop
        // still spreads from 250 to 390.
        const float width = arrowsParent->SizeDelta().x;
        arrowsParent->SetSizeDelta({width, ArrowsClosedHeight});
        _loopingTutorial.Join(Engine::DOSizeDelta(*arrowsParent, Vector2(width, ArrowsOpenHeight), LoopDuration).SetEase(Engine::Ease::InOutQuart));
    }
    // Endless, with every second pass played backwards: 0.5 s out and 0.5 s back make a full cycle
    // of one second.
    _loopingTutorial.SetLoops(-1, Engine::LoopType::Yoyo).SetLink(GameObject());
}

// The loop keeps moving while the hand fades, and is killed together with the deactivation at the
// end, so the hand does not freeze while still visible.
void ZoomTutorialAnimator::AnimateTutorialEnd() {
    _endAnimation.Kill();
    _endAnimation = Engine::Tweens::Sequence();
    if (canvasGroup) _endAnimation.Append(Engine::DOFade(*canvasGroup, 0, EndDuration).SetEase(Engine::Ease::OutQuad));
    _endAnimation.SetLink(GameObject()).OnComplete([this] {
        _loopingTutorial.Kill();
        GameObject()->SetActive(false);
    });
}

// ---- animator ----

Engine::RectTransform* CollectibleZoomAnimator::Begin(const std::function<void()>& onComplete) {
    Engine::RectTransform* rect = _target ? _target->RectTransform() : nullptr;
    // With nothing to animate the callback runs at once, inside the call. Callers must therefore
    // have their state ready before they call PlayOpen or PlayClose.
    if (!rect) {
        if (onComplete) onComplete();
        return nullptr;
    }
    // Opening and closing share _sequence, so two of them never pull at the same rect.
    _sequence.Kill();
    // A pinch during the flight would fight the tween for scale and position. PlayOpen gives the
    // input back when it completes; PlayClose leaves it off.
    if (IZoomController* zoom = _target->ZoomController()) zoom->SetInputEnabled(false);
    return rect;
}

// Both ends of the flight are found by really placing the rect: first over the source, then fitted
// to the canvas. Each pose is read back, the collapsed one is restored, and the tweens run between
// the two.
void CollectibleZoomAnimator::PlayOpen(Vector3 sourceWorldCenter, Vector2 sourceWorldSize, std::function<void()> onComplete) {
    Engine::RectTransform* rect = Begin(onComplete);
    if (!rect) return;
    // Laid over the source first.
    if (rect->ParentRect()) {
        const Vector3 lossy = rect->LossyScale();
        const Engine::Rect r = rect->GetRect();
        // One axis decides the scale, so the surface keeps its proportions. A surface 400 wide in
        // world units over a source 100 wide is scaled by 100 / 400 = 0.25.
        const float mine = _target->MatchSourceByHeight() ? r.height * lossy.y : r.width * lossy.x;
        const float source = _target->MatchSourceByHeight() ? sourceWorldSize.y : sourceWorldSize.x;
        // A zero size on either side would give a division by zero or a surface shrunk to nothing,
        // so the scale is then left as it is.
        if (mine != 0 && source != 0) rect->SetLocalScale(rect->LocalScale() * (source / mine));
        CentreOn(*rect, sourceWorldCenter);
    }
    // PlayClose flies back to this pose, so it is stored after the surface has been laid over its
    // source.
    _collapsedScale = rect->LocalScale();
    _collapsedPosition = rect->LocalPosition();

    // The open state: fitted into the root canvas, centred on it.
    Vector3 targetScale = _collapsedScale;
    Engine::RectTransform* root = RootRect(rect);
    Engine::RectTransform* widthSource = _target->OpenTargetWidthSource();
    if (root && widthSource && root->LossyScale().x != 0) {
        const Vector2 size = root->GetRect().Size();
        float h = size.y;
        if (_target->MaxHeight() > 0) h = std::min(h, _target->MaxHeight());
        // The size in root canvas units, measured while the surface is still collapsed. The factor
        // found below is therefore relative to _collapsedScale.
        const Vector2 source = Vector2::Scale(widthSource->GetRect().Size(), Vector2(widthSource->LossyScale().x / root->LossyScale().x,
                                                                                   widthSource->LossyScale().y / root->LossyScale().y));
        // The padding is taken off both sides and the rest cannot go below zero. With a canvas
        // 1080 wide, padding 40 and a source 250 wide, fitW is 1000 / 250 = 4.
        const float fitW = std::max(0.0f, size.x - 2 * _target->HorizontalPadding()) / (source.x != 0 ? source.x : 1);
        const float fitH = h / (source.y != 0 ? source.y : 1);
        // The smaller fit wins so that neither side overflows: fitW 4 and fitH 5 give 4. A source
        // without width is fitted by height, and one without height by width.
        const float factor = source.x == 0 ? fitH : source.y == 0 ? fitW : std::min(fitW, fitH);
        targetScale = _collapsedScale * factor;
    }
    // The scale is set before centring, because with an off-centre pivot the place of the centre
    // depends on the scale.
    rect->SetLocalScale(targetScale);
    if (root) CentreOn(*rect, WorldCentre(*root));
    const Vector3 targetPosition = rect->LocalPosition();
    // Back to the collapsed pose, so that the tweens below start from the source and not from the
    // open state.
    rect->SetLocalScale(_collapsedScale);
    rect->SetLocalPosition(_collapsedPosition);

    _sequence = Engine::Tweens::Sequence();
    if (_fade && _fade->canvasGroup) {
        _fade->canvasGroup->SetAlpha(0);
        _sequence.Insert(0, Engine::DOFade(*_fade->canvasGroup, 1, 0.2f).SetEase(Engine::Ease::InQuad));
    }
    _sequence.Insert(0, Engine::DOScale(*rect, targetScale, OpenDuration).SetEase(Engine::Ease::InOutSine));
    _sequence.Join(Engine::DOLocalMove(*rect, targetPosition, OpenDuration).SetEase(Engine::Ease::InOutQuad));
    if (_buttonCanvasGroup) {
        _buttonCanvasGroup->SetAlpha(0);
        _sequence.Append(Engine::DOFade(*_buttonCanvasGroup, 1, 0.2f).SetEase(Engine::Ease::InQuad).SetDelay(-0.2f));
    }
    if (_handTutorialCanvasGroup && _handTutorialCanvasGroup->GameObject()->ActiveSelf()) {
        _handTutorialCanvasGroup->SetAlpha(0);
        _sequence.Append(Engine::DOFade(*_handTutorialCanvasGroup, 1, 0.3f).SetEase(Engine::Ease::InQuad));
    }
    // Copied to a local so that the callback works on the surface this opening began with, even if
    // SetTarget has since changed _target.
    ICollectibleZoomSurface* target = _target;
    _sequence.SetLink(rect->GameObject()).OnComplete([target, onComplete = std::move(onComplete)] {
        if (IZoomController* zoom = target->ZoomController()) {
            // Home is taken once the flight has ended, since before that the rect is still between
            // its two poses. Input comes after it, so no gesture can shift the rect first.
            zoom->SetHomeToCurrent();
            zoom->SetInputEnabled(true);
        }
        if (onComplete) onComplete();
    });
}

// Flies from wherever pinching and panning left the surface to the pose stored by the last
// PlayOpen. It may interrupt an opening, because Begin kills the running sequence.
void CollectibleZoomAnimator::PlayClose(std::function<void()> onComplete) {
    Engine::RectTransform* rect = Begin(onComplete);
    if (!rect) return;
    _sequence = Engine::Tweens::Sequence();
    if (_buttonCanvasGroup) _sequence.Insert(0, Engine::DOFade(*_buttonCanvasGroup, 0, 0.1f).SetEase(Engine::Ease::OutQuad));
    if (_handTutorialCanvasGroup && _handTutorialCanvasGroup->GameObject()->ActiveSelf())
        _sequence.Insert(0, Engine::DOFade(*_handTutorialCanvasGroup, 0, 0.1f).SetEase(Engine::Ease::OutQuad));
    _sequence.Insert(0, Engine::DOScale(*rect, _collapsedScale, CloseDuration).SetEase(Engine::Ease::InOutSine));
    _sequence.Join(Engine::DOLocalMove(*rect, _collapsedPosition, CloseDuration).SetEase(Engine::Ease::InOutQuad));
    if (_fade && _fade->canvasGroup)
        _sequence.Append(Engine::DOFade(*_fade->canvasGroup, 0, 0.15f).SetEase(Engine::Ease::OutQuad).SetDelay(-0.1f));
    // The backdrop's fade is part of the same sequence, so onComplete waits for it as well as for
    // the flight.
    _sequence.SetLink(rect->GameObject()).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// ---- view ----

void CollectibleZoomPopupView::ShowStatueMode(bool rotate, bool animate) {
    if (!statueModeKnob) return;
    auto* knob = Engine::RectTransform::Of(statueModeKnob->GameObject());
    // Rotate mode puts the knob 14 units to the right with a golden tint, zoom mode 14 units to
    // the left in off-white.
    const float x = rotate ? 14.0f : -14.0f;
    const Engine::Color colour = rotate ? Engine::Color(0xD9 / 255.0f, 0xA4 / 255.0f, 0x41 / 255.0f, 1) : Engine::Color(0.96f, 0.95f, 0.91f, 1);
    // Killed before the instant branch too, or a slide still running would move the knob away from
    // the place set there.
    _knobTween.Kill();
    if (!animate) {
        knob->SetAnchoredPosition({x, 0});
        statueModeKnob->SetColor(colour);
        return;
    }
    // The knob slides to its side and takes its colour.
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.Join(Engine::DOAnchorPosX(*knob, x, StatueModeKnobSeconds).SetEase(Engine::Ease::OutQuad));
    s.Join(Engine::DOColor(*statueModeKnob, colour, StatueModeKnobSeconds));
    s.SetUpdate(true);
    s.SetLink(GameObject());
    _knobTween = s;
}

ICollectibleZoomPopupView* CollectibleZoomPopupViewFactory::Spawn(Engine::RectTransform* parent) {
    return Quenor::Kelvar::ObjectFactory<CollectibleZoomPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void CollectibleZoomPopupViewFactory::Despawn(ICollectibleZoomPopupView* view) {
    // The view comes back as its interface, so the cast is needed to reach its GameObject. A null
    // view or another implementation is ignored.
    if (auto* v = dynamic_cast<CollectibleZoomPopupView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- controller ----

void CollectibleZoomPopupViewController::Initialize() {
    // Looked up once and kept; each statue opening passes it to the surface through Construct.
    if (auto* camera = Engine::SceneManager::FindObjectOfType<Engine::Camera>()) _mainCam = camera;
    K::ContextExtensions::FollowEvent<OpenCollectibleZoomPopupSignal>(this, KELVAR_BIND(this, OnOpen), 0);
}

void CollectibleZoomPopupViewController::Build() {
    if (!view) return;
    if (BaseButtonView* close = view->CloseButton()) {
        // ClosePopup takes an optional callback, so a lambda adapts it to a click, which passes no
        // argument.
        BaseButtonModel model(K::Callback<>([this] { ClosePopup(); }));
        close->InitializeButton(model);
    }
    if (BaseButtonView* toggle = view->StatueModeToggle()) {
        BaseButtonModel model(KELVAR_BIND(this, ToggleStatueMode));
        toggle->InitializeButton(model);
    }
    // Each opening builds a new view, and its own swipe handler.
    if (SwitchHolderDragHandler* swipe = view->StatueModeToggleSwipe())
        _swipeId = swipe->OnSwipeCommitted.AddListener([this](bool wantRotate) { OnStatueModeSwipe(wantRotate); });
    if (BaseButtonView* action = view->PaintingActionButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnPaintingActionButtonClicked), Quenor::Ostrel::Localization::GetText("ViewYourPaintings"));
        action->InitializeButton(model);
    }
    if (::Fade* fade = view->GetFade(); fade && fade->button) {
        // Cleared before adding, so one click on the backdrop does not also run handlers left from
        // earlier.
        fade->button->ResetAllListeners();
        fade->button->ButtonClickEvent += K::Callback<>([this] { ClosePopup(); });
    }
}

// Can be repeated without doubling listeners, because the old ids are removed before new ones are
// added; 0 means not subscribed. It works on the surface in _active, so call it with false while
// _active still points at the subscribed one.
void CollectibleZoomPopupViewController::SubscribeSurface(bool on) {
    IZoomController* zoom = _active ? _active->ZoomController() : nullptr;
    if (!zoom) return;
    if (_interactedId) zoom->Interacted().RemoveListener(_interactedId);
    if (_dismissId) zoom->DismissRequested().RemoveListener(_dismissId);
    _interactedId = _dismissId = 0;
    if (!on) return;
    _interactedId = zoom->Interacted().AddListener([this] { OnZoomInteracted(); });
    _dismissId = zoom->DismissRequested().AddListener([this] { OnDismissRequested(); });
}

void CollectibleZoomPopupViewController::OnOpen(OpenCollectibleZoomPopupSignal& signal) {
    if (!signal.Request) return;
    // _active and _closing both stay set after a finished close, so the second test keeps a
    // surface that was already cleaned up from being handled again.
    if (_active && !_closing) {
        // Another zoom while one is shown: the shown one goes away first.
        SubscribeSurface(false);
        _active->Cleanup();
    }
    _request = signal.Request;
    _onClosed = _request->OnClosed;
    Open(true, 0);
    if (!view) return;
    // Made on the first opening and reused by later ones. LogClose stops it to get the seconds.
    if (!_timer && _monoActionService) _timer = std::make_unique<EngagedTimer>(*_monoActionService);
    if (_timer) _timer->Start();
    // Set before PlayOpen, which may complete inside its own call; setting it later would leave
    // the popup stuck in its opening state.
    _opening = true;
    _didZoom = _closing = false;

    ICollectibleZoomSurface* surfaces[] = {view->PaintingSurface(), view->HeritageSurface(), view->StatueSurface()};
    _active = _request->Type == CollectibleZoomType::Statue     ? surfaces[2]
              : _request->Type == CollectibleZoomType::Heritage ? surfaces[1]
                                                                : surfaces[0];
    // The view holds all three surfaces, so the two that do not belong to this request are
    // switched off.
    for (ICollectibleZoomSurface* s : surfaces)
        if (s) s->SurfaceObject()->SetActive(s == _active);
    if (!_active) return;
    // The statue surface gets its service and camera before Setup hands it the request.
    if (_request->Type == CollectibleZoomType::Statue)
        view->StatueSurface()->Construct(_dailyPuzzleService.get(), _mainCam);
    _active->Setup(*_request);
    SubscribeSurface(true);

    if (SwipeToDismissOverlay* overlay = view->DismissOverlay()) {
        // The callbacks read _active when they run, not now. A swipe may dismiss while the zoom is
        // at rest, so dragging an enlarged picture pans it instead; a surface without a zoom
        // controller counts as at rest.
        overlay->Configure([this] { return _active && (!_active->ZoomController() || _active->ZoomController()->IsAtRest()); },
                           [this] { return _active ? _active->RectTransform() : nullptr; }, [this] { ClosePopup(); });
        overlay->GameObject()->SetActive(true);
    }

    _paintingActionEnabled = _request->Type == CollectibleZoomType::Painting && _request->Source == "main_menu";
    // Watching starts in OnOpenComplete, because the threshold is measured on the fully opened
    // painting.
    _paintingActionMonitoring = false;
    if (BaseButtonView* action = view->PaintingActionButton()) {
        action->GameObject()->SetActive(_paintingActionEnabled);
        if (_paintingActionEnabled) {
            _paintingActionFadeTween.Kill();
            // SetControlVisible acts only on a change, so this flag and the group's real state
            // must be reset together. Otherwise a button hidden in the last opening could stay
            // hidden.
            _paintingActionVisible = true;
            if (auto* group = action->SelfCanvasGroup()) {
                group->SetAlpha(1);
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        }
    }

    _statueRotateMode = false;
    const bool statue = _request->Type == CollectibleZoomType::Statue;
    if (BaseButtonView* toggle = view->StatueModeToggle()) toggle->GameObject()->SetActive(statue);
    if (statue) view->ShowStatueMode(false, false);
    _statueToggleMonitoring = statue && view->EnableStatueToggleHideOnScale();
    // The same reset as for the painting button: the flag and the canvas group have to agree
    // before LateFrame compares them.
    if (_statueToggleMonitoring) {
        _statueToggleFadeTween.Kill();
        _statueToggleVisible = true;
        if (auto* group = view->StatueModeToggle() ? view->StatueModeToggle()->SelfCanvasGroup() : nullptr) {
            group->SetAlpha(1);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    }
    // Added once and kept across openings until Dismiss; between them LateFrame returns early.
    // Without the flag each opening would add another listener.
    if (_monoActionService && !_lateListening) {
        _monoActionService->AddLateFrameListener(KELVAR_BIND(this, LateFrame));
        _lateListening = true;
    }

    if (CollectibleZoomAnimator* animator = view->Animator()) {
        // The target comes first, since PlayOpen reads its rect and sizes from it.
        animator->SetTarget(_active);
        animator->PlayOpen(_request->SourceWorldCenter, _request->SourceWorldSize, [this] { OnOpenComplete(); });
    } else {
        OnOpenComplete();
    }
    // Given the same duration as the flight, so the turn and the move end together.
    if (statue) view->StatueSurface()->PlayOpenRotation(CollectibleZoomAnimator::OpenDuration);

    _tutorialPending = !PersistentDataService::GetBool(TutorialSeenKey);
    if (Engine::GameObject* hand = view->ZoomTutorial()) hand->SetActive(_tutorialPending);
    if (_tutorialPending) PlayTutorial(true);
    // A listener of its own beside the one from SubscribeSurface, so that it can be removed after
    // the first touch while did_zoom tracking goes on.
    if (_tutorialPending && _active->ZoomController())
        _tutorialId = _active->ZoomController()->Interacted().AddListener([this] { OnTutorialInteracted(); });
}

// Ends the opening and works out at which zoom the painting would reach the action button. If a
// needed part is missing or the painting has no height, monitoring stays off and the button stays
// visible.
void CollectibleZoomPopupViewController::OnOpenComplete() {
    _opening = false;
    _paintingActionMonitoring = false;
    if (!_paintingActionEnabled || !view || !view->PaintingActionButton() || !view->PaintingSurface()) return;
    Engine::RectTransform* borders = view->PaintingSurface()->BordersRectTransform();
    auto* button = Engine::RectTransform::Of(view->PaintingActionButton()->GameObject());
    if (!borders || !button) return;
    const auto b = borders->GetWorldCorners();
    // The highest and lowest of the four corners are taken, so the result does not depend on their
    // order or on a rotation.
    const float top = std::max({b[0].y, b[1].y, b[2].y, b[3].y}), bottom = std::min({b[0].y, b[1].y, b[2].y, b[3].y});
    const float half = (top - bottom) / 2;
    if (half <= 0.0001f) return;
    const auto c = button->GetWorldCorners();
    const float buttonTop = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Scaled about its centre, the painting's lower edge lies at centre - half * scale; this
    // solves for the scale at which it meets the button's top. With top 8, bottom 2 and buttonTop
    // -1 it gives (5 + 1) / 3 = 2, and at scale 2 the edge is at 5 - 6 = -1.
    _paintingActionScaleThreshold = ((top + bottom) / 2 - buttonTop) / half;
    _paintingActionMonitoring = true;
}

void CollectibleZoomPopupViewController::SetControlVisible(BaseButtonView* button, bool visible, bool& state, Engine::Tween& fade,
                                                           float duration) {
    // LateFrame calls this on every frame, so an unchanged state must return here or the fade
    // would restart each time and never finish.
    if (!button || visible == state) return;
    state = visible;
    auto* group = button->SelfCanvasGroup();
    if (!group) return;
    // Clicks are switched at once while the alpha still fades, so a button on its way out can no
    // longer be pressed.
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
    fade.Kill();
    fade = Engine::DOFade(*group, visible ? 1.0f : 0.0f, duration).SetEase(Engine::Ease::Linear);
}

void CollectibleZoomPopupViewController::LateFrame() {
    if (_opening || _closing || !_active || !view) return;
    IZoomController* zoom = _active->ZoomController();
    // A surface without a zoom controller counts as unscaled. The comparisons below are strict:
    // with a threshold of 1.5 the toggle shows at 1.4 and is hidden from exactly 1.5.
    const float scale = zoom ? zoom->ZoomScale() : 1.0f;
    if (_statueToggleMonitoring)
        SetControlVisible(view->StatueModeToggle(), scale < view->StatueToggleHideScaleThreshold(), _statueToggleVisible, _statueToggleFadeTween,
                          StatueToggleFadeDuration);
    if (_paintingActionMonitoring)
        SetControlVisible(view->PaintingActionButton(), scale < _paintingActionScaleThreshold, _paintingActionVisible, _paintingActionFadeTween,
                          PaintingActionFadeDuration);
}

// Must run before the request is reset, as the event's fields come from it. Each collectible type
// has its own event name and its own identifying fields.
void CollectibleZoomPopupViewController::LogClose() {
    if (!_request) return;
    // Whole seconds, or 0 when no timer could be made.
    const auto seconds = static_cast<long long>(_timer ? _timer->Stop() : 0);
    const auto& r = *_request;
    const int collected = r.IsCollected ? 1 : 0, zoomed = _didZoom ? 1 : 0;
    switch (r.Type) {
        case CollectibleZoomType::Painting:
            Quenor::Ostrel::Analytics::LogEvent("painting_zoomed", {{"source", r.Source}, {"painting_id", r.CollectibleId}, {"room_id", r.RoomId},
                                                                   {"movement_key", r.MovementKey}, {"is_collected", collected},
                                                                   {"did_zoom", zoomed}, {"seconds", seconds}});
            break;
        case CollectibleZoomType::Heritage:
            Quenor::Ostrel::Analytics::LogEvent("heritage_zoomed", {{"source", r.Source}, {"artifact_id", r.HeritageArtifactId},
                                                                   {"is_collected", collected}, {"did_zoom", zoomed}, {"seconds", seconds}});
            break;
        case CollectibleZoomType::Statue:
            Quenor::Ostrel::Analytics::LogEvent("statue_zoomed", {{"source", r.Source}, {"month", r.StatueMonth}, {"year", r.StatueYear},
                                                                 {"is_collected", collected}, {"did_zoom", zoomed}, {"seconds", seconds}});
            break;
    }
}

void CollectibleZoomPopupViewController::ClosePopup(std::function<void()> afterClose) {
    // A second close during the flight back is ignored, and its afterClose is dropped with it.
    if (_closing || !_request) return;
    _closing = true;
    _statueToggleMonitoring = _paintingActionMonitoring = false;
    // Done before the flight so that a late gesture cannot set _didZoom or ask for another close.
    SubscribeSurface(false);
    LogClose();
    if (_request->Type == CollectibleZoomType::Statue && view && view->StatueSurface())
        view->StatueSurface()->PlayCloseRotation(CollectibleZoomAnimator::CloseDuration);
    auto finish = [this, afterClose = std::move(afterClose)] {
        Close();
        if (_active) _active->Cleanup();
        // The callback is moved out and the request reset before anything outside runs. A callback
        // that opens the popup again would otherwise have its new request wiped here.
        auto onClosed = std::move(_onClosed);
        _onClosed = nullptr;
        _request.reset();
        if (onClosed) onClosed();
        if (afterClose) afterClose();
    };
    if (view && view->Animator()) view->Animator()->PlayClose(std::move(finish));
    else finish();
}

// Returns whether the mode changed. It refuses during opening and closing, for anything but a
// statue, and when the mode is already the wanted one.
bool CollectibleZoomPopupViewController::SetStatueRotateMode(bool rotate) {
    if (_opening || _closing || !_active || !_request || _request->Type != CollectibleZoomType::Statue || rotate == _statueRotateMode)
        return false;
    _statueRotateMode = rotate;
    StatueZoomSurface* surface = view->StatueSurface();
    IZoomController* zoom = _active->ZoomController();
    if (rotate) {
        // Zoom input and the dismiss overlay are switched off first, so a drag meant to turn the
        // statue neither pans nor closes. The return to the home pose and the entry into rotate
        // mode both take 0.4 s.
        if (zoom) zoom->SetInputEnabled(false);
        if (auto* overlay = view->DismissOverlay()) overlay->GameObject()->SetActive(false);
        if (zoom) zoom->AnimateToHome(0.4f);
        if (surface) surface->EnterRotateMode(0.4f);
    } else {
        if (surface) surface->SetRotateMode(false);
        if (auto* overlay = view->DismissOverlay()) overlay->GameObject()->SetActive(true);
        if (zoom) zoom->SetInputEnabled(true);
    }
    // The hand teaches pinching, which rotate mode does not accept, so it goes away there and
    // returns with zoom mode if still pending.
    if (_tutorialPending) PlayTutorial(!rotate);
    view->ShowStatueMode(_statueRotateMode);
    return true;
}

void CollectibleZoomPopupViewController::ToggleStatueMode() {
    SwitchHolderDragHandler* swipe = view ? view->StatueModeToggleSwipe() : nullptr;
    // Without this a swipe to rotate mode would be undone by its own click: the swipe sets true,
    // and the click would flip it to false. The redraw puts the knob on the side of the current
    // mode.
    if (swipe && swipe->ConsumeClickSuppression()) {
        // The click that ends a swipe: the swipe has decided.
        view->ShowStatueMode(_statueRotateMode);
        return;
    }
    SetStatueRotateMode(!_statueRotateMode);
}

// A swipe names the mode it wants, so unlike a click it cannot flip the state; asking for the
// current mode changes nothing.
void CollectibleZoomPopupViewController::OnStatueModeSwipe(bool wantRotate) { SetStatueRotateMode(wantRotate); }

// Prefers the animated hand; without an animator the still hand object is just shown or hidden.
void CollectibleZoomPopupViewController::PlayTutorial(bool on) {
    ZoomTutorialAnimator* hand = view ? view->TutorialAnimator() : nullptr;
    if (hand && on) hand->AnimateTutorial();
    else if (hand) hand->AnimateTutorialEnd();
    else if (Engine::GameObject* still = view ? view->ZoomTutorial() : nullptr) still->SetActive(on);
}

// Feeds did_zoom in the closing event; OnOpen clears it for the next collectible.
void CollectibleZoomPopupViewController::OnZoomInteracted() { _didZoom = true; }
void CollectibleZoomPopupViewController::OnDismissRequested() { ClosePopup(); }

void CollectibleZoomPopupViewController::OnTutorialInteracted() {
    if (!_tutorialPending) return;
    // The first touch settles it for good: the saved flag keeps later openings from showing the
    // hand, and the listener removes itself.
    _tutorialPending = false;
    PersistentDataService::SetBool(TutorialSeenKey, true);
    PlayTutorial(false);
    if (_active && _active->ZoomController() && _tutorialId) _active->ZoomController()->Interacted().RemoveListener(_tutorialId);
    _tutorialId = 0;
}

void CollectibleZoomPopupViewController::OnPaintingActionButtonClicked() {
    if (!_request || _closing) return;
    Quenor::Ostrel::Analytics::LogEvent("painting_zoom_view_more_clicked",
                                        {{"painting_id", _request->CollectibleId}, {"room_id", _request->RoomId},
                                         {"movement_key", _request->MovementKey}});
    // Navigation waits until the popup has flown back, been cleaned up and run its OnClosed
    // callback.
    ClosePopup([this] { K::ContextExtensions::SendEvent(this, std::make_shared<NavigateToMuseumSignal>(false)); });
}

// Teardown without a flight back: no closing event is logged and OnClosed is not run. The signal
// is unfollowed first, so no new opening can begin.
void CollectibleZoomPopupViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<OpenCollectibleZoomPopupSignal>(this, KELVAR_BIND(this, OnOpen));
    if (_monoActionService && _lateListening) _monoActionService->RemoveLateFrameListener(KELVAR_BIND(this, LateFrame));
    _lateListening = false;
    _statueToggleFadeTween.Kill();
    _paintingActionFadeTween.Kill();
    if (view && view->StatueModeToggleSwipe() && _swipeId) view->StatueModeToggleSwipe()->OnSwipeCommitted.RemoveListener(_swipeId);
    _swipeId = 0;
    if (_timer) _timer->Stop();
    if (view && _active) {
        // Listeners are removed while _active still names their surface; it is cleared last
        // because both removals go through it.
        SubscribeSurface(false);
        if (_tutorialId && _active->ZoomController()) _active->ZoomController()->Interacted().RemoveListener(_tutorialId);
        _active->Cleanup();
    }
    _active = nullptr;
}

// Type descriptions of CollectibleZoomPopup.h.
LEXORA_TYPE(ZoomTutorialAnimator, "ZoomTutorialAnimator") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(CollectibleZoomAnimator, "CollectibleZoomAnimator") { t.Module("Game").Base<Engine::Component>(); }
// An interface with pure virtual methods cannot be instantiated, hence no factory.
LEXORA_TYPE(ICollectibleZoomPopupView, "ICollectibleZoomPopupView") { t.NoFactory(); }
LEXORA_TYPE(CollectibleZoomPopupView, "CollectibleZoomPopupView") { t.Base<BasePopup>().Interface<ICollectibleZoomPopupView>(); }
LEXORA_TYPE(CollectibleZoomPopupViewFactory, "CollectibleZoomPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ICollectibleZoomPopupView>>();
}
LEXORA_TYPE(CollectibleZoomPopupViewController, "CollectibleZoomPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<ICollectibleZoomPopupView>>();
    // May be null, and each use checks for that. Without it there is no timer and no LateFrame, so
    // the logged time is 0 and the buttons do not hide on zoom.
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    // Not used by the controller itself; it is passed on to the statue surface as a plain pointer,
    // while the controller keeps its shared ownership.
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
