/*
 * Presents a newly completed painting: the controller opens the popup at menu start or on its
 * signal, stores the "new" marks, fills the view and plays the appear sequence. The animator
 * builds that sequence as a timeline, with parts left out when their text or object is missing,
 * and a looping shine follows its completion. Claiming fades the panel out, asks for the painting
 * selection popup and closes. The view's pivot must be set before the animation is built, since
 * the animation takes the painting's current position as its resting place.
 */
#include "game/meta/PaintingClaimPopup.h"

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;

// ---- View ----

void PaintingClaimPopupView::SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) {
    ::SaveOrShareImage(_uiCaptureAndShare, _sharePauseTracker, nullptr, artId, shareText, imageName);
}

void PaintingClaimPopupView::ResetExpansion() {
    if (_viewportDragHandler) _viewportDragHandler->ResetExpansion();
}

void PaintingClaimPopupView::BindDragHandlers(std::function<void(float)> a, std::function<void(float)> b) {
    if (!_viewportDragHandler) return;
    // Assigned rather than added, so reopening replaces the earlier callbacks. Both are in place
    // before Initialize runs.
    _viewportDragHandler->OnPaintingVisibilityChanged = std::move(a);
    _viewportDragHandler->OnExpansionProgressChanged = std::move(b);
    _viewportDragHandler->Initialize();
}

void PaintingClaimPopupView::ApplyPaintingTopPivot() {
    ICollectibleImage* image = Image();
    Engine::RectTransform* rect = image ? image->RectTransform() : nullptr;
    if (!rect) return;
    const Engine::Vector2 size = rect->Size(), pivot = rect->Pivot(), at = rect->AnchoredPosition();
    // Moves the pivot to the top centre while the picture stays where it is. A 200 by 300 rect
    // with pivot (0.5, 0.5) at (0, 0) moves to (0, 150), which is where its top edge already was.
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({at.x + size.x * (0.5f - pivot.x), at.y + size.y * (1 - pivot.y)});
}

// ---- Animator ----

namespace {

void SetActive(Engine::Component* c, bool on) {
    if (c) c->GameObject()->SetActive(on);
}

// Rises `units` into place from below over 1 s.
void InsertRise(Engine::Sequence& s, float at, Engine::RectTransform* rect, float units, float duration) {
    if (!rect) return;
    // The resting place is read while the sequence is being built, so the rect must already be
    // there. It is lowered at once: from y = 40 with 15 units it waits at 25 and rises back to 40.
    const Engine::Vector2 place = rect->AnchoredPosition();
    rect->SetAnchoredPosition({place.x, place.y - units});
    s.Insert(at, Engine::DOAnchorPosY(*rect, place.y, duration).SetEase(Ease::OutQuart));
}

// A name or artist line: rising 5 units over 1 s, written in by its fader over `write`.
void InsertWrittenLine(Engine::Sequence& s, float at, QuenorTMP* text, TMPTextFader* fader, float write, Engine::GameObject* row) {
    // The text must not be null; callers check that before coming here.
    InsertRise(s, at, Engine::RectTransform::Of(text->GameObject()), 5, 1);
    AnimationExtensions::SetAlpha(text, 1);
    // Activates the row first, if there is one, as a text inside an inactive row would stay
    // invisible.
    auto show = [text, row] {
        if (row) row->SetActive(true);
        text->GameObject()->SetActive(true);
    };
    // Without a fader the line appears whole at its time, though it still rises.
    if (!fader) {
        s.InsertCallback(at, show);
        return;
    }
    fader->SetValue(1);
    s.Insert(at, HandWrittenWriterExtensions::DOWrite(*fader, 1, write).From(0).OnStart(show));
}

}  // namespace

// First puts every part into its hidden starting state, then lays the steps out by start time.
// With everything present the name starts at 0.4 s, artist and pattern at 0.8, painting at 1.2,
// shine at 2.6, date at 3.3, body at 4.0 and the claim button at 4.5.
Engine::Sequence PaintingClaimAnimator::PlayAppear(const AppearParams& p) {
    CollectibleInfoSection* section = p.Section;
    const CollectibleInfoSectionData& d = p.SectionData;
    if (section) {
        section->ResetForAppear(true, true);
        section->SetData(d);
        section->ResetForAppear(true, true);
        // Hidden here and switched on again by the step that brings each one in, so nothing shows
        // before its time.
        SetActive(section->_nameText, false);
        SetActive(section->_artistText, false);
        if (section->_artistGroup) section->_artistGroup->SetActive(false);
        SetActive(section->_dateText, false);
        SetActive(section->_separatorTitle, false);
        AnimationExtensions::SetAlpha(section->_bodyText, 0);
        if (!d.Date.empty()) AnimationExtensions::SetAlpha(section->_dateText, 1);
        // The location has no step of its own in the timeline; it is made ready here.
        if (!d.Location.empty()) {
            if (section->_locationGroup) section->_locationGroup->SetActive(true);
            SetActive(section->_locationText, true);
            AnimationExtensions::SetAlpha(section->_locationText, 1);
        }
    }
    if (p.ClaimButton) {
        SetActive(p.ClaimButton, false);
        if (p.ClaimButton->selfCanvasGroup) p.ClaimButton->selfCanvasGroup->SetAlpha(1);
    }
    SetActive(p.ShareButton, false);
    // Dragging stays off during the animation and is given back by the body step.
    if (p.DragHandler) p.DragHandler->Disable();
    CollectiblePopupAnimator::SetDragHandlerInteractable(p.DragHandler, false);
    if (p.Image) {
        if (Engine::RectTransform* rect = p.Image->RectTransform()) rect->SetLocalScale({1, 1, 1});
        if (p.Image->CanvasGroup()) p.Image->CanvasGroup()->SetAlpha(1);
    }
    if (p.DragHandler) p.DragHandler->Initialize();

    Engine::Sequence s = Engine::Tweens::Sequence();
    // Ties the sequence to the section's object, so it does not go on running after that object is
    // destroyed.
    if (section && section->_rectTransform) s.SetLink(section->_rectTransform->GameObject());
    ::Fade* fade = p.Fade;
    // Copies the callback out of the parameters, which are gone by the time the sequence runs.
    s.InsertCallback(0, [fade, start = p.OnSequenceStart] {
        if (fade) fade->SetInteractable(false);
        if (start) start();
    });
    // 1, 2: the backdrop in, taking taps 0.1 s after.
    if (fade && fade->canvasGroup) {
        // The present alpha is the fade's target, so it has to be read before it is set to 0.
        const float alpha = fade->canvasGroup->Alpha();
        fade->canvasGroup->SetAlpha(0);
        fade->GameObject()->SetActive(true);
        s.Insert(0, Engine::DOFade(*fade->canvasGroup, alpha, 0.3f));
    }
    s.InsertCallback(0.4f, [fade] {
        if (fade) fade->SetInteractable(true);
    });
    // Each step starts at the one before it plus its own delay; a step left out adds no delay.
    float at = 0.4f;
    if (section && !d.Name.empty() && section->_nameText)
        InsertWrittenLine(s, at, section->_nameText, section->_nameTextFader, 2, nullptr);
    if (section && !d.Artist.empty() && section->_artistText) {
        // Added only when there is an artist; without one the pattern starts together with the
        // name, and the painting follows at 0.8 s.
        at += 0.4f;
        InsertWrittenLine(s, at, section->_artistText, section->_artistTextFader, 1.5f, section->_artistGroup);
    }
    if (p.Image && p.Image->_patternImage) {
        Engine::Image* pattern = p.Image->_patternImage;
        // Without a pattern sprite the image would be a plain box: it stays hidden.
        AnimationExtensions::SetAlpha(pattern, 0);
        if (pattern->GetSprite()) s.Insert(at, Engine::DOFade(*pattern, 1, 1));
    }
    at += 0.4f;
    if (p.Image) {
        if (Engine::RectTransform* rect = p.Image->RectTransform()) {
            InsertRise(s, at, rect, 15, 2);
            // Starts slightly small and grows to full size during the same 2 s as the rise.
            rect->SetLocalScale({0.985f, 0.985f, 1});
            s.Insert(at, Engine::DOScale(*rect, 1.0f, 2).SetEase(Ease::OutCirc));
        }
        if (Engine::CanvasGroup* group = p.Image->CanvasGroup()) {
            // Set to 0 now, or the painting would be visible until its fade begins.
            group->SetAlpha(0);
            s.Insert(at, Engine::DOFade(*group, 1, 0.7f));
        }
    }
    // The shine starts 1.4 s into the painting's 2 s rise, when its 0.7 s fade is already over.
    at += 1.4f;
    if (p.Image && p.Image->_shine) s.Insert(at, p.Image->_shine->GetShineAnimation(1));
    if (section && !d.Date.empty()) {
        at += 0.7f;
        SeparatorTitle* separator = section->_separatorTitle;
        QuenorTMP* date = section->_dateText;
        if (separator)
            s.Insert(at, separator->DOAppear(1.5f, true).OnStart([separator, date] {
                // The separator and the date come on together; if the separator is missing, the
                // branch below still shows the date.
                separator->GameObject()->SetActive(true);
                SetActive(date, true);
            }));
        else
            s.InsertCallback(at, [date] { SetActive(date, true); });
    }
    if (section && !d.Body.empty() && section->_bodyText) {
        at += 0.7f;
        QuenorTMP* body = section->_bodyText;
        ViewportDragHandler* drag = p.DragHandler;
        // Shared by both branches below: the drag returns when the body is fully written, or after
        // the same 3 s when there is no fader. With an empty body this sequence does not enable
        // it.
        auto enableDrag = [drag] {
            if (drag) drag->Enable();
            CollectiblePopupAnimator::SetDragHandlerInteractable(drag, true);
        };
        if (TMPTextFader* fader = section->_bodyTextFader) {
            fader->SetValue(1);
            s.Insert(at, HandWrittenWriterExtensions::DOWrite(*fader, 1, 3)
                             .From(0)
                             .OnStart([body] {
                                 body->GameObject()->SetActive(true);
                                 AnimationExtensions::SetAlpha(body, 1);
                             })
                             .OnComplete(enableDrag));
        } else {
            s.InsertCallback(at, [body] { AnimationExtensions::SetAlpha(body, 1); });
            s.InsertCallback(at + 3, enableDrag);
        }
    }
    if (BaseButtonView* claim = p.ClaimButton) {
        // Counted from the start of the body step, not its end, so the button can be pressed while
        // the text is still being written.
        at += 0.5f;
        Engine::CanvasGroup* group = claim->selfCanvasGroup;
        if (group) {
            // The button becomes active as its fade starts from 0, so it does not flash at full
            // alpha.
            s.Insert(at, Engine::DOFade(*group, 1, 1).From(0.0f).OnStart([claim] { SetActive(claim, true); }));
        } else {
            s.InsertCallback(at, [claim] { SetActive(claim, true); });
        }
    }
    if (section) section->ActiveSequence = s;
    return s;
}

// Repeats the shine with a pause of 10 s after each pass. It never completes by itself, and with a
// null image it is linked to no object, so the caller has to kill it.
Engine::Sequence PaintingClaimAnimator::PlayLoopingShine(PaintingImage* image) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (image && image->_shine) s.Insert(0, image->_shine->GetShineAnimation(0.5f));
    s.AppendInterval(10);
    s.SetLoops(-1, Engine::LoopType::Restart);
    if (image) s.SetLink(image->GameObject());
    return s;
}

// Fades panel and pattern side by side over 0.5 s; either may be null. The sequence is linked to
// the panel only.
Engine::Sequence PaintingClaimAnimator::PlayClose(Engine::CanvasGroup* panel, Engine::Image* pattern) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (panel) s.Insert(0, Engine::DOFade(*panel, 0, 0.5f));
    if (pattern) s.Insert(0, Engine::DOFade(*pattern, 0, 0.5f));
    if (panel) s.SetLink(panel->GameObject());
    return s;
}

// ---- Controller ----

PaintingImage* PaintingClaimPopupViewController::Painting() const {
    // Null without a view and also when the view's image is of another type, so callers have to
    // check the result.
    return view ? dynamic_cast<PaintingImage*>(view->Image()) : nullptr;
}

void PaintingClaimPopupViewController::OnInitialize() {
    K::ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), 3);
}

void PaintingClaimPopupViewController::OnDismiss() {
    try {
        KelvarExtensions::TryUnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("PaintingClaim: ") + e.what());
    }
    _loopingShineSequence.Kill();
    _loopingShineSequence = Engine::Sequence();
}

// Opens the popup only if the player holds at least one PaintingItem. Each path ends the stream
// once; a path that forgot to would leave it unfinished.
void PaintingClaimPopupViewController::HandleMenuStart(MenuStartStream& stream) {
    if (!_playerInventory || _playerInventory->Get<PaintingItem>() < 1) {
        stream.End();
        return;
    }
    const int movementId = PersistentDataService::GetInt("CurrentMovementId");
    // Without a queue the popup opens directly, after the stream has ended.
    if (!stream.useQueueSystem || !stream.queueCoordinator) {
        stream.End();
        OpenAndInitializePopup(movementId);
        return;
    }
    // The queued command does not open the popup itself: it sends the signal that OnSignal turns
    // into the same opening call. The movement id is the one read now, not when the command's turn
    // comes.
    stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, Priority, [this, movementId] {
        K::ContextExtensions::SendEvent(this, std::make_shared<OpenPaintingClaimPopupSignal>(movementId));
    }));
    stream.End();
}

void PaintingClaimPopupViewController::OnSignal(OpenPaintingClaimPopupSignal& signal) { OpenAndInitializePopup(signal.MovementId); }

void PaintingClaimPopupViewController::Build() {
    if (!view || !view->GetFade() || !view->GetFade()->button) return;
    view->GetFade()->button->ButtonClickEvent += K::Callback<>([this] {
        // Checked again at tap time, as the view may have been released since Build.
        if (!view) return;
        ViewportDragHandler* drag = view->GetViewportDragHandler();
        // An expanded text takes the tap first and collapses; only otherwise does the tap skip the
        // animation.
        if (drag && drag->ExpansionState == ViewportDragHandler::ExpansionStates::Expanded) drag->CollapseText();
        else SkipMainAnimation();
    });
}

void PaintingClaimPopupViewController::OpenAndInitializePopup(int movementId) {
    Open(true, 0);
    // The view exists only after Open, so the checks and everything that fills it come behind that
    // call.
    if (!view || !_metaProgressService) return;
    std::shared_ptr<MetaPainting> painting = _metaProgressService->GetCurrentPainting();
    if (PaintingImage* image = Painting())
        image->Setup(_metaProgressService->GetCurrentPaintingSprite(), _metaProgressService->GetCurrentPaintingPattern().get());
    const int roomId = painting ? painting->RoomId() : 0, paintingId = painting ? painting->ID() : 0;
    // Movement, room and painting joined: movement 3, room 1, painting 2 give "3_1_2". The share
    // button uses it later.
    _artId = std::to_string(movementId) + "_" + std::to_string(roomId) + "_" + std::to_string(paintingId);
    // The first painting of the first room marks the start of a movement, so that movement is
    // stored as the newest and the museum badge is requested.
    if (roomId == 1 && paintingId == 1) {
        PersistentDataService::SetBool("IsMovementFirstPaintingCompleted", true);
        PersistentDataService::SetInt("NewestMovementId", movementId);
        K::ContextExtensions::SendEvent(this, std::make_shared<EnableMuseumBadgeSignal>());
    }
    MarkNewPaintingUnseen(movementId);
    NewPaintingHelper::AddNewPainting(std::to_string(movementId), std::to_string(roomId), std::to_string(paintingId));
    const CollectibleInfoSectionData data = painting ? BuildSectionData(*painting) : CollectibleInfoSectionData{};
    // Has to come before PlayAppear: changing the pivot changes the anchored position that the
    // rise animation takes as its target.
    view->ApplyPaintingTopPivot();
    view->BindDragHandlers([this](float v) { UpdatePaintingVisibility(v); }, [this](float v) { OnExpansionProgressChanged(v); });
    view->ResetExpansion();
    InitializeButtons();
    PersistentDataService::SetInt("CompletedGalleryCount", _metaProgressService->GetTotalCompletedGalleryCount());
    PlayAppear(data);
}

// Also stores the full and the shortened body in the controller. The view must not be null, since
// its line limit decides where the body is cut.
CollectibleInfoSectionData PaintingClaimPopupViewController::BuildSectionData(const MetaPainting& painting) {
    _bodyFull = painting.Description();
    CollectibleInfoSection* section = Section();
    // Without a section nothing can measure the text, so the full body stands in for the shortened
    // one.
    _bodyTruncated = section ? section->BuildTruncatedBody(_bodyFull, view->BodyMaxLines()) : _bodyFull;
    CollectibleInfoSectionData data;
    data.Name = painting.Name();
    data.Artist = painting.Artist();
    data.Body = _bodyFull;
    data.BodyTruncated = _bodyTruncated;
    data.Date = painting.Date();
    data.Location = painting.Location();
    return data;
}

void PaintingClaimPopupViewController::InitializeButtons() {
    if (BaseButtonView* claim = view->ClaimButton()) {
        BaseButtonModel model(K::Callback<>([this] { HandleMenuClose(); }), Quenor::Ostrel::Localization::GetText("Claim"));
        claim->InitializeButton(model);
    }
    if (BaseButtonView* share = view->ShareButton()) {
        BaseButtonModel model(K::Callback<>([this] {
            // Reads _artId when pressed, so it shares the painting opened last.
            if (view) view->SaveOrShareImage(_artId, "Check Out My New Piece of Art!", "painting_claim_share");
        }));
        share->InitializeButton(model);
    }
    if (BaseButtonView* expand = view->TextExpandButton()) {
        BaseButtonModel model(K::Callback<>([] {}));
        expand->InitializeButton(model);
    }
    if (BaseButtonView* zoom = view->PaintingZoomButton()) {
        BaseButtonModel model(K::Callback<>([this] { OpenPaintingZoom(); }));
        zoom->InitializeButton(model);
        zoom->SetInteractable(true);
    }
}

void PaintingClaimPopupViewController::PlayAppear(const CollectibleInfoSectionData& data) {
    if (!view) return;
    PrepareAppear();
    // A shine left from an earlier opening would otherwise run over the new appear animation.
    _loopingShineSequence.Kill();
    _loopingShineSequence = Engine::Sequence();
    PaintingClaimAnimator::AppearParams p;
    p.Section = Section();
    p.SectionData = data;
    p.Image = Painting();
    p.Fade = view->GetFade();
    p.ClaimButton = view->ClaimButton();
    p.ShareButton = view->ShareButton();
    p.DragHandler = view->GetViewportDragHandler();
    // Held weakly, so the waiting callback does not keep the sound manager alive; if it is gone,
    // no sound plays.
    std::weak_ptr<SoundManager> sound = _soundManager;
    p.OnSequenceStart = [sound] {
        if (auto s = sound.lock()) s->PlayMetaProgressCompletedSound();
    };
    _appearSequence = PaintingClaimAnimator::PlayAppear(p);
    // The loop starts only once the appear sequence is done, so its shine does not overlap the
    // first one.
    _appearSequence.OnComplete([this] {
        _loopingShineSequence.Kill();
        _loopingShineSequence = PaintingClaimAnimator::PlayLoopingShine(Painting());
    });
}

void PaintingClaimPopupViewController::HandleMenuClose() {
    if (!view) return;
    // Switched off first, so a zoom cannot be opened while the panel fades out.
    if (BaseButtonView* zoom = view->PaintingZoomButton()) zoom->SetInteractable(false);
    // Both steps wait for the fade: the selection popup is requested first and then this one
    // closes.
    PlayClose([this] {
        K::ContextExtensions::SendEvent(this, std::make_shared<OpenPaintingSelectionPopupSignal>());
        Close();
    });
}

// The callback is attached to the end of the fade; an empty one just lets the fade run.
void PaintingClaimPopupViewController::PlayClose(std::function<void()> onComplete) {
    StopForClose();
    PaintingImage* image = Painting();
    _closeSequence = PaintingClaimAnimator::PlayClose(view ? view->PanelCanvasGroup() : nullptr, image ? image->_patternImage : nullptr);
    if (onComplete) _closeSequence.OnComplete(std::move(onComplete));
}

void PaintingClaimPopupViewController::OpenPaintingZoom() {
    if (_paintingZoomOpen || !view) return;
    // The zoom opens only if SkipMainAnimation reports true; otherwise this press does nothing
    // more.
    if (!SkipMainAnimation()) return;
    PaintingImage* image = Painting();
    auto sprite = _metaProgressService ? _metaProgressService->GetCurrentPaintingSprite() : nullptr;
    if (!image || !image->RectTransform() || !sprite) return;
    // The service needs no further check: a sprite was obtained, which happens only when it is not
    // null.
    std::shared_ptr<MetaPainting> painting = _metaProgressService->GetCurrentPainting();
    // Set after all the checks, so a refused attempt does not block the next press.
    _paintingZoomOpen = true;
    // The original is hidden while its zoomed copy is shown; the callback below brings it back.
    image->GameObject()->SetActive(false);
    Engine::GameObject* shown = image->GameObject();
    auto request = CollectibleZoomRequest::ForPainting(sprite, painting && painting->IsCollected(), painting ? painting->ID() : 0,
                                                       painting ? painting->RoomId() : 0, painting ? painting->MovementKey() : "",
                                                       "painting_claim", [this, shown] {
                                                           _paintingZoomOpen = false;
                                                           // Compares with the painting the view has now and
                                                           // touches the old pointer only if they are the same
                                                           // object. After a close or a rebuild the old object
                                                           // may no longer exist.
                                                           if (view && Painting() && Painting()->GameObject() == shown) shown->SetActive(true);
                                                       });
    K::ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*image->RectTransform(), request));
}

void PaintingClaimPopupViewController::MarkNewPaintingUnseen(int movementId) {
    const int bits = PersistentDataService::GetInt("NotificationBadgeMovements");
    // Clears the movement's bit, which makes its paintings count as unseen. For id 3 the mask is
    // 8, so stored bits 13 become 5. Only the low five bits of the id count: 35 uses the same bit
    // as 3.
    PersistentDataService::SetInt("NotificationBadgeMovements", bits & ~(1 << (movementId & 31)));
}

void PaintingClaimPopupViewController::UpdatePaintingVisibility(float scrollPercentage) {
    // The drag handler may still report after the view is gone, so a missing view or holder is
    // skipped.
    if (CollectibleMenuHolderView* holder = view ? view->MenuHolder() : nullptr) holder->SetVisibility(scrollPercentage);
}

void PaintingClaimPopupViewController::OnExpansionProgressChanged(float progress) {
    if (!view) return;
    // The button works only near either end: 0.005 and 1 enable it, while 0.5, in the middle of a
    // drag, disables it.
    if (BaseButtonView* expand = view->TextExpandButton()) expand->SetInteractable(progress < 0.01f || progress > 0.99f);
    if (CollectibleMenuHolderView* holder = view->MenuHolder()) holder->SetExpansionProgress(progress);
}

// ---- Installers ----

void PaintingClaimInstaller::Install(K::Context& c) {
    auto meta = RCService::GetMetaConfig();
    // Registered only with an active meta configuration, read once at install time.
    if (meta && meta->isActive) c.Register<PaintingClaimPopupViewController>().FromNew().ToSelf().NonLazy();
}

void PaintingClaimMonoInstaller::RegisterFactories(K::Context& c) {
    // Registered whatever the configuration says, unlike the controller above.
    c.RegisterFactory<PaintingClaimPopupViewFactory>(_paintingClaimPopupView).To<K::IViewSource<IPaintingClaimPopupView>>();
}

// Type descriptions of PaintingClaimPopup.h.
LEXORA_TYPE(IPaintingClaimPopupView, "IPaintingClaimPopupView") { t.NoFactory(); }
LEXORA_TYPE(PaintingClaimPopupView, "PaintingClaimPopupView") { t.Base<BasePopup>().Interface<IPaintingClaimPopupView>(); }
LEXORA_TYPE(PaintingClaimPopupViewFactory, "PaintingClaimPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IPaintingClaimPopupView>>();
}
LEXORA_TYPE(PaintingClaimPopupViewController, "PaintingClaimPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IPaintingClaimPopupView>>();
    // The controller copes with each of these three being null: no sound is played, menu start
    // opens nothing, or the opened popup is left unfilled.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_metaProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(PaintingClaimInstaller, "PaintingClaimInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(PaintingClaimMonoInstaller, "PaintingClaimMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
