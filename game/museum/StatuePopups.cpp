/*
 * Runs the statue claim and info popups from the signal that opens them to the fade that closes
 * them. OnSignal opens the view, has SetupStatue load the statue and its texts, and passes the
 * result to StatueInfoAnimator, which builds a single timed sequence. Taps on the backdrop or the
 * statue go through shared handlers that collapse expanded texts first, and otherwise close or
 * zoom. The sequences and callbacks hold raw pointers to widgets, so the order of stopping,
 * closing and unsubscribing matters. Statue ids count months from 0, while the image and the
 * analytics count from 1.
 */
#include "game/museum/StatuePopups.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/core/Localization.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/IRoomElement.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/StatueView.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/EngagedTimer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;

namespace {

// Changes only the alpha and keeps the colour. Null is ignored, so callers can pass optional texts
// unchecked.
void SetTextAlpha(Engine::Graphic* g, float a) {
    if (!g) return;
    Engine::Color c = g->Color();
    c.a = a;
    g->SetColor(c);
}

// Treats a hidden widget like a missing one, so the badge of a statue already seen gets no tweens.
bool Shown(const Engine::Component* c) { return c && c->GameObject()->ActiveInHierarchy(); }

// Falls back to a component lookup when the badge's own field is empty. The result can still be
// null, and the callers check for that.
Engine::CanvasGroup* BadgeGroup(SalesBadge* badge) {
    if (!badge) return nullptr;
    return badge->CanvasGroup ? badge->CanvasGroup : badge->GameObject()->GetComponent<Engine::CanvasGroup>();
}

// A line of the section written in by its fader and rising 5 px into place, shown as it starts.
void InsertWrittenLine(Engine::Sequence& s, QuenorTMP* text, TMPTextFader* fader, float at, float writeDuration) {
    if (!text) return;
    auto* rect = Engine::RectTransform::Of(text->GameObject());
    // The present position is taken as the resting place and the rise ends there: a line resting
    // at -20 starts from -25.
    const float y = rect->AnchoredPosition().y;
    s.Insert(at, Engine::DOAnchorPosY(*rect, y, 1.0f).From(y - 5).SetEase(Ease::OutQuart));
    if (fader) {
        // Emptied before the line is switched on, otherwise its full text would flash up before
        // the writing begins. Without a fader the line appears whole at its start time.
        fader->SetValue(0);
        s.Insert(at, HandWrittenWriterExtensions::DOWrite(*fader, 1, writeDuration).OnStart([text] { text->GameObject()->SetActive(true); }));
    } else {
        s.InsertCallback(at, [text] { text->GameObject()->SetActive(true); });
    }
}

void WithButtonSounds(BaseButtonModel& m, const std::shared_ptr<SoundManager>& soundManager) {
    // The callbacks hold the sound manager weakly, so a button doesn't keep it alive. If it is
    // gone, or was never there, the press is just silent.
    std::weak_ptr<SoundManager> sound = soundManager;
    m.OnPress += K::Callback<>([sound] {
        if (auto s = sound.lock()) s->PlayButtonPressSound();
    });
    m.OnRelease += K::Callback<>([sound] {
        if (auto s = sound.lock()) s->PlayButtonReleaseSound();
    });
}

}  // namespace

// ---- animator ----

Engine::Sequence StatueInfoAnimator::PlayAppear(const AppearParams& p) {
    // Works in two passes: first everything is put into its hidden start state, then the timeline
    // is laid out. Backdrop from 0 s, name 0.4, artist, title, badge and statue 0.8, separator
    // 1.5, body 2.3, button 3.3, dots 4.3, end at 5.3. Every part is optional, and a missing one
    // leaves the times of the others unchanged.
    CollectibleInfoSection* section = p.Section;
    if (section) {
        section->SetData(p.SectionData);
        // These lines get full alpha because they aren't revealed by it: name and artist are
        // switched on and written in. The body stays active, so alpha 0 is what hides it until its
        // turn.
        SetTextAlpha(section->_nameText, 1);
        SetTextAlpha(section->_artistText, 1);
        SetTextAlpha(section->_dateText, 1);
        SetTextAlpha(section->_bodyText, 0);
    }
    // Whether title and badge are visible is decided here, so the caller has to set the badge's
    // active state before calling.
    const bool title = Shown(p.MonthTitle), badge = Shown(p.NewBadge);
    Engine::CanvasGroup* badgeGroup = badge ? BadgeGroup(p.NewBadge) : nullptr;
    Engine::CanvasGroup* dots = Shown(p.NavigationDots) ? p.NavigationDots->CanvasGroup() : nullptr;
    if (title) SetTextAlpha(p.MonthTitle, 0);
    if (badgeGroup) badgeGroup->SetAlpha(0);
    if (dots) dots->SetAlpha(0);
    if (p.DragHandler) {
        // Dragging stays off until the sequence completes, so the texts can't be pulled open while
        // they are still being written.
        p.DragHandler->Disable();
        p.DragHandler->Initialize();
    }
    if (p.Fade) {
        // The backdrop takes no taps for the first 0.4 s, so the tap that opened the popup can't
        // close it again by accident.
        p.Fade->SetInteractable(false);
        if (p.Fade->canvasGroup) p.Fade->canvasGroup->SetAlpha(0);
    }
    if (section) {
        // Switched off here and on again by the start callbacks below, each at its own time.
        if (section->_nameText) section->_nameText->GameObject()->SetActive(false);
        if (section->_artistText) section->_artistText->GameObject()->SetActive(false);
        if (section->_separatorTitle) section->_separatorTitle->GameObject()->SetActive(false);
    }
    if (p.CloseButton) {
        p.CloseButton->GameObject()->SetActive(false);
        if (Engine::CanvasGroup* g = p.CloseButton->SelfCanvasGroup()) g->SetAlpha(1);
    }

    Engine::Sequence s = Engine::Tweens::Sequence();
    // Ties the sequence to the section's object. The callbacks use raw widget pointers, so the
    // sequence must not run on after these are destroyed.
    if (section && section->_rectTransform) s.SetLink(section->_rectTransform->GameObject());
    if (p.Fade) {
        ::Fade* fade = p.Fade;
        if (fade->canvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*fade->canvasGroup, 0.3f, true));
        s.InsertCallback(0.4f, [fade] { fade->SetInteractable(true); });
    }
    if (section) {
        InsertWrittenLine(s, section->_nameText, section->_nameTextFader, 0.4f, 2.0f);
        InsertWrittenLine(s, section->_artistText, section->_artistTextFader, 0.8f, 1.2f);
    }
    if (title) s.Insert(0.8f, Engine::DOFade(*p.MonthTitle, 1, 1.0f));
    if (badgeGroup) s.Insert(0.8f, Engine::DOFade(*badgeGroup, 1, 1.0f));
    // The image fades and rises in and the statue turns back from 40° (set up by the image).
    if (p.Image) p.Image->InsertAppearTweens(s, 0.8f);
    if (section && section->_separatorTitle) {
        SeparatorTitle* separator = section->_separatorTitle;
        s.Insert(1.5f, separator->DOAppear(1.5f, true).OnStart([separator] { separator->GameObject()->SetActive(true); }));
    }
    if (section && section->_bodyText) {
        QuenorTMP* body = section->_bodyText;
        if (TMPTextFader* fader = section->_bodyTextFader) {
            // With a fader the writing does the revealing, so the alpha jumps to 1 at the start;
            // without one the alpha itself fades over the same 3 s.
            fader->SetValue(0);
            s.Insert(2.3f, HandWrittenWriterExtensions::DOWrite(*fader, 1, 3.0f).OnStart([body] {
                body->GameObject()->SetActive(true);
                SetTextAlpha(body, 1);
            }));
        } else {
            s.Insert(2.3f, Engine::DOFade(*body, 1, 3.0f));
        }
    }
    if (p.CloseButton) {
        BaseButtonView* button = p.CloseButton;
        if (Engine::CanvasGroup* g = button->SelfCanvasGroup()) {
            // Made transparent first and active only at 3.3 s, so the button neither flashes nor
            // takes taps before its fade begins. It is fully visible at 4.3 s.
            g->SetAlpha(0);
            s.Insert(3.3f, Engine::DOFade(*g, 1, 1.0f).OnStart([button] { button->GameObject()->SetActive(true); }));
        } else {
            s.InsertCallback(3.3f, [button] { button->GameObject()->SetActive(true); });
        }
    }
    if (dots) s.Insert(4.3f, Engine::DOFade(*dots, 1, 1.0f));
    // An empty callback that fixes the least length. Without dots or body the sequence would end
    // sooner, and dragging would be enabled at a different time.
    s.InsertCallback(5.3f, [] {});
    if (ViewportDragHandler* drag = p.DragHandler) s.OnComplete([drag] { drag->Enable(); });
    if (section) section->ActiveSequence = s;
    return s;
}

// The panel goes first, from 0 to 0.5 s; backdrop, title and badge follow from 0.2 to 0.7 s. Null
// or hidden parts are left out.
Engine::Sequence StatueInfoAnimator::PlayClose(Engine::CanvasGroup* panel, ::Fade* fade, QuenorTMP* monthTitle, SalesBadge* badge) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (panel) s.Insert(0, Engine::DOFade(*panel, 0, 0.5f).SetEase(Ease::OutQuad));
    if (fade && fade->canvasGroup) s.Insert(0.2f, Engine::DOFade(*fade->canvasGroup, 0, 0.5f));
    if (Shown(monthTitle)) s.Insert(0.2f, Engine::DOFade(*monthTitle, 0, 0.5f));
    if (Shown(badge))
        if (Engine::CanvasGroup* g = BadgeGroup(badge)) s.Insert(0.2f, Engine::DOFade(*g, 0, 0.5f));
    // Holds the length at 0.7 s even when there is nothing to fade, so a completion callback set
    // by the caller still arrives.
    s.InsertCallback(0.7f, [] {});
    return s;
}

// ---- views ----

template <class TInterface>
void StatuePopupView<TInterface>::BindDragHandlers(std::function<void(float)> onVisibility, std::function<void(float)> onProgress) {
    if (!_viewportDragHandler) return;
    // The callbacks are set before Initialize, so that a change reported during it already reaches
    // them.
    _viewportDragHandler->OnPaintingVisibilityChanged = std::move(onVisibility);
    _viewportDragHandler->OnExpansionProgressChanged = std::move(onProgress);
    _viewportDragHandler->Initialize();
}

// The member template above is defined in this file, so its code exists only for the interfaces
// listed here. Another popup interface needs its own line.
template class StatuePopupView<IStatueInfoPopupView>;
template class StatuePopupView<IStatueClaimPopupView>;

// ---- shared controller ----

template <class TBase>
void StatuePopupController<TBase>::OnStatueInitialize(std::shared_ptr<SoundManager> sound, std::shared_ptr<DailyPuzzleService> daily) {
    _sound = std::move(sound);
    _daily = std::move(daily);
    // The timer exists only when the action service does. Its users check for null, and a popup
    // without a timer reports 0 seconds.
    if (MonoActionService* mono = MonoActionService::Instance()) _timer = std::make_unique<EngagedTimer>(*mono);
}

template <class TBase>
StatueImage* StatuePopupController<TBase>::Statue() const {
    // The view hands out its image under a more general type. The result is null without a view or
    // when the image is of another kind, and callers test it.
    return this->view ? dynamic_cast<StatueImage*>(this->view->Image()) : nullptr;
}

template <class TBase>
bool StatuePopupController<TBase>::Expanded() const {
    ViewportDragHandler* drag = Drag();
    // Only the fully expanded state counts; without a drag handler the answer is false. A true
    // result therefore also means that Drag() is not null, which the tap handlers rely on.
    return drag && drag->ExpansionState == ViewportDragHandler::ExpansionStates::Expanded;
}

template <class TBase>
void StatuePopupController<TBase>::BuildStatueTaps() {
    if (!this->view) return;
    if (::Fade* fade = this->view->GetFade(); fade && fade->button)
        fade->button->ButtonClickEvent += K::Callback<>([this] {
            // One tap does one thing: with the texts expanded it only collapses them, and the
            // popup stays open. Otherwise it closes only if SkipMainAnimation returns true.
            if (Expanded()) Drag()->CollapseText();
            else if (this->SkipMainAnimation()) OnStatueCloseClicked();
        });
    if (ScrollRectEventRelay* relay = this->view->EventRelay()) {
        // Building again on the same relay would add a second handler and let one tap act twice,
        // so the old one is removed first. The weak handle shows whether the raw pointer still
        // refers to a living relay.
        if (_subscribedRelay == relay && !_relayAlive.expired()) relay->OnClickEvent().Unsubscribe(_relayClickId);
        _subscribedRelay = relay;
        _relayAlive = relay->WeakHandle();
        _relayClickId = relay->OnClickEvent().Subscribe([this](Engine::PointerEventData& e) {
            if (Expanded()) Drag()->CollapseText();
            else if (this->SkipMainAnimation()) TryOpenStatueZoom(&e, _zoomSource);
        });
    }
}

template <class TBase>
CollectibleInfoSectionData StatuePopupController<TBase>::SetupStatue(int id, int year, std::function<void(float)> onVisibility,
                                                                      std::string& bodyFull, std::string& bodyTruncated) {
    // Searching the scene for the camera is done once and the result kept for later openings.
    if (!_mainCam) _mainCam = Engine::SceneManager::FindObjectOfType<Engine::Camera>();
    const std::string idText = std::to_string(id);
    StatueView* prefab = _daily ? _daily->LoadStatueViewPrefab(idText, std::to_string(year)) : nullptr;
    if (StatueImage* image = Statue()) {
        // The same view shows different statues in turn, so the previous one is cleared before the
        // next is set up.
        image->Cleanup();
        // The statue's own month (1 … 12) and the year it was won.
        image->Setup(prefab, id + 1, year, _mainCam, [] {
            Quenor::Ostrel::Analytics::LogEvent(Quenor::Ostrel::AnalyticsEvents::DailyPuzzleInfoStatueRotated);
        });
    }
    const std::optional<StatueData> statue = _daily ? _daily->GetStatueDataById(idText) : std::nullopt;
    CollectibleMenuHolderView* holder = this->view->MenuHolder();
    this->view->BindDragHandlers(std::move(onVisibility), [holder](float p) {
        if (holder) holder->SetExpansionProgress(p);
    });
    // Comes after the binding, so the reset is reported to the new handlers. A popup that was
    // closed with its texts open starts collapsed again.
    if (ViewportDragHandler* drag = Drag()) drag->ResetExpansion();
    CollectibleInfoSectionData data;
    if (!statue) return data;
    bodyFull = statue->description;
    CollectibleInfoSection* section = holder ? holder->InfoSection() : nullptr;
    // The section does the shortening, to the number of lines the view allows. Without a section
    // the full text serves as both versions.
    bodyTruncated = section ? section->BuildTruncatedBody(bodyFull, this->view->BodyMaxLines()) : bodyFull;
    // Filled by position, so the order has to match the fields: name, sculptor, full body,
    // shortened body, date, place.
    data = {statue->name, statue->sculptorName, bodyFull, bodyTruncated, statue->date, statue->location};
    return data;
}

template <class TBase>
void StatuePopupController<TBase>::TryOpenStatueZoom(Engine::PointerEventData* event, const char* source) {
    StatueImage* image = Statue();
    // A second tap while the zoom is open is ignored, and so is a tap while the texts cover the
    // statue.
    if (_statueZoomOpen || Expanded() || !image) return;
    auto signal = CollectibleZoomPopupOpener::CreateStatueOpenSignal(*image, event, _statueMonth, _statueYear, source,
                                                                     [this] { _statueZoomOpen = false; });
    // Without a signal the flag stays false, so the next tap can try again.
    if (!signal) return;
    // Set before sending: if the zoom ended during SendEvent, its callback would clear the flag,
    // and setting it afterwards would block later zooms.
    _statueZoomOpen = true;
    K::ContextExtensions::SendEvent(this, signal);
}

template <class TBase>
void StatuePopupController<TBase>::OnStatueCloseClicked() {
    // Stopped before the fade-out, so the closing animation isn't counted as time spent. The claim
    // popup comes through here too and logs the same event.
    const int seconds = _timer ? _timer->Stop() : 0;
    Quenor::Ostrel::Analytics::LogEvent(Quenor::Ostrel::AnalyticsEvents::TimeSpentOnStatueInfoPopup,
                                        {{"seconds", static_cast<std::int32_t>(seconds)}});
    // The popup is really closed only when the fade has completed; closing at once would cut the
    // animation off.
    this->PlayClose([this] { this->Close(); });
}

template <class TBase>
void StatuePopupController<TBase>::PlayStatueAppear(const CollectibleInfoSectionData& data, BaseButtonView* button, QuenorTMP* monthTitle,
                                                    SalesBadge* badge) {
    if (!this->view) return;
    // An earlier appearance may still be running, and two sequences would pull the same widgets in
    // different directions.
    this->_appearSequence.Kill();
    StatueInfoAnimator::AppearParams p;
    p.Section = this->Section();
    p.SectionData = data;
    p.Image = Statue();
    p.Fade = this->view->GetFade();
    p.CloseButton = button;
    p.DragHandler = this->view->GetViewportDragHandler();
    p.MonthTitle = monthTitle;
    p.NewBadge = badge;
    this->_appearSequence = StatueInfoAnimator::PlayAppear(p);
}

template <class TBase>
void StatuePopupController<TBase>::PlayStatueClose(QuenorTMP* monthTitle, SalesBadge* badge) {
    ::Fade* fade = this->StopForClose();
    // The new sequence is kept in _closeSequence so the two PlayClose methods can attach their
    // completion to it. Without a view it is only a wait of 0.7 s.
    this->_closeSequence = StatueInfoAnimator::PlayClose(this->view ? this->view->PanelCanvasGroup() : nullptr, fade, monthTitle, badge);
}

template <class TBase>
void StatuePopupController<TBase>::StatueDismiss() {
    CollectibleControllerDetail::Guarded([this] {
        // The relay can be destroyed before the popup is dismissed, so its handle is checked
        // before the raw pointer is used.
        if (_subscribedRelay && !_relayAlive.expired()) _subscribedRelay->OnClickEvent().Unsubscribe(_relayClickId);
        _subscribedRelay = nullptr;
    });
    // Also covers a dismissal with the zoom still open, where the flag would otherwise block the
    // zoom at the next opening.
    _statueZoomOpen = false;
    if (StatueImage* image = Statue())
        if (Engine::CanvasGroup* group = image->CanvasGroup()) group->SetAlpha(1);
}

// ---- info popup ----

StatueInfoPopupViewController::StatueInfoPopupViewController() { _zoomSource = "statue_info"; }
// Defaulted here, where EngagedTimer is included, because deleting the timer needs the complete
// type.
StatueInfoPopupViewController::~StatueInfoPopupViewController() = default;

void StatueInfoPopupViewController::OnInitialize() { OnStatueInitialize(_soundManager, _dailyPuzzleService); }
void StatueInfoPopupViewController::Build() { BuildStatueTaps(); }
void StatueInfoPopupViewController::OnDismiss() { StatueDismiss(); }

void StatueInfoPopupViewController::OnSignal(OpenStatueInfoPopupSignal& signal) {
    // Opening comes first because everything after the view check works on the view. With no view,
    // the method ends there.
    Open(true, 0);
    if (_timer) _timer->Start();
    if (!view) return;
    _statueMonth = signal.Month;
    _statueYear = signal.Year;
    _statueZoomOpen = false;
    const int id = signal.ID();
    const CollectibleInfoSectionData data =
        SetupStatue(id, signal.Year, [this](float v) { UpdateStatueVisibility(v); }, _bodyFull, _bodyTruncated);
    if (QuenorTMP* title = view->MonthTitle())
        title->SetText(id >= 0 && id < 12 ? Quenor::Ostrel::Localization::GetText(Constants::MonthLocalizationKeys[id]) : "");
    if (SalesBadge* badge = view->NewBadge()) {
        // Asked before the statue is marked as seen below; the other way round the badge would not
        // appear even at the first opening.
        const bool isNew = NewPaintingHelper::IsNewStatue(std::to_string(id));
        if (isNew) badge->SetNewText();
        badge->SetActive(isNew);
        NewPaintingHelper::MarkStatueSeen(std::to_string(id));
    }
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>([this] { OnStatueCloseClicked(); }));
        WithButtonSounds(model, _soundManager);
        close->InitializeButton(model);
    }
    // Comes last, because the animator looks at the badge's active state and at the texts prepared
    // above.
    PlayAppear(data);
}

// Called as the drag changes how much of the statue shows. The title follows its own curve, while
// the badge shrinks and fades in step: at 0.5 it has half its size and half its alpha. A hidden
// badge is left alone.
void StatueInfoPopupViewController::UpdateStatueVisibility(float v) {
    if (!view) return;
    if (CollectibleMenuHolderView* holder = view->MenuHolder()) holder->SetVisibility(v);
    SetTextAlpha(view->MonthTitle(), RoomTitleFollower::TitleAlpha(v));
    if (SalesBadge* badge = view->NewBadge(); Shown(badge)) {
        badge->GameObject()->SetLocalScale({v, v, v});
        if (Engine::CanvasGroup* g = BadgeGroup(badge)) g->SetAlpha(v);
    }
}

void StatueInfoPopupViewController::PlayAppear(const CollectibleInfoSectionData& data) {
    if (view) PlayStatueAppear(data, view->CloseButton(), view->MonthTitle(), view->NewBadge());
}

void StatueInfoPopupViewController::PlayClose(std::function<void()> onComplete) {
    PlayStatueClose(view ? view->MonthTitle() : nullptr, view ? view->NewBadge() : nullptr);
    // Attached after PlayStatueClose, which has just replaced _closeSequence; set earlier, the
    // callback would sit on the old one.
    if (onComplete) _closeSequence.OnComplete(std::move(onComplete));
}

// ---- claim popup ----

StatueClaimPopupViewController::StatueClaimPopupViewController() { _zoomSource = "statue_claim"; }
StatueClaimPopupViewController::~StatueClaimPopupViewController() = default;

void StatueClaimPopupViewController::OnInitialize() { OnStatueInitialize(_soundManager, _dailyPuzzleService); }
void StatueClaimPopupViewController::Build() { BuildStatueTaps(); }

void StatueClaimPopupViewController::OnDismiss() { StatueDismiss(); }

void StatueClaimPopupViewController::OnSignal(OpenStatueClaimPopupSignal& signal) {
    Open(true, 0);
    _statueMonth = signal.Month;
    _statueYear = signal.Year;
    _statueZoomOpen = false;
    // The stored values, the analytics event and the badge signal are dealt with before the view
    // is checked, so they happen even if no view came up.
    PersistentDataService::SetString(DailyPuzzleService::STATUE_CLAIMED_KEY, "");
    // The id counts from 0, so id 0 is logged as month "1" and id 11 as "12".
    _artId = std::to_string(signal.ID() + 1);
    Quenor::Ostrel::Analytics::LogEvent(Quenor::Ostrel::AnalyticsEvents::BustCollected, {{"Month", _artId}});
    if (_soundManager) _soundManager->PlayDailyCompleteSound();
    PersistentDataService::SetBool("MuseumStatueSeen", false);
    PersistentDataService::SetBool("TabStatueSeen", false);
    // Sent after both flags are stored, so a listener that reads them finds the new values.
    K::ContextExtensions::SendEvent(this, std::make_shared<EnableMuseumBadgeSignal>());
    if (_timer) _timer->Start();
    if (!view) return;
    // This popup has no month title or badge to move along, so the drag's visibility goes straight
    // to the holder.
    CollectibleMenuHolderView* holder = view->MenuHolder();
    const CollectibleInfoSectionData data = SetupStatue(
        signal.ID(), signal.Year,
        [holder](float v) {
            if (holder) holder->SetVisibility(v);
        },
        _bodyFull, _bodyTruncated);
    if (BaseButtonView* claim = view->ClaimButton()) {
        // The button only closes the popup: the claim was already recorded when it opened, so
        // leaving by the backdrop loses nothing.
        BaseButtonModel model(K::Callback<>([this] { OnStatueCloseClicked(); }), Quenor::Ostrel::Localization::GetText("Claim"));
        WithButtonSounds(model, _soundManager);
        claim->InitializeButton(model);
    }
    PlayAppear(data);
}

void StatueClaimPopupViewController::PlayAppear(const CollectibleInfoSectionData& data) {
    // The claim button takes the close button's place in the timeline and fades in from 3.3 s.
    // Title and badge are null and are skipped.
    if (view) PlayStatueAppear(data, view->ClaimButton(), nullptr, nullptr);
}

void StatueClaimPopupViewController::PlayClose(std::function<void()> onComplete) {
    PlayStatueClose(nullptr, nullptr);
    // The daily panel's next pending win waits for this one.
    _closeSequence.OnComplete([this, onComplete = std::move(onComplete)] {
        // The popup closes before the signal goes out, so a listener that opens the next statue at
        // once finds this one closed. The signal is sent even when no callback was given.
        if (onComplete) onComplete();
        K::ContextExtensions::SendEvent(this, std::make_shared<StatueClaimPopupClosedSignal>());
    });
}

// ---- installers ----

void StatuePopupInstaller::Install(K::Context& c) {
    // NonLazy creates the controllers straight away. They act on signals and nobody asks for them
    // by type here, so a lazy one might not exist when its signal comes.
    c.Register<StatueInfoPopupViewController>().FromNew().ToSelf().NonLazy();
    c.Register<StatueClaimPopupViewController>().FromNew().ToSelf().NonLazy();
}

void StatuePopupMonoInstaller::Install(K::Context& c) {
    // Registered under the view source interface, so a controller depends on its view's interface
    // and not on the concrete popup. The view passed in is the original the factory works from.
    c.RegisterFactory<StatueInfoPopupViewFactory>(_statueInfoPopupView).To<K::IViewSource<IStatueInfoPopupView>>();
    c.RegisterFactory<StatueClaimPopupViewFactory>(_statueClaimPopupView).To<K::IViewSource<IStatueClaimPopupView>>();
}

// Type descriptions of StatuePopups.h.
LEXORA_TYPE(IStatueInfoPopupView, "IStatueInfoPopupView") { t.NoFactory(); }
LEXORA_TYPE(IStatueClaimPopupView, "IStatueClaimPopupView") { t.NoFactory(); }
LEXORA_TYPE(StatueInfoPopupView, "StatueInfoPopupView") { t.Base<BasePopup>().Interface<IStatueInfoPopupView>(); }
LEXORA_TYPE(StatueClaimPopupView, "StatueClaimPopupView") { t.Base<BasePopup>().Interface<IStatueClaimPopupView>(); }
LEXORA_TYPE(StatueInfoPopupViewFactory, "StatueInfoPopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IStatueInfoPopupView>>(); }
LEXORA_TYPE(StatueClaimPopupViewFactory, "StatueClaimPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IStatueClaimPopupView>>();
}
LEXORA_TYPE(StatueInfoPopupViewController, "StatueInfoPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IStatueInfoPopupView>>();
    // OnInitialize hands both services to the shared base, so they have to be resolved before it
    // runs.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(StatueClaimPopupViewController, "StatueClaimPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IStatueClaimPopupView>>();
    // The claim popup has its own pair of fields, so a renamed or added service must be changed in
    // both descriptions.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(StatuePopupInstaller, "StatuePopupInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(StatuePopupMonoInstaller, "StatuePopupMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
