/*
 * Runs the curators' selection screen: its milestone row, painting slots, countdown, opening
 * animation and sharing. The controller opens it on a signal, and Build then fills the slots from
 * the service, claims reached milestones, refreshes the view and starts the animator. The service
 * holds the progress; the views only show the state they are given, apart from closing their own
 * tooltips and stepping the countdown. Order matters in Build: the animation info is read before
 * claiming and marking paintings as seen, since both change what counts as new. Sharing hides the
 * controls, captures the frame for a preview, and puts the controls back when the preview closes.
 */
#include "game/events/CuratorsSelectionScreen.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Cultures.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SalesBadge.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/ShineSweep.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;
namespace TS = Engine;

namespace {

// Accepts null, so optional parts can be switched without a check at the call. It switches the
// whole game object, not just the component.
void CuratorsShow(Engine::Component* c, bool on) {
    if (c) c->GameObject()->SetActive(on);
}

// Finds the first press that began this frame. The position is written only when the result is
// true, and the event is not consumed, so a button under the same press can still react to it.
bool CuratorsPressStarted(Engine::Vector2& at) {
    for (const auto& e : Engine::Input::PointerEvents())
        if (e.phase == Engine::PointerPhase::Down) {
            at = e.position;
            return true;
        }
    return false;
}

// Ignores a missing button, and leaves the model's text untouched when the label is empty. The
// actions passed in capture a raw this, so the button must not be pressed after its owner is gone.
void CuratorsBind(BaseButtonView* button, std::function<void()> action, const std::string& label = {}) {
    if (!button) return;
    BaseButtonModel model(K::Callback<>([action = std::move(action)] { action(); }));
    if (!label.empty()) model.Text = label;
    button->InitializeButton(model);
}

}  // namespace

// ---- milestone slot ----

void MilestoneSlotView::Initialize(int stepNumber, int rewardAmount, const std::string& rewardType) {
    // The step number is 1-based and doubles as the progress this slot requires.
    _rewardAmount = rewardAmount;
    _rewardType = rewardType;
    _requiredProgress = stepNumber;
    if (NumberText) NumberText->SetText(std::to_string(stepNumber));
    if (RewardHolder) RewardHolder->GameObject()->SetActive(IsMilestone);
    if (IsMilestone && RewardButton) CuratorsBind(RewardButton, [this] { ShowTooltip(); });
    // Every slot starts unchecked with its tooltip closed. The real state comes from
    // RefreshMilestoneSlots, so Initialize has to run before it or it would wipe the check mark.
    CuratorsShow(Check, false);
    HideTooltip();
}

void MilestoneSlotView::SetIcon(const CurrencyIcon& icon) { icon.Set(RewardIcon, RewardShine); }

// Leaves the reward holder alone, so an unreached milestone keeps showing the reward that
// Initialize switched on.
void MilestoneSlotView::SetIncomplete() {
    CuratorsShow(ProgressGreen, false);
    CuratorsShow(Check, false);
}

// Reached but not claimed: the reward stays visible beside the check. On a plain step this gives
// the same result as SetClaimed.
void MilestoneSlotView::SetCompleted() {
    CuratorsShow(ProgressGreen, true);
    CuratorsShow(Check, IsMilestone);
    if (IsMilestone && RewardHolder) RewardHolder->GameObject()->SetActive(true);
}

// Differs from SetCompleted only in hiding the reward, which the player already has.
void MilestoneSlotView::SetClaimed() {
    CuratorsShow(ProgressGreen, true);
    CuratorsShow(Check, IsMilestone);
    if (IsMilestone && RewardHolder) RewardHolder->GameObject()->SetActive(false);
}

void MilestoneSlotView::ShowTooltip() {
    if (!Tooltip) return;
    if (Tooltip->SalesText) Tooltip->SalesText->SetText("x" + std::to_string(_rewardAmount));
    Tooltip->SetActive(true);
    // A second tap restarts the delay. Without the kill, taps at 0 s and 2 s would close the
    // tooltip at 3 s, through the first call, instead of at 5 s.
    if (_tooltipClose) _tooltipClose->Kill();
    _tooltipClose = Engine::Tweens::DelayedCall(3.0f, [this] { HideTooltip(); }, false);
    // The delayed call holds a raw this, so it is tied to the life of this object.
    _tooltipClose->SetLink(GameObject());
}

// The badge's inner object is what gets tested if there is one, otherwise the tooltip's own
// object. Update makes the same choice for its hit test, and the two must agree.
bool MilestoneSlotView::TooltipShown() const { return Tooltip && (Tooltip->BadgeObj ? Tooltip->BadgeObj : Tooltip->GameObject())->ActiveSelf(); }

// Also serves as the delayed call's callback and as the reset in Initialize, so it has to work
// when no tooltip is open and no call is pending.
void MilestoneSlotView::HideTooltip() {
    if (_tooltipClose) _tooltipClose->Kill();
    _tooltipClose.reset();
    if (Tooltip) Tooltip->SetActive(false);
}

// Closes the tooltip early on a press outside it. A press inside leaves it to the delayed call.
void MilestoneSlotView::Update() {
    if (!TooltipShown()) return;
    Engine::Vector2 at;
    if (!CuratorsPressStarted(at)) return;
    auto* rect = Engine::RectTransform::Of(Tooltip->BadgeObj ? Tooltip->BadgeObj : Tooltip->GameObject());
    // Without a rect there is nothing to test against, so a press anywhere closes the tooltip.
    if (rect && Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, at)) return;
    HideTooltip();
}

void MilestoneSlotView::OnDestroy() {
    if (_tooltipClose) _tooltipClose->Kill();
    _tooltipClose.reset();
}

// ---- painting slots ----

void CuratorsSelectionRoomPainting::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    GameObject()->SetActive(true);
    if (PaintingImage) {
        PaintingImage->SetSprite(sprite);
        PaintingImage->SetEnabled(sprite != nullptr);
    }
}

void CuratorsSelectionRoomPainting::SetDisabled() { GameObject()->SetActive(false); }

CuratorsSelectionRoomPainting* PaintingSlotView::GetActivePainting(float r) const {
    if (std::fabs(r - 1.0f) < 0.1f) return _square;
    return r < 1.0f ? _vertical : _horizontal;
}

void PaintingSlotView::SetFilled(const std::shared_ptr<Engine::Sprite>& sprite) {
    // A refresh can bring a picture of another shape, so the three frames are turned off first;
    // otherwise the old frame would stay visible behind the new one.
    for (auto* frame : {_horizontal, _square, _vertical})
        if (frame) frame->SetDisabled();
    // With no sprite, or one without height, the ratio stays 1 and the square frame is used. The
    // height test also prevents a division by zero.
    float r = 1.0f;
    if (sprite && sprite->rect.height > 0) r = sprite->rect.width / sprite->rect.height;
    if (CuratorsSelectionRoomPainting* frame = GetActivePainting(r)) frame->SetSprite(sprite);
    if (TapButton) TapButton->GameObject()->SetActive(true);
}

// With its button off, an empty slot gives no taps, so no info popup is asked for.
void PaintingSlotView::SetEmpty() {
    if (TapButton) TapButton->GameObject()->SetActive(false);
}

// Unlike a milestone's tooltip, this one closes on a press anywhere, its own area included.
void CuratorSelectionScreenTooltip::Update() {
    Engine::Vector2 at;
    if (CuratorsPressStarted(at)) GameObject()->SetActive(false);
}

// ---- view ----

void CuratorsSelectionScreenView::StartCountdown(DateTime resetDate) {
    _resetDate = resetDate;
    _countdownRunning = true;
    CountdownStep();
}

void CuratorsSelectionScreenView::CountdownStep() {
    const DateTime now = Quenor::Ostrel::DateTimeAPI::Now();
    const Engine::TimeSpan remaining = _resetDate - now;
    // The text is written before the end is tested, so the final zero or negative time is shown
    // too before the countdown stops.
    if (timerText) timerText->SetText(UIExtensions::FormatRemainingTime(remaining));
    if (remaining <= Engine::TimeSpan()) {
        _countdownRunning = false;
        return;
    }
    // Wakes at the clock's next whole second.
    const double wait = 1.0 - now.Millisecond() / 1000.0;
    // At 250 ms past a second the wait is 0.75 s, and exactly on a second it is 1 s. Taking the
    // wait from the clock in each step keeps small delays from adding up.
    _nextStepAt = Engine::Time::RealtimeSinceStartup() + wait;
    Engine::FrameLoop::Instance().RequestFrameIn(wait);
}

// Frames can come early for other reasons, such as a tap or a tween. Such a frame changes no text
// and asks again for the time left: with the next step at 100.0 and now at 99.6, a frame in 0.4 s.
void CuratorsSelectionScreenView::Update() {
    if (!_countdownRunning) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    if (now >= _nextStepAt) CountdownStep();
    else Engine::FrameLoop::Instance().RequestFrameIn(_nextStepAt - now);
}

// Share mode has to be set before this call, because the picture is taken from what the screen
// draws. The running capture is stopped and the old image dropped first, so two captures do not
// fill the same preview.
void CuratorsSelectionScreenView::CaptureForPreview(Engine::Camera* cam) {
    if (!uiCaptureAndShare) return;
    Engine::Routines::Stop(_capture);
    uiCaptureAndShare->CleanupCapturedImage();
    // The frame read is the one drawn in share mode, at the end of this frame.
    _capture = StartRoutine(uiCaptureAndShare->CaptureForPreviewRoutine(cam, previewBody, previewImage, previewFitter));
}

const std::vector<std::uint8_t>& CuratorsSelectionScreenView::CapturedPng() const {
    // The method returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<std::uint8_t> none;
    return uiCaptureAndShare ? uiCaptureAndShare->CapturedImageBytes() : none;
}

// False means there was nothing to share, for example when the button is tapped before the capture
// is ready. True means the picture was handed over, not that the player finished sharing.
bool CuratorsSelectionScreenView::ShareCaptured(const std::string& shareText) {
    if (!uiCaptureAndShare || !uiCaptureAndShare->HasCapture()) return false;
    uiCaptureAndShare->ShareCaptured(shareText, "curators_share");
    return true;
}

void CuratorsSelectionScreenView::CleanupCapturedImage() {
    // Stopping comes first: a capture still under way could otherwise fill the preview again after
    // it was cleared and hidden.
    Engine::Routines::Stop(_capture);
    if (uiCaptureAndShare) uiCaptureAndShare->CleanupCapturedImage();
    if (previewBody) previewBody->SetActive(false);
}

ICuratorsSelectionScreenView* CuratorsSelectionScreenViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<CuratorsSelectionScreenView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void CuratorsSelectionScreenViewFactory::Despawn(ICuratorsSelectionScreenView* view) {
    // The interface does not give access to the game object, hence the cast to the concrete view.
    // A null or foreign view is ignored.
    if (auto* v = dynamic_cast<CuratorsSelectionScreenView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- opening animation ----

CuratorSelectionOpeningAnimator::CuratorSelectionOpeningAnimator(CuratorsSelectionScreenView* view, CuratorsSelectionAnimationInfo info)
    : View(view), AnimationInfo(std::move(info)) {}

// Stops the sequence with its owner, so replacing the animator in a later Build also ends the
// previous animation.
CuratorSelectionOpeningAnimator::~CuratorSelectionOpeningAnimator() { Stop(); }

bool CuratorSelectionOpeningAnimator::Running() const { return _main && _main->IsActive(); }

void CuratorSelectionOpeningAnimator::Stop() {
    if (_main) _main->Kill();
    _main.reset();
}

// An earlier run is stopped first, so two sequences do not move the same parts. The link ties the
// new one to the view, whose parts its callbacks use through raw pointers.
void CuratorSelectionOpeningAnimator::Play() {
    Stop();
    if (!View) return;
    Engine::Sequence main = Engine::Tweens::Sequence();
    main.SetLink(View->GameObject());
    SetupMainAnimation(main);
    _main = main;
}

// Builds one claimed milestone's animation. The shine and the rise start at 0, the check fades in
// from 0.3 to 0.6 s, and the reward fades out from 0.4 to 1.4 s. A slot without a reward holder
// yields an empty sequence, which the caller can still insert.
Engine::Sequence CuratorSelectionOpeningAnimator::GetSlotMilestoneCompleteSequence(MilestoneSlotView& slot) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    Engine::CanvasGroup* holder = slot.RewardHolder;
    if (!holder) return s;
    Engine::GameObject* go = holder->GameObject();
    // By now the milestone is claimed and SetClaimed has hidden the holder, so it must be switched
    // on again to be seen leaving.
    s.AppendCallback([go] { go->SetActive(true); });
    if (slot.RewardShineSweep) s.Insert(0, slot.RewardShineSweep->GetShineAnimation(0.5f));
    s.Insert(0.4f, TS::DOFade(*holder, 0.0f, 1.0f)
                       .OnStart([go] { go->SetActive(true); })
                       .OnComplete([go, holder] {
                           // The holder ends hidden, but with its alpha back at 1; otherwise the
                           // next SetCompleted would switch on a reward that cannot be seen.
                           go->SetActive(false);
                           holder->SetAlpha(1);
                       }));
    // The target is worked out while the sequence is built: a holder at y 20 rises to 30.
    if (auto* rect = Engine::RectTransform::Of(go)) s.Insert(0, TS::DOAnchorPosY(*rect, rect->AnchoredPosition().y + 10, 1.0f).SetEase(Engine::Ease::OutCirc));
    if (slot.Check) {
        Engine::Graphic* check = slot.Check;
        s.Insert(0, TS::DOFade(*check, 1.0f, 0.3f).From(0.0f).SetDelay(0.3f).OnStart([check] { check->GameObject()->SetActive(true); }));
    }
    return s;
}

// Every part starts at the start of its sequence (an explicit insert: a join would follow the delay of
// the part before it).
void CuratorSelectionOpeningAnimator::SetupMainAnimation(Engine::Sequence& main) {
    CuratorsSelectionScreenView& v = *View;
    if (v.screenRect) {
        Engine::GameObject* screen = v.screenRect->GameObject();
        main.Insert(0, TS::DOScale(*screen, 1.0f, 1.0f).From(1.05f).SetEase(Engine::Ease::OutQuart));
    }
    for (Engine::CanvasGroup* group : {v.closeGroup, v.infoGroup, v.progressBarGroup, v.timerGroup})
        if (group) main.Insert(0, AnimationUtilities::DOFadeIn(*group, 1.0f, true));
    // A bare From makes the computed value the start and the current position the end: a row at y
    // -100 starts at -75 and settles at -100. The layout must therefore be final before the
    // animator runs.
    if (v.timerRow) main.Insert(0, TS::DOAnchorPosY(*v.timerRow, v.timerRow->AnchoredPosition().y + 25, 1.0f).From().SetEase(Engine::Ease::OutCirc));
    if (v.titleText) {
        main.Insert(0, AnimationUtilities::DOFadeIn(*v.titleText, 1.0f, true).SetDelay(0.2f));
        if (auto* rect = Engine::RectTransform::Of(v.titleText->GameObject()))
            main.Insert(0, TS::DOAnchorPosY(*rect, rect->AnchoredPosition().y + 25, 1.0f).From().SetEase(Engine::Ease::OutCirc));
    }
    if (v.descriptionText) main.Insert(0, AnimationUtilities::DOFadeIn(*v.descriptionText, 1.0f, true));
    if (v.shareGroup) main.Insert(0, AnimationUtilities::DOFadeIn(*v.shareGroup, 1.0f, true).SetDelay(0.2f));
    // With nothing new to show, the sequence ends with the screen's entrance.
    if (!AnimationInfo.HasAnimations()) return;

    using Preset = AnimationUtilities::VibrationPreset;
    // The two groups run differently: step parts are inserted at 0 and play together, while
    // painting arrivals are appended and play one after another. Three new paintings of 1 s each
    // take 3 s.
    Engine::Sequence steps = Engine::Tweens::Sequence();
    Engine::Sequence paintings = Engine::Tweens::Sequence();
    for (const auto& step : AnimationInfo.steps) {
        // Step numbers are 1-based. A step of 0 would give -1, which becomes a huge unsigned
        // index, and the size tests here and below turn it into null.
        const std::size_t i = static_cast<std::size_t>(step.stepNumber - 1);
        MilestoneSlotView* slot = i < v.milestoneSlots.size() ? v.milestoneSlots[i] : nullptr;
        // A step plays if its painting is new or if its milestone is being claimed now, so a
        // reward whose painting was already seen is still animated.
        if (slot && step.hasPainting && (step.isNewPainting || step.shouldClaimNow)) {
            if (slot->ProgressGreen) {
                Engine::Graphic* green = slot->ProgressGreen;
                steps.Insert(0, TS::DOFade(*green, 1.0f, 0.3f).From(0.0f).SetDelay(0.2f).OnStart([] {
                    AnimationUtilities::Vibrate(AnimationUtilities::SelectForPlatform(Preset::LightSelection, Preset::Selection));
                }));
            }
            if (step.isMilestone && step.shouldClaimNow) {
                // RefreshUI has already hidden this claimed reward. It is switched on while
                // building, so that it is visible during the entrance and not just from the moment
                // its own sequence begins.
                if (slot->RewardHolder) slot->RewardHolder->GameObject()->SetActive(true);
                steps.Insert(0, GetSlotMilestoneCompleteSequence(*slot));
            }
        }
        PaintingSlotView* painting = i < v.paintingSlots.size() ? v.paintingSlots[i] : nullptr;
        if (painting && step.isNewPainting) {
            // Fade, shrink from 1.4 and drop by 15 share one start inside the arrival, so they
            // move as one. The vibration is placed at that same start.
            Engine::Sequence arrival = Engine::Tweens::Sequence();
            if (painting->CanvasGroup) arrival.Insert(0, TS::DOFade(*painting->CanvasGroup, 1.0f, 1.0f).From(0.0f));
            Engine::GameObject* go = painting->GameObject();
            arrival.Insert(0, TS::DOScale(*go, 1.0f, 1.0f).From(1.4f).SetEase(Engine::Ease::OutBack));
            if (auto* rect = Engine::RectTransform::Of(go))
                arrival.Insert(0, TS::DOAnchorPosY(*rect, rect->AnchoredPosition().y + 15, 1.0f).From().SetEase(Engine::Ease::OutCubic));
            arrival.InsertCallback(0, [] {
                AnimationUtilities::Vibrate(AnimationUtilities::SelectForPlatform(Preset::LightImpact, Preset::HeavyImpact));
            });
            paintings.Append(arrival);
        }
    }
    // Appending in this order lets the entrance finish first, then the steps, then the paintings.
    main.Append(steps);
    main.Append(paintings);
}

// ---- controller ----

CuratorsSelectionScreenViewController::CuratorsSelectionScreenViewController() = default;
CuratorsSelectionScreenViewController::~CuratorsSelectionScreenViewController() = default;

// The signals are followed for the controller's life, not just while the screen is open, so the
// handlers have to cope with having no view. A signal added here needs its counterpart in Dismiss.
void CuratorsSelectionScreenViewController::Initialize() {
    ContextExtensions::FollowEvent<CuratorsSelectionMilestoneUnlockedSignal>(this, KELVAR_BIND(this, OnMilestoneUnlocked), 0);
    ContextExtensions::FollowEvent<CuratorsSelectionMilestoneClaimedSignal>(this, KELVAR_BIND(this, OnMilestoneClaimed), 0);
    ContextExtensions::FollowEvent<OpenCuratorsSelectionScreenSignal>(this, KELVAR_BIND(this, OpenExhibitionScreen), 0);
    ContextExtensions::FollowEvent<ActivateCuratorsSelectionVisualsSignal>(this, KELVAR_BIND(this, ActivateVisuals), 0);
}

void CuratorsSelectionScreenViewController::Dismiss() {
    // The tween and the animation are stopped before the unfollowing, so they end even if that
    // throws. The exception is logged and does not leave Dismiss.
    if (_tooltipHide) _tooltipHide->Kill();
    _tooltipHide.reset();
    if (_animator) _animator->Stop();
    try {
        ContextExtensions::UnfollowEvent<CuratorsSelectionMilestoneUnlockedSignal>(this, KELVAR_BIND(this, OnMilestoneUnlocked));
        ContextExtensions::UnfollowEvent<CuratorsSelectionMilestoneClaimedSignal>(this, KELVAR_BIND(this, OnMilestoneClaimed));
        ContextExtensions::UnfollowEvent<OpenCuratorsSelectionScreenSignal>(this, KELVAR_BIND(this, OpenExhibitionScreen));
        ContextExtensions::UnfollowEvent<ActivateCuratorsSelectionVisualsSignal>(this, KELVAR_BIND(this, ActivateVisuals));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[CuratorsSelectionScreen] Error unsubscribing: ") + e.what());
    }
}

// Null while no screen is open, and also if the view is of another class. Methods called from
// outside test it; helpers such as SetupButtons rely on their caller having done so.
CuratorsSelectionScreenView* CuratorsSelectionScreenViewController::ScreenView() const {
    return dynamic_cast<CuratorsSelectionScreenView*>(view);
}

void CuratorsSelectionScreenViewController::OpenExhibitionScreen(OpenCuratorsSelectionScreenSignal&) {
    if (view) return;   // already open: the tutorial's closing asks again
    Open(true, 0);
    // Sent only when the screen really opened; a repeated request has returned before this.
    ContextExtensions::SendEvent(this, std::make_shared<ExitedMainMenuSignal>());
}

void CuratorsSelectionScreenViewController::Build() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v || !_curatorsSelectionService) return;
    // The controller outlives its views, so a screen closed in share mode must not pass the flag
    // on to the next one.
    _shareMode = false;
    if (v->timerRow) RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(v->timerRow);
    SetupButtons();
    InitializeMilestoneSlots();
    // This snapshot has to come before the claiming and MarkPaintingsSeen below. Taken later, it
    // could find no milestone to claim and no new painting, and the opening would play without
    // them.
    _animationInfo = _curatorsSelectionService->GetAnimationInfo();
    ClaimUnclaimedMilestones();
    // Runs after the claims, so that claimed milestones are drawn as claimed whether or not a
    // signal has refreshed them already.
    RefreshUI();
    _curatorsSelectionService->MarkPaintingsSeen();
    v->StartCountdown(_curatorsSelectionService->GetDateOfReset());
    // The countdown has just written its first text, which can change the row's width, so the row
    // is laid out again before the animator reads its position.
    if (v->timerRow) RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(v->timerRow);
    _curatorsSelectionService->MarkScreenOpened();
    _curatorsSelectionService->LogScreenOpenedEvent("holder_button");
    _animator = std::make_unique<CuratorSelectionOpeningAnimator>(v, _animationInfo);
    _animator->Play();
}

void CuratorsSelectionScreenViewController::SetupButtons() {
    CuratorsSelectionScreenView* v = ScreenView();
    CuratorsBind(v->closeButton, [this] { OnCloseClicked(); });
    CuratorsBind(v->infoButton, [this] { OnInfoClicked(); });
    CuratorsBind(v->shareButton, [this] { OnShareClicked(); }, Localization::GetText("Share"));
    CuratorsBind(v->previewShareButton, [this] { OnPreviewShareClicked(); }, Localization::GetText("Share"));
    CuratorsBind(v->previewCloseButton, [this] { OnPreviewCloseClicked(); }, Localization::GetText("Close"));
    // A tap on the backdrop does the same as the close button. This adds a handler instead of
    // replacing one, so running it twice on one view would close the preview twice per tap.
    if (v->previewFade && v->previewFade->button)
        v->previewFade->button->ButtonClickEvent += K::Callback<>([this] { OnPreviewCloseClicked(); });
    // The index is captured by value, so each button keeps its own slot number after the loop has
    // moved on.
    for (std::size_t i = 0; i < v->paintingSlots.size(); ++i)
        if (v->paintingSlots[i]) CuratorsBind(v->paintingSlots[i]->TapButton, [this, i] { OnPaintingSlotTapped(static_cast<int>(i)); });
}

// Two counters run here: step numbers every position, null slots included, while marked counts the
// milestones set up so far. If positions 2, 4 and 6 are milestones, position 4 finds marked at 1
// and gets the second coin reward.
void CuratorsSelectionScreenViewController::InitializeMilestoneSlots() {
    const auto& data = _curatorsSelectionService->Data();
    int marked = 0;
    int step = 0;
    for (MilestoneSlotView* slot : ScreenView()->milestoneSlots) {
        ++step;
        if (!slot) continue;
        if (!slot->IsMilestone) {
            slot->Initialize(step, 0, "");
            continue;
        }
        // There are three rewards to give out, so a further milestone slot is left as it is.
        if (marked >= 3) continue;
        std::shared_ptr<CurrencyIcon> icon;
        std::string type = "Coin";
        int amount = 0;
        if (marked < 2) {
            amount = marked == 0 ? data.milestone1CoinReward : data.milestone2CoinReward;
            icon = _currencyIconInfos && _currencyIconInfos->coinIcon ? _currencyIconInfos->coinIcon->GetIcon(amount) : nullptr;
        } else if (_curatorsSelectionService->IsRubyRewardAvailable()) {
            // The third milestone pays rubies while that reward is available and hints otherwise,
            // each with its own amount and icon.
            type = "Ruby";
            amount = data.completionRubyReward;
            icon = _currencyIconInfos && _currencyIconInfos->rubyIcon ? _currencyIconInfos->rubyIcon->GetIcon(amount) : nullptr;
        } else {
            type = "Hint";
            amount = data.completionHintReward;
            icon = _currencyIconInfos ? _currencyIconInfos->hintIcon : nullptr;
        }
        // With no icon found, the slot keeps the picture it already has; the amount and type are
        // still set.
        if (icon) slot->SetIcon(*icon);
        slot->Initialize(step, amount, type);
        ++marked;
    }
}

void CuratorsSelectionScreenViewController::ClaimUnclaimedMilestones() {
    // The service numbers milestones from 1. Claiming happens as part of opening the screen, so
    // the player does not have to tap for a reward.
    for (int k = 1; k <= 3; ++k)
        if (_curatorsSelectionService->HasUnclaimedMilestone(k)) _curatorsSelectionService->ClaimMilestone(k);
}

void CuratorsSelectionScreenViewController::RefreshUI() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v || !_curatorsSelectionService) return;
    if (v->titleText) v->titleText->SetText(Localization::GetText("WeeklyEventTitle"));
    // The progress text has one key per count: two finished paintings look up
    // "WeeklyEventProgressInfo2". A changed target therefore needs texts for its new counts.
    if (v->descriptionText)
        v->descriptionText->SetText(Localization::GetText(
            _curatorsSelectionService->IsComplete() ? std::string("WeeklyEventCompleted")
                                                    : "WeeklyEventProgressInfo" + std::to_string(_curatorsSelectionService->GetCompletedCount())));
    RefreshMilestoneSlots();
    RefreshPaintingSlots();
}

// Steps up to the completed count are done, later ones are not: with a count of 3, step 4 is the
// first incomplete one. Here marked is raised before it is used, so it matches the service's
// numbering from 1, unlike the zero-based counter in InitializeMilestoneSlots.
void CuratorsSelectionScreenViewController::RefreshMilestoneSlots() {
    const int count = _curatorsSelectionService->GetCompletedCount();
    int marked = 0, step = 0;
    for (MilestoneSlotView* slot : ScreenView()->milestoneSlots) {
        ++step;
        if (!slot) continue;
        if (slot->IsMilestone) ++marked;
        if (step > count) slot->SetIncomplete();
        else if (slot->IsMilestone && _curatorsSelectionService->IsMilestoneClaimed(marked)) slot->SetClaimed();
        else slot->SetCompleted();
    }
}

void CuratorsSelectionScreenViewController::RefreshPaintingSlots() {
    const auto entries = _curatorsSelectionService->GetCompletedPaintings();
    const auto& slots = ScreenView()->paintingSlots;
    // A negative target is raised to 0 before the cast, which would otherwise turn it into a huge
    // number. Slots beyond the target are not touched.
    const std::size_t target = static_cast<std::size_t>(std::max(0, _curatorsSelectionService->GetTarget()));
    for (std::size_t i = 0; i < slots.size() && i < target; ++i) {
        if (!slots[i]) continue;
        if (i < entries.size()) {
            // Entry i goes into slot i, and the tap handler relies on this to name a painting by
            // its slot index. A missing picture is logged and the slot is still filled, so it
            // shows an empty frame that can be tapped.
            auto sprite = _curatorsSelectionService->GetPaintingSprite(entries[i]);
            if (!sprite) Engine::Debug::LogWarning("[CuratorsSelection] No picture for painting " + entries[i].paintingId + ": its frame stays empty");
            slots[i]->SetFilled(sprite);
        } else {
            slots[i]->SetEmpty();
        }
    }
}

// Milestones can change while the screen is closed. There is nothing to redraw then, and the next
// Build reads the current state anyway.
void CuratorsSelectionScreenViewController::OnMilestoneUnlocked(CuratorsSelectionMilestoneUnlockedSignal&) {
    if (view) RefreshUI();
}

void CuratorsSelectionScreenViewController::OnMilestoneClaimed(CuratorsSelectionMilestoneClaimedSignal&) {
    if (view) RefreshUI();
}

void CuratorsSelectionScreenViewController::ActivateVisuals(ActivateCuratorsSelectionVisualsSignal&) {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v) return;
    if (v->progressBarHolder) v->progressBarHolder->SetActive(true);
    CuratorsShow(v->descriptionText, true);
    if (v->timerRow) v->timerRow->GameObject()->SetActive(true);
    CuratorsShow(v->titleText, true);
}

void CuratorsSelectionScreenViewController::OnCloseClicked() {
    // The animation and the tooltip's delayed call work on parts of the view, so both are stopped
    // before Close gives the view up.
    if (_animator) _animator->Stop();
    if (_tooltipHide) _tooltipHide->Kill();
    _tooltipHide.reset();
    Close();
}

// The screen is not closed for the tutorial, which is why OpenExhibitionScreen must put up with
// being asked while it is already open.
void CuratorsSelectionScreenViewController::OnInfoClicked() {
    ContextExtensions::SendEvent(this, std::make_shared<OpenCuratorsSelectionTutorialSignal>());
}

void CuratorsSelectionScreenViewController::OnPaintingSlotTapped(int slotIndex) {
    Engine::Debug::Log("[CuratorsSelection] Painting slot tapped: " + std::to_string(slotIndex));
    // The index is zero-based, so with three finished paintings slots 0 to 2 open the info and a
    // higher one does nothing.
    if (_curatorsSelectionService && slotIndex >= 0 && slotIndex < _curatorsSelectionService->GetCompletedCount())
        ContextExtensions::SendEvent(this, std::make_shared<OpenCuratorsSelectionPaintingInfoSignal>(slotIndex));
}

// ---- sharing ----

void CuratorsSelectionScreenViewController::OnShareClicked() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v || !_curatorsSelectionService) return;
    // An unfinished selection cannot be shared: the tap explains this in a tooltip and changes
    // nothing else.
    if (!_curatorsSelectionService->IsComplete()) {
        ShowShareTooltip();
        return;
    }
    _curatorsSelectionService->LogShareTappedEvent();
    // The texts are filled before share mode shows them, and share mode is set before the capture,
    // so that the captured frame has the name and date and not the buttons.
    SetupShareTexts();
    SetShareModeUI(true);
    v->CaptureForPreview(Engine::SceneManager::FindObjectOfType<Engine::Camera>());
}

void CuratorsSelectionScreenViewController::ShowShareTooltip() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v->shareTooltip) return;
    if (v->shareTooltip->SalesText) v->shareTooltip->SalesText->SetText(Localization::GetText("WeeklyEventShareInfo"));
    v->shareTooltip->SetActive(true);
    // As with the milestone tooltips, a new tap restarts the three seconds. The callback holds the
    // badge itself, so the call is linked to the badge's object.
    if (_tooltipHide) _tooltipHide->Kill();
    SalesBadge* badge = v->shareTooltip;
    _tooltipHide = Engine::Tweens::DelayedCall(3.0f, [badge] { badge->SetActive(false); }, true);
    _tooltipHide->SetLink(badge->GameObject());
}

std::string CuratorsSelectionScreenViewController::PlainName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // Plain char may be signed, and the bytes of accented UTF-8 letters would then be negative
        // and fall under the 0x20 test. As unsigned values they are kept, while control characters
        // go: "A", tab, "B" becomes "AB".
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out += c;
    }
    return out;
}

void CuratorsSelectionScreenViewController::SetupShareTexts() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (v->sharePlayerNameText) {
        PlayerProfile profile;
        PersistentDataService::GetSerializableObject("Profile", profile, "Profile");
        std::string text = Localization::GetText("WeeklyEventCuratedBy");
        // Replaces the first placeholder only, and does not search the inserted name again. A
        // translation without the placeholder is shown unchanged, with no name.
        if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, PlainName(profile.Name));
        // The name is the player's: its angle brackets are shown, never read as tags.
        v->sharePlayerNameText->SetRichText(false);
        v->sharePlayerNameText->SetText(text);
    }
    if (v->shareDateText) {
        // Falls back to the current time if the service has no completion date, so the picture
        // still carries a date.
        const DateTime date = _curatorsSelectionService->GetCompletionDate().value_or(Quenor::Ostrel::DateTimeAPI::Now());
        const std::string text = Cultures::FormatDate(date, "MMMM d, yyyy", Cultures::Current());
        Engine::Debug::Log("[CuratorsSelection] Share date text: " + text);
        v->shareDateText->SetText(text);
    }
}

// One switch for both directions: false brings back exactly what true hid, and hides the name and
// date again. A new control that should stay out of the shared picture belongs in this list. The
// title and the paintings are not listed, so they remain in it.
void CuratorsSelectionScreenViewController::SetShareModeUI(bool on) {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v) return;
    _shareMode = on;
    if (v->progressBarHolder) v->progressBarHolder->SetActive(!on);
    if (v->timerRow) v->timerRow->GameObject()->SetActive(!on);
    CuratorsShow(v->closeButton, !on);
    CuratorsShow(v->infoButton, !on);
    CuratorsShow(v->descriptionText, !on);
    CuratorsShow(v->shareButton, !on);
    CuratorsShow(v->sharePlayerNameText, on);
    CuratorsShow(v->shareDateText, on);
}

void CuratorsSelectionScreenViewController::OnPreviewShareClicked() {
    // The result is not used: a tap before the capture is ready does nothing, and the preview
    // stays open after sharing until it is closed.
    if (CuratorsSelectionScreenView* v = ScreenView()) v->ShareCaptured(Localization::GetText("CuratorsSelection_Share"));
}

void CuratorsSelectionScreenViewController::OnPreviewCloseClicked() {
    CuratorsSelectionScreenView* v = ScreenView();
    if (!v) return;
    // The preview is cleared first and the normal controls return after it. The close button and
    // the backdrop both end up here.
    v->CleanupCapturedImage();
    SetShareModeUI(false);
}

// Type descriptions of CuratorsSelectionScreen.h.
LEXORA_TYPE(MilestoneSlotView, "MilestoneSlotView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CuratorsSelectionRoomPainting, "CuratorsSelectionRoomPainting") { t.Base<Engine::Component>(); }
LEXORA_TYPE(PaintingSlotView, "PaintingSlotView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CuratorSelectionScreenTooltip, "CuratorSelectionScreenTooltip") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CuratorsSelectionScreenView, "CuratorsSelectionScreenView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CuratorsSelectionScreenViewController, "CuratorsSelectionScreenViewController") {
    t.Base<Quenor::Kelvar::ViewController<ICuratorsSelectionScreenView>>();
    // The two fields are marked for injection by this description. The code above tests both for
    // null: without the service Build stops early, and without the icon infos the slots keep their
    // icons.
    LEXORA_FIELD(_curatorsSelectionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(CuratorsSelectionScreenViewFactory, "CuratorsSelectionScreenViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ICuratorsSelectionScreenView>>();
}
