/*
 * Runs the daily puzzle panel: its play button, its view factory and the controller behind it. A
 * click signal, or a popup queued at menu start, leads to Open, which presents stored claims,
 * checks the configured month range and starts the calendar, statue, reward and pager controllers
 * in that order. The focused date kept in the view links them: the calendar reports changes to it,
 * and the play button's state and the tap both read it. Closing or dismissing undoes this in turn.
 * Delayed callbacks hold a weak copy of _alive and do nothing once Dismiss has reset it.
 */
#include "game/daily/DailyPuzzlePanel.h"

#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/CommonEvents.h"
#include "framework/core/Localization.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdComponents.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzlePagerController.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/StatueController.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/shop/ShopSections.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {
// Stops the automatic opening at menu start once set. Open sets it as well, so a player who opened
// the panel by hand is not shown it unasked later.
constexpr const char* SeenKey = "IsDailyPuzzleSeen";
constexpr const char* SeenDayKey = "DailyPuzzleSeenDay";
// Must stay the same string as DailyPuzzleInfoViewController::SeenKey, since both name one stored
// flag.
constexpr const char* InfoSeenKey = "DailyPuzzleInfoSeen";

bool Online() { return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable; }
bool RewardedAdReady() { return Quenor::Ostrel::Ads::RewardedInter().IsReady(); }
// A default DateTime is used throughout for "no day focused".
bool IsZero(const DateTime& d) { return d == DateTime(); }
}  // namespace

// ---- play button ----

void DailyPuzzlePlayButton::Initialize(std::function<void()> onClick) {
    if (!button) return;
    BaseButtonModel model(K::Callback<>(std::move(onClick)));
    button->InitializeButton(model);
}

// The background and the content fade separately. The flag reaches both the button and the content
// group's raycasts, so faded content does not catch taps either.
void DailyPuzzlePlayButton::SetButtonAlpha(float backgroundAlpha, float contentAlpha, bool interactable) {
    if (background) {
        Engine::Color c = background->Color();
        c.a = backgroundAlpha;
        background->SetColor(c);
    }
    if (contentGroup) {
        contentGroup->SetAlpha(contentAlpha);
        contentGroup->SetBlocksRaycasts(interactable);
    }
    _interactable = interactable;
    if (button) button->SetInteractable(interactable);
}

void DailyPuzzlePlayButton::SetButtonIconsEnabled(DailyPuzzleButtonIcon icon) {
    _icon = icon;
    if (adImage) adImage->SetActive(icon == DailyPuzzleButtonIcon::Ad);
    if (noConnectionIcon) noConnectionIcon->SetActive(icon == DailyPuzzleButtonIcon::NoConnection);
}

// A countdown left from an earlier state is stopped first, so it does not run on beside the new
// text. For the same reason a caller that wants the countdown must not call this after
// StartCountdown.
void DailyPuzzlePlayButton::SetButtonText(const std::string& text) {
    if (countDownText) countDownText->StopCountdown();
    if (label) label->SetText(text);
}

bool DailyPuzzlePlayButton::CountingDown() const { return countDownText && countDownText->Running(); }

void DailyPuzzlePlayButton::StartCountdown(DateTime unlockTimeUtc, std::function<void()> onComplete) {
    _onCountdownComplete = std::move(onComplete);
    if (!countDownText) return;
    // The button's state is refreshed often, so the subscription is made only once. A second one
    // would run the completion twice for a single ending.
    if (!_countdownAttached) {
        countDownText->OnUnlock.Subscribe([this] { OnCountdownEnded(); });
        _countdownAttached = true;
    }
    countDownText->StartCountdown(unlockTimeUtc, true);
}

// Calls a copy, because the completion can refresh this button and so reach StartCountdown, which
// replaces _onCountdownComplete while it would still be running.
void DailyPuzzlePlayButton::OnCountdownEnded() {
    if (auto done = _onCountdownComplete) done();
}

// ---- factory ----

IDailyPuzzlePanelView* DailyPuzzlePanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<DailyPuzzlePanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

// Destroys the whole game object, not just the component. Null, or a view of another class, fails
// the cast and is left alone.
void DailyPuzzlePanelViewFactory::Despawn(IDailyPuzzlePanelView* view) {
    if (auto* v = dynamic_cast<DailyPuzzlePanelView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- controller ----

void DailyPuzzlePanelViewController::ShowPendingReward() {
    if (!_pendingReward) return;
    RewardList rewards = std::move(*_pendingReward);
    _pendingReward.reset();
    ContextExtensions::SendEvent(this, std::make_shared<OpenCurrencyClaimPopupSignal>(std::move(rewards)));
}

void DailyPuzzlePanelViewController::OnStatueClaimClosed(StatueClaimPopupClosedSignal&) { ShowPendingReward(); }

// What is followed here has to be unfollowed in Dismiss with the same handlers.
void DailyPuzzlePanelViewController::Initialize() {
    ContextExtensions::FollowEvent<DailyPuzzleButtonClickedSignal>(this, KELVAR_BIND(this, Open));
    ContextExtensions::FollowEvent<StatueClaimPopupClosedSignal>(this, KELVAR_BIND(this, OnStatueClaimClosed));
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), Priority);
}

// The menu and the navigation bar are blocked and released as a pair; each path that blocks them
// needs a later call with false.
void DailyPuzzlePanelViewController::SetMenuBlocked(bool blocked) {
    if (!_interactionManager) return;
    _interactionManager->SetCategoryBlocked(ClickCategory::Menu, blocked);
    _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, blocked);
}

// Decides whether the panel opens by itself. It needs an active configuration whose first month
// has begun, the minimum level, a panel not seen before and no other popup open. Whatever the
// outcome, the stream is ended, so that the menu start can go on.
void DailyPuzzlePanelViewController::HandleMenuStart(MenuStartStream& stream) {
    if (_isOpen) SetMenuBlocked(true);
    if (PersistentDataService::GetBool(InfoSeenKey)) {
        stream.End();
        return;
    }
    const std::shared_ptr<DailyPuzzleConfig> config = RCService::GetDailyPuzzleConfig();
    const DateTime now = Quenor::Ostrel::DateTimeAPI::Now();
    // A beginning month below 1 counts as January, so that the date can still be built.
    const bool begun = config && !(now < DateTime(config->beginningYear, std::max(1, config->beginningMonth), 1));
    if (begun && config->isActive && PersistentDataService::GetInt("CurrentLevel") >= config->minLevel &&
        !PersistentDataService::GetBool(SeenKey) && !stream.isPopupOpen) {
        if (!stream.useQueueSystem || !stream.queueCoordinator) {
            stream.End();
            return;
        }
        // The queue's session keeps its stream alive until the popup closes.
        MenuStartStream* queued = &stream;
        std::weak_ptr<int> alive = _alive;
        // This only queues the popup; the work runs when the queue reaches it. By then the
        // controller may have been dismissed, hence the check of alive here and again after the
        // delay.
        stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, Priority, [this, alive, queued] {
            if (alive.expired()) return;
            queued->isPopupOpen = true;
            // The menu takes no taps while the calendar is on its way, as for the other menu-start popups.
            SetMenuBlocked(true);
            Engine::Tweens::DelayedCall(1.0f, [this, alive] {
                if (alive.expired()) return;
                // This signal comes back to Open. The check of _isOpen below relies on that having
                // happened by the time SendEvent returns.
                ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleButtonClickedSignal>());
                ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleInfoPopupSignal>(false, ""));
                // Set here even if Open found no view, so a failed opening is not tried again at
                // each menu start.
                PersistentDataService::SetBool(SeenKey, true);
                // The calendar did not open: the menu takes taps again and the queue goes on.
                if (!_isOpen) {
                    SetMenuBlocked(false);
                    auto closed = std::make_shared<MenuPopupClosedSignal>();
                    closed->popupId = PopupId;
                    ContextExtensions::SendEvent(this, closed);
                }
            }, true);
        }));
    }
    stream.End();
}

// Finds the moment the local day ends, as UTC for the countdown. At 21:30 in a UTC+3 zone, Date()
// drops the time, AddDays gives the coming 00:00, and the conversion gives 21:00 UTC. The kind
// must be set to Local first, as it decides how ToUniversalTime shifts the value.
DateTime DailyPuzzlePanelViewController::NextLocalMidnightUtc(DateTime localNow) {
    return localNow.Date().AddDays(1).SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
}

// Works in stages: the view, then the stored claims, then the close button, then the month range,
// and last the controllers. An early return in the range check therefore leaves a panel that is
// open, blocks the menu and can be closed.
void DailyPuzzlePanelViewController::Open(DailyPuzzleButtonClickedSignal& signal) {
    PlainViewController<IDailyPuzzlePanelView>::Open(true, 0);
    if (!view) return;
    // A weak reference, so that Dismiss can tell whether the view's object still exists.
    if (auto* component = dynamic_cast<Engine::Component*>(view)) _viewObject = Engine::WeakOf(component->GameObject());
    ContextExtensions::SendEvent(this, std::make_shared<ExitedMainMenuSignal>());
    _isOpen = true;
    SetMenuBlocked(true);

    // A won statue is presented first; the month's reward follows when its claim popup has closed.
    _pendingReward.reset();
    if (const std::string reward = PersistentDataService::GetString(DailyPuzzleService::REWARD_CLAIMED_KEY); !reward.empty()) {
        const auto dash = reward.find('-');
        try {
            // The stored form is name, dash, amount: "coins-50" gives "coins" and 50. Without a
            // dash the whole text is the name and the amount is 0. A bad number throws before
            // _pendingReward is assigned, so nothing is pending then.
            const int amount = dash == std::string::npos ? 0 : std::stoi(reward.substr(dash + 1));
            _pendingReward = RewardList{std::make_shared<CurrencyInfo>(reward.substr(0, dash), amount)};
        } catch (const std::exception&) {
            Engine::Debug::LogError("[DailyPuzzlePanelViewController] unreadable DailyPuzzleRewardClaimed: " + reward);
        }
        // Cleared for unreadable text too, so a broken entry is logged once and not at every
        // opening.
        PersistentDataService::SetString(DailyPuzzleService::REWARD_CLAIMED_KEY, "");
    }
    bool statueShown = false;
    if (const std::string statue = PersistentDataService::GetString(DailyPuzzleService::STATUE_CLAIMED_KEY); !statue.empty()) {
        const auto dash = statue.find('-');
        try {
            // Stored as month, dash, year: "5-2024" gives month 5 of 2024. stoi throws on text
            // that does not start with a number, and the range check refuses values such as 13.
            const int month = std::stoi(statue.substr(0, dash));
            const int year = dash == std::string::npos ? 0 : std::stoi(statue.substr(dash + 1));
            if (month >= 1 && month <= 12) {
                statueShown = true;
                ContextExtensions::SendEvent(this, std::make_shared<OpenStatueClaimPopupSignal>(month, year));
            } else {
                Engine::Debug::LogError("[DailyPuzzlePanelViewController] unreadable StatueClaimed: " + statue);
            }
        } catch (const std::exception&) {
            Engine::Debug::LogError("[DailyPuzzlePanelViewController] unreadable StatueClaimed: " + statue);
        }
    }
    // With a statue on show, the reward waits for OnStatueClaimClosed. An unreadable statue entry
    // leaves statueShown false, so the reward is not held back by it.
    if (!statueShown) ShowPendingReward();
    PersistentDataService::SetBool(SeenKey, true);
    // The whole local date, as the menu button compares it.
    PersistentDataService::SetInt(SeenDayKey, ShopDates::TodayHook()());
    ContextExtensions::SendEvent(this, std::make_shared<ChangeDailyPuzzleButtonStateSignal>());

    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>([this] { OnCloseClicked(); }));
        close->InitializeButton(model);
    }
    if (QuenorTMP* title = view->TitleText()) title->SetText(Localization::GetText("DailyPuzzleTitle"));

    // Without an active configuration, or before its first month, the panel stays an empty page with
    // its close button: there is no month range to page through.
    const std::shared_ptr<DailyPuzzleConfig> config = RCService::GetDailyPuzzleConfig();
    // The months are checked before dates are built from them, as DateTime and DaysInMonth need a
    // month from 1 to 12.
    if (!config || !config->isActive || !_dailyPuzzleService || config->beginningMonth < 1 || config->beginningMonth > 12 ||
        config->endingMonth < 1 || config->endingMonth > 12) {
        if (BaseButtonView* info = view->InfoButton()) info->GameObject()->SetActive(false);
        return;
    }
    _beginningDate = DateTime(config->beginningYear, config->beginningMonth, 1);
    // The range ends on the last day of its final month, so February 2024 ends on the 29th.
    _endingDate = DateTime(config->endingYear, config->endingMonth, DateTime::DaysInMonth(config->endingYear, config->endingMonth));
    const DateTime now = _dailyPuzzleService->GetCurrentDate();
    // Refuses a range not yet begun or one that ends before it begins. A current date past the end
    // is let through, so the finished months can still be paged.
    if (now < _beginningDate || _endingDate < _beginningDate) {
        if (BaseButtonView* info = view->InfoButton()) info->GameObject()->SetActive(false);
        return;
    }

    std::weak_ptr<int> alive = _alive;
    // The calendar comes first, as the pager later takes its month range and focused dates from
    // it. The signal's target month and year are passed along to it.
    _calendarController->Initialize(view, _dailyPuzzleService.get(), _soundManager.get(), _beginningDate, _endingDate,
                                    [this, alive](DateTime date) {
                                        if (!alive.expired()) OnFocusedDateChanged(date);
                                    },
                                    signal.TargetMonth, signal.TargetYear);
    _statueController->Initialize(view, _dailyPuzzleService.get(), _soundManager.get(), Engine::SceneManager::FindObjectOfType<Engine::Camera>());
    _rewardController->Initialize(view, _dailyPuzzleService.get(), _currencyIconInfos, _infoBoxSmallPool.get(), _infoBoxTinyPool.get(),
                                  _heritageService && _heritageService->IsArtifactActive());
    // A one-time step. The flag is set after the migration has returned, so one that throws is run
    // again at the next opening. It runs before the controllers open and before the pager fills
    // its pages with rewards.
    if (!PersistentDataService::GetBool(DailyPuzzleService::MIGRATION_KEY)) {
        _dailyPuzzleService->RunRewardMigration();
        PersistentDataService::SetBool(DailyPuzzleService::MIGRATION_KEY, true);
    }
    _calendarController->Open();
    _statueController->Open(
        [this, alive] {
            if (!alive.expired()) ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleInfoPopupSignal>(true, ""));
        },
        [this, alive](int month) {
            if (alive.expired() || !_dailyPuzzleService) return;
            auto model = std::make_shared<StatueRoomModel>(_dailyPuzzleService->BuildStatueRoomModel(month));
            ContextExtensions::SendEvent(this, std::make_shared<OpenStatueRoomSignal>(model));
        });
    // The view gets its date before the pager starts, because RefreshCurrentPlayButton and
    // PlayAction read it from there.
    view->SetFocusedDate(_calendarController->FocusedDate());
    _pagerController->Initialize(
        _calendarController.get(), _rewardController.get(), _statueController.get(), view->Scroll(), view->MonthPageTemplate(),
        view->ScrollContent(), view->StatuePreviewCamera(),
        [this](DailyPuzzlePlayButton* b, DateTime d) { SetupPagePlayButton(b, d); },
        [this](DailyPuzzlePlayButton* b, DateTime d) { UpdatePlayButtonStateFor(b, d); });
    RefreshCurrentPlayButton();
}

// Does nothing harmful before the pager has pages: CurrentPlayButton is null then, and
// UpdatePlayButtonStateFor returns on null.
void DailyPuzzlePanelViewController::RefreshCurrentPlayButton() {
    if (!view || !_pagerController) return;
    UpdatePlayButtonStateFor(_pagerController->CurrentPlayButton(), view->FocusedDate());
}

void DailyPuzzlePanelViewController::OnFocusedDateChanged(DateTime date) {
    if (!view) return;
    view->SetFocusedDate(date);
    RefreshCurrentPlayButton();
}

// Being offline outranks every other state, even a completed day. A date of zero, or a missing
// service, stays NotPlayable.
void DailyPuzzlePanelViewController::UpdatePlayButtonStateFor(DailyPuzzlePlayButton* button, DateTime date) {
    if (!button) return;
    DailyPuzzlePlayState state = DailyPuzzlePlayState::NotPlayable;
    if (!Online()) state = DailyPuzzlePlayState::NoInternet;
    else if (!IsZero(date) && _dailyPuzzleService) state = _dailyPuzzleService->GetPlayStateForDate(date);
    const std::string play = Localization::GetText("Play");
    switch (state) {
        case DailyPuzzlePlayState::PlayableToday:
        case DailyPuzzlePlayState::TemporaryUnlocked:
            button->SetButtonAlpha(1, 1, true);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::None);
            button->SetButtonText(play);
            break;
        case DailyPuzzlePlayState::PlayableWithAd: {
            // The ad can be missing although the day allows one. The button is then half faded and
            // takes no taps until a later refresh finds an ad ready.
            const bool ready = RewardedAdReady();
            button->SetButtonAlpha(ready ? 1.0f : 0.5f, 1, ready);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::Ad);
            button->SetButtonText(play);
            break;
        }
        case DailyPuzzlePlayState::AlreadyCompleted: {
            button->SetButtonAlpha(0.3f, 0.8f, false);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::None);
            std::weak_ptr<int> alive = _alive;
            // No SetButtonText in this case, since it would stop the countdown. The completion
            // also checks _isOpen, because the countdown can outlast the panel.
            button->StartCountdown(NextLocalMidnightUtc(Quenor::Ostrel::DateTimeAPI::Now()), [this, alive] {
                if (!alive.expired() && _isOpen) OnNewDay();
            });
            break;
        }
        case DailyPuzzlePlayState::NoInternet:
            // Faded but still live, so that a tap reaches PlayAction and brings up the tooltip.
            button->SetButtonAlpha(0.5f, 1, true);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::NoConnection);
            button->SetButtonText(play);
            break;
        case DailyPuzzlePlayState::NotPlayable:
        default:
            button->SetButtonAlpha(0.5f, 0.5f, false);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::Ad);
            button->SetButtonText(play);
            break;
    }
}

// The tap handler takes no date: PlayAction reads the focused one at the moment of the tap, so a
// later change of focus needs no new handler.
void DailyPuzzlePanelViewController::SetupPagePlayButton(DailyPuzzlePlayButton* button, DateTime date) {
    if (!button) return;
    std::weak_ptr<int> alive = _alive;
    button->Initialize([this, alive] {
        if (!alive.expired()) PlayAction();
    });
    UpdatePlayButtonStateFor(button, date);
}

void DailyPuzzlePanelViewController::PlayAction() {
    if (!view || !_dailyPuzzleService) return;
    // Asked again at the tap, as the connection may have gone since the button was last drawn. The
    // button is then switched to its offline look here.
    if (!Online()) {
        DailyPuzzlePlayButton* button = _pagerController ? _pagerController->CurrentPlayButton() : nullptr;
        if (button) {
            button->SetButtonAlpha(0.5f, 1, true);
            button->SetButtonIconsEnabled(DailyPuzzleButtonIcon::NoConnection);
            button->SetButtonText(Localization::GetText("Play"));
            ShowNoInternetTooltip(button);
        }
        return;
    }
    const DateTime focused = view->FocusedDate();
    if (IsZero(focused)) return;
    // The state is worked out afresh too and not taken from the button, which may show an older
    // one.
    const DailyPuzzlePlayState state = _dailyPuzzleService->GetPlayStateForDate(focused);
    // Stored before either path goes on, so the chosen day is in the service when the play signal
    // is sent.
    _dailyPuzzleService->SetSelectedPuzzleDate(focused);
    if (state == DailyPuzzlePlayState::PlayableToday || state == DailyPuzzlePlayState::TemporaryUnlocked) {
        ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzlePlayButtonClickedSignal>());
    } else if (state == DailyPuzzlePlayState::PlayableWithAd && RewardedAdReady()) {
        std::weak_ptr<int> alive = _alive;
        Quenor::Ostrel::Ads::RewardedInter().Show(Quenor::Ostrel::ScreenName::DailyChallenge, "DailyPuzzleUnlock",
                                                  [this, alive](Quenor::Ostrel::RewardedAttemptResult result) {
                                                      if (!alive.expired()) OnRewardedResult(static_cast<int>(result));
                                                  });
    }
}

// On success the day is unlocked and selected before the play signal goes out. Any other result
// keeps the panel as it is and, with no ad left, waits for one to load.
void DailyPuzzlePanelViewController::OnRewardedResult(int result) {
    if (result == static_cast<int>(Quenor::Ostrel::RewardedAttemptResult::Success)) {
        if (!view || !_dailyPuzzleService) return;
        const DateTime focused = view->FocusedDate();
        _dailyPuzzleService->UnlockDayWithRewardedAd(focused);
        _dailyPuzzleService->SetSelectedPuzzleDate(focused);
        RefreshCurrentPlayButton();
        ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzlePlayButtonClickedSignal>());
        return;
    }
    // The button shows at once that no ad is left, rather than staying live with nothing to show.
    RefreshCurrentPlayButton();
    // The flag keeps this to one listener, however many attempts fail in a row.
    if (!RewardedAdReady() && !_listeningForAdLoad) {
        _listeningForAdLoad = true;
        Quenor::Ostrel::AdCallbacks::AddRewardedInterAdLoadListener(
            Quenor::Ostrel::Listener<float>(this, &DailyPuzzlePanelViewController::OnAdLoaded, "OnAdLoaded"));
    }
}

// Serves one load only: it removes its own listener, then refreshes the button so that it can go
// live again. OnCloseClicked also calls it, just to drop the listener.
void DailyPuzzlePanelViewController::OnAdLoaded(float) {
    if (_listeningForAdLoad)
        Quenor::Ostrel::AdCallbacks::RemoveRewardedInterAdLoadListener(
            Quenor::Ostrel::Listener<float>(this, &DailyPuzzlePanelViewController::OnAdLoaded, "OnAdLoaded"));
    _listeningForAdLoad = false;
    RefreshCurrentPlayButton();
}

void DailyPuzzlePanelViewController::ShowNoInternetTooltip(DailyPuzzlePlayButton* button) {
    // One tooltip at a time: more taps are ignored while _createdInfoBox is set.
    if (_createdInfoBox || !_infoBoxSmallPool || !view || !view->RectTransform()) return;
    InfoBoxSmall* box = _infoBoxSmallPool->Spawn(view->RectTransform()->GameObject());
    if (!box) return;
    // Last among its siblings, it is drawn above the rest of the panel; layout is then settled
    // before the button is measured.
    box->GameObject()->SetAsLastSibling();
    Engine::Canvas::ForceUpdateCanvases();
    _createdInfoBox = box;
    auto* rect = Engine::RectTransform::Of(button->GameObject());
    const float height = rect ? rect->GetRect().height : 0;
    // The offset is half the button's height plus a gap of 17, so a button 120 high gives 77.
    box->SetAlignment(Localization::GetText("InternetConnectionRequired"), button->GameObject()->Position(), 17 + height / 2);
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, 3.0f));
    std::shared_ptr<InfoBoxSmallPool> pool = _infoBoxSmallPool;
    std::weak_ptr<int> alive = _alive;
    // The action holds its own share of the pool, so the box can be given back even after the
    // controller is gone. The member is cleared only if it still points to this box, not to a
    // later one.
    box->SetCloseAction([this, alive, pool, box] {
        if (!alive.expired() && _createdInfoBox == box) _createdInfoBox = nullptr;
        pool->Despawn(box);
    });
    box->Open();
}

// Gives the box back at once, without waiting for its close action. The cast is needed because the
// member is not of the type the pool takes.
void DailyPuzzlePanelViewController::ReturnTooltip() {
    if (!_createdInfoBox) return;
    auto* box = dynamic_cast<InfoBoxSmall*>(_createdInfoBox);
    _createdInfoBox = nullptr;
    if (box && _infoBoxSmallPool) _infoBoxSmallPool->Despawn(box);
}

// The countdown leads here at local midnight. The calendar goes first because the pages read their
// dates from it; the statues and the focused date follow, and the play button last, since its
// state depends on that date.
void DailyPuzzlePanelViewController::OnNewDay() {
    if (!view || !_calendarController || !_pagerController) return;
    _calendarController->SetCurrentMonth(_calendarController->CurrentMonthOffset());
    _pagerController->RepopulateAllPages();
    _pagerController->RefreshStatues();
    view->SetFocusedDate(_calendarController->FocusedDate());
    RefreshCurrentPlayButton();
}

// With guarded set, each step has its own try block, so one that throws is logged and the rest
// still run.
void DailyPuzzlePanelViewController::DisposeControllers(bool guarded) {
    auto run = [guarded](auto&& step) {
        if (!guarded) {
            step();
            return;
        }
        try {
            step();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[DailyPuzzlePanelViewController] ") + e.what());
        }
    };
    // The pager goes first: it holds plain pointers to the other three, and its settled listener
    // would call into them.
    if (_pagerController) run([this] { _pagerController->Dispose(); });
    if (_rewardController) run([this] { _rewardController->Dispose(); });
    if (_calendarController) run([this] { _calendarController->Dispose(); });
    if (_statueController) run([this] { _statueController->Dispose(); });
}

void DailyPuzzlePanelViewController::OnCloseClicked() {
    // A second tap on the close button finds the panel closed and does nothing.
    if (!_isOpen) return;
    // The tooltip was spawned under the view, so it goes back to its pool before the view is
    // closed.
    ReturnTooltip();
    DisposeControllers(true);
    // Called for its removal of the listener. The pager has no pages by now, so the refresh inside
    // finds no button.
    if (_listeningForAdLoad) OnAdLoaded(0);
    _isOpen = false;
    SetMenuBlocked(false);
    Close();
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = PopupId;
    // Sent last, when the taps are released and the view is closed, so that whatever the queue
    // shows next starts from a free menu.
    ContextExtensions::SendEvent(this, closed);
}

void DailyPuzzlePanelViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<DailyPuzzleButtonClickedSignal>(this, KELVAR_BIND(this, Open));
    KelvarExtensions::TryUnfollowEvent<StatueClaimPopupClosedSignal>(this, KELVAR_BIND(this, OnStatueClaimClosed));
    // A failure to leave the stream is logged and not passed on, so that the cleanup below still
    // runs.
    try {
        KelvarExtensions::TryUnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyPuzzlePanelViewController] ") + e.what());
    }
    // Removes the listener directly instead of through OnAdLoaded, which would also refresh a
    // button.
    if (_listeningForAdLoad)
        Quenor::Ostrel::AdCallbacks::RemoveRewardedInterAdLoadListener(
            Quenor::Ostrel::Listener<float>(this, &DailyPuzzlePanelViewController::OnAdLoaded, "OnAdLoaded"));
    _listeningForAdLoad = false;
    // Remembered because _isOpen is cleared at once, while the controllers are disposed of further
    // down only if the panel was open.
    const bool wasOpen = _isOpen;
    _isOpen = false;
    SetMenuBlocked(false);
    ReturnTooltip();
    // The pages went with the view when it is gone already; their controllers only forget them then.
    if (wasOpen && Engine::IsAlive(_viewObject)) DisposeControllers(true);
    // From here on the weak copies held by delayed calls, ads, countdowns and tooltips have
    // expired, so those callbacks no longer touch the controller.
    _alive.reset();
}

// Type descriptions of DailyPuzzlePanel.h.
LEXORA_TYPE(DailyPuzzlePanelViewController, "DailyPuzzlePanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IDailyPuzzlePanelView>>();
    // The methods above read the fields marked here but do not assign them, so a dependency added
    // to the class needs its own marked line.
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_calendarController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_statueController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_rewardController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_pagerController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxTinyPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(DailyPuzzlePanelViewFactory, "DailyPuzzlePanelViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IDailyPuzzlePanelView>>();
}
