// The shop page's look, in the menu's 375 x 667 frame: the page's own counters at the top, then one
// scroll view of a teal hero card with the title, its special offers (one wide card each), the coins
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
#include "game/menu/MenuButtonWidgets.h"
#include "game/menu/shop/HeritageShop.h"
#include "game/menu/shop/ShopSections.h"
#include "game/menu/shop/ShopViewController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int SortingOrder = 20;   // over the menu's pages, under its popups and the claim popup
// Leaves a margin of 16 on either side of the 375 wide frame: (375 - 343) / 2.
constexpr float Width = 343;
constexpr const char* Ink = "#2B2B2B";
constexpr const char* Panel = "#FFFDF8";
constexpr const char* Gold = "#D9A441";
constexpr const char* Teal = "#2F7F86";

// A section's root: anchored at the content's top centre, its title and gold rule at its own top.
RectTransform* Section(const char* name, GameObject* content, float height, QuenorTMP** title, GameObject** titleObject = nullptr) {
    // Sets the section's size but not its position. With anchor and pivot both at the top centre,
    // a change of height moves only the bottom edge, and children anchored to the top stay put.
    auto* go = GameObject::Create(name, content);
    auto* rect = RectTransform::Ensure(go);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({Width, height});
    // The title strip is 32 high and centred at -16, so it fills the section's first 32 units. The
    // rule hangs just below its bottom edge, and content placed in a section has to start lower
    // than that.
    auto* head = GameObject::Create("Title", go);
    Place(head, {0.5f, 1}, {0, -16}, {Width, 32});
    *title = FillLabel("Text", head, 22, Hex(Ink), 3);
    auto* rule = Picture("Rule", head, nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 0}, {0, -2}, {64, 3});
    // Optional: the special offers ask for the title's object as well as its text, while the other
    // sections leave it out.
    if (titleObject) *titleObject = head;
    return rect;
}

// A card: the panel, its canvas group (the disabled look) and the item's rectangle.
Engine::Image* Card(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size, Engine::CanvasGroup** group) {
    // The return value is the panel, not the card. Callers get the card itself through the panel's
    // parent, and that is where the item component and the other children belong. The canvas group
    // sits on the card too, so it covers everything inside. The group argument is written without
    // a check and must not be null.
    auto* go = GameObject::Create(name, parent);
    Place(go, anchor, centre, size);
    *group = go->AddComponent<Engine::CanvasGroup>();
    auto* panel = Sliced("Panel", go, "panel_frame", 1.8f, Hex(Panel));
    Stretch(panel->GameObject());
    return panel;
}

// The label handed back is the same object as the button's buttonText, so a price set through
// either one shows on the button. The label argument must point to a valid pointer, since it is
// written unconditionally.
BaseButtonView* PriceButton(GameObject* parent, Vector2 centre, Vector2 size, QuenorTMP** label) {
    auto* frame = Sliced("PriceButton", parent, "button_frame", 1.4f, Hex(Gold));
    Place(frame->GameObject(), {0.5f, 0.5f}, centre, size);
    auto* button = ButtonOn<TextButtonView>(frame);
    button->buttonText = FillLabel("Price", frame->GameObject(), 17, Hex(Ink), 2);
    *label = button->buttonText;
    return button;
}

SalesBadge* Badge(GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size) {
    auto* pill = Sliced("SalesBadge", parent, "panel_frame", 4, Hex("#C8553D"));
    Place(pill->GameObject(), anchor, centre, size);
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    badge->SalesText = FillLabel("Text", pill->GameObject(), 12, Hex("#F6F1E7"), 2);
    // Badges start hidden, so a card shows none until its badge is switched on.
    pill->GameObject()->SetActive(false);
    return badge;
}

// Builds one of the three cards that stand side by side in the coin section. At x -118, 0 and 118
// with a width of 107 they leave gaps of 11, and the outer edges reach 171.5, half of the
// section's 343. Vertically a card runs from -44 to -204 below the section's top, which clears the
// title strip.
ShopItemView* CoinCard(GameObject* parent, const char* name, float x, const char* icon) {
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* panel = Card(parent, name, {0.5f, 1}, {x, -124}, {107, 160}, &group);
    GameObject* go = panel->GameObject()->Parent();
    auto* item = go->AddComponent<ShopItemView>();
    item->rectTransform = RectTransform::Ensure(go);
    item->canvasGroup = group;
    item->iconImage = Picture("Icon", go, icon);
    item->iconImage->SetPreserveAspect(true);
    Place(item->iconImage->GameObject(), {0.5f, 0.5f}, {0, 34}, {62, 62});
    item->amountText = Label("Amount", go, {0, -12}, {100, 28}, 20, Hex(Ink), 2);
    item->button = PriceButton(go, {0, -54}, {91, 38}, &item->priceText);
    // The mark sits inside the price button at its left edge, centred 14 in, and starts hidden
    // like the notification dot below. The item keeps both as plain objects, so showing them is a
    // matter of activating them.
    auto* mark = Picture("AdMark", item->button->GameObject(), "icon_star", Hex(Ink));
    Place(mark->GameObject(), {0, 0.5f}, {14, 0}, {14, 14});
    item->priceIcon = mark->GameObject();
    mark->GameObject()->SetActive(false);
    auto* dot = Picture("NotifBadge", go, "badge_notification");
    Place(dot->GameObject(), {1, 1}, {-8, -8}, {18, 18});
    item->notifBadge = dot->GameObject();
    dot->GameObject()->SetActive(false);
    // Centred on the card's top edge, so 10 of the badge's 20 units stand out above the card.
    item->salesBadge = Badge(go, {0.5f, 1}, {0, 0}, {62, 20});
    return item;
}

// One special offer, copied under the section for each entry: a wide card with the name, the reward
// lines or the remove-ads text, the price button and the badge.
void BuildBundleItem(GameObject& root, bool removeAds) {
    // Here the template's root is the card itself, so Card, which creates a child object, is not
    // used and the canvas group and panel are added directly. The position is measured from the
    // top of the parent section: centre -88 and height 92 put the card's top edge at -42, below
    // the title.
    GameObject* go = &root;
    Place(go, {0.5f, 1}, {0, -88}, {Width, 92});
    auto* item = go->AddComponent<BundleItemView>();
    item->rectTransform = RectTransform::Ensure(go);
    item->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
    auto* panel = Sliced("Panel", go, "panel_frame", 1.8f, Hex(Panel));
    Stretch(panel->GameObject());
    item->nameText = Label("Name", go, {-58, 22}, {210, 28}, 18, Hex(Ink), 3);
    // The two variants fill different fields: remove-ads sets descriptionText and leaves the icon
    // and text lists empty, while the other fills the lists and leaves descriptionText alone.
    if (removeAds) {
        item->descriptionText = Label("Description", go, {-58, -14}, {210, 36}, 14, Hex(Teal), 0);
    } else {
        // Each pass adds one reward line, 100 to the right of the last: icons at -146 and -46,
        // amounts at -98 and 2. Icon and amount of a line share the same index in their lists, so
        // they must be pushed in pairs. The card has room for two lines; the second amount ends at
        // 34 and the price button begins at 56.
        for (int i = 0; i < 2; ++i) {
            auto* icon = Picture("LineIcon", go, nullptr);
            icon->SetPreserveAspect(true);
            Place(icon->GameObject(), {0.5f, 0.5f}, {-146.0f + i * 100, -14}, {30, 30});
            item->childIcons.push_back(icon);
            item->childTexts.push_back(Label("LineAmount", go, {-98.0f + i * 100, -14}, {64, 28}, 18, Hex(Ink), 2));
        }
    }
    // PriceButton needs somewhere to write its label. The local is not used further, because the
    // same text can be reached through the button's buttonText.
    QuenorTMP* price = nullptr;
    item->button = PriceButton(go, {108, -4}, {104, 42}, &price);
    item->salesBadge = Badge(go, {1, 1}, {-60, 0}, {96, 20});
}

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

    // One look serves both counters, so the coin and the ruby holder keep the same limits on
    // width.
    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    view->coinHolder = CurrencyHolderTemplate::Build(&root, "CoinHolder", "icon_coin", {0.5f, 1}, {-110, -36}, look);
    view->rubyHolder = CurrencyHolderTemplate::Build(&root, "RubyHolder", "icon_ruby", {0.5f, 1}, {110, -36}, look);

    // The graphic gives the mask a shape to clip by and catches drags that start between the
    // cards; its white fill is never seen, as the mask hides it. The top is lowered by 66 to keep
    // scrolled content from passing under the counters, which are placed 36 below the page's top.
    auto* viewport = Picture("Viewport", &root, nullptr, Engine::Color::White());
    auto* viewportRect = Stretch(viewport->GameObject());
    viewportRect->SetOffsetMax({0, -66});
    viewport->SetRaycastTarget(true);
    viewport->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* contentObject = GameObject::Create("Content", viewport->GameObject());
    auto* content = RectTransform::Ensure(contentObject);
    // The content takes its width from the viewport and hangs from its top edge, so added height
    // extends downwards. The 900 is a fixed starting height, not computed from the sections.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    content->SetAnchoredPosition({0, 0});
    view->scrollRect = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
    view->scrollRect->SetContent(content);
    view->scrollRect->SetViewport(viewportRect);
    view->scrollRect->SetHorizontal(false);
    view->scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Elastic);

    // The hero: a teal card with a coin and a ruby on either side of the title.
    auto* hero = Sliced("Hero", contentObject, "panel_frame", 1.6f, Hex(Teal));
    // Spans -8 to -136 in the content, so whatever follows in the scroll view has to start below
    // 136.
    Place(hero->GameObject(), {0.5f, 1}, {0, -72}, {Width, 128});
    view->heroImage = hero;
    auto* coin = Picture("HeroCoin", hero->GameObject(), "currency_coin_large");
    coin->SetPreserveAspect(true);
    Place(coin->GameObject(), {0.5f, 0.5f}, {-122, 0}, {78, 78});
    auto* ruby = Picture("HeroRuby", hero->GameObject(), "currency_ruby_large");
    ruby->SetPreserveAspect(true);
    Place(ruby->GameObject(), {0.5f, 0.5f}, {122, 0}, {66, 66});
    view->title = Label("Title", hero->GameObject(), {0, 6}, {180, 50}, 34, Hex("#F6F1E7"), 3);
    auto* rule = Picture("Rule", hero->GameObject(), nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, -26}, {80, 3});

    // Special offers: the items are copied from the two inactive templates.
    QuenorTMP* bundleTitle = nullptr;
    GameObject* bundleTitleObject = nullptr;
    // The height of 40 covers just the title and its rule, since no offer is built here; the first
    // card would begin at -42. This is the one section that also keeps its title's object, not
    // just the text.
    auto* offers = Section("SpecialOffers", contentObject, 40, &bundleTitle, &bundleTitleObject);
    auto* bundles = offers->GameObject()->AddComponent<BundleContent>();
    bundles->title = bundleTitle;
    bundles->titleObject = bundleTitleObject;
    // Items are parented to the section's root, which is what the template's top anchored position
    // counts on.
    bundles->itemParent = offers->GameObject();
    view->bundleContent = bundles;
    // The sections are pushed in the order they appear on the page: offers, coins, rubies,
    // heritage. A new section belongs at the matching place in this sequence.
    view->sections.push_back(offers);

    // Coins: the free offer, then the two packs.
    QuenorTMP* coinTitle = nullptr;
    // The cards end at -204, so a height of 212 leaves 8 units beneath them.
    auto* coins = Section("Coins", contentObject, 212, &coinTitle);
    auto* coinContent = coins->GameObject()->AddComponent<CoinPackContent>();
    coinContent->title = coinTitle;
    coinContent->rewardedCoinItem = CoinCard(coins->GameObject(), "FreeCoinItem", -118, "currency_coin_small");
    coinContent->coinItems = {CoinCard(coins->GameObject(), "CoinPack480", 0, "currency_coin_medium"),
                              CoinCard(coins->GameObject(), "CoinPack2940", 118, "currency_coin_large")};
    view->coinPackContent = coinContent;
    view->sections.push_back(coins);

    // Rubies: the daily free ruby with its countdown to local midnight.
    QuenorTMP* rubyTitle = nullptr;
    // The single card is centred at -88 and 88 high, so it runs from -44 to -132. Its top lines up
    // with that of the coin cards, and 6 units remain below it.
    auto* rubies = Section("Rubies", contentObject, 138, &rubyTitle);
    auto* rubyContent = rubies->GameObject()->AddComponent<RubyPackContent>();
    rubyContent->title = rubyTitle;
    // This item uses the same ShopItemView as the coin cards but has a wide layout of its own,
    // with icon, amount and button in a row. Neither priceIcon nor salesBadge is set here, unlike
    // in CoinCard.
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
    // The countdown starts hidden, as a sibling of the price button within the card. It is handed
    // to the ruby content and not to the item, so it is shown and hidden separately from the
    // item's own fields.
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
    // BuildItem has to run first: it equips the object with the item view that the next line looks
    // up.
    HeritageShopTemplates::BuildItem(*heritageItem);
    heritageContent->heritageShopItemView = heritageItem->GetComponent<HeritageShopItemView>();
    view->heritageContent = heritageContent;
    view->sections.push_back(heritage);
}

}  // namespace

namespace ShopTemplates {

// Ties each template name to the function that fills its root object. The builders run when a
// template is built, not here.
void Register() {
    Templates::Register(View, BuildView);
    HeritageShopTemplates::Register();
    // One builder serves both kinds of offer; the two lambdas fix its flag, as a registered
    // builder receives only the root.
    Templates::Register(BundleContent::BundleItemTemplate, [](GameObject& root) { BuildBundleItem(root, false); });
    Templates::Register(BundleContent::RemoveAdsItemTemplate, [](GameObject& root) { BuildBundleItem(root, true); });
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, SortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<ShopInstaller>());
        auto* mono = root.AddComponent<ShopMonoInstaller>();
        // The page's template is fetched by name when the context is built, so View must be
        // registered by then. If it is not found, the installer gets a null view. The field is set
        // before the installer is handed to the context, so it is already filled when the context
        // comes to use it.
        GameObject* original = Templates::Get(View);
        mono->_shopView = original ? original->GetComponent<ShopView>() : nullptr;
        context->AddMonoInstaller(mono);
    });
}

}  // namespace ShopTemplates
