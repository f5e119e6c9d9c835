/*
 * Opens and closes the shop page in answer to ShopSignal, and lays out, scrolls and animates its
 * sections. An opening runs in a fixed order: show the view, hand the counters to the animation
 * helper, store the "seen" markers, fill the sections from one shared context, stack them, then
 * start the entrance tween. The sections reach back through that context, whose relayout callback
 * restacks the page when a height changes. Closing stops the tween and the connection checks
 * first, then closes the sections and takes back what was lent to the helper, and hides the view
 * last.
 */
#include "game/shop/ShopViewController.h"

#include <algorithm>
#include <utility>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/shop/HeritageShop.h"
#include "game/shop/ShopSections.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {
constexpr float HeroHeight = 150;   // hero and title above the first section
constexpr float SectionGap = 14;
constexpr float TitleAppearSeconds = 0.7f;

// A section's title line sits on its title text's parent.
SeparatorTitle* SeparatorOf(QuenorTMP* title) {
    Engine::GameObject* head = title ? title->GameObject()->Parent() : nullptr;
    return head ? head->GetComponent<SeparatorTitle>() : nullptr;
}
}  // namespace

// Stacks the active sections downward from the hero and fits the scroll content to them. With two
// active sections 138 and 228 high, the first sits at -150, the second at -150 - 138 - 14 = -302,
// and y ends at -302 - 228 - 14 = -544, so the content becomes 544 high. The last gap stays as
// bottom margin.
void ShopView::Relayout() {
    if (!scrollRect || !scrollRect->Content()) return;
    float y = -HeroHeight;
    for (Engine::RectTransform* section : sections) {
        // A section switched off takes no room and leaves no gap, so its active state has to be
        // set before this runs.
        if (!section || !section->GameObject()->ActiveSelf()) continue;
        section->SetAnchoredPosition({0, y});
        y -= section->SizeDelta().y + SectionGap;
    }
    Engine::RectTransform* content = scrollRect->Content();
    content->SetSizeDelta({content->SizeDelta().x, -y});
}

ShopViewController::~ShopViewController() { _opening.Kill(); }

void ShopViewController::Initialize() { ContextExtensions::FollowEvent<ShopSignal>(this, KELVAR_BIND(this, OnShop), 0); }

// Undoes Initialize with the same handler, and stops the tween because it still drives objects of
// the view.
void ShopViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<ShopSignal>(this, KELVAR_BIND(this, OnShop));
    _opening.Kill();
}

void ShopViewController::Build() {
    if (!view) return;
    if (view->title) view->title->SetText(Localization::GetText("Shop"));
    if (_animationComponentHelper) _animationComponentHelper->shopView = view;
}

void ShopViewController::OnShop(ShopSignal& signal) {
    if (signal.isOpen) OpenShop(signal.type);
    else CloseShop();
}

void ShopViewController::OpenShop(const std::string& type) {
    Open(true, 0);   // also turns round a page that is closing
    if (!view) return;
    // Without a heritage service the page behaves as if no artifact were active: no ruby counter,
    // no heritage section.
    const bool heritage = _heritageService && _heritageService->IsArtifactActive();

    if (_animationComponentHelper) {
        _animationComponentHelper->currentPageCoinHolderButton = view->coinHolder;
        // The ruby counter is hidden without an active artifact, so the helper gets null then and
        // not a hidden object.
        _animationComponentHelper->currentPageRubyHolderButton = heritage ? view->rubyHolder : nullptr;
    }
    auto noop = K::Callback<>([] {});
    if (view->coinHolder && _playerInventory) view->coinHolder->Initialize(noop, _playerInventory->GetCurrency<Coin>());
    if (view->rubyHolder) {
        view->rubyHolder->GameObject()->SetActive(heritage);
        if (heritage && _playerInventory) view->rubyHolder->Initialize(noop, _playerInventory->GetCurrency<Ruby>());
    }

    // Seen markers, as whole local dates (the bar compares them so).
    if (PersistentDataService::GetInt("CurrentLevel") == 5) ContextExtensions::SendEvent(this, std::make_shared<CloseHandTutorialSignal>());
    // Read once, so both markers carry the same day even if midnight passes between the two
    // writes.
    const int today = ShopDates::Today();
    PersistentDataService::SetBool("IsDailyGiftSeen", true);
    PersistentDataService::SetInt("DailyGiftSeenDay", today);
    // Sent after the marker is stored, so a listener that reads it back finds today's value; the
    // ruby pair below keeps the same order.
    ContextExtensions::SendEvent(this, std::make_shared<ChangeCoinHolderButtonStateSignal>());
    PersistentDataService::SetBool("IsDailyRubyGiftSeen", true);
    PersistentDataService::SetInt("DailyRubyGiftSeenDay", today);
    ContextExtensions::SendEvent(this, std::make_shared<ChangeRubyHolderButtonStateSignal>());

    // Each opening gets its own checker. The sections receive it as a raw pointer, so it has to
    // stay alive while they are in use, and they must be given the new one through the context
    // below.
    _internetConnectionChecker = std::make_unique<InternetConnectionChecker>(RecheckSeconds);

    ShopSectionContext context;
    context.inventory = _playerInventory;
    context.icons = _currencyIconInfos;
    context.checker = _internetConnectionChecker.get();
    context.infoBoxSmallPool = _infoBoxSmallPool.get();
    context.shopView = view->GameObject();
    context.events = K::Context::GetContextForObject(this);
    context.relayout = [this] {
        if (view) view->Relayout();
    };
    // The false selects the menu's offers, not those of the in-game panel.
    if (view->bundleContent) view->bundleContent->InitializeBundle(context, false);
    if (view->coinPackContent) view->coinPackContent->InitializeShopItems(context);
    if (view->rubyPackContent) view->rubyPackContent->InitializeShopItems(context, heritage);
    if (HeritagePackContent* section = view->heritageContent) {
        // Activated or hidden before Relayout, which skips inactive sections. The stacking must be
        // done before the scroll value is computed, since that depends on the item's place in the
        // content and on the content's height.
        section->GameObject()->SetActive(heritage);
        view->Relayout();
        if (view->scrollRect) view->scrollRect->SetVerticalNormalizedPosition(1);
        HeritageShopItemView* item = section->HeritageShopItem();
        // Where the claim animation scrolls to: the item in the middle of the viewport, 50 lower.
        const float scroll = item ? GetNormalizedScrollValue(item->rectTransform, 50) : 1;
        section->InitializeArtifactItem(context, _heritageService.get(), _infoBoxLargePool.get(), [this, item, scroll] {
            auto signal = std::make_shared<OpenArtifactAreYouSurePopupSignal>();
            signal->ShopItem = item;
            signal->TargetScrollPosition = scroll;
            ContextExtensions::SendEvent(this, signal);
        });
    }
    // Stacks again after the last section is filled; this is also the pass that counts when the
    // view has no heritage section.
    view->Relayout();
    if (view->scrollRect) view->scrollRect->SetVerticalNormalizedPosition(1);

    // Real scroll values lie between 0 and 1, so -1 can stand for "stay at the top".
    float target = -1;
    if (type == "ruby" && view->rubyPackContent && view->rubyPackContent->GameObject()->ActiveSelf() && view->rubyPackContent->RubyItem())
        target = GetNormalizedScrollValue(view->rubyPackContent->RubyItem()->rectTransform, 0);
    PlayOpening(target);
}

// Gives the scroll position (1 top, 0 bottom) that centres a target, with targetY measured
// downward as negative from the content's top. For content 900 and viewport 500 the range is 400:
// a target at -450 gives d = (450 - 250) / 400 = 0.5 and a result of 0.5. An offset of 50 gives d
// = 0.375 and 0.625, nearer the top, so the target shows 50 lower. Targets too close to either end
// are clamped to 1 or 0.
float ShopViewController::NormalizedScrollValue(float targetY, float offset, float contentHeight, float viewportHeight) {
    const float range = contentHeight - viewportHeight;
    // Content that fits the viewport cannot scroll; returning here also avoids dividing by zero.
    if (range <= 0) return 1;
    const float d = (-targetY - offset - viewportHeight / 2) / range;
    if (d < 0) return 1;
    return 1 - std::min(d, 1.0f);
}

float ShopViewController::GetNormalizedScrollValue(Engine::RectTransform* target, float offset) const {
    if (!view || !view->scrollRect || !target) return 1;
    Engine::RectTransform* content = view->scrollRect->Content();
    Engine::RectTransform* viewport = view->scrollRect->Viewport();
    if (!content || !viewport) return 1;
    // Brings pending layout up to date, as the position and both heights are read right after.
    Engine::Canvas::ForceUpdateCanvases();
    // Content space makes the result independent of the current scroll. The content's pivot is at
    // its top edge, which is what makes y zero there and negative below.
    const Engine::Vector3 local = content->GameObject()->InverseTransformPoint(target->GameObject()->Position());
    return NormalizedScrollValue(local.y, offset, content->GetRect().height, viewport->GetRect().height);
}

// Builds one sequence for the whole entrance; a negative targetScrollValue leaves out the scroll.
// Starting scales are set at once, so nothing is seen at full size before its own tween begins.
void ShopViewController::PlayOpening(float targetScrollValue) {
    _opening.Kill();
    if (!view) return;
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (view->heroImage) {
        auto* hero = Engine::RectTransform::Ensure(view->heroImage->GameObject());
        // An earlier opening may have left the hero enlarged, so the slow growth to 1.02 starts
        // again from 1.
        hero->SetLocalScale({1, 1, 1});
        s.Insert(0, Engine::DOScale(*hero, 1.02f, 3.5f).SetEase(Engine::Ease::OutExpo));
    }
    if (view->title) {
        auto* title = Engine::RectTransform::Ensure(view->title->GameObject());
        title->SetLocalScale({0.92f, 0.92f, 1});
        s.Insert(0, Engine::DOScale(*title, 1.0f, 2.0f).SetEase(Engine::Ease::OutExpo));
    }
    struct Panel {
        Engine::RectTransform* title;
        SeparatorTitle* separator;
        std::vector<Engine::RectTransform*> contents;
    };
    std::vector<Panel> panels;
    // Collects a visible section with its visible contents, sorted from top to bottom so that the
    // cascade runs down the page. The stable sort keeps items at the same height, such as cards
    // side by side, in their listed order.
    auto add = [&panels](Engine::GameObject* section, QuenorTMP* title, std::vector<Engine::RectTransform*> contents) {
        if (!section || !section->ActiveInHierarchy()) return;
        contents.erase(std::remove_if(contents.begin(), contents.end(),
                                      [](Engine::RectTransform* r) { return !r || !r->GameObject()->ActiveInHierarchy(); }),
                       contents.end());
        std::stable_sort(contents.begin(), contents.end(),
                         [](Engine::RectTransform* a, Engine::RectTransform* b) { return a->GameObject()->Position().y > b->GameObject()->Position().y; });
        panels.push_back({Engine::RectTransform::Ensure(section), SeparatorOf(title), std::move(contents)});
    };
    // The offers join the cascade only while their title is shown, a condition the other sections
    // do not have.
    if (view->bundleContent && view->bundleContent->titleObject && view->bundleContent->titleObject->ActiveSelf())
        add(view->bundleContent->GameObject(), view->bundleContent->title, view->bundleContent->Contents());
    if (view->coinPackContent) add(view->coinPackContent->GameObject(), view->coinPackContent->title, view->coinPackContent->Contents());
    if (view->rubyPackContent) add(view->rubyPackContent->GameObject(), view->rubyPackContent->title, view->rubyPackContent->Contents());
    if (view->heritageContent) add(view->heritageContent->GameObject(), view->heritageContent->title, view->heritageContent->Contents());
    std::stable_sort(panels.begin(), panels.end(), [](const Panel& a, const Panel& b) { return a.title->GameObject()->Position().y > b.title->GameObject()->Position().y; });
    // Each panel starts 0.2 s after the one above and each item 0.1 s after the previous one: the
    // second item of the third panel starts at 0.4 + 0.1 = 0.5 s.
    for (std::size_t k = 0; k < panels.size(); ++k) {
        if (panels[k].separator) s.Insert(0.2f * k, panels[k].separator->DOAppear(TitleAppearSeconds, true));
        for (std::size_t j = 0; j < panels[k].contents.size(); ++j) {
            Engine::RectTransform* item = panels[k].contents[j];
            item->SetLocalScale({0.95f, 0.95f, 1});
            s.Insert(0.2f * k + 0.1f * j, Engine::DOScale(*item, 1.0f, 1.5f).SetEase(Engine::Ease::OutExpo));
        }
    }
    // Zero is a valid target, the very bottom, hence the >= test.
    if (targetScrollValue >= 0 && view->scrollRect) {
        Engine::ScrollRect* scroll = view->scrollRect;
        s.Insert(0.2f, Engine::DOVerticalNormalizedPos(*scroll, targetScrollValue, 0.6f)
                           .SetEase(Engine::Ease::InOutQuart)
                           .OnStart([scroll] { scroll->SetVertical(false); })
                           .OnComplete([scroll] { scroll->SetVertical(true); }));
    }
    s.SetLink(view->GameObject());
    _opening = s;
}

// The tween and the connection checks are stopped even when the page is not open; everything after
// the guard is for an open page, so a repeated close signal ends there.
void ShopViewController::CloseShop() {
    _opening.Kill();
    if (_internetConnectionChecker) _internetConnectionChecker->StopCheckInternetConnection();
    if (!view || !isOpen()) return;
    if (view->coinPackContent) view->coinPackContent->CloseShop();
    if (view->bundleContent) view->bundleContent->CloseShop();
    if (view->rubyPackContent) view->rubyPackContent->CloseShop();
    if (view->heritageContent) view->heritageContent->CloseShop();
    if (_animationComponentHelper) {
        // Each pointer is cleared only if it is still this page's, so one set by another page in
        // the meantime survives.
        if (_animationComponentHelper->shopView == static_cast<IShopView*>(view)) _animationComponentHelper->shopView = nullptr;
        if (_animationComponentHelper->currentPageCoinHolderButton == view->coinHolder) _animationComponentHelper->currentPageCoinHolderButton = nullptr;
        if (_animationComponentHelper->currentPageRubyHolderButton == view->rubyHolder) _animationComponentHelper->currentPageRubyHolderButton = nullptr;
    }
    Close();
}

// NonLazy creates the controller without waiting for a request, so that it can already follow
// ShopSignal when the first one comes.
void ShopInstaller::Install(K::Context& context) { context.Register<ShopViewController>().FromNew().ToSelf().NonLazy(); }

void ShopMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<ShopViewFactory>(_shopView).To<K::IViewSource<ShopView>>();
}

// Type descriptions of ShopViewController.h.
LEXORA_TYPE(IShopView, "IShopView") { t.NoFactory(); }
LEXORA_TYPE(ShopView, "ShopView") { t.Base<Engine::Component>().Interface<IShopView>(); }
// The marks tell the container which fields to fill, so a new injected member needs its own line
// here.
LEXORA_TYPE(ShopViewController, "ShopViewController") {
    t.Base<Quenor::Kelvar::ViewController<ShopView>>();
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxLargePool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(ShopViewFactory, "ShopViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ShopView>>(); }
LEXORA_TYPE(ShopInstaller, "ShopInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(ShopMonoInstaller, "ShopMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
