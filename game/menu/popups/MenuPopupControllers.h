// The controllers of the menu's popups. Each menu-start popup follows MenuStartStream with its order
// number, decides from its remote configuration and stored flags whether it is due, enqueues its
// command on the stream's popup queue and ends its step; it opens its view at once when the queue
// runs its command, closes through the view's close animation and then sends MenuPopupClosedSignal
// with its id. The purchase confirmation and the forced update open on their own signals.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "framework/purchases/PurchaseTypes.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/services/SoundManager.h"
#include "game/menu/popups/MenuPopupViews.h"

// Six popup controllers, each driving one view interface and each open to the container's
// initialize and dismiss calls. Four of them belong to the menu start: HandleMenuStart takes the
// stream, a static test decides from configuration and level, and HandlePushPopup is the entry for
// the queued command. The remaining two carry no id, priority or stream order, since they never
// take a place in the queue. Every controller keeps its state in its own members, so nothing is
// shared between popups except the stream and the injected services.
class MenuStartStream;
class RemoveAdsButtonClicked;
class OpenPurchaseSuccessfulPopupSignal;

// Queues `openAction` as the popup `id` on the stream's queue (logged when the stream has none).
void EnqueueMenuPopup(MenuStartStream& stream, const std::string& id, int priority, std::function<void()> openAction);

// The one controller here with a pause handler: its state has to hold while the application is in
// the background and still make sense when it comes back.
class NotificationRewardPopupViewController : public PlainViewController<INotificationRewardPopupView>,
                                              public Quenor::Kelvar::IInitializable,
                                              public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NotificationRewardPopupViewController)

public:
    static constexpr const char* PopupId = "NotificationReward";
    static constexpr int Priority = 2;
    // The welcome gift also uses order 3, so the order number does not separate the two popups.
    // Their priorities do: 2 here, 3 there.
    static constexpr int StreamOrder = 3;

    ~NotificationRewardPopupViewController() override;
    void Initialize() override;
    // Does nothing, because the view opens later, when the queue runs the popup's command.
    void Build() override {}
    void Dismiss() override;

    void HandleMenuStart(MenuStartStream& stream);
    void HandlePushPopup();
    void OnSettingsButtonClicked();
    void OnApplicationPause(bool paused);
    void OnCloseClicked();
    // Closing takes time because of the animation, so follow-up work is passed in instead of being
    // placed after the call. The default is an empty function, and calling an empty std::function
    // throws, so it has to be tested before use.
    void ClosePopup(std::function<void()> onClosed = nullptr);
    static std::vector<int> GetDismissedLevels();
    // The list is optional, so an absent list and an empty one arrive as two different inputs.
    static bool IsLevelInTriggerList(int level, const std::optional<std::vector<int>>& triggerLevels);
    // Whether the popup is due at `level` under `config` (the permission and stored flags read now).
    static bool IsDue(const NotificationRewardConfig* config, int level);
    bool WaitingForResume() const { return waitingForResume; }

private:
    Quenor::Kelvar::Callback<bool> PauseListener();

    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<MonoActionService> _monoActionService;
    std::shared_ptr<NotificationRewardConfig> config;
    // Outside code can read this through WaitingForResume() but cannot change it.
    bool waitingForResume = false;
    int currentLevel = 0;
    // The initializer covers construction only. If the same controller opens again, it sees
    // whatever value was stored last.
    bool _closing = false;
};

class WelcomeGiftPopupViewController : public PlainViewController<IWelcomeGiftPopupView>,
                                       public Quenor::Kelvar::IInitializable,
                                       public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(WelcomeGiftPopupViewController)

public:
    static constexpr const char* PopupId = "WelcomeGift";
    static constexpr int Priority = 3;
    static constexpr int StreamOrder = 3;

    ~WelcomeGiftPopupViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void HandleMenuStart(MenuStartStream& stream);
    void HandlePushPopup();
    void SetTexts();
    void InitializeButtons();
    void OnClaimButtonClicked();
    void ClosePopup();
    // Being static, the test cannot read _claimed of a controller; the caller has to supply the
    // claimed state, and no instance is needed to ask the question.
    static bool IsDue(const WelcomeGiftConfig* config, int level, bool claimed);

private:
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<WelcomeGiftConfig> _config;
    bool _closing = false;
    bool _claimed = false;
};

class RateUsPopupViewController : public PlainViewController<IRateUsPopupView>,
                                  public Quenor::Kelvar::IInitializable,
                                  public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(RateUsPopupViewController)

public:
    static constexpr const char* PopupId = "RateUs";
    // Priority 7 and stream order 8 both equal those of the remove-ads popup, so neither number
    // ranks one before the other. Changing a value in one class alone breaks that tie.
    static constexpr int Priority = 7;
    static constexpr int StreamOrder = 8;

    ~RateUsPopupViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void HandleMenuStart(MenuStartStream& stream);
    void HandlePushPopup();
    void InitializeButtons();
    void SetTexts();
    void OnCloseButtonClicked();
    void OnRateButtonClicked();
    void OnPressButton();
    void OnReleaseButton();
    void ClosePopup();
    // The rating state and the last shown level come in as arguments, unlike the notification
    // reward's test, which reads its stored flags itself. The push levels are separate from the
    // configuration and may be absent.
    static bool IsDue(const RateUsConfig* config, const std::optional<std::vector<int>>& pushLevels, int level, bool hasRated,
                      int lastShownLevel);
    int CurrentRating() const { return _currentRating; }

private:
    void Answer();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<FirstPaintingProgressManager> _firstPaintingProgressManager;
    // Matches the five stars that BuildRateUs adds to the view. Keep the two numbers together when
    // either changes.
    int _starCount = 5;
    // Zero stands for no rating yet; CurrentRating() gives read access to it.
    int _currentRating = 0;
    bool _closing = false;
};

class RemoveAdsPopupViewController : public PlainViewController<IRemoveAdsPopupView>,
                                     public Quenor::Kelvar::IInitializable,
                                     public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(RemoveAdsPopupViewController)

public:
    static constexpr const char* PopupId = "RemoveAds";
    static constexpr const char* ProductId = "lxremoveads";
    static constexpr int Priority = 7;
    static constexpr int StreamOrder = 8;

    ~RemoveAdsPopupViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void HandleMenuStart(MenuStartStream& stream);
    void HandlePushPopup();
    // The second way in beside HandlePushPopup: it takes a button signal instead of a queued
    // command, so the offer is not tied to the menu start.
    void HandlePopup(RemoveAdsButtonClicked& signal);
    void InitializeButtons();
    void SetTexts();
    void OnBuyButtonClicked();
    void RemoveAdsBuyCallback(Quenor::Ostrel::IAPAttemptResult result);
    // The flag sits on the heap under shared ownership, so a pending purchase callback that holds
    // its own reference can still read it after the controller is gone. A plain bool member would
    // vanish together with the controller.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);   // the store answers on a later frame
    void OnCloseButtonClicked();
    void ClosePopup();
    // A push configuration without levels never pushes.
    static bool IsPushDue(const RemoveAdsConfig* config, int level);
    bool IsOfferOpen() const { return _isOpen; }

private:
    void OpenOffer();

    std::shared_ptr<SoundManager> _soundManager;
    // Separate from _closing, since an offer can be open without being on its way out.
    // IsOfferOpen() reports this flag alone.
    bool _isOpen = false;
    bool _closing = false;
    // Where the two info labels sit in the template; the English swap moves them from there.
    std::optional<float> _infoY, _info2Y;
};

class PurchaseSuccessfulViewController : public PlainViewController<IPurchaseSuccessfulPopupView>,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(PurchaseSuccessfulViewController)

public:
    ~PurchaseSuccessfulViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void FollowEvents();
    void HandlePopup(OpenPurchaseSuccessfulPopupSignal& signal);
    void InitializeButtons();
    void SetTexts();
    void ClosePopup();

private:
    std::shared_ptr<SoundManager> _soundManager;
    bool _closing = false;
};

// Unlike the other controllers it has neither a close method nor a _closing flag, and its template
// gives the view no close button; the update button is the one control handed to the view.
class ForceUpdatePopupViewController : public PlainViewController<IForceUpdatePopupView>,
                                       public Quenor::Kelvar::IInitializable,
                                       public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ForceUpdatePopupViewController)

public:
    // The store page of the game (the application's setting).
    static constexpr const char* StoreAddress = "https://lexora.example/store";

    ~ForceUpdatePopupViewController() override;
    // Overrides the answer of the base class, which the other five controllers keep as it is.
    bool hasFade() const override { return true; }
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OpenForceUpdatePopup();
    void HandleUpdateButtonClick();

private:
    std::shared_ptr<SoundManager> _soundManager;
    std::string urlText;
    Quenor::Kelvar::Callback<> tryOpenForceUpdatePopup;
    bool _registered = false;
};

// Each class above that uses LEXORA_REFLECT is paired with one declaration here, so a new
// controller needs a line in this list too.
LEXORA_DECLARE_TYPE(NotificationRewardPopupViewController);
LEXORA_DECLARE_TYPE(WelcomeGiftPopupViewController);
LEXORA_DECLARE_TYPE(RateUsPopupViewController);
LEXORA_DECLARE_TYPE(RemoveAdsPopupViewController);
LEXORA_DECLARE_TYPE(PurchaseSuccessfulViewController);
LEXORA_DECLARE_TYPE(ForceUpdatePopupViewController);
