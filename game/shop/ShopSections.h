// The shop page's sections: coin packs with the free offer, the daily free ruby, and special
// offers (bundles and remove-ads). Each is a component of the page's template, built from scratch at
// every opening; coins, hints and the starter-pack marker are granted here, in the callback of the
// purchase the section started (the catalogue grants only the no-ads state and records transactions).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/InternetConnectionChecker.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine
class BaseButtonView;
class CountDownText;
class CurrencyIconInfos;
class InfoBoxSmallPool;
class PlayerInventory;
class QuenorTMP;
class SalesBadge;
namespace Quenor::Kelvar {
class Context;
}
namespace Engine {
class Sprite;
}

// What the page's sections share: the services and the page's info-box parent.
struct ShopSectionContext {
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<CurrencyIconInfos> icons;
    InternetConnectionChecker* checker = nullptr;
    InfoBoxSmallPool* infoBoxSmallPool = nullptr;
    Engine::GameObject* shopView = nullptr;   // parent of the info boxes
    Quenor::Kelvar::Context* events = nullptr;   // where the claims and popups are sent
    std::function<void()> relayout;              // a section changed its height
};

struct ShopItemModel {
    std::shared_ptr<Engine::Sprite> Icon;
    std::string Amount;
    std::string PriceText;
    std::function<void()> OnClick;
};

// One item of the coin and ruby sections: icon, amount, a price button, the sale badge and the
// notification badge; the disabled look dims the whole card.
class ShopItemView : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;   // the enabled and disabled looks
    SalesBadge* salesBadge = nullptr;
    Engine::GameObject* notifBadge = nullptr;
    BaseButtonView* button = nullptr;
    Engine::Image* iconImage = nullptr;
    QuenorTMP* amountText = nullptr;
    Engine::GameObject* priceIcon = nullptr;   // the ad mark beside the price
    QuenorTMP* priceText = nullptr;

    static constexpr float DisabledAlpha = 0.5f;
    static constexpr float PriceIconGap = 3;

    void Initialize(const ShopItemModel& model);
    void SetVisualEnabledKeepInteractable(bool enabled);
    void SetEnabledWithAnimation(bool enabled);
    void SetPriceIconEnabled(bool enabled);
    void SetNotifBadge(bool on);
    bool LooksEnabled() const { return _looksEnabled; }
    bool IsTappable() const;
    void OnDestroy() override { _tween.Kill(); }

private:
    std::function<void()> _onClick;
    Engine::Tween _tween;
    bool _looksEnabled = true;
};

class CoinPackContent : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    ShopItemView* rewardedCoinItem = nullptr;
    std::vector<ShopItemView*> coinItems;

    void InitializeShopItems(const ShopSectionContext& context);
    void CloseShop();
    void OnDestroy() override;
    // Whether the daily coin gift is on offer (its stored date is not today).
    bool IsDailyGiftAvailable() const;
    std::vector<Engine::RectTransform*> Contents() const;

private:
    void InitializeCoinPacks();
    void InitializeRewardedCoinItem();
    void UpdateItemInteractivity(bool online);
    void BuyCoinPack(ShopItemView* item, const std::string& id, int amount);
    void ClaimDailyGift();
    void WatchAdForCoins();
    bool CheckRewardedConnection();
    void StopListeningForAds();
    void OnRewardedInterLoaded(float);

    ShopSectionContext _context;
    NoInternetMessage _message;
    bool _listeningForAd = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class RubyPackContent : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    ShopItemView* rubyItem = nullptr;
    CountDownText* countDownText = nullptr;

    void InitializeShopItems(const ShopSectionContext& context, bool isHeritageActive);
    void CloseShop();
    bool IsGiftAvailable() const;
    ShopItemView* RubyItem() const { return rubyItem; }
    std::vector<Engine::RectTransform*> Contents() const;

private:
    void InitializeFreeRubyItem();
    void ClaimGift();

    ShopSectionContext _context;
    NoInternetMessage _message;
    int _unlockSubscription = 0;
};

// One special offer: its name, one line per reward (icon and amount) and the price button.
class BundleItemView : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    BaseButtonView* button = nullptr;
    QuenorTMP* nameText = nullptr;
    QuenorTMP* descriptionText = nullptr;   // optional
    Engine::Image* image = nullptr;         // optional picture
    std::vector<Engine::Image*> childIcons;
    std::vector<QuenorTMP*> childTexts;
    SalesBadge* salesBadge = nullptr;
    // The pictures of the starter pack, the small and the big bundle (other bundles keep the template's).
    std::vector<std::shared_ptr<Engine::Sprite>> bundleSprites;
    std::string Id;

    // The picture of this bundle's id, at its size.
    void ChoosePicture();
    void SetInteractable(bool value);
    void SetVisualEnabledKeepInteractable(bool value);
    bool LooksEnabled() const { return _looksEnabled; }

private:
    bool _looksEnabled = true;
};

class BundleContent : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    Engine::GameObject* titleObject = nullptr;
    static constexpr const char* BundleItemTemplate = "Economy/ShopBundleItem";
    static constexpr const char* RemoveAdsItemTemplate = "Economy/ShopRemoveAdsItem";
    Engine::GameObject* itemParent = nullptr;

    // The offers of this shop (the menu's or the in-game panel's), ordered by `order`.
    void InitializeBundle(const ShopSectionContext& context, bool isInGameShop);
    void CloseShop();
    void OnDestroy() override;
    const std::vector<BundleItemView*>& BundleItems() const { return _bundleItems; }
    BundleItemView* RemoveAdsItem() const { return _removeAdsItem; }
    std::vector<Engine::RectTransform*> Contents() const;
    // Why a bundle cannot be offered (the claim popup cannot show it or nothing in it can be granted);
    // empty when it can.
    static std::string CheckBundle(const std::vector<std::string>& type, const std::vector<int>& amount);

private:
    BundleItemView* CreateItem(const char* templateName, const std::string& id);
    void UpdateItemInteractivity(bool online);
    void BuyBundle(BundleItemView* item, const std::string& id, std::vector<CurrencyInfo> rewards);
    void BuyRemoveAds(BundleItemView* item);
    void HideStarterPack();
    void Clear();
    // Stacks the items under the title and sizes the section to them.
    void LayoutItems();

    ShopSectionContext _context;
    NoInternetMessage _message;
    std::vector<BundleItemView*> _bundleItems;
    BundleItemView* _removeAdsItem = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

namespace ShopDates {
// The local date of the game's clock as yyyymmdd (what the gifts and "seen" markers store), through
// a hook tests replace; the menu's "seen today" checks read the same hook.
int Today();
std::function<int()>& TodayHook();
void ResetToday();
}  // namespace ShopDates

LEXORA_DECLARE_TYPE(ShopItemView);
LEXORA_DECLARE_TYPE(CoinPackContent);
LEXORA_DECLARE_TYPE(RubyPackContent);
LEXORA_DECLARE_TYPE(BundleItemView);
LEXORA_DECLARE_TYPE(BundleContent);
