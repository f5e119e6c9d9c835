/*
 * Runs two linked popups: a preview of a mission milestone's museum, and a visitor page showing
 * that museum's painting, bust and artifact. Each controller follows its own open signal, fills
 * its view from services and hands the museum picture to an animator, which flies it from a source
 * rectangle to its home pose and later to an end rectangle. The preview can pass its picture,
 * rectangles and milestone on to the visitor page by signal and then close itself. The visitor
 * page records what was looked at and logs a summary on closing. Services and view parts may be
 * null, so they are tested before use.
 */
#include "game/events/MissionCenterMuseums.h"

#include <cmath>
#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/CountDownText.h"
#include "game/events/MissionCenterService.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/museumkit/ArtifactItemView.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/museumkit/HeritageService.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Engine::Vector2;
using Engine::Vector3;
using Quenor::Ostrel::Analytics;
using Quenor::Ostrel::EventParam;
using Quenor::Ostrel::EventParams;
using Quenor::Ostrel::Localization;

namespace {

// Labels may be left unassigned on a view; a null one is skipped, which lets the setters below
// forward to it without checks of their own.
void MuseumText(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Fills the first "%@" and leaves later ones alone: "%@ and %@" with "Ann" gives "Ann and %@".
// Text without the placeholder comes back unchanged. An empty replacement simply removes the
// marker, which OnOpen of the visitor page uses for its level caption.
std::string MuseumReplace(std::string text, const std::string& with) {
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, with);
    return text;
}

// Strict integer parse for ids that come in as text. The whole string has to be consumed, so "12"
// gives 12 while "12a" stops after two of three characters and gives nullopt. Text that doesn't
// start with a number, or a value too large for int, makes stoi throw and also ends as nullopt. A
// leading sign or leading spaces are still accepted by stoi.
std::optional<int> MuseumInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Gives the rectangle's centre in world space and its size multiplied by the accumulated scale: a
// 200 by 100 rect under scale 0.5 yields 100 by 50. The outputs are zeroed first, so a caller that
// ignores the false result gets zero vectors rather than stale values.
bool MuseumWorldRect(const Engine::RectTransform* rect, Vector3& center, Vector2& size) {
    center = Vector3();
    size = Vector2();
    if (!rect) return false;
    const Engine::Rect r = rect->GetRect();
    // The centre is taken from the rect instead of the object's position, because the position
    // marks the pivot, which needn't lie in the middle.
    center = rect->GameObject()->TransformPoint(Vector3(r.Center().x, r.Center().y, 0));
    const Vector3 scale = rect->GameObject()->LossyScale();
    size = Vector2(r.width * scale.x, r.height * scale.y);
    return true;
}

// A backdrop tap closes unless the HUD's taps are blocked.
bool MuseumBackdropAllowed(const std::shared_ptr<InteractionManager>& interaction) {
    // Without an interaction manager there is nothing that could block the tap, so it counts as
    // allowed.
    return !interaction || !interaction->IsCategoryBlocked(ClickCategory::HUD);
}

}  // namespace

// ---- animator ----

Engine::CanvasGroup* MissionCenterMuseumAnimator::FadeGroup() const {
    // An assigned fade takes precedence even if its own canvas group is null; fadeGroup is used
    // when there is no fade at all. The result can therefore be null, and callers test it.
    if (fade) return fade->canvasGroup;
    return fadeGroup;
}

// Remembers the resting pose once. Later openings find the museum wherever the last animation left
// it, for instance collapsed, so capturing again would turn that pose into the new home.
void MissionCenterMuseumAnimator::CaptureHome() {
    if (_captured || !_museumRect) return;
    _homeScale = _museumRect->GameObject()->LocalScale();
    _homePosition = _museumRect->GameObject()->LocalPosition();
    _captured = true;
}

// Scales and moves the museum so that it covers a world rectangle, starting from its present pose.
// Just one axis is matched, height or width according to _matchSourceByHeight, and the same factor
// goes to all axes so the picture keeps its proportions.
void MissionCenterMuseumAnimator::ApplySourceRect(Vector3 worldCenter, Vector2 worldSize) {
    if (!_museumRect || !_museumRect->ParentRect()) return;
    Engine::GameObject* museum = _museumRect->GameObject();
    const Vector3 worldScale = museum->LossyScale();
    const float current = _matchSourceByHeight ? _museumRect->Size().y * worldScale.y : _museumRect->Size().x * worldScale.x;
    const float target = _matchSourceByHeight ? worldSize.y : worldSize.x;
    // Both sizes must be positive: a zero current size would divide by zero, and a zero target
    // would shrink the museum to nothing. In that case the scale stays as it is and the move below
    // still happens. Example: a height of 400 at world scale 0.5 is 200; a target of 100 gives k =
    // 0.5, so a local scale of 1 becomes 0.5.
    if (current > 0 && target > 0) {
        const float k = target / current;
        const Vector3 s = museum->LocalScale();
        museum->SetLocalScale(Vector3(s.x * k, s.y * k, s.z * k));
    }
    // The centre is measured after scaling, since scaling about an off-centre pivot shifts it.
    // Computing the offset earlier would leave the museum beside its target.
    const Engine::Rect r = _museumRect->GetRect();
    const Vector3 centre = museum->TransformPoint(Vector3(r.Center().x, r.Center().y, 0));
    Engine::GameObject* parent = museum->Parent();
    // Both points are converted to the parent's space before subtracting, because the local
    // position this delta is added to is expressed in that space.
    const Vector3 delta = parent->InverseTransformPoint(worldCenter) - parent->InverseTransformPoint(centre);
    museum->SetLocalPosition(museum->LocalPosition() + delta);
}

// Works out two poses from the home pose, the end one for a later PlayClose and the source one to
// start from, then tweens from the source to home. With no museum rect there is nothing to animate
// and onComplete runs at once, so callers waiting for it still continue.
void MissionCenterMuseumAnimator::PlayOpen(Vector3 sourceWorldCenter, Vector2 sourceWorldSize, Vector3 endWorldCenter, Vector2 endWorldSize,
                                           bool skipFade, std::function<void()> onComplete) {
    if (!_museumRect) {
        if (onComplete) onComplete();
        return;
    }
    // The old sequence has to stop before the pose is touched, or it would go on writing scale and
    // position over the values set here.
    _sequence.Kill();
    CaptureHome();
    Engine::GameObject* museum = _museumRect->GameObject();
    // ApplySourceRect works relative to the current pose, so the museum goes back to home before
    // each of the two calls. Otherwise the start pose could depend on the end pose, most visibly
    // when an empty rectangle leaves the scale untouched.
    museum->SetLocalScale(_homeScale);
    museum->SetLocalPosition(_homePosition);
    ApplySourceRect(endWorldCenter, endWorldSize);
    // Stored as the target for PlayClose, which doesn't recompute it. PlayOpen therefore has to
    // run before a close can fly to the right place.
    _collapsedScale = museum->LocalScale();
    _collapsedPosition = museum->LocalPosition();
    museum->SetLocalScale(_homeScale);
    museum->SetLocalPosition(_homePosition);
    ApplySourceRect(sourceWorldCenter, sourceWorldSize);
    _sequence = Engine::Tweens::Sequence();
    _sequence.SetLink(GameObject());
    if (Engine::CanvasGroup* backdrop = FadeGroup()) {
        // When the visitor page takes over from the preview the backdrop is already dark; starting
        // again from alpha 0 would make it flash.
        if (visitor && skipFade) backdrop->SetAlpha(1);
        else {
            backdrop->SetAlpha(0);
            _sequence.Join(Engine::DOFade(*backdrop, 1.0f, 0.2f));
        }
    }
    _sequence.Join(Engine::DOScale(*museum, _homeScale, OpenDuration).SetEase(Engine::Ease::InOutSine));
    _sequence.Join(Engine::DOLocalMove(*museum, _homePosition, OpenDuration).SetEase(Engine::Ease::InOutQuad));
    if (contentCanvasGroup) {
        contentCanvasGroup->SetAlpha(0);
        // On the visitor page the content waits 0.2 s and is fully visible at 0.4 s; on the
        // preview it starts with the flight and is done at 0.2 s.
        _sequence.Insert(visitor ? 0.2f : 0.0f, Engine::DOFade(*contentCanvasGroup, 1.0f, 0.2f));
    }
    if (onComplete) _sequence.OnComplete(std::move(onComplete));
}

// Flies from whatever pose the museum has now to the collapsed pose saved by the last PlayOpen, so
// closing in the middle of an opening continues smoothly. As in PlayOpen, a null museum rect leads
// straight to onComplete.
void MissionCenterMuseumAnimator::PlayClose(std::function<void()> onComplete) {
    if (!_museumRect) {
        if (onComplete) onComplete();
        return;
    }
    _sequence.Kill();
    Engine::GameObject* museum = _museumRect->GameObject();
    _sequence = Engine::Tweens::Sequence();
    _sequence.SetLink(GameObject());
    _sequence.Join(Engine::DOScale(*museum, _collapsedScale, CloseDuration).SetEase(Engine::Ease::InOutSine));
    _sequence.Join(Engine::DOLocalMove(*museum, _collapsedPosition, CloseDuration).SetEase(Engine::Ease::InOutQuad));
    if (contentCanvasGroup) _sequence.Join(Engine::DOFade(*contentCanvasGroup, 0.0f, 0.1f));
    // The backdrop starts fading 0.1 s before the museum lands.
    if (Engine::CanvasGroup* backdrop = FadeGroup()) _sequence.Insert(CloseDuration - 0.1f, Engine::DOFade(*backdrop, 0.0f, 0.15f));
    // With a backdrop, its 0.15 s fade begins 0.1 s before the landing and so ends 0.05 s after
    // it. Completion, and with it the real closing of the popup, comes at that later moment.
    if (onComplete) _sequence.OnComplete(std::move(onComplete));
}

// ---- preview ----

void MissionCenterMuseumPreviewView::SetMuseum(std::shared_ptr<Engine::Sprite> sprite) {
    if (museumImage) museumImage->SetSprite(std::move(sprite));
}

// Reports where the picture is right now, including a position halfway through an animation.
// OpenVisitor uses this as the starting rectangle of the visitor page. Without an image it returns
// false with zeroed outputs.
bool MissionCenterMuseumPreviewView::TryGetMuseumWorldRect(Vector3& center, Vector2& size) const {
    return MuseumWorldRect(museumImage ? Engine::RectTransform::Of(museumImage->GameObject()) : nullptr, center, size);
}

void MissionCenterMuseumPreviewView::StartCountdown(Engine::DateTime unlockTimeUtc) {
    if (countDownText) countDownText->StartCountdown(unlockTimeUtc, false);
}

void MissionCenterMuseumPreviewView::SetTitle(const std::string& text) { MuseumText(titleText, text); }
void MissionCenterMuseumPreviewView::SetInfo(const std::string& text) { MuseumText(infoText, text); }

// The flag keeps a repeated call from registering the handler twice, which would handle each open
// signal twice.
void MissionCenterMuseumPreviewViewController::Initialize() {
    if (_following) return;
    _following = true;
    ContextExtensions::FollowEvent<OpenMissionCenterMuseumPreviewSignal>(this, KELVAR_BIND(this, OnOpen), 0);
}

// Counterpart of Initialize. The flag is cleared before unfollowing, so a second call does nothing
// even if the first one threw; standard exceptions are logged here and don't reach the caller.
void MissionCenterMuseumPreviewViewController::Dismiss() {
    if (!_following) return;
    _following = false;
    try {
        KelvarExtensions::TryUnfollowEvent<OpenMissionCenterMuseumPreviewSignal>(this, KELVAR_BIND(this, OnOpen));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MissionCenterMuseumPreviewViewController] ") + e.what());
    }
}

void MissionCenterMuseumPreviewViewController::Build() {
    if (!view) return;
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>([this] { ClosePopup(); }));
        close->InitializeButton(model);
    }
    // This handler is added to the fade's button directly, so CloseInternal has to remove it with
    // the same binding. The two lines must be changed together.
    if (::Fade* fade = view->GetFade(); fade && fade->button) fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
    if (BaseButtonView* visit = view->VisitorButton()) {
        BaseButtonModel model(K::Callback<>([this] { OpenVisitor(); }));
        visit->InitializeButton(model);
        visit->SetText(Localization::GetText("MissionCenterMuseumVisitMuseum"));
    }
}

void MissionCenterMuseumPreviewViewController::OnBackdrop() {
    if (MuseumBackdropAllowed(_interactionManager)) ClosePopup();
}

// Opens the view first, because the code below needs it, then resets the state of the previous
// showing. The end rectangle, sprite and entry source are kept in fields since OpenVisitor needs
// them long after the signal is gone.
void MissionCenterMuseumPreviewViewController::OnOpen(OpenMissionCenterMuseumPreviewSignal& signal) {
    Open(true, 0);
    if (!view) return;
    // Both flags remain set after a close. Without this reset a controller that is opened again
    // would ignore every attempt to close it.
    _closing = false;
    _closed = false;
    _milestoneIndex = signal.MilestoneIndex;
    _entrySource = signal.EntrySource;
    _museumSprite = signal.MuseumSprite;
    _closeWorldCenter = signal.EndWorldCenter;
    _closeWorldSize = signal.EndWorldSize;
    view->SetMuseum(signal.MuseumSprite);
    if (_missionCenterService) view->StartCountdown(_missionCenterService->GetEventResetTimeUtc());
    view->SetTitle(Localization::GetText("MissionCenterMuseumUnlockTitle"));
    // Without the service the nickname is empty, and the info text is still shown with an empty
    // highlighted part.
    const std::string nickname = _missionCenterService ? _missionCenterService->GetMilestoneNickname(_milestoneIndex) : std::string();
    view->SetInfo(MuseumReplace(Localization::GetText("MissionCenterMuseumUnlockInfo"), "<b><color=#EBAC1D>" + nickname + "</color></b>"));
    if (MissionCenterMuseumAnimator* animator = view->Animator())
        animator->PlayOpen(signal.SourceWorldCenter, signal.SourceWorldSize, signal.EndWorldCenter, signal.EndWorldSize, false, nullptr);
}

// Animated close. _closing is set before anything else so that a second tap during the flight
// neither replays the sound nor restarts the animation; the actual teardown waits for the
// animator, or runs immediately if there is none.
void MissionCenterMuseumPreviewViewController::ClosePopup() {
    if (_closing || _closed || !view) return;
    _closing = true;
    if (_soundManager) _soundManager->PlayMissionCenterWonderMoving();
    // The animation ends later, and the callback holds a plain pointer to this controller. The
    // weak token is tested first so that the pointer isn't used once _alive has been released.
    std::weak_ptr<int> alive = _alive;
    auto done = [this, alive] {
        if (!alive.expired()) CloseInternal();
    };
    if (MissionCenterMuseumAnimator* animator = view->Animator()) animator->PlayClose(done);
    else done();
}

// Closes without sound or flight. It does nothing while an animated close is already under way,
// leaving that one to finish.
void MissionCenterMuseumPreviewViewController::CloseInstant() {
    if (_closing || _closed) return;
    _closing = true;
    CloseInternal();
}

// The final step shared by all ways of closing. _closed makes it run once per opening, so
// listeners get a single closed signal. The backdrop handler is removed before Close(), while the
// view is still at hand.
void MissionCenterMuseumPreviewViewController::CloseInternal() {
    if (_closed) return;
    _closed = true;
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    Close();
    auto closed = std::make_shared<MissionCenterMuseumPreviewClosedSignal>();
    closed->MilestoneIndex = _milestoneIndex;
    ContextExtensions::SendEvent(this, closed);
}

// Hands the showing over to the visitor page. The picture's present rectangle becomes the start
// there, while the end rectangle is the one this preview was given, so closing the visitor page
// flies the museum to the place the preview would have flown to.
void MissionCenterMuseumPreviewViewController::OpenVisitor() {
    if (_closed || !view) return;
    auto signal = std::make_shared<OpenMissionCenterVisitorMuseumSignal>();
    view->TryGetMuseumWorldRect(signal->SourceWorldCenter, signal->SourceWorldSize);
    signal->MuseumSprite = _museumSprite;
    signal->EndWorldCenter = _closeWorldCenter;
    signal->EndWorldSize = _closeWorldSize;
    signal->SkipFade = true;
    signal->MilestoneIndex = _milestoneIndex;
    signal->EntrySource = _entrySource;
    if (MissionCenterMuseumAnimator* animator = view->Animator()) animator->Stop();
    // The backdrop stays dark under the visitor museum while the preview goes.
    if (::Fade* fade = view->GetFade(); fade && fade->canvasGroup) {
        // Any fade still running on the canvas group would pull the alpha away from 1 again, so it
        // is killed before the value is set.
        Engine::Tweens::Kill(fade->canvasGroup);
        fade->canvasGroup->SetAlpha(1);
    }
    // The visitor page is asked to open before the preview goes away. The preview then closes
    // through CloseInternal without its flight or sound, as the museum's movement continues on the
    // other page.
    ContextExtensions::SendEvent(this, signal);
    if (!_closing) {
        _closing = true;
        CloseInternal();
    }
}

IMissionCenterMuseumPreviewView* MissionCenterMuseumPreviewViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<MissionCenterMuseumPreviewView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void MissionCenterMuseumPreviewViewFactory::Despawn(IMissionCenterMuseumPreviewView* view) {
    // The cast leads from the interface to the component that owns a game object. A null pointer
    // or another implementation of the interface gives null and is left alone.
    if (auto* v = dynamic_cast<MissionCenterMuseumPreviewView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- visitor museum view ----

void MissionCenterVisitorMuseumView::SetLevel(int level) { MuseumText(levelText, std::to_string(level)); }
void MissionCenterVisitorMuseumView::SetBust(const std::string& text) { MuseumText(statueNameText, text); }
void MissionCenterVisitorMuseumView::SetArtifact(const std::string& text) { MuseumText(artifactNameText, text); }
void MissionCenterVisitorMuseumView::SetPainting(const std::string& text) { MuseumText(paintingNameText, text); }
void MissionCenterVisitorMuseumView::SetTotalPieces(int count) { MuseumText(totalPiecesText, std::to_string(count)); }
void MissionCenterVisitorMuseumView::SetCountry(const std::string& text) { MuseumText(countryText, text); }
void MissionCenterVisitorMuseumView::SetPageTitle(const std::string& text) { MuseumText(pageTitleText, text); }
void MissionCenterVisitorMuseumView::SetMuseumTitle(const std::string& text) { MuseumText(museumTitleText, text); }
void MissionCenterVisitorMuseumView::SetLatestAdditions(const std::string& text) { MuseumText(latestAdditionsText, text); }
void MissionCenterVisitorMuseumView::SetLocationTitle(const std::string& text) { MuseumText(locationTitleText, text); }
void MissionCenterVisitorMuseumView::SetArtworkCountTitle(const std::string& text) { MuseumText(artworkCountTitleText, text); }
void MissionCenterVisitorMuseumView::SetLevelTitle(const std::string& text) { MuseumText(levelTitleText, text); }
void MissionCenterVisitorMuseumView::SetMuseum(std::shared_ptr<Engine::Sprite> sprite) {
    if (museumImage) museumImage->SetSprite(std::move(sprite));
}

// ---- visitor museum controller ----

int MissionCenterVisitorMuseumViewController::EngagedSeconds(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }

// Guarded like the preview's Initialize: one registration, however often it is called.
void MissionCenterVisitorMuseumViewController::Initialize() {
    if (_following) return;
    _following = true;
    ContextExtensions::FollowEvent<OpenMissionCenterVisitorMuseumSignal>(this, KELVAR_BIND(this, OnOpen), 0);
}

// Visuals are cleaned up even if the controller wasn't following, since a page may still hold a
// spawned artifact. No exit summary is logged on this path; that happens in CloseInternal.
void MissionCenterVisitorMuseumViewController::Dismiss() {
    try {
        if (_following) {
            _following = false;
            KelvarExtensions::TryUnfollowEvent<OpenMissionCenterVisitorMuseumSignal>(this, KELVAR_BIND(this, OnOpen));
        }
        CleanupVisuals();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MissionCenterVisitorMuseumViewController] ") + e.what());
    }
}

void MissionCenterVisitorMuseumViewController::Build() {
    if (!view) return;
    // Wraps the repeated button setup and skips buttons the view doesn't have. The action is
    // copied into the callback, so it outlives this local lambda.
    auto bind = [](BaseButtonView* button, std::function<void()> action) {
        if (!button) return;
        BaseButtonModel model(K::Callback<>([action] { action(); }));
        button->InitializeButton(model);
    };
    bind(view->CloseButton(), [this] { ClosePopup(); });
    bind(view->PaintingButton(), [this] { OnPaintingButtonClicked(); });
    bind(view->StatueButton(), [this] { OnStatueButtonClicked(); });
    bind(view->ArtifactButton(), [this] { OnArtifactButtonClicked(); });
    if (::Fade* fade = view->GetFade(); fade && fade->button) fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
}

void MissionCenterVisitorMuseumViewController::OnBackdrop() {
    if (MuseumBackdropAllowed(_interactionManager)) ClosePopup();
}

// Clears what the last visit left, logs the entry, fills the texts and then sets up the three
// exhibits. The animation starts last, when the page already has its content.
void MissionCenterVisitorMuseumViewController::OnOpen(OpenMissionCenterVisitorMuseumSignal& signal) {
    Open(true, 0);
    if (!view) return;
    if (signal.SkipFade)
        if (::Fade* fade = view->GetFade(); fade && fade->canvasGroup) {
            Engine::Tweens::Kill(fade->canvasGroup);
            fade->canvasGroup->SetAlpha(1);
        }
    // The exhibit fields are emptied before the setup methods run, because those return early when
    // something can't be loaded. An exhibit that fails then has an inert button and an empty id in
    // the summary instead of the previous museum's data. The bust uses -1 for none, as 0 is a
    // valid id.
    _paintingModel.reset();
    _closing = false;
    _statueBustId = -1;
    _artifactId.clear();
    _paintingId.clear();
    // Unscaled time keeps the measured visit independent of game pauses or slow motion done
    // through the time scale.
    _sessionStartTime = Engine::Time::UnscaledTime();
    _openedPaintingInfo = _openedStatueInfo = _openedArtifactInfo = false;
    Analytics::LogEvent("mission_center_museum_entered", EventParams{EventParam("entry_source", signal.EntrySource)});
    const int i = signal.MilestoneIndex;
    if (_missionCenterService) {
        const MissionCenterService& s = *_missionCenterService;
        view->SetLevel(s.GetMilestoneVisitorLevel(i));
        view->SetBust(s.GetMilestoneBustName(i).value_or(""));
        view->SetArtifact(s.GetMilestoneArtifactName(i).value_or(""));
        view->SetPainting(s.GetMilestonePaintingName(i).value_or(""));
        view->SetTotalPieces(s.GetMilestoneTotalPieceCount(i));
        view->SetCountry(s.GetMilestoneCountryName(i));
        // The sprite sent with the signal wins, so the picture doesn't change during a handover
        // from the preview; the service's sprite is the fallback.
        view->SetMuseum(signal.MuseumSprite ? signal.MuseumSprite : s.GetMilestoneMuseumSprite(i));
        view->SetPageTitle(s.GetMilestoneNickname(i));
    }
    view->SetLevelTitle(MuseumReplace(Localization::GetText("Level"), ""));
    view->SetMuseumTitle(Localization::GetText("MissionCenterMuseumOwner"));
    view->SetLatestAdditions(Localization::GetText("MissionCenterMostRecentCollections"));
    view->SetLocationTitle(Localization::GetText("MissionCenterLocation"));
    view->SetArtworkCountTitle(Localization::GetText("MissionCenterCollectionSize"));
    SetupPaintingVisual(i);
    SetupStatueVisual(i);
    SetupArtifactVisual(i);
    if (MissionCenterMuseumAnimator* animator = view->Animator())
        animator->PlayOpen(signal.SourceWorldCenter, signal.SourceWorldSize, signal.EndWorldCenter, signal.EndWorldSize, signal.SkipFade, nullptr);
}

// Splits a painting id into movement, room and painting, shows the sprite, and builds the model
// for the info popup. Each lookup may fail, and the method then stops with whatever was set up so
// far.
void MissionCenterVisitorMuseumViewController::SetupPaintingVisual(int i) {
    ::PaintingImage* image = view ? view->PaintingImage() : nullptr;
    auto meta = RCService::GetMetaConfig();
    if (!image || !meta || !meta->isActive || !_missionCenterService) return;
    const std::optional<std::string> id = _missionCenterService->GetMilestonePaintingId(i);
    if (!id) return;
    const auto first = id->find('_');
    const auto second = first == std::string::npos ? std::string::npos : id->find('_', first + 1);
    // Exactly two underscores are required. "3_2_15" has them at positions 1 and 3 and splits into
    // movement "3", room 2 and painting 15; "3_2" and "3_2_1_5" are rejected.
    if (second == std::string::npos || id->find('_', second + 1) != std::string::npos) return;
    const std::string movementId = id->substr(0, first);
    const std::optional<int> roomId = MuseumInt(id->substr(first + 1, second - first - 1));
    const std::optional<int> paintingId = MuseumInt(id->substr(second + 1));
    if (!roomId || !paintingId) return;
    auto loader = ContextExtensions::Resolve<ICollectionLoader>(this, false);
    auto assets = ContextExtensions::Resolve<MetaAssetLoader>(this, false);
    if (!loader || !assets) return;
    std::shared_ptr<MovementDictionary> movements = loader->MovementDict();
    // The collection is loaded here just when no filled dictionary exists yet, which avoids
    // loading it again.
    if (!movements || movements->Empty()) movements = loader->LoadCollection();
    std::shared_ptr<MetaMovement> movement = movements ? movements->Find(movementId) : nullptr;
    if (!movement) return;
    std::shared_ptr<MetaMovementAsset> asset = assets->GetMovementAsset(movement->NameKey());
    if (!asset) return;
    std::shared_ptr<Engine::Sprite> sprite = asset->GetPainting(*roomId, *paintingId);
    if (!sprite) return;
    image->Setup(sprite, asset->Pattern().get());
    const std::optional<int> movementIndex = MuseumInt(movementId);
    std::shared_ptr<MetaRoom> room = movement->GetRoomByID(*roomId);
    std::shared_ptr<MetaPainting> painting = room ? room->GetPaintingByID(*paintingId) : nullptr;
    // The picture is already visible at this point. If the movement id isn't a number or the
    // painting's metadata isn't found, it stays on the page but its button opens nothing, and
    // _paintingId stays empty.
    if (!movementIndex || !painting) return;
    auto model = std::make_shared<RoomPopupModel>();
    model->MovementName = painting->MovementName();
    model->MovementIndex = *movementIndex;
    model->MovementNameKey = movement->NameKey();
    model->RoomIndex = *roomId;
    model->CanvasSortingOverride = 60;
    model->Exhibits.emplace_back(*paintingId, *roomId, painting->Name(), painting->Artist(), painting->Date(), painting->Description(),
                                     painting->Location(), painting->IsCollected());
    _paintingModel = model;
    _paintingId = *id;
}

// Bust ids are months counted from zero, while the image's Setup takes them from one: id "4" is
// stored as 4 and passed on as 5. The prefab is looked up for the current year.
void MissionCenterVisitorMuseumViewController::SetupStatueVisual(int i) {
    ::StatueImage* image = view ? view->StatueImage() : nullptr;
    if (!image || !_missionCenterService || !_dailyPuzzleService) return;
    const std::optional<std::string> id = _missionCenterService->GetMilestoneBustId(i);
    const std::optional<int> month = id ? MuseumInt(*id) : std::nullopt;
    if (!month) return;
    const int year = Quenor::Ostrel::DateTimeAPI::Now().Year();
    // Only the checked loader turns the stored id into a template ("0" … "11").
    StatueView* prefab = _dailyPuzzleService->LoadStatueViewPrefab(*id, std::to_string(year));
    if (!prefab) return;
    image->Setup(prefab, *month + 1, year, Engine::SceneManager::FindObjectOfType<Engine::Camera>(), nullptr);
    // Set after the prefab has loaded, so a non-negative value means a statue is really shown. The
    // button handler and the exit summary rely on that.
    _statueBustId = *month;
    if (StatuePreviewInput* input = image->GetStatuePreviewInput()) input->SetEnabled(false);
}

// Instantiates the artifact's prefab in the slot, keeps its picture and throws the rest away.
// _artifactObject ends up pointing at whatever remains, which CleanupVisuals must destroy.
void MissionCenterVisitorMuseumViewController::SetupArtifactVisual(int i) {
    Engine::RectTransform* slot = view ? view->ArtifactSlot() : nullptr;
    if (!slot || !_missionCenterService || !_heritageService) return;
    const std::optional<std::string> id = _missionCenterService->GetMilestoneArtifactId(i);
    if (!id || id->empty()) return;
    // The heritage service's loader admits only plain ids.
    Engine::GameObject* original = _heritageService->LoadArtifactViewPrefab(*id);
    if (!original) return;
    _artifactId = *id;
    Engine::GameObject* instance = Engine::Templates::Instantiate(original, slot->GameObject());
    instance->SetActive(true);
    auto* item = instance->GetComponent<ArtifactItemView>();
    Engine::RectTransform* picture = item ? item->artifact : nullptr;
    // Without a separate picture the whole instance stays in the slot and is the object to clean
    // up.
    if (!picture) {
        _artifactObject = instance;
        return;
    }
    // The picture must leave the instance before that is destroyed below, since destroying an
    // object takes its children with it. Anchors from 0,0 to 1,1 with zero offsets then stretch it
    // over the whole slot.
    picture->GameObject()->SetParent(slot->GameObject(), false);
    picture->SetAnchors({0, 0}, {1, 1});
    picture->SetOffsetMin({0, 0});
    picture->SetOffsetMax({0, 0});
    if (item->image) item->image->SetPreserveAspect(true);
    _artifactObject = picture->GameObject();
    Engine::Destroy(instance);
}

// The model exists just when SetupPaintingVisual got to its end. The opened flag is set after that
// check, so the summary doesn't count taps that open nothing.
void MissionCenterVisitorMuseumViewController::OnPaintingButtonClicked() {
    if (!_paintingModel) return;
    _openedPaintingInfo = true;
    ContextExtensions::SendEvent(this, std::make_shared<OpenRoomSignal>(_paintingModel, false));
}

void MissionCenterVisitorMuseumViewController::OnStatueButtonClicked() {
    if (_statueBustId < 0 || !_dailyPuzzleService) return;
    _openedStatueInfo = true;
    auto model = std::make_shared<StatueRoomModel>();
    StatueRoomEntry entry;
    entry.Month = _statueBustId;
    // If no data is found for the bust, the room opens with default data, unlike the artifact
    // handler, which gives up when its metadata is absent.
    entry.StatueData = _dailyPuzzleService->GetStatueDataById(std::to_string(_statueBustId)).value_or(StatueData{});
    model->Entries.push_back(entry);
    model->StartIndex = 0;
    model->CanvasSortingOverride = 60;
    ContextExtensions::SendEvent(this, std::make_shared<OpenStatueRoomSignal>(model));
}

// Looks the metadata up again by id at the time of the tap. The flag is set once the artifact is
// found; a heritage record that can't be found is replaced by a default one.
void MissionCenterVisitorMuseumViewController::OnArtifactButtonClicked() {
    if (_artifactId.empty() || !_heritageService) return;
    std::optional<ArtifactMetaData> artifact = _heritageService->GetArtifactMetaById(_artifactId);
    if (!artifact) return;
    _openedArtifactInfo = true;
    auto model = std::make_shared<HeritageRoomModel>();
    model->completedArtifactMetaData.push_back(*artifact);
    model->heritageMetaData = _heritageService->GetHeritageMeta(artifact->heritageId).value_or(HeritageMetaData{});
    model->canvasSortingOverride = 60;
    ContextExtensions::SendEvent(this, std::make_shared<OpenHeritageRoomSignal>(model));
}

// _closing blocks further close requests until the next OnOpen resets it, so the summary is logged
// once per visit.
void MissionCenterVisitorMuseumViewController::ClosePopup() {
    if (_closing || !view) return;
    _closing = true;
    auto done = [this] { CloseInternal(); };
    if (MissionCenterMuseumAnimator* animator = view->Animator()) animator->PlayClose(done);
    else done();
}

void MissionCenterVisitorMuseumViewController::CloseInternal() {
    // Rounds to the nearest whole second, so 12.6 becomes 13. Under the default rounding mode,
    // halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const int engaged = EngagedSeconds(Engine::Time::UnscaledTime() - _sessionStartTime);
    Analytics::LogEvent("mission_center_museum_exit_summary",
                        EventParams{EventParam("opened_painting_info", _openedPaintingInfo ? 1 : 0),
                                    EventParam("opened_statue_info", _openedStatueInfo ? 1 : 0),
                                    EventParam("opened_artifact_info", _openedArtifactInfo ? 1 : 0), EventParam("painting_id", _paintingId),
                                    EventParam("statue_id", _statueBustId >= 0 ? std::to_string(_statueBustId) : std::string()),
                                    EventParam("artifact_id", _artifactId), EventParam("engaged_seconds", engaged)});
    // Has to come before Close(), because CleanupVisuals touches the painting and statue images
    // just while the popup counts as open.
    CleanupVisuals();
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    Close();
}

// Can be called repeatedly, from closing and again from Dismiss. The artifact is handled outside
// the open check, as it may outlast the popup's open state; it may also have been destroyed
// already along with its slot, hence the alive test. Clearing the pointer keeps a later call from
// destroying it twice.
void MissionCenterVisitorMuseumViewController::CleanupVisuals() {
    if (view && isOpen()) {
        if (::PaintingImage* painting = view->PaintingImage()) painting->Cleanup();
        if (::StatueImage* statue = view->StatueImage()) statue->Cleanup();
    }
    if (_artifactObject && Engine::IsAlive(_artifactObject)) Engine::Destroy(_artifactObject);
    _artifactObject = nullptr;
}

IMissionCenterVisitorMuseumView* MissionCenterVisitorMuseumViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<MissionCenterVisitorMuseumView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void MissionCenterVisitorMuseumViewFactory::Despawn(IMissionCenterVisitorMuseumView* view) {
    if (auto* v = dynamic_cast<MissionCenterVisitorMuseumView*>(view)) Engine::Destroy(v->GameObject());
}

// Type descriptions of MissionCenterMuseums.h.
LEXORA_TYPE(MissionCenterMuseumAnimator, "MissionCenterMuseumAnimator") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IMissionCenterMuseumPreviewView, "IMissionCenterMuseumPreviewView") { t.NoFactory(); }
LEXORA_TYPE(MissionCenterMuseumPreviewView, "MissionCenterMuseumPreviewView") {
    t.Base<BasePopup>().Interface<IMissionCenterMuseumPreviewView>();
}
LEXORA_TYPE(MissionCenterMuseumPreviewViewController, "MissionCenterMuseumPreviewViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMissionCenterMuseumPreviewView>>();
    // These fields are filled by the container, marked with the same false that the Resolve calls
    // above pass. The controllers treat each of them as possibly null, and a newly added field
    // needs the same check.
    LEXORA_FIELD(_missionCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(IMissionCenterVisitorMuseumView, "IMissionCenterVisitorMuseumView") { t.NoFactory(); }
LEXORA_TYPE(MissionCenterVisitorMuseumView, "MissionCenterVisitorMuseumView") {
    t.Base<BasePopup>().Interface<IMissionCenterVisitorMuseumView>();
}
LEXORA_TYPE(MissionCenterVisitorMuseumViewController, "MissionCenterVisitorMuseumViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMissionCenterVisitorMuseumView>>();
    LEXORA_FIELD(_missionCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
// Registers the factory as the source of views for the interface, so the controller can work with
// the interface without knowing the concrete popup class.
LEXORA_TYPE(MissionCenterMuseumPreviewViewFactory, "MissionCenterMuseumPreviewViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IMissionCenterMuseumPreviewView>>();
}
LEXORA_TYPE(MissionCenterVisitorMuseumViewFactory, "MissionCenterVisitorMuseumViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IMissionCenterVisitorMuseumView>>();
}
