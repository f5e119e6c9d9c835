/*
 * Builds the shop's coin and special-offer sections in code and fills the pointers their content
 * components work with. Section and Card supply the common frame, and PriceButton and Badge the
 * parts the items share. Coin cards are created together with their section, while bundle items
 * are registered as templates to be copied later. The price buttons go through the maker given to
 * Register, so Register has to run before a section is built if its buttons are to be of the
 * caller's kind.
 */
#include "game/shop/ShopSectionTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SalesBadge.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/shop/ShopSections.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/TemplateBuilders.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace ShopSectionTemplates {
namespace {

constexpr const char* Ink = "#2B2B2B";
constexpr const char* Panel = "#FFFDF8";
constexpr const char* Gold = "#D9A441";
constexpr const char* Teal = "#2F7F86";

BaseButtonView* DefaultMaker(Engine::Graphic* frame) { return ButtonOn<BaseButtonView>(frame); }
// Null means DefaultMaker; PriceButton chooses between them each time it builds a button.
ButtonMaker g_maker = nullptr;

}  // namespace

// A section's root: anchored at the content's top centre, its title and gold rule at its own top.
RectTransform* Section(const char* name, GameObject* content, float height, QuenorTMP** title, GameObject** titleObject) {
    auto* go = GameObject::Create(name, content);
    auto* rect = RectTransform::Ensure(go);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot at the top, a change of height extends the section downwards and leaves the
    // title where it is.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({Width, height});
    auto* head = GameObject::Create("Title", go);
    Place(head, {0.5f, 1}, {0, -16}, {Width, 32});
    *title = FillLabel("Text", head, 22, Hex(Ink), 3);
    auto* rule = Picture("Rule", head, nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 0}, {0, -2}, {64, 3});
    // The opening animation brings the text and its rule in.
    auto* separator = head->AddComponent<SeparatorTitle>();
    separator->_text = *title;
    separator->_lineLeft = rule;
    // The title object is optional, unlike the title text, which is written through its pointer
    // without a check.
    if (titleObject) *titleObject = head;
    return rect;
}

// A card: the panel, its canvas group (the disabled look) and the item's rectangle.
Engine::Image* Card(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size, Engine::CanvasGroup** group) {
    auto* go = GameObject::Create(name, parent);
    Place(go, anchor, centre, size);
    *group = go->AddComponent<Engine::CanvasGroup>();
    auto* panel = Sliced("Panel", go, "panel_frame", 1.8f, Hex(Panel));
    Stretch(panel->GameObject());
    // Returns the panel, not the card; a caller that needs the card itself takes the panel's
    // parent.
    return panel;
}

BaseButtonView* PriceButton(GameObject* parent, Vector2 centre, Vector2 size, QuenorTMP** label) {
    auto* frame = Sliced("PriceButton", parent, "button_frame", 1.4f, Hex(Gold));
    Place(frame->GameObject(), {0.5f, 0.5f}, centre, size);
    // The maker decides the button's concrete type, but the label is attached here, so a maker
    // need not supply one. The same label is handed out through the pointer, which must not be
    // null.
    auto* button = (g_maker ? g_maker : DefaultMaker)(frame);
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
    // Starts inactive, so an item shows no badge until one is switched on.
    pill->GameObject()->SetActive(false);
    return badge;
}

namespace {

ShopItemView* CoinCard(GameObject* parent, const char* name, float x, const char* icon) {
    Engine::CanvasGroup* group = nullptr;
    // With its centre 124 down and a height of 160, the card reaches from 44 to 204, below the
    // 32-high title and within the section's 212.
    Engine::Image* panel = Card(parent, name, {0.5f, 1}, {x, -124}, {107, 160}, &group);
    // The item's component and rectangle belong on the card, beside its canvas group, so that
    // moving or dimming the item includes the panel.
    GameObject* go = panel->GameObject()->Parent();
    auto* item = go->AddComponent<ShopItemView>();
    item->rectTransform = RectTransform::Ensure(go);
    item->canvasGroup = group;
    item->iconImage = Picture("Icon", go, icon);
    item->iconImage->SetPreserveAspect(true);
    Place(item->iconImage->GameObject(), {0.5f, 0.5f}, {0, 34}, {62, 62});
    item->amountText = Label("Amount", go, {0, -12}, {100, 28}, 20, Hex(Ink), 2);
    item->button = PriceButton(go, {0, -54}, {91, 38}, &item->priceText);
    auto* mark = Picture("AdMark", item->button->GameObject(), "icon_star", Hex(Ink));
    Place(mark->GameObject(), {0, 0.5f}, {14, 0}, {14, 14});
    item->priceIcon = mark->GameObject();
    // Hidden at first; priceIcon keeps the object so that it can be shown beside the price.
    mark->GameObject()->SetActive(false);
    auto* dot = Picture("NotifBadge", go, "badge_notification");
    Place(dot->GameObject(), {1, 1}, {-8, -8}, {18, 18});
    item->notifBadge = dot->GameObject();
    dot->GameObject()->SetActive(false);
    item->salesBadge = Badge(go, {0.5f, 1}, {0, 0}, {62, 20});
    return item;
}

// One special offer, copied under the section for each entry: a wide card with the name, the reward
// lines or the remove-ads text, the price button and the badge.
void BuildBundleItem(GameObject& root, bool removeAds) {
    GameObject* go = &root;
    // The top edge lies 88 - 46 = 42 below the parent's top, just under the 40-high section that
    // holds the title.
    Place(go, {0.5f, 1}, {0, -88}, {Width, 92});
    auto* item = go->AddComponent<BundleItemView>();
    item->rectTransform = RectTransform::Ensure(go);
    item->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
    auto* panel = Sliced("Panel", go, "panel_frame", 1.8f, Hex(Panel));
    Stretch(panel->GameObject());
    // PriceButton needs somewhere to write the label. The item does not store it, since it stays
    // reachable as the button's buttonText.
    QuenorTMP* price = nullptr;
    if (removeAds) {
        item->nameText = Label("Name", go, {-58, 22}, {210, 28}, 18, Hex(Ink), 3);
        item->descriptionText = Label("Description", go, {-58, -14}, {210, 36}, 14, Hex(Teal), 0);
        item->button = PriceButton(go, {108, -4}, {104, 42}, &price);
    } else {
        // The bundle's picture on the left, drawn at its own size in a holder scaled to the card.
        RectTransform* holder = Node("PictureHolder", go, {-122, -2}, {181, 116});
        // At 0.46 the 181 by 116 picture covers about 83 by 53 on the card, while its children
        // keep their full-size coordinates.
        holder->SetLocalScale({0.46f, 0.46f, 1});
        item->image = Picture("Picture", holder->GameObject(), "bundle_small");
        Place(item->image->GameObject(), {0.5f, 0.5f}, {0, 0}, {181, 116});
        item->bundleSprites = {Engine::Sprites::Get("bundle_starter_pack"), Engine::Sprites::Get("bundle_small"),
                               Engine::Sprites::Get("bundle_big")};
        item->nameText = Label("Name", go, {6, 24}, {168, 28}, 18, Hex(Ink), 3);
        // Two reward lines side by side, 84 apart: icons at -62 and 22, amounts at -22 and 62.
        // childIcons and childTexts are filled together, so one index names the same line in both.
        for (int i = 0; i < 2; ++i) {
            auto* icon = Picture("LineIcon", go, nullptr);
            icon->SetPreserveAspect(true);
            Place(icon->GameObject(), {0.5f, 0.5f}, {-62.0f + i * 84, -14}, {28, 28});
            item->childIcons.push_back(icon);
            item->childTexts.push_back(Label("LineAmount", go, {-22.0f + i * 84, -14}, {58, 28}, 18, Hex(Ink), 2));
        }
        item->button = PriceButton(go, {124, -4}, {84, 40}, &price);
    }
    // Centred on the card's top edge, so half of its 20 height stands above the card; it ends 12
    // before the right edge.
    item->salesBadge = Badge(go, {1, 1}, {-60, 0}, {96, 20});
}

}  // namespace

void Register(ButtonMaker maker) {
    // Set before the templates are registered, so their builders find the maker whenever they run.
    // Passing null brings back the default buttons.
    g_maker = maker;
    Engine::Templates::Register(BundleContent::BundleItemTemplate, [](GameObject& root) { BuildBundleItem(root, false); });
    Engine::Templates::Register(BundleContent::RemoveAdsItemTemplate, [](GameObject& root) { BuildBundleItem(root, true); });
}

BundleContent* BuildBundleSection(GameObject* content, RectTransform** section) {
    QuenorTMP* title = nullptr;
    GameObject* titleObject = nullptr;
    // Just high enough for the title: the offers are not built here but copied under itemParent,
    // the section itself.
    auto* offers = Section("SpecialOffers", content, 40, &title, &titleObject);
    auto* bundles = offers->GameObject()->AddComponent<BundleContent>();
    bundles->title = title;
    bundles->titleObject = titleObject;
    bundles->itemParent = offers->GameObject();
    if (section) *section = offers;
    return bundles;
}

CoinPackContent* BuildCoinSection(GameObject* content, RectTransform** section) {
    QuenorTMP* title = nullptr;
    auto* coins = Section("Coins", content, 212, &title);
    auto* coinContent = coins->GameObject()->AddComponent<CoinPackContent>();
    coinContent->title = title;
    coinContent->rewardedCoinItem = CoinCard(coins->GameObject(), "FreeCoinItem", -118, "currency_coin_small");
    // The cards are 107 wide and their centres 118 apart, which leaves gaps of 11 and makes the
    // row 343 wide. The free item is kept in its own field, outside coinItems.
    coinContent->coinItems = {CoinCard(coins->GameObject(), "CoinPack480", 0, "currency_coin_medium"),
                              CoinCard(coins->GameObject(), "CoinPack2940", 118, "currency_coin_large")};
    if (section) *section = coins;
    return coinContent;
}

}  // namespace ShopSectionTemplates
