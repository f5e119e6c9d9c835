// The shop: one page of the navigation bar, opened and closed by ShopSignal. Each opening makes a new
// page from its template with its own coin and ruby counters, builds its special offers, coins and
// rubies and the month's artifact, watches connectivity with one checker of 15 s and plays the opening (sections and items
// scaling in one after another, the scroll to the ruby item when the ruby counter led there).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/InternetConnectionChecker.h"
#include "game/economy/PlayerInventory.h"
#include "game/menukit/MenuViewFactory.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class BundleContent;
class CoinPackContent;
class CurrencyHolderView;
class HeritagePackContent;
class QuenorTMP;
class RubyPackContent;
class ShopSignal;

// What other features see of the page (AnimationComponentHelper::shopView).
class IShopView {
public:
    virtual ~IShopView() = default;
};

class ShopView : public Engine::Component, public IShopView {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::Image* heroImage = nullptr;
    QuenorTMP* title = nullptr;
    CurrencyHolderView* coinHolder = nullptr;
    CurrencyHolderView* rubyHolder = nullptr;
    BundleContent* bundleContent = nullptr;
    CoinPackContent* coinPackContent = nullptr;
    RubyPackContent* rubyPackContent = nullptr;
    HeritagePackContent* heritageContent = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    // The section roots in their order on the page (offers, coins, rubies, heritage), each topped by its
    // title.
    std::vector<Engine::RectTransform*> sections;

    // Stacks the shown sections under the hero and sizes the scroll content to them.
    void Relayout();
};

class ShopViewController : public PlainViewController<ShopView>,
                           public Quenor::Kelvar::IInitializable,
                           public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ShopViewController)

public:
    static constexpr float RecheckSeconds = 15;

    ~ShopViewController() override;
    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void OnShop(ShopSignal& signal);
    void OpenShop(const std::string& type);
    void CloseShop();

    // The vertical normalised position (1 top, 0 bottom) that brings the target, moved by the offset,
    // to the middle of the viewport: d = (−y − offset − V/2) / (H − V), 1 when the content fits.
    static float NormalizedScrollValue(float targetY, float offset, float contentHeight, float viewportHeight);
    float GetNormalizedScrollValue(Engine::RectTransform* target, float offset) const;

    InternetConnectionChecker* Checker() const { return _internetConnectionChecker.get(); }
    const Engine::Sequence& OpeningAnimation() const { return _opening; }

private:
    void PlayOpening(float targetScrollValue);

    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;
    std::shared_ptr<InfoBoxLargePool> _infoBoxLargePool;
    std::unique_ptr<InternetConnectionChecker> _internetConnectionChecker;
    Engine::Sequence _opening;
};

class ShopViewFactory : public MenuViewFactory<ShopView, ShopView> {};

// The shop's sub-context of the project: the controller and the page's template.
class ShopInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class ShopMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    ShopView* _shopView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace ShopTemplates {
constexpr const char* Context = "Shell/ShopContext";
constexpr const char* View = "Economy/ShopView";
void Register();
}  // namespace ShopTemplates

LEXORA_DECLARE_TYPE(IShopView);
LEXORA_DECLARE_TYPE(ShopView);
LEXORA_DECLARE_TYPE(ShopViewController);
LEXORA_DECLARE_TYPE(ShopViewFactory);
LEXORA_DECLARE_TYPE(ShopInstaller);
LEXORA_DECLARE_TYPE(ShopMonoInstaller);
