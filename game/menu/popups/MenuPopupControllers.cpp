/*
 * Runs the main menu's popups. The notification reward, welcome gift, rate us and remove ads
 * popups follow the menu start: HandleMenuStart tests whether the popup is due, queues it and ends
 * the stream, and HandlePushPopup opens it when its turn comes. Their close plays the view's
 * animation and then sends a closed signal with the popup's id, so that the queue can go on.
 * Remove ads also opens from its button, the purchase confirmation opens from a signal, and the
 * forced update from a data version listener; the last two send no closed signal.
 */
#include "game/menu/popups/MenuPopupControllers.h"

#include <algorithm>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "framework/purchases/Purchaser.h"
#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/PlatformOpeners.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/UserData.h"
#include "game/economy/CurrencyInfo.h"
#include "framework/platform/NotificationManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/ui/text/NumberHelper.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::Callback;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted value, so a value that contains the token is not
    // replaced again and the loop ends. The token must not be empty, since an empty one is found
    // at every position.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

// Tells the popup queue which popup has closed. The id has to be the one the popup was queued
// with.
template <class TObj> void SendClosed(const TObj* obj, const char* id) {
    auto signal = std::make_shared<MenuPopupClosedSignal>();
    signal->popupId = id;
    ContextExtensions::SendEvent(obj, signal);
}

void SetText(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

// A tap on the backdrop runs `action` (the backdrop's own listeners are replaced).
void OnBackdropTap(::Fade* fade, Callback<> action) {
    if (!fade || !fade->button) return;
    fade->button->ResetAllListeners();
    fade->button->ButtonClickEvent += std::move(action);
}

// Keeps the listeners already on the backdrop, unlike OnBackdropTap. Where both are used, this one
// must come second, or its action is thrown away.
void AddBackdropTap(::Fade* fade, Callback<> action) {
    if (fade && fade->button) fade->button->ButtonClickEvent += std::move(action);
}

bool Contains(const std::optional<std::vector<int>>& list, int value) {
    // A config list that was not given counts as empty, so a popup without trigger levels is not
    // due at any level.
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

int CurrentLevel() { return PersistentDataService::GetInt("CurrentLevel"); }

// A menu-start popup takes its step of the menu start at its own order.
template <class TPopup> void FollowMenuStart(TPopup* popup) {
    ContextExtensions::FollowStream<MenuStartStream>(popup, KELVAR_BIND(popup, HandleMenuStart), TPopup::StreamOrder);
}
// Names the same handler as FollowMenuStart, so that the two stay a pair. A popup used with these
// helpers has to offer HandleMenuStart and a StreamOrder.
template <class TPopup> void UnfollowMenuStart(TPopup* popup) {
    KelvarExtensions::TryUnfollowStream<MenuStartStream>(popup, KELVAR_BIND(popup, HandleMenuStart));
}

// Queues the popup's showing on the menu start's popup queue.
template <class TPopup> void EnqueueShowing(TPopup* popup, MenuStartStream& stream) {
    // The lambda holds the popup as a plain pointer and runs when the queue reaches it, possibly
    // well after the menu start, so the popup must still exist then.
    EnqueueMenuPopup(stream, TPopup::PopupId, TPopup::Priority, [popup] { popup->HandlePushPopup(); });
}

// Opens the popup's view for a new showing; false when it has none.
template <class TPopup> bool OpenShowing(TPopup* popup, bool& closing) {
    popup->Open(true, 0);
    if (!popup->view) return false;
    // A new showing starts unclosed. A flag left set from an earlier showing would make CloseOnce
    // ignore the close and leave the popup on screen.
    closing = false;
    return true;
}

// Closes the popup once through its view's close animation, then runs `closed` (a second close while
// the animation plays does nothing).
template <class TPopup> void CloseOnce(TPopup* popup, bool& closing, std::function<void()> closed) {
    // The flag is captured by reference and written when the animation ends, so it has to be a
    // member that lives as long as the popup, not a local. When the call is ignored, `closed` is
    // dropped and does not run later.
    if (!popup->view || closing) return;
    closing = true;
    popup->view->CloseAnimation([popup, &closing, closed = std::move(closed)] {
        // The popup is closed and the flag cleared before `closed` runs, so that the callback
        // finds the showing finished and may open the next popup.
        popup->Close();
        closing = false;
        if (closed) closed();
    });
}
// The same for a popup of the menu's queue, which then tells the queue it has closed.
template <class TPopup> void CloseQueuedOnce(TPopup* popup, bool& closing) {
    CloseOnce(popup, closing, [popup] { SendClosed(popup, TPopup::PopupId); });
}

}  // namespace

void EnqueueMenuPopup(MenuStartStream& stream, const std::string& id, int priority, std::function<void()> openAction) {
    // Without a queue the popup is skipped with a warning and not opened directly. The caller
    // still ends its stream, so the menu start is not held up.
    if (!stream.queueCoordinator) {
        Engine::Debug::LogWarning("Menu popup " + id + " is due but the menu start has no popup queue");
        return;
    }
    stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(id, priority, std::move(openAction)));
}

// ---- Notification reward ----

NotificationRewardPopupViewController::~NotificationRewardPopupViewController() = default;

void NotificationRewardPopupViewController::Initialize() {
    FollowMenuStart(this);
}

void NotificationRewardPopupViewController::Dismiss() {
    UnfollowMenuStart(this);
    // Dismiss may run while the context is being taken down. A failure to remove the pause
    // listener is swallowed so that the rest of the teardown goes on.
    try {
        if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(PauseListener());
    } catch (...) {
        // the relay is already gone
    }
}

// One place builds the pause callback, so that adding and removing name the same method and the
// listener can be found again.
Callback<bool> NotificationRewardPopupViewController::PauseListener() { return KELVAR_BIND(this, OnApplicationPause); }

// Reads the levels at which the player closed this popup, stored as a JSON array. Entries that are
// not integers are skipped: [4,"x",9] gives 4 and 9. Text that cannot be parsed gives an empty
// list and a warning, and the popup may then show again at those levels.
std::vector<int> NotificationRewardPopupViewController::GetDismissedLevels() {
    std::vector<int> levels;
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>("NotificationRewardDismissedLevels", std::string(), "NotificationReward");
    if (text.empty()) return levels;
    try {
        const Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(text));
        if (const auto* array = node.AsArray())
            for (const auto& item : *array)
                if (item.Kind() == Quenor::Ostrel::JsonKind::Integer) levels.push_back(item.IntValue());
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Stored dismissed notification-reward levels unreadable, read as none: ") + e.what());
    }
    return levels;
}

bool NotificationRewardPopupViewController::IsLevelInTriggerList(int level, const std::optional<std::vector<int>>& triggerLevels) {
    return Contains(triggerLevels, level);
}

// The reward is offered only while notifications are not yet accepted and the reward is unclaimed,
// at a trigger level the player has not dismissed. With triggers 5 and 10 and a dismissed 5, level
// 5 is not due and level 10 is. The stored list is parsed last, after the cheaper tests.
bool NotificationRewardPopupViewController::IsDue(const NotificationRewardConfig* config, int level) {
    if (!config || !config->isActive) return false;
    if (Quenor::Ostrel::NotificationManager::GetPermissionStatus() == Quenor::Ostrel::NotificationStatus::Accepted) return false;
    if (PersistentDataService::GetBool("NotificationRewardClaimed")) return false;
    if (!IsLevelInTriggerList(level, config->triggerLevels)) return false;
    const auto dismissed = GetDismissedLevels();
    return std::find(dismissed.begin(), dismissed.end(), level) == dismissed.end();
}

void NotificationRewardPopupViewController::HandleMenuStart(MenuStartStream& stream) {
    auto rc = RCService::GetNotificationRewardConfig();
    const int level = CurrentLevel();
    if (IsDue(rc.get(), level)) {
        // The config and level are kept because the popup opens later from the queue: the amount
        // shown and paid comes from this config, and a close is recorded for this level.
        config = rc;
        currentLevel = level;
        EnqueueShowing(this, stream);
    }
    stream.End();
}

void NotificationRewardPopupViewController::HandlePushPopup() {
    if (!OpenShowing(this, _closing)) return;
    const int amount = config ? config->coinAmount : 0;
    SetText(view->TitleText(), Localization::GetText("NotificationPopupTitle"));
    SetText(view->DescriptionText(), ReplaceAll(Localization::GetText("NotificationPopupInfo"), "%@", std::to_string(amount)));
    SetText(view->CoinAmountText(), std::to_string(amount));
    if (BaseButtonView* settings = view->SettingsButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnSettingsButtonClicked), Localization::GetText("NotificationPopupButton"));
        settings->InitializeButton(model);
    }
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnCloseClicked));
        close->InitializeButton(model);
    }
    // A tap beside the popup counts as a close by the player, so it records the level as dismissed
    // just like the close button.
    OnBackdropTap(view->GetFade(), KELVAR_BIND(this, OnCloseClicked));
    view->OpenAnimation();
    MenuAnalytics::LogEvent("NotificationRewardPopupSeen", {});
}

void NotificationRewardPopupViewController::OnSettingsButtonClicked() {
    // A second tap while the first request is open would add the pause listener twice.
    if (waitingForResume) return;
    waitingForResume = true;
    if (_monoActionService) _monoActionService->AddApplicationPauseListener(PauseListener());
    // The request's own callback is left empty. The answer is read in OnApplicationPause, once the
    // app is active again and the permission status can be asked.
    Quenor::Ostrel::NotificationManager::RequestPermission([] {}, true);
}

void NotificationRewardPopupViewController::OnApplicationPause(bool paused) {
    // The pause itself is ignored; only the return to the app counts, and only the first one after
    // the request.
    if (paused || !waitingForResume) return;
    waitingForResume = false;
    if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(PauseListener());
    // Without the permission, or with the reward already claimed, the popup closes unpaid. This
    // path does not record the level as dismissed, so the popup can come back at the same level.
    if (Quenor::Ostrel::NotificationManager::GetPermissionStatus() != Quenor::Ostrel::NotificationStatus::Accepted || PersistentDataService::GetBool("NotificationRewardClaimed")) {
        ClosePopup();
        return;
    }
    const int amount = config ? config->coinAmount : 0;
    // Stored before the grant shows, so a quit in between cannot pay a second time.
    PersistentDataService::SetBool("NotificationRewardClaimed", true);
    // The balance reported to analytics falls back to the amount itself when there is no inventory
    // to ask.
    int balance = amount;
    if (_playerInventory) {
        _playerInventory->AddCurrency("Coin", amount, "notification_reward");
        balance = _playerInventory->GetCurrency("Coin");
    }
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("NotificationReward", "Coin", amount, balance, "notification_reward_claimed");
    // The claim popup opens only after the closing animation has ended and the closed signal has
    // gone out, so it does not lie under the closing view.
    ClosePopup([this, amount] {
        ContextExtensions::SendEvent(this, std::make_shared<OpenCurrencyClaimPopupSignal>(
                                               RewardList{std::make_shared<CurrencyInfo>("coin", amount)}));
    });
}

void NotificationRewardPopupViewController::OnCloseClicked() {
    if (_closing) return;
    auto dismissed = GetDismissedLevels();
    // Each level is stored once. Closing at level 10 with 5 already stored writes [5,10], the form
    // that GetDismissedLevels reads back.
    if (std::find(dismissed.begin(), dismissed.end(), currentLevel) == dismissed.end()) {
        dismissed.push_back(currentLevel);
        std::string json = "[";
        for (size_t i = 0; i < dismissed.size(); ++i) json += (i ? "," : "") + std::to_string(dismissed[i]);
        json += "]";
        Quenor::Ostrel::PersistentData::Set("NotificationRewardDismissedLevels", json, "NotificationReward");
    }
    ClosePopup();
}

void NotificationRewardPopupViewController::ClosePopup(std::function<void()> onClosed) {
    // A close while the permission request is open ends the waiting, so a later return to the app
    // does not pay a reward for a popup that is gone.
    if (waitingForResume) {
        waitingForResume = false;
        if (_monoActionService) _monoActionService->RemoveApplicationPauseListener(PauseListener());
    }
    CloseOnce(this, _closing, [this, onClosed = std::move(onClosed)] {
        SendClosed(this, PopupId);
        if (onClosed) onClosed();
    });
}

// ---- Welcome gift ----

WelcomeGiftPopupViewController::~WelcomeGiftPopupViewController() = default;

void WelcomeGiftPopupViewController::Initialize() {
    FollowMenuStart(this);
}

void WelcomeGiftPopupViewController::Dismiss() {
    UnfollowMenuStart(this);
}

// The level has to equal the trigger level; a player already past it does not get the gift any
// more.
bool WelcomeGiftPopupViewController::IsDue(const WelcomeGiftConfig* config, int level, bool claimed) {
    return !claimed && config && config->isActive && level == config->triggerLevel;
}

void WelcomeGiftPopupViewController::HandleMenuStart(MenuStartStream& stream) {
    auto config = RCService::GetWelcomeGiftConfig();
    if (IsDue(config.get(), CurrentLevel(), PersistentDataService::GetBool("WelcomeGiftClaimed"))) {
        // Kept for the showing, which happens later, so that the amount shown and the amount paid
        // come from the same config.
        _config = config;
        EnqueueShowing(this, stream);
    }
    stream.End();
}

void WelcomeGiftPopupViewController::HandlePushPopup() {
    if (!OpenShowing(this, _closing)) return;
    _claimed = false;
    SetTexts();
    InitializeButtons();
    view->OpenAnimation();
}

void WelcomeGiftPopupViewController::SetTexts() {
    SetText(view->TitleText(), Localization::GetText("WelcomeGiftPopupTitle"));
    SetText(view->DescriptionText(), Localization::GetText("WelcomeGiftPopupInfo"));
    SetText(view->CoinAmountText(), std::to_string(_config ? _config->coinAmount : 0));
}

void WelcomeGiftPopupViewController::InitializeButtons() {
    if (BaseButtonView* claim = view->ClaimButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnClaimButtonClicked), Localization::GetText("Claim"));
        claim->InitializeButton(model);
    }
    // A tap beside the popup closes it without claiming. Nothing is stored then, so the gift is
    // due again at the next menu start on the same level.
    OnBackdropTap(view->GetFade(), KELVAR_BIND(this, ClosePopup));
}

void WelcomeGiftPopupViewController::OnClaimButtonClicked() {
    // One claim per gift: a second tap while the popup closes, or a claim already stored, pays nothing.
    if (_claimed || _closing || PersistentDataService::GetBool("WelcomeGiftClaimed")) return;
    _claimed = true;
    const int amount = _config ? _config->coinAmount : 0;
    // Stored before the coins are added, so that an interruption between the two cannot lead to a
    // second payment.
    PersistentDataService::SetBool("WelcomeGiftClaimed", true);
    int balance = amount;
    if (_playerInventory) {
        _playerInventory->AddCurrency("Coin", amount, "welcome_gift");
        balance = _playerInventory->GetCurrency("Coin");
    }
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent("WelcomeGiftPopup", "Coin", amount, balance, "WelcomeGiftClaimed");
    ClosePopup();
}

void WelcomeGiftPopupViewController::ClosePopup() {
    CloseQueuedOnce(this, _closing);
}

// ---- Rate us ----

RateUsPopupViewController::~RateUsPopupViewController() = default;

void RateUsPopupViewController::Initialize() {
    FollowMenuStart(this);
}

void RateUsPopupViewController::Dismiss() {
    UnfollowMenuStart(this);
}

bool RateUsPopupViewController::IsDue(const RateUsConfig* config, const std::optional<std::vector<int>>& pushLevels, int level,
                                      bool hasRated, int lastShownLevel) {
    // Due at a push level until the player has rated, but only once in a row for a level: with
    // push levels 8 and 15 and a last shown level of 8, another menu start at 8 stays quiet and 15
    // asks again.
    return !hasRated && config && config->isActive && Contains(pushLevels, level) && level != lastShownLevel;
}

void RateUsPopupViewController::HandleMenuStart(MenuStartStream& stream) {
    auto config = RCService::GetRateUsConfig();
    const int level = CurrentLevel();
    const auto pushLevels = _firstPaintingProgressManager ? _firstPaintingProgressManager->GetRateUsPushLevels(config->pushLevels)
                                                          : config->pushLevels;
    if (IsDue(config.get(), pushLevels, level, PersistentDataService::GetBool("HasRated"),
              PersistentDataService::GetInt("LastRateUsShownLevel"))) {
        // Stored when the popup is queued and not when it opens, so a second menu start at this
        // level does not queue it again even if it was never reached.
        PersistentDataService::SetInt("LastRateUsShownLevel", level);
        EnqueueShowing(this, stream);
    }
    stream.End();
}

void RateUsPopupViewController::HandlePushPopup() {
    if (!OpenShowing(this, _closing)) return;
    InitializeButtons();
    SetTexts();
    view->OpenAnimation();
    // Has to follow InitializeButtons, which clears the backdrop's listeners before it adds the
    // press sound. In the other order the close action would be lost and a tap would only play the
    // sound.
    AddBackdropTap(view->GetFade(), KELVAR_BIND(this, OnCloseButtonClicked));
}

void RateUsPopupViewController::InitializeButtons() {
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnCloseButtonClicked));
        close->InitializeButton(model);
    }
    if (BaseButtonView* rate = view->RateButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnRateButtonClicked), Localization::GetText("Submit"));
        model.OnPress += KELVAR_BIND(this, OnPressButton);
        model.OnRelease += KELVAR_BIND(this, OnReleaseButton);
        rate->InitializeButton(model);
    }
    // The press sound here; the close button's action follows (HandlePushPopup adds it), so the
    // popup closes once.
    OnBackdropTap(view->GetFade(), Callback<>([this] {
        if (_soundManager) _soundManager->PlayButtonPressSound();
    }));
    const auto& stars = view->Stars();
    // Stops at the shorter of the view's stars and the expected count. The third star has i = 2
    // and gives a rating of 3. The view is tested again inside the lambda, because the tap comes
    // later.
    for (int i = 0; i < static_cast<int>(stars.size()) && i < _starCount; ++i) {
        if (!stars[i]) continue;
        BaseButtonModel model(Callback<>([this, i] {
            _currentRating = i + 1;
            if (view) view->UpdateStars(i + 1);
        }));
        stars[i]->Initialize(model);
    }
}

void RateUsPopupViewController::SetTexts() { SetText(view->InfoText(), Localization::GetText("RateUsTitle")); }

// Shared end of the submit button, the close button and the backdrop, so closing with five stars
// chosen also counts as an answer. Five stars ask for the platform's rating and store HasRated,
// which stops further pushes; other ratings just close the popup.
void RateUsPopupViewController::Answer() {
    // A second tap during the closing animation must not request the rating again.
    if (_closing) return;
    if (_currentRating == 5) {
        Quenor::Ostrel::InAppRating::Request();
        PersistentDataService::SetBool("HasRated", true);
    }
    ClosePopup();
}

void RateUsPopupViewController::OnCloseButtonClicked() { Answer(); }
void RateUsPopupViewController::OnRateButtonClicked() { Answer(); }
void RateUsPopupViewController::OnPressButton() {
    if (_soundManager) _soundManager->PlayButtonPressSound();
}
void RateUsPopupViewController::OnReleaseButton() {
    if (_soundManager) _soundManager->PlayButtonReleaseSound();
}

void RateUsPopupViewController::ClosePopup() {
    CloseQueuedOnce(this, _closing);
}

// ---- Remove ads ----

RemoveAdsPopupViewController::~RemoveAdsPopupViewController() = default;

// There are two ways in: a tap on the menu's button opens the offer at once, and the menu start
// puts it in the popup queue. Both end in OpenOffer.
void RemoveAdsPopupViewController::Initialize() {
    ContextExtensions::FollowEvent<RemoveAdsButtonClicked>(this, KELVAR_BIND(this, HandlePopup));
    FollowMenuStart(this);
}

void RemoveAdsPopupViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<RemoveAdsButtonClicked>(this, KELVAR_BIND(this, HandlePopup));
    UnfollowMenuStart(this);
}

bool RemoveAdsPopupViewController::IsPushDue(const RemoveAdsConfig* config, int level) {
    using Quenor::Ostrel::UserData;
    if (!config || !config->isPushActive || !Contains(config->pushLevels, level)) return false;
    // One of the three states is enough to stop the push, since each already spares the player the
    // ads this product removes.
    return !UserData::HasPro() && !UserData::HasNoAds() && !UserData::HasPermanentNoAds();
}

void RemoveAdsPopupViewController::HandleMenuStart(MenuStartStream& stream) {
    // An offer opened from the button before the menu start is not pushed on top. ClosePopup does
    // not clear this flag, so closing the offer does not make it due again.
    if (!_isOpen && IsPushDue(RCService::GetRemoveAdsConfig().get(), CurrentLevel()))
        EnqueueShowing(this, stream);
    stream.End();
}

void RemoveAdsPopupViewController::HandlePushPopup() {
    // Tested again here because the player may have tapped the menu button between the queuing and
    // the popup's turn.
    if (_isOpen) {
        // Already shown in this visit: the queue goes on to its next popup.
        SendClosed(this, PopupId);
        return;
    }
    OpenOffer();
}

void RemoveAdsPopupViewController::HandlePopup(RemoveAdsButtonClicked&) { OpenOffer(); }

void RemoveAdsPopupViewController::OpenOffer() {
    // Opened without asking _isOpen, so the button can bring the offer back after the player has
    // closed it.
    Open(true, 0);
    if (!view) return;
    _isOpen = true;
    _closing = false;
    view->OpenAnimation();
    InitializeButtons();
    SetTexts();
}

void RemoveAdsPopupViewController::InitializeButtons() {
    if (BaseButtonView* buy = view->BuyButton()) {
        // A store that has not told the price (the placeholder store never does) leaves the button
        // without a label: it names the offer instead.
        std::string label = NumberHelper::GetProductPriceText(ProductId);
        if (label.empty()) label = Localization::GetText("RemoveAdsTitle");
        BaseButtonModel model(KELVAR_BIND(this, OnBuyButtonClicked), label);
        buy->InitializeButton(model);
    }
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnCloseButtonClicked));
        close->InitializeButton(model);
    }
    OnBackdropTap(view->GetFade(), Callback<>([this] {
        if (_soundManager) _soundManager->PlayButtonPressSound();
        ClosePopup();
    }));
}

void RemoveAdsPopupViewController::SetTexts() {
    SetText(view->Title(), Localization::GetText("RemoveAdsTitle"));
    SetText(view->Description(), Localization::GetText("RemoveAdsDescription"));
    QuenorTMP* info = view->InfoText();
    QuenorTMP* info2 = view->InfoText2();
    auto* infoRect = info ? Engine::RectTransform::Ensure(info->GameObject()) : nullptr;
    auto* info2Rect = info2 ? Engine::RectTransform::Ensure(info2->GameObject()) : nullptr;
    // The editor places are taken once, so a second opening does not move the labels again.
    if (infoRect && !_infoY) _infoY = infoRect->AnchoredPosition().y;
    if (info2Rect && !_info2Y) _info2Y = info2Rect->AnchoredPosition().y;
    auto place = [](Engine::RectTransform* rect, float y) {
        if (!rect) return;
        Engine::Vector2 p = rect->AnchoredPosition();
        p.y = y;
        rect->SetAnchoredPosition(p);
    };
    // English shows the two texts in swapped order and moves the labels 34 towards each other's
    // place. With stored heights of 100 and 40 they go to 66 and 74; other languages put them back
    // at 100 and 40.
    const bool english = Localization::GetLanguage() == Quenor::Ostrel::GameData::Language::English;
    SetText(info, Localization::GetText(english ? "RemoveAdsInfo2" : "RemoveAdsInfo1"));
    SetText(info2, Localization::GetText(english ? "RemoveAdsInfo1" : "RemoveAdsInfo2"));
    if (_infoY) place(infoRect, *_infoY - (english ? 34.0f : 0.0f));
    if (_info2Y) place(info2Rect, *_info2Y + (english ? 34.0f : 0.0f));
}

void RemoveAdsPopupViewController::OnBuyButtonClicked() {
    // The store may answer after this controller is gone. The weak pointer goes into the lambda by
    // value and is tested before `this` is touched, so a late answer is dropped.
    std::weak_ptr<bool> alive = _alive;
    Quenor::Ostrel::Purchaser::BuyProduct(ProductId, [this, alive](Quenor::Ostrel::IAPAttemptResult result) {
        if (alive.lock()) RemoveAdsBuyCallback(result);
    });
}

void RemoveAdsPopupViewController::RemoveAdsBuyCallback(Quenor::Ostrel::IAPAttemptResult result) {
    // The no-ads state itself is set by the product's own completion (ShopService).
    if (result != Quenor::Ostrel::IAPAttemptResult::Succeeded) return;
    ContextExtensions::SendEvent(this, std::make_shared<CloseRemoveAdsPopup>());
    ContextExtensions::SendEvent(this, std::make_shared<OpenPurchaseSuccessfulPopupSignal>());
    ClosePopup();
}

void RemoveAdsPopupViewController::OnCloseButtonClicked() { ClosePopup(); }

void RemoveAdsPopupViewController::ClosePopup() {
    CloseQueuedOnce(this, _closing);
}

// ---- Purchase successful ----

PurchaseSuccessfulViewController::~PurchaseSuccessfulViewController() = default;

void PurchaseSuccessfulViewController::Initialize() { FollowEvents(); }

void PurchaseSuccessfulViewController::FollowEvents() {
    ContextExtensions::FollowEvent<OpenPurchaseSuccessfulPopupSignal>(this, KELVAR_BIND(this, HandlePopup));
}

void PurchaseSuccessfulViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<OpenPurchaseSuccessfulPopupSignal>(this, KELVAR_BIND(this, HandlePopup));
}

// Opened by a signal and not by the queue, so it can appear while the remove ads offer is still
// playing its closing animation.
void PurchaseSuccessfulViewController::HandlePopup(OpenPurchaseSuccessfulPopupSignal&) {
    if (!OpenShowing(this, _closing)) return;
    InitializeButtons();
    SetTexts();
    view->OpenAnimation();
}

void PurchaseSuccessfulViewController::InitializeButtons() {
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(KELVAR_BIND(this, ClosePopup));
        close->InitializeButton(model);
    }
    if (BaseButtonView* ok = view->OkButton()) {
        BaseButtonModel model(KELVAR_BIND(this, ClosePopup), Localization::GetText("OK"));
        ok->InitializeButton(model);
    }
    // The backdrop has no button widget of its own to make a sound, so the press sound is played
    // here before the close.
    OnBackdropTap(view->GetFade(), Callback<>([this] {
        if (_soundManager) _soundManager->PlayButtonPressSound();
        ClosePopup();
    }));
}

void PurchaseSuccessfulViewController::SetTexts() { SetText(view->InfoText(), Localization::GetText("PurchaseSuccessful")); }

void PurchaseSuccessfulViewController::ClosePopup() {
    // This popup was not queued, so no closed signal is sent; there is no queue step waiting for
    // it.
    CloseOnce(this, _closing, nullptr);
}

// ---- Forced update ----

ForceUpdatePopupViewController::~ForceUpdatePopupViewController() = default;

void ForceUpdatePopupViewController::Initialize() {
    urlText = StoreAddress;
    // The callback is kept in a member because Dismiss has to pass the same one to remove the
    // persistent listener.
    tryOpenForceUpdatePopup = KELVAR_BIND(this, OpenForceUpdatePopup);
    _registered = true;
    Quenor::Ostrel::UserDataSynchronizer::AddPersistentNewDataVersionDetectedListener(tryOpenForceUpdatePopup);
}

void ForceUpdatePopupViewController::Dismiss() {
    // Removes the listener once for each Initialize; a Dismiss without one, or a second Dismiss,
    // does nothing.
    if (!_registered) return;
    _registered = false;
    Quenor::Ostrel::UserDataSynchronizer::RemovePersistentNewDataVersionDetectedListener(tryOpenForceUpdatePopup);
}

void ForceUpdatePopupViewController::OpenForceUpdatePopup() {
    // The listener can report more than once; the popup already on screen then stays as it is, and
    // the analytics event is logged once per showing.
    if (isOpen()) return;
    Open(true, 0);
    if (!view) return;
    MenuAnalytics::LogEvent("force_update_popup_shown", {});
    view->SetTexts();
    // Only the update button gets an action here: no close button or backdrop tap is set up, as
    // the player is meant to update before going on.
    if (BaseButtonView* update = view->UpdateButton()) {
        BaseButtonModel model(KELVAR_BIND(this, HandleUpdateButtonClick), Localization::GetText("Update"));
        update->InitializeButton(model);
    }
    view->OpenAnimation();
}

// Opens the store page and leaves the popup open, so it is still there if the player comes back
// without updating.
void ForceUpdatePopupViewController::HandleUpdateButtonClick() { Quenor::Ostrel::URLOpener::Open(urlText); }

// Type descriptions of MenuPopupControllers.h.
LEXORA_TYPE(NotificationRewardPopupViewController, "NotificationRewardPopupViewController") {
    // Each description names the view controller base with its view interface and marks the
    // injected fields. A new dependency of a popup needs its line here as well as its member in
    // the header.
    t.Base<Quenor::Kelvar::ViewController<INotificationRewardPopupView>>();
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(WelcomeGiftPopupViewController, "WelcomeGiftPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IWelcomeGiftPopupView>>();
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(RateUsPopupViewController, "RateUsPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IRateUsPopupView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_firstPaintingProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(RemoveAdsPopupViewController, "RemoveAdsPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IRemoveAdsPopupView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(PurchaseSuccessfulViewController, "PurchaseSuccessfulViewController") {
    t.Base<Quenor::Kelvar::ViewController<IPurchaseSuccessfulPopupView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(ForceUpdatePopupViewController, "ForceUpdatePopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IForceUpdatePopupView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
