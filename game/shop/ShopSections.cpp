/*
 * Fills the shop's coin, ruby and special-offer sections from remote config and carries each tap
 * through to a grant or purchase, its log entry and the signal that opens the claim display. A
 * section's initialize call stores the shared context and gives its items a model and a click
 * handler, so it has to come before taps or connection changes matter. Coins and bundles also hook
 * the connection checker, chaining onto the handler already there. Claim days and one-time
 * purchases are kept in PersistentDataService, and items are rebuilt from that stored state after
 * a claim. Asynchronous results in the coin and bundle sections test a weak copy of _alive first,
 * because the section may be destroyed while a store, an ad or a popup is still open.
 */
#include "game/shop/ShopSections.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "architecture/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "framework/platform/DateTimeAPI.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdComponents.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SalesBadge.h"
#include "game/economy/ShopService.h"
#include "game/ui/text/NumberHelper.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Ostrel::IAPAttemptResult;
using Quenor::Ostrel::Localization;
using Quenor::Ostrel::Purchaser;

namespace {

// The two day keys hold a day number as an int, the two below them a bool. Renaming one makes
// earlier claims or purchases look as if they never happened.
constexpr const char* CoinGiftDayKey = "DailyFreeShopCoinClaimedDay";
constexpr const char* RubyGiftDayKey = "DailyFreeShopRubyClaimedDay";
constexpr const char* CoinGiftEverKey = "IsDailyCoinGiftEverPurchased";
constexpr const char* StarterPackKey = "IsStarterPack1Purchased";
// Kept in lower case because BuyBundle compares it with a lower-cased id.
constexpr const char* StarterPackId = "lxstarterpack1";
constexpr float LookSeconds = 0.2f;

std::string SceneName() { return Engine::SceneManager::ActiveScene().Name(); }

// The cast to unsigned char matters: tolower is undefined for a negative char, which a non-ASCII
// byte can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives every reward its own shared copy, so the signal that carries the list does not depend on
// the caller's vector.
RewardList Rewards(const std::vector<CurrencyInfo>& infos) {
    RewardList list;
    for (const CurrencyInfo& info : infos) list.push_back(std::make_shared<CurrencyInfo>(info));
    return list;
}

RewardList OneReward(const char* type, int amount) { return RewardList{std::make_shared<CurrencyInfo>(type, amount)}; }

// A missing icon clears the sprite rather than leaving the one set before.
void SetIcon(Engine::Image* image, const std::shared_ptr<CurrencyIcon>& icon) {
    if (!image) return;
    image->SetSprite(icon ? icon->Icon() : nullptr);
    image->SetPreserveAspect(true);
}

// A shown ad is used up, so a playing one is not ready either.
bool RewardedOrInterReady() { return Quenor::Ostrel::Ads::RewardedInter().IsReady(); }

// Adds the amount (shown at once) and logs the change with the new balance (the gifts and the ad offer).
template <class T> void Grant(PlayerInventory* inventory, int amount, const char* reason, const char* currency, const std::string& logReason) {
    // With no inventory nothing is added and nothing is logged, so the log does not report a grant
    // that did not happen.
    if (!inventory) return;
    inventory->AddCurrency<T>(amount, reason);
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent(SceneName(), currency, amount, inventory->GetCurrency<T>(), logReason);
}

// A purchase's rewards were granted by ShopService with the transaction; the view logs what it shows.
void LogPurchased(const char* currency, int amount, const std::string& logReason) {
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent(SceneName(), currency, amount, logReason);
}

// With no context the signal is dropped, and the callbacks set on it do not run from here.
template <class T> void Send(Quenor::Kelvar::Context* events, std::shared_ptr<T> e) {
    if (events) events->SendEvent(std::move(e), nullptr);
}

}  // namespace

namespace {
// Packs the local date into one comparable int: month 3, day 9 adds 309 to the year times 10000.
// Two calls agree exactly when they fall on the same calendar day.
int LocalToday() {
    const Engine::DateTime today = Quenor::Ostrel::DateTimeAPI::Today();
    return today.Year() * 10000 + today.Month() * 100 + today.Day();
}
}  // namespace

// Returned by reference so that a caller can replace the source of the day. The static is created
// on first use with LocalToday in it. An empty function must not be assigned, since Today() calls
// the hook unchecked and std::function would throw.
std::function<int()>& ShopDates::TodayHook() {
    static std::function<int()> hook = LocalToday;
    return hook;
}
void ShopDates::ResetToday() { TodayHook() = LocalToday; }
int ShopDates::Today() { return TodayHook()(); }

// ---- ShopItemView ----

void ShopItemView::Initialize(const ShopItemModel& model) {
    if (iconImage) {
        iconImage->SetSprite(model.Icon);
        iconImage->SetPreserveAspect(true);
    }
    if (amountText) amountText->SetText(model.Amount);
    if (priceText) priceText->SetText(model.PriceText);
    // The handler is kept in a member and the button calls it through this view, so a tap runs
    // whichever handler the latest Initialize stored. An empty handler makes the tap do nothing.
    _onClick = model.OnClick;
    if (button) {
        BaseButtonModel buttonModel(Callback<>([this] {
            if (_onClick) _onClick();
        }));
        button->SetButtonActions(buttonModel);
    }
}

bool ShopItemView::IsTappable() const { return button && button->IsInteractable(); }

// Changes the look alone: the item fades to its disabled alpha but still takes taps, which lets an
// offline tap reach the handler that explains the problem. The wanted look is recorded even when
// there is no canvas group to fade.
void ShopItemView::SetVisualEnabledKeepInteractable(bool enabled) {
    if (button) button->SetInteractable(true);
    _looksEnabled = enabled;
    if (!canvasGroup) return;
    // A fade still running would go on writing the same alpha, so it is stopped before the new one
    // starts. The link ties the new fade to this object's lifetime.
    _tween.Kill();
    _tween = Engine::DOFade(*canvasGroup, enabled ? 1.0f : DisabledAlpha, LookSeconds).SetLink(GameObject());
}

// The order counts: the first call always switches the button on, so the real value has to be set
// after it.
void ShopItemView::SetEnabledWithAnimation(bool enabled) {
    SetVisualEnabledKeepInteractable(enabled);
    if (button) button->SetInteractable(enabled);
}

void ShopItemView::SetPriceIconEnabled(bool enabled) {
    if (!priceIcon) return;
    priceIcon->SetActive(enabled);
    if (!priceText) return;
    // The price is laid out in the button's width left of the icon's right edge, so a long word
    // ("Δωρεάν") shrinks beside the icon rather than running under it.
    Engine::Vector4 margins = priceText->Margins();
    // Stays 0 when the icon is off, which gives the price the full width again.
    float inset = 0;
    if (enabled)
        if (auto* icon = priceIcon->GetComponent<Engine::RectTransform>()) {
            const Engine::RectTransform* parent = icon->ParentRect();
            const float anchorX = parent ? icon->AnchorMin().x * parent->GetRect().width : 0;
            // Right edge of the icon measured from the button's left edge, plus the gap. With a
            // parent 120 wide, an anchor of 0.5, a position of -40, a width of 24 and a centred
            // pivot, it is 60 - 40 + 12 = 32 before PriceIconGap is added.
            inset = anchorX + icon->AnchoredPosition().x + icon->GetRect().width * (1 - icon->Pivot().x) + PriceIconGap;
        }
    margins.x = inset;
    priceText->SetMargins(margins);
}

void ShopItemView::SetNotifBadge(bool on) {
    if (notifBadge) notifBadge->SetActive(on);
}

// ---- Coins ----

bool CoinPackContent::IsDailyGiftAvailable() const { return PersistentDataService::GetInt(CoinGiftDayKey) != ShopDates::Today(); }

// Builds the items first and applies the connection state last, because UpdateItemInteractivity
// works on items that are already filled and on which packs were hidden.
void CoinPackContent::InitializeShopItems(const ShopSectionContext& context) {
    _context = context;
    if (title) title->SetText(Localization::GetText("Coins"));
    InitializeCoinPacks();
    InitializeRewardedCoinItem();
    if (InternetConnectionChecker* checker = _context.checker) {
        std::weak_ptr<bool> alive = _alive;
        // The checker has a single callback slot, so the handler already in it is captured and
        // called first. Replacing it outright would cut off whoever hooked in earlier. Once this
        // section is destroyed its link merely passes the change on.
        checker->OnConnectionStatusChanged = [this, alive, previous = checker->OnConnectionStatusChanged](bool online) {
            if (previous) previous(online);
            if (!alive.expired()) UpdateItemInteractivity(online);
        };
        UpdateItemInteractivity(checker->HasInternetConnection());
    }
}

// Matches item slots to config entries by index. A slot without both an id and an amount is
// hidden: with four slots, three ids and two amounts, slots 0 and 1 are filled and slots 2 and 3
// go dark.
void CoinPackContent::InitializeCoinPacks() {
    auto config = RCService::GetShopCoinItemConfig();
    const std::vector<std::string> ids = config->coinPackIds.value_or(std::vector<std::string>{});
    const std::vector<int> amounts = config->coinAmounts.value_or(std::vector<int>{});
    auto badges = RCService::GetSalesBadgeConfig();
    for (std::size_t i = 0; i < coinItems.size(); ++i) {
        ShopItemView* item = coinItems[i];
        if (!item) continue;
        if (i >= ids.size() || i >= amounts.size()) {
            item->GameObject()->SetActive(false);
            continue;
        }
        const std::string id = ids[i];
        const int amount = amounts[i];
        ShopItemModel model;
        model.Icon = _context.icons ? (_context.icons->GetCoinIcon(amount) ? _context.icons->GetCoinIcon(amount)->Icon() : nullptr) : nullptr;
        model.Amount = std::to_string(amount);
        model.PriceText = NumberHelper::GetProductPriceText(id);
        // The id and amount are captured by value, as the handler outlives this loop and the
        // config lists copied above.
        model.OnClick = [this, item, id, amount] { BuyCoinPack(item, id, amount); };
        item->Initialize(model);
        item->SetNotifBadge(false);
        item->SetPriceIconEnabled(false);
        // A badge needs an entry for this product id that is set to true; a missing config, a
        // missing id or false all hide it.
        bool sale = false;
        if (badges && badges->Badges) {
            auto it = badges->Badges->find(id);
            sale = it != badges->Badges->end() && it->second;
        }
        if (item->salesBadge) {
            item->salesBadge->SetActive(sale);
            if (sale) item->salesBadge->SetSalesText();
        }
    }
}

// One slot serves two offers: the daily gift while it is unclaimed today, then the rewarded ad. It
// is run again after each claim, so the offer shown follows the stored day. The price icon belongs
// to the ad offer and the notification badge to the gift.
void CoinPackContent::InitializeRewardedCoinItem() {
    ShopItemView* item = rewardedCoinItem;
    if (!item) return;
    const bool gift = IsDailyGiftAvailable();
    int amount = 0;
    ShopItemModel model;
    if (gift) {
        auto config = RCService::GetShopDailyFreeGiftConfig();
        amount = config ? config->coinAmount : 0;
        model.OnClick = [this] { ClaimDailyGift(); };
    } else {
        auto config = RCService::GetInGameRewardedConfig();
        amount = config ? config->coinAmount : 0;
        model.OnClick = [this] { WatchAdForCoins(); };
    }
    item->SetPriceIconEnabled(!gift);
    item->SetNotifBadge(gift);
    if (_context.icons) SetIcon(item->iconImage, _context.icons->GetCoinIcon(amount));
    // Initialize writes the model's icon into the same image, so the sprite just set is read back
    // into the model. Without this the picture would be replaced by the model's empty one.
    model.Icon = item->iconImage ? item->iconImage->GetSprite() : nullptr;
    model.Amount = std::to_string(amount);
    model.PriceText = Localization::GetText("Free");
    item->Initialize(model);
    if (item->button) item->button->SetInteractable(true);
}

// Offline, visible packs look disabled but stay tappable, so that BuyCoinPack can show the
// connection message. Hidden packs are left out.
void CoinPackContent::UpdateItemInteractivity(bool online) {
    for (ShopItemView* item : coinItems)
        if (item && item->GameObject()->ActiveSelf()) item->SetVisualEnabledKeepInteractable(online);
    ShopItemView* item = rewardedCoinItem;
    if (!item) return;
    // The gift needs no connection, so it stays enabled offline. The ad offer is greyed but
    // tappable offline; online it is enabled if an ad is ready, and otherwise
    // CheckRewardedConnection has already disabled it and started waiting for a load.
    if (IsDailyGiftAvailable()) item->SetEnabledWithAnimation(true);
    else if (!online) item->SetVisualEnabledKeepInteractable(false);
    else if (CheckRewardedConnection()) item->SetEnabledWithAnimation(true);
}

// More than a query: when it returns false it has also disabled the item and registered for the
// next ad load, which switches the item back on. A missing checker counts as online.
bool CoinPackContent::CheckRewardedConnection() {
    const bool online = _context.checker ? _context.checker->HasInternetConnection() : true;
    if (online && RewardedOrInterReady()) return true;
    if (rewardedCoinItem) rewardedCoinItem->SetEnabledWithAnimation(false);
    // Drops any earlier registration first, so repeated checks leave one listener and not several.
    StopListeningForAds();
    _listeningForAd = true;
    Quenor::Ostrel::AdCallbacks::AddRewardedInterAdLoadListener(
        Quenor::Ostrel::Listener<float>(this, &CoinPackContent::OnRewardedInterLoaded, "OnRewardedInterLoaded"));
    return false;
}

// One load is enough. The listener is given up before the item is enabled, and the next failed
// check registers again.
void CoinPackContent::OnRewardedInterLoaded(float) {
    StopListeningForAds();
    if (rewardedCoinItem) rewardedCoinItem->SetEnabledWithAnimation(true);
}

void CoinPackContent::StopListeningForAds() {
    if (!_listeningForAd) return;
    // Cleared before the removal is tried, so the state is right even when the removal throws.
    _listeningForAd = false;
    try {   // a load already took it off the list
        Quenor::Ostrel::AdCallbacks::RemoveRewardedInterAdLoadListener(
            Quenor::Ostrel::Listener<float>(this, &CoinPackContent::OnRewardedInterLoaded, "OnRewardedInterLoaded"));
    } catch (const std::exception&) {
    }
}

// Offline the tap ends in a message beside the item and no purchase starts. Otherwise the button
// stays off from here until the attempt fails or the claim popup reports back, which prevents a
// second purchase of the same pack meanwhile.
void CoinPackContent::BuyCoinPack(ShopItemView* item, const std::string& id, int amount) {
    if (_context.checker && !_context.checker->HasInternetConnection()) {
        if (_context.infoBoxSmallPool) _message.Show(*_context.infoBoxSmallPool, _context.shopView, item->rectTransform, _context.checker);
        return;
    }
    if (item->button) item->button->SetInteractable(false);
    std::weak_ptr<bool> alive = _alive;
    Purchaser::BuyProduct(id, [this, alive, item, amount](IAPAttemptResult result) {
        // Has to come before any use of the item or the context, since the store may answer after
        // the section is gone.
        if (alive.expired()) return;
        if (result != IAPAttemptResult::Succeeded) {
            if (item->button) item->button->SetInteractable(true);
            if (_context.checker) _context.checker->CheckInternetConnection();
            return;
        }
        LogPurchased("Coin", amount, "CoinPack_" + std::to_string(amount) + "_Purchased");
        auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(OneReward(CurrencyInfo::COIN, amount));
        // Success gives the button back only when the popup reaches this point, unlike a failure,
        // which restores it at once.
        claim->OnBeforeAnimationComplete = [alive, item] {
            if (!alive.expired() && item->button) item->button->SetInteractable(true);
        };
        Send(_context.events, claim);
    });
}

// Grants first, then stores the claim, then asks for the animation. The rebuild runs from the
// signal's callback, so the old item stays in view with its button off until then.
void CoinPackContent::ClaimDailyGift() {
    ShopItemView* item = rewardedCoinItem;
    if (item && item->button) item->button->SetInteractable(false);
    auto config = RCService::GetShopDailyFreeGiftConfig();
    const int amount = config ? config->coinAmount : 0;
    Grant<Coin>(_context.inventory.get(), amount, "DailyFreeShopCoin", "Coin", "DailyFreeShopCoinClaimed");
    // Read before the flag is set two lines on; reading it afterwards would always give true, and
    // the first-ever claim would lose its popup.
    const bool before = PersistentDataService::GetBool(CoinGiftEverKey);
    PersistentDataService::SetBool(CoinGiftEverKey, true);
    // Marked before the claim runs, so the rebuilt item is the ad offer.
    PersistentDataService::SetInt(CoinGiftDayKey, ShopDates::Today());
    if (item) item->SetNotifBadge(false);
    std::weak_ptr<bool> alive = _alive;
    auto rebuild = [this, alive] {
        if (alive.expired()) return;
        InitializeRewardedCoinItem();
        UpdateItemInteractivity(_context.checker ? _context.checker->HasInternetConnection() : true);
    };
    // The first gift ever opens the claim popup; later ones play on the current page. The two
    // signals run the rebuild from different callbacks.
    if (before) {
        auto claim = std::make_shared<ClaimCurrentPageCurrencySignal>(OneReward(CurrencyInfo::COIN, amount));
        claim->OnComplete = rebuild;
        Send(_context.events, claim);
    } else {
        auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(OneReward(CurrencyInfo::COIN, amount));
        claim->OnBeforeAnimationComplete = rebuild;
        Send(_context.events, claim);
    }
}

void CoinPackContent::WatchAdForCoins() {
    ShopItemView* item = rewardedCoinItem;
    if (!item) return;
    if (_context.checker && !_context.checker->HasInternetConnection()) {
        if (_context.infoBoxSmallPool) _message.Show(*_context.infoBoxSmallPool, _context.shopView, item->rectTransform, _context.checker);
        return;
    }
    if (item->button) item->button->SetInteractable(false);
    // With no ad ready the button stays off, and the load listener just registered will turn it on
    // again.
    if (!CheckRewardedConnection()) return;
    std::weak_ptr<bool> alive = _alive;
    Quenor::Ostrel::Ads::RewardedInter().Show(Quenor::Ostrel::ScreenInternal("Shop"), "MenuShopRewarded", [this, alive, item](Quenor::Ostrel::RewardedAttemptResult result) {
        if (alive.expired()) return;
        if (item->button) item->button->SetInteractable(true);
        if (result != Quenor::Ostrel::RewardedAttemptResult::Success) {
            // The ad may have been used up even without a reward, so readiness is checked again
            // and the item is disabled if there is nothing to show.
            CheckRewardedConnection();
            return;
        }
        // The amount is read when the ad has been watched, so the grant, the log and the claim
        // signal share one value.
        auto config = RCService::GetInGameRewardedConfig();
        const int amount = config ? config->coinAmount : 0;
        Grant<Coin>(_context.inventory.get(), amount, "RewardedCoinItemViewPurchased", "Coin", "RewardedCoinPurchased");
        auto claim = std::make_shared<ClaimCurrentPageCurrencySignal>(OneReward(CurrencyInfo::COIN, amount));
        claim->InitialDelay = 0.4f;
        claim->OnComplete = [this, alive] {
            if (!alive.expired()) InitializeRewardedCoinItem();
        };
        Send(_context.events, claim);
    });
}

void CoinPackContent::CloseShop() { _message.Return(); }

// Expiring _alive silences the pending purchase, ad and claim callbacks. The ad listener holds a
// plain pointer to this section, so it has to be removed explicitly.
void CoinPackContent::OnDestroy() {
    _alive.reset();
    StopListeningForAds();
}

// Lists the ad or gift item first and then the packs in slot order. Packs hidden for lack of
// config are still included.
std::vector<Engine::RectTransform*> CoinPackContent::Contents() const {
    std::vector<Engine::RectTransform*> rects;
    if (rewardedCoinItem) rects.push_back(rewardedCoinItem->rectTransform);
    for (ShopItemView* item : coinItems)
        if (item) rects.push_back(item->rectTransform);
    return rects;
}

// ---- Rubies ----

bool RubyPackContent::IsGiftAvailable() const { return PersistentDataService::GetInt(RubyGiftDayKey) != ShopDates::Today(); }

// When the feature is off the whole section is hidden and nothing in it is filled, so no countdown
// is started.
void RubyPackContent::InitializeShopItems(const ShopSectionContext& context, bool isHeritageActive) {
    _context = context;
    if (!isHeritageActive) {
        GameObject()->SetActive(false);
        return;
    }
    GameObject()->SetActive(true);
    if (title) title->SetText(Localization::GetText("Rubies"));
    InitializeFreeRubyItem();
}

// Shows either the free gift or the wait for the next one, judged by the stored day. It runs at
// start, after a claim and when the countdown unlocks, so it must be repeatable.
void RubyPackContent::InitializeFreeRubyItem() {
    ShopItemView* item = rubyItem;
    if (!item) return;
    const bool available = IsGiftAvailable();
    auto config = RCService::GetShopDailyFreeGiftConfig();
    const int amount = config ? config->rubyAmount : 0;
    ShopItemModel model;
    if (_context.icons) {
        auto icon = _context.icons->GetRubyIcon(amount);
        model.Icon = icon ? icon->Icon() : nullptr;
    }
    model.Amount = "x" + std::to_string(amount);
    if (available) {
        model.PriceText = Localization::GetText("Free");
        model.OnClick = [this] { ClaimGift(); };
    } else {
        // Once claimed, the item carries no price text and a tap explains when the next gift
        // comes. That is why the item is greyed below but kept tappable.
        model.OnClick = [this] {
            if (_context.infoBoxSmallPool) _message.ShowText(*_context.infoBoxSmallPool, _context.shopView, rubyItem->rectTransform, "NextFreeRubyClaim");
        };
    }
    item->Initialize(model);
    item->SetPriceIconEnabled(false);
    item->SetNotifBadge(available);
    if (countDownText) {
        countDownText->GameObject()->SetActive(!available);
        // The old subscription goes before a new one is made; otherwise each rebuild would add
        // another and one unlock would rebuild the item several times. Zero stands for no
        // subscription.
        if (_unlockSubscription) countDownText->OnUnlock.Unsubscribe(_unlockSubscription);
        _unlockSubscription = 0;
        if (!available) {
            _unlockSubscription = countDownText->OnUnlock.Subscribe([this] { InitializeFreeRubyItem(); });
            // Midnight at the start of the next local day, as UTC.
            countDownText->StartCountdown(Quenor::Ostrel::DateTimeAPI::Today().AddDays(1).ToUniversalTime(), true);
        }
    }
    if (available) item->SetEnabledWithAnimation(true);
    else item->SetVisualEnabledKeepInteractable(false);
}

void RubyPackContent::ClaimGift() {
    auto config = RCService::GetShopDailyFreeGiftConfig();
    const int amount = config ? config->rubyAmount : 0;
    Grant<Ruby>(_context.inventory.get(), amount, "DailyFreeShopRuby", "Ruby", "DailyFreeShopRubyClaimed");
    Send(_context.events, std::make_shared<ClaimCurrentPageCurrencySignal>(OneReward(CurrencyInfo::RUBY, amount)));
    // Stored before the rebuild below, which reads the day to choose between the gift and the
    // countdown.
    PersistentDataService::SetInt(RubyGiftDayKey, ShopDates::Today());
    InitializeFreeRubyItem();
}

// Stops the countdown along with the message, then hides the section. A later InitializeShopItems
// with the feature active shows it again.
void RubyPackContent::CloseShop() {
    _message.Return();
    if (countDownText) countDownText->StopCountdown();
    GameObject()->SetActive(false);
}

std::vector<Engine::RectTransform*> RubyPackContent::Contents() const {
    if (!rubyItem) return {};
    return {rubyItem->rectTransform};
}

// ---- Special offers ----

void BundleItemView::ChoosePicture() {
    struct Choice {
        const char* id;
        std::size_t sprite;
        Engine::Vector2 size;
        float down;
    };
    static const Choice choices[] = {
        {StarterPackId, 0, {181, 74}, 20}, {"lxbundle1", 1, {181, 116}, 0}, {"lxbundle2", 2, {181, 116}, 0}};
    if (!image) return;
    for (const Choice& c : choices) {
        if (Id != c.id || c.sprite >= bundleSprites.size() || !bundleSprites[c.sprite]) continue;
        image->SetSprite(bundleSprites[c.sprite]);
        auto* rect = Engine::RectTransform::Ensure(image->GameObject());
        rect->SetSizeDelta(c.size);
        // The shift is relative to the current position, so this must run once per copy. For the
        // starter pack a second run would lower the picture by 40 instead of 20.
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Engine::Vector2(0, c.down));
        return;
    }
}

void BundleItemView::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    SetVisualEnabledKeepInteractable(value);
    // Needed after the call above, which always switches the button on; without this line a value
    // of false would only grey the item.
    if (button) button->SetInteractable(value);
}

void BundleItemView::SetVisualEnabledKeepInteractable(bool value) {
    _looksEnabled = value;
    if (button) button->SetInteractable(true);
    if (canvasGroup) canvasGroup->SetAlpha(value ? 1.0f : ShopItemView::DisabledAlpha);
}

// Returns the reason a bundle can't be offered, or an empty string if it can. One coin or hint
// line with a positive amount is enough. Two types with one amount fail on the count, and amounts
// of 0 and 0 fail because nothing can be granted.
std::string BundleContent::CheckBundle(const std::vector<std::string>& type, const std::vector<int>& amount) {
    if (type.size() != amount.size()) return "its reward types and amounts differ in number";
    if (type.size() > 2) return "it has more than two reward lines";
    bool grantable = false;
    for (std::size_t i = 0; i < type.size(); ++i) {
        const std::string t = Lower(type[i]);
        if ((t == CurrencyInfo::COIN || t == CurrencyInfo::HINT) && amount[i] > 0) grantable = true;
    }
    if (!grantable) return "nothing in it can be granted";
    return "";
}

// Removes the copies of an earlier initialize, so a repeated call does not stack a second set. The
// pointers are dropped with the objects because layout and connection updates walk them.
void BundleContent::Clear() {
    for (BundleItemView* item : _bundleItems)
        if (item) Engine::Destroy(item->GameObject());
    _bundleItems.clear();
    if (_removeAdsItem) Engine::Destroy(_removeAdsItem->GameObject());
    _removeAdsItem = nullptr;
}

// Returns null if the parent, the template or the view component is missing; callers skip the
// entry then. The id is set here because ChoosePicture reads it.
BundleItemView* BundleContent::CreateItem(const char* templateName, const std::string& id) {
    if (!itemParent) return nullptr;
    Engine::GameObject* copy = Engine::Templates::Instantiate(templateName, itemParent);
    if (!copy) return nullptr;
    // Switched on explicitly, so the template itself may be kept inactive.
    copy->SetActive(true);
    auto* item = copy->GetComponent<BundleItemView>();
    if (item) item->Id = id;
    return item;
}

// Rebuilds the section in a fixed sequence: clear, sort, remove-ads item, bundles, layout,
// connection state. The flag selects which of the two shops an entry must be active in.
void BundleContent::InitializeBundle(const ShopSectionContext& context, bool isInGameShop) {
    _context = context;
    Clear();
    if (title) title->SetText(Localization::GetText("SpecialOffers"));
    std::vector<std::shared_ptr<BundleData>> entries;
    if (auto config = RCService::GetBundlesConfig(); config && config->Bundles)
        for (const auto& [key, data] : *config->Bundles)
            if (data) entries.push_back(data);
    // A stable sort keeps entries of equal order in the sequence the config map gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    auto active = [isInGameShop](const BundleData& d) { return isInGameShop ? d.isActiveInGameShop : d.isActiveInMenuShop; };
    // An entry lacking reward types or amounts is read as the remove-ads offer, not as a broken
    // bundle.
    auto isRemoveAds = [](const BundleData& d) { return !d.type || d.type->empty() || !d.amount || d.amount->empty(); };
    std::weak_ptr<bool> alive = _alive;

    // Takes the lowest-ordered remove-ads entry before testing whether it is active. If that one
    // is inactive, a later one does not take its place.
    auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& d) { return isRemoveAds(*d); });
    // Any one of the three entitlements hides the offer.
    const bool noAds = Quenor::Ostrel::UserData::HasPro() || Quenor::Ostrel::UserData::HasNoAds() || Quenor::Ostrel::UserData::HasPermanentNoAds();
    if (first != entries.end() && active(**first) && !noAds) {
        const BundleData& d = **first;
        if ((_removeAdsItem = CreateItem(RemoveAdsItemTemplate, d.id))) {
            BundleItemView* item = _removeAdsItem;
            if (item->nameText) item->nameText->SetText(Localization::GetText(d.name));
            if (item->descriptionText) item->descriptionText->SetText(Localization::GetText("RemoveAdsDescription"));
            if (item->salesBadge) {
                item->salesBadge->SetActive(!d.badge.empty());
                if (!d.badge.empty() && item->salesBadge->SalesText) item->salesBadge->SalesText->SetText(Localization::GetText(d.badge));
            }
            // Price and purchase use the fixed product id, while the entry's own id merely labels
            // the item.
            BaseButtonModel model(Callback<>([this, item] { BuyRemoveAds(item); }), NumberHelper::GetProductPriceText(ShopService::REMOVE_ADS_ID));
            if (item->button) item->button->InitializeButton(model);
        }
    }

    for (const auto& entry : entries) {
        const BundleData& d = *entry;
        if (isRemoveAds(d) || !active(d)) continue;
        if (std::string why = CheckBundle(*d.type, *d.amount); !why.empty()) {
            Engine::Debug::LogError("[Shop] Bundle " + d.id + " is not offered: " + why);
            continue;
        }
        // The starter pack sells once, so it is left out when BuyBundle has stored the flag.
        if (d.id == StarterPackId && PersistentDataService::GetBool(StarterPackKey)) continue;
        BundleItemView* item = CreateItem(BundleItemTemplate, d.id);
        if (!item) continue;
        item->ChoosePicture();
        std::vector<CurrencyInfo> rewards = CurrencyInfo::GenerateArray(d.type, d.amount).value_or(std::vector<CurrencyInfo>{});
        if (item->nameText) item->nameText->SetText(Localization::GetText(d.name));
        // The template has a fixed number of icon and text slots, and those beyond the rewards are
        // hidden. A bundle with one reward and two slots shows slot 0 and hides slot 1.
        for (std::size_t i = 0; i < item->childIcons.size(); ++i) {
            const bool shown = i < rewards.size();
            if (item->childIcons[i]) {
                item->childIcons[i]->GameObject()->SetActive(shown);
                if (shown && _context.icons) SetIcon(item->childIcons[i], _context.icons->GetCurrencyIcon(rewards[i]));
            }
            if (i < item->childTexts.size() && item->childTexts[i]) {
                item->childTexts[i]->GameObject()->SetActive(shown);
                if (shown) item->childTexts[i]->SetText(rewards[i].GetAmountText());
            }
        }
        if (item->salesBadge) {
            item->salesBadge->SetActive(!d.badge.empty());
            if (!d.badge.empty() && item->salesBadge->SalesText) item->salesBadge->SalesText->SetText(Localization::GetText(d.badge));
        }
        // Copied because the tap comes after the local entries are gone; the rewards are captured
        // by value for the same reason.
        const std::string id = d.id;
        BaseButtonModel model(Callback<>([this, item, id, rewards] { BuyBundle(item, id, rewards); }), NumberHelper::GetProductPriceText(id));
        if (item->button) item->button->InitializeButton(model);
        _bundleItems.push_back(item);
    }
    // The title depends on the ordinary bundles alone, so it is hidden when just the remove-ads
    // item remains.
    if (titleObject) titleObject->SetActive(!_bundleItems.empty());
    LayoutItems();
    if (InternetConnectionChecker* checker = _context.checker) {
        // Same chaining as in the coin section: the earlier handler is kept and runs first, so
        // both sections hear of a change.
        checker->OnConnectionStatusChanged = [this, alive, previous = checker->OnConnectionStatusChanged](bool online) {
            if (previous) previous(online);
            if (!alive.expired()) UpdateItemInteractivity(online);
        };
        UpdateItemInteractivity(checker->HasInternetConnection());
    }
}

void BundleContent::UpdateItemInteractivity(bool online) {
    for (BundleItemView* item : _bundleItems)
        if (item) item->SetVisualEnabledKeepInteractable(online);
    if (_removeAdsItem) _removeAdsItem->SetVisualEnabledKeepInteractable(online);
}

// The rewards travel with the purchase callback for logging and the claim popup. The bundle is
// usable again as soon as the store answers, whatever the result.
void BundleContent::BuyBundle(BundleItemView* item, const std::string& id, std::vector<CurrencyInfo> rewards) {
    if (_context.checker && !_context.checker->HasInternetConnection()) {
        if (_context.infoBoxSmallPool) _message.Show(*_context.infoBoxSmallPool, _context.shopView, item->rectTransform, _context.checker);
        return;
    }
    item->SetInteractable(false);
    std::weak_ptr<bool> alive = _alive;
    Purchaser::BuyProduct(id, [this, alive, item, id, rewards = std::move(rewards)](IAPAttemptResult result) {
        if (alive.expired()) return;
        item->SetInteractable(true);
        if (result != IAPAttemptResult::Succeeded) {
            if (_context.checker) _context.checker->CheckInternetConnection();
            return;
        }
        // Logs the same two types that CheckBundle accepts as grantable. Other lines still go to
        // the popup but not to the log.
        for (const CurrencyInfo& line : rewards) {
            const std::string type = Lower(line.Type);
            if (type == CurrencyInfo::COIN) LogPurchased("Coin", line.Amount, "Bundle_" + id + "_Purchased");
            else if (type == CurrencyInfo::HINT) LogPurchased("Hint", line.Amount, "Bundle_" + id + "_Purchased");
        }
        auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(Rewards(rewards));
        const bool gameplay = SceneName() == "Gameplay";
        const bool starter = Lower(id) == StarterPackId;
        // Stored before the popup is shown, so the pack is not offered again even if the popup's
        // callback does not run.
        if (starter) PersistentDataService::SetBool(StarterPackKey, true);
        // Copied out so the hint refresh can be sent after the section is destroyed, without
        // touching it. The context itself has to outlive the popup.
        Quenor::Kelvar::Context* events = _context.events;
        claim->OnBeforeAnimationComplete = [this, alive, gameplay, starter, events] {
            if (gameplay) Send(events, std::make_shared<RefreshHintBadgeSignal>());
            if (starter && !alive.expired()) HideStarterPack();
        };
        Send(_context.events, claim);
    });
}

// Takes the pack out of the list as well as out of sight, since the layout counts what is in the
// list. It does nothing if the pack was not on offer.
void BundleContent::HideStarterPack() {
    auto it = std::find_if(_bundleItems.begin(), _bundleItems.end(), [](BundleItemView* v) { return v && v->Id == StarterPackId; });
    if (it == _bundleItems.end()) return;
    (*it)->GameObject()->SetActive(false);
    _bundleItems.erase(it);
    if (titleObject) titleObject->SetActive(!_bundleItems.empty());
    LayoutItems();
    // The section's height has just changed, so the owner is told to place its sections again.
    if (_context.relayout) _context.relayout();
}

// Stacks the items from the top and sizes the section to fit. The first sits at -44 - 46 = -90 and
// the second at -146 - 46 = -192, which gives a height of 248 with the last gap included. With no
// items the whole section is hidden.
void BundleContent::LayoutItems() {
    constexpr float TitleHeight = 40, ItemHeight = 92, Gap = 10;
    float y = -TitleHeight - 4;
    for (Engine::RectTransform* rect : Contents()) {
        rect->SetAnchoredPosition({0, y - ItemHeight / 2});
        y -= ItemHeight + Gap;
    }
    auto* rect = Engine::RectTransform::Ensure(GameObject());
    rect->SetSizeDelta({rect->SizeDelta().x, -y});
    GameObject()->SetActive(!Contents().empty());
}

void BundleContent::BuyRemoveAds(BundleItemView* item) {
    if (_context.checker && !_context.checker->HasInternetConnection()) {
        if (_context.infoBoxSmallPool) _message.Show(*_context.infoBoxSmallPool, _context.shopView, item->rectTransform, _context.checker);
        return;
    }
    item->SetInteractable(false);
    std::weak_ptr<bool> alive = _alive;
    Purchaser::BuyProduct(ShopService::REMOVE_ADS_ID, [this, alive, item](IAPAttemptResult result) {
        if (alive.expired()) return;
        if (result == IAPAttemptResult::Succeeded) {
            item->GameObject()->SetActive(false);
            // Cleared before the layout, which would otherwise still reserve room for the hidden
            // item.
            _removeAdsItem = nullptr;
            LayoutItems();
            if (_context.relayout) _context.relayout();
            Send(_context.events, std::make_shared<OpenPurchaseSuccessfulPopupSignal>());
            return;
        }
        // Reached on failure alone. After a success the item is gone, so its button is not
        // restored.
        item->SetInteractable(true);
        if (_context.checker) _context.checker->CheckInternetConnection();
    });
}

void BundleContent::CloseShop() {
    _message.Return();
    // Empties the checker's slot, and with it every handler chained there, the coin section's
    // included. Connection updates resume when the sections are initialized again.
    if (_context.checker) _context.checker->OnConnectionStatusChanged = nullptr;
}

void BundleContent::OnDestroy() { _alive.reset(); }

// This order is the display order: remove-ads on top, then the bundles as sorted. LayoutItems
// places exactly these rectangles.
std::vector<Engine::RectTransform*> BundleContent::Contents() const {
    std::vector<Engine::RectTransform*> rects;
    if (_removeAdsItem) rects.push_back(_removeAdsItem->rectTransform);
    for (BundleItemView* item : _bundleItems)
        if (item) rects.push_back(item->rectTransform);
    return rects;
}

// Type descriptions of ShopSections.h.
LEXORA_TYPE(ShopItemView, "ShopItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CoinPackContent, "CoinPackContent") { t.Base<Engine::Component>(); }
LEXORA_TYPE(RubyPackContent, "RubyPackContent") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BundleItemView, "BundleItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BundleContent, "BundleContent") { t.Base<Engine::Component>(); }
