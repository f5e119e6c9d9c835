// The shop page's look, in the menu's 375 x 667 frame: the page's own counters at the top, then one
// scroll view of the hero picture with the title, its special offers (one wide card each), the coins
// (the free offer and two packs side by side), the daily ruby and the month's artifact, on the ivory page above the bar.
#include "architecture/Context.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/SalesBadge.h"
#include "game/shop/ShopSectionTemplates.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/shop/HeritageShop.h"
#include "game/shop/ShopSections.h"
#include "game/shop/ShopViewController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;
using namespace ShopSectionTemplates;

namespace {

constexpr int SortingOrder = 20;   // over the menu's pages, under its popups and the claim popup
constexpr float Width = ShopSectionTemplates::Width;
constexpr const char* Ink = "#2B2B2B";
constexpr const char* Gold = "#D9A441";
constexpr const char* Teal = "#2F7F86";

void BuildView(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 86});   // above the bar and its raised hexagon
    rect->SetOffsetMax({0, 0});
    auto* view = root.AddComponent<ShopView>();
    view->rectTransform = rect;
    auto* cover = Picture("Cover", &root, nullptr, Hex("#F6F1E7"));
    Stretch(cover->GameObject());
    cover->SetRaycastTarget(true);   // the home page stays unreachable under the page

    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    view->coinHolder = CurrencyHolderTemplate::Build(&root, "CoinHolder", "icon_coin", {0.5f, 1}, {-110, -36}, look);
    view->rubyHolder = CurrencyHolderTemplate::Build(&root, "RubyHolder", "icon_ruby", {0.5f, 1}, {110, -36}, look);

    auto* viewport = Picture("Viewport", &root, nullptr, Engine::Color::White());
    auto* viewportRect = Stretch(viewport->GameObject());
    viewportRect->SetOffsetMax({0, -66});
    viewport->SetRaycastTarget(true);
    viewport->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* contentObject = GameObject::Create("Content", viewport->GameObject());
    auto* content = RectTransform::Ensure(contentObject);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    content->SetAnchoredPosition({0, 0});
    view->scrollRect = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
    view->scrollRect->SetContent(content);
    view->scrollRect->SetViewport(viewportRect);
    view->scrollRect->SetHorizontal(false);
    view->scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Elastic);

    // The hero: a teal stall under a striped awning, coins on the left and rubies on the right of the title.
    auto* hero = Picture("Hero", contentObject, "shop_hero");
    Place(hero->GameObject(), {0.5f, 1}, {0, -72}, {Width, 128});
    view->heroImage = hero;
    view->title = Label("Title", hero->GameObject(), {0, 6}, {180, 50}, 34, Hex("#F6F1E7"), 3);
    auto* rule = Picture("Rule", hero->GameObject(), nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, -26}, {80, 3});

    // Special offers (the items are copied from the two inactive templates), then the coins.
    RectTransform* offers = nullptr;
    view->bundleContent = ShopSectionTemplates::BuildBundleSection(contentObject, &offers);
    view->sections.push_back(offers);
    RectTransform* coins = nullptr;
    view->coinPackContent = ShopSectionTemplates::BuildCoinSection(contentObject, &coins);
    view->sections.push_back(coins);

    // Rubies: the daily free ruby with its countdown to local midnight.
    QuenorTMP* rubyTitle = nullptr;
    auto* rubies = Section("Rubies", contentObject, 138, &rubyTitle);
    auto* rubyContent = rubies->GameObject()->AddComponent<RubyPackContent>();
    rubyContent->title = rubyTitle;
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* panel = Card(rubies->GameObject(), "FreeRubyItem", {0.5f, 1}, {0, -88}, {Width, 88}, &group);
    GameObject* go = panel->GameObject()->Parent();
    auto* item = go->AddComponent<ShopItemView>();
    item->rectTransform = RectTransform::Ensure(go);
    item->canvasGroup = group;
    item->iconImage = Picture("Icon", go, "currency_ruby_medium");
    item->iconImage->SetPreserveAspect(true);
    Place(item->iconImage->GameObject(), {0.5f, 0.5f}, {-132, 0}, {56, 56});
    item->amountText = Label("Amount", go, {-72, 0}, {60, 30}, 22, Hex(Ink), 2);
    item->button = PriceButton(go, {106, 0}, {110, 42}, &item->priceText);
    auto* dot = Picture("NotifBadge", go, "badge_notification");
    Place(dot->GameObject(), {1, 1}, {-8, -8}, {18, 18});
    item->notifBadge = dot->GameObject();
    dot->GameObject()->SetActive(false);
    auto* countdown = GameObject::Create("CountDown", go);
    Place(countdown, {0.5f, 0.5f}, {10, 0}, {96, 30});
    auto* timer = countdown->AddComponent<CountDownText>();
    timer->textHolder = FillLabel("Text", countdown, 18, Hex(Teal), 2);
    countdown->SetActive(false);
    rubyContent->rubyItem = item;
    rubyContent->countDownText = timer;
    view->rubyPackContent = rubyContent;
    view->sections.push_back(rubies);

    // Heritage: the month's artifact for rubies.
    QuenorTMP* heritageTitle = nullptr;
    auto* heritage = Section("Heritage", contentObject, 228, &heritageTitle);
    auto* heritageContent = heritage->GameObject()->AddComponent<HeritagePackContent>();
    heritageContent->title = heritageTitle;
    auto* heritageItem = GameObject::Create("HeritageItem", heritage->GameObject());
    HeritageShopTemplates::BuildItem(*heritageItem);
    heritageContent->heritageShopItemView = heritageItem->GetComponent<HeritageShopItemView>();
    view->heritageContent = heritageContent;
    view->sections.push_back(heritage);
}

}  // namespace

namespace ShopTemplates {

void Register() {
    Templates::Register(View, BuildView);
    HeritageShopTemplates::Register();
    ShopSectionTemplates::Register([](Engine::Graphic* frame) -> BaseButtonView* { return ButtonOn<TextButtonView>(frame); });
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, SortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<ShopInstaller>());
        auto* mono = root.AddComponent<ShopMonoInstaller>();
        GameObject* original = Templates::Get(View);
        mono->_shopView = original ? original->GetComponent<ShopView>() : nullptr;
        context->AddMonoInstaller(mono);
    });
}

}  // namespace ShopTemplates
