// The claim popup's look: the midnight backdrop at 60 %, an opaque midnight card holding the title, the
// rewards large on their glow and the amounts in ivory under them (so the screen behind never shows
// through the texts), the popup's own counters at the top where the menu's sit, and the tap line near
// the bottom.
#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/RewardHolder.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int SortingOrder = 120;   // over the menu's popups, under the purchase confirmation

}  // namespace

// Builds one reward: glow, icon, sweep and amount, all but the amount centred 18 above the middle.
// For an icon of 130 the root is 170 by 200, the icon reaches from -47 to 83, and the amount, 44
// high and centred at -81, has its top at -59, which leaves 12 units under the icon.
RewardHolder* CurrencyClaimTemplates::BuildRewardHolder(const char* name, GameObject* content, Vector2 centre, float iconSize) {
    RectTransform* rect = Node(name, content, centre, {iconSize + 40, iconSize + 70});
    GameObject* root = rect->GameObject();
    auto* holder = root->AddComponent<RewardHolder>();
    holder->selfRectTransform = rect;
    auto* glow = Picture("Glow", root, "currency_shine_medium");
    // Made before the icon so that it lies behind it; at 1.6 times the icon's size (208 for 130)
    // it shows all around.
    Place(glow->GameObject(), {0.5f, 0.5f}, {0, 18}, {iconSize * 1.6f, iconSize * 1.6f});
    holder->shineImage = glow;
    // No picture yet, as it depends on the reward. Keeping the aspect fits an icon that is not
    // square into the square without stretching it.
    holder->iconImage = Picture("Icon", root, nullptr);
    holder->iconImage->SetPreserveAspect(true);
    Place(holder->iconImage->GameObject(), {0.5f, 0.5f}, {0, 18}, {iconSize, iconSize});
    // The sweep: a soft band crossing the icon once.
    auto* sweep = GameObject::Create("Shine", root);
    // Same centre and size as the icon, so the band travels over exactly that area; a change to
    // the icon's place must be made here too.
    Place(sweep, {0.5f, 0.5f}, {0, 18}, {iconSize, iconSize});
    auto* shine = sweep->AddComponent<Shine>();
    shine->targetImage = holder->iconImage;
    // Alpha 0 keeps the band unseen at rest.
    auto* band = Picture("Band", sweep, "shine_1", Hex("#FFFDF8", 0));
    shine->band = Place(band->GameObject(), {0.5f, 0.5f}, {0, 0}, {iconSize * 0.45f, iconSize});
    holder->shine = shine;
    holder->text = Label("Amount", root, {0, -iconSize / 2 - 16}, {iconSize + 40, 44}, 32, Hex("#F6F1E7"), 2);
    return holder;
}

namespace {

// Builds the original of the popup. The backdrop comes before the content, so the content is drawn
// over it.
void BuildView(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CurrencyClaimView>();
    auto* backdrop = Picture("Fade", &root, nullptr, Hex("#1E2A3A", 0.6f));
    Stretch(backdrop->GameObject());
    // The backdrop carries the button, so it has to be hit by taps over the whole screen.
    backdrop->SetRaycastTarget(true);
    view->fade = backdrop->GameObject()->AddComponent<::Fade>();
    view->fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    // Starts invisible; the reveal fades this group in, up to the 60 % of the picture's own
    // colour.
    view->fade->canvasGroup->SetAlpha(0);
    view->fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // Without this a press could tint the whole screen.
    view->fade->button->SetTransition(Engine::Selectable::Transition::None);

    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    view->contentCanvasGroup = content->AddComponent<Engine::CanvasGroup>();
    view->contentCanvasGroup->SetBlocksRaycasts(false);   // every tap reaches the backdrop

    auto* card = Sliced("Card", content, "panel_frame", 1.6f, Hex("#1E2A3A"));
    // The card reaches from -163 to 207, so the title (148 to 192) lies inside it and the tap line
    // (-172 to -208) just below it.
    Place(card->GameObject(), {0.5f, 0.5f}, {0, 22}, {344, 370});
    card->SetRaycastTarget(false);
    view->title = Label("Title", content, {0, 170}, {320, 44}, 28, Hex("#F2C14E"), 3);
    view->description = Label("Description", content, {0, 132}, {320, 40}, 18, Hex("#F6F1E7"), 0);
    view->rewardHolderSingle = CurrencyClaimTemplates::BuildRewardHolder("RewardHolderSingle", content, {0, 10}, 130);
    // The pair uses smaller icons to fit side by side: each holder is 110 + 40 = 150 wide, so at
    // -78 and 78 they cover -153 to -3 and 3 to 153, with 6 between them and within the card's
    // half width of 172.
    view->rewardHolderDoubleA = CurrencyClaimTemplates::BuildRewardHolder("RewardHolderDoubleA", content, {-78, 10}, 110);
    view->rewardHolderDoubleB = CurrencyClaimTemplates::BuildRewardHolder("RewardHolderDoubleB", content, {78, 10}, 110);
    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    // Anchored to the top edge, so the counters keep their distance from it on any screen height,
    // while the card stays centred.
    view->coinHolderShopClaim = CurrencyHolderTemplate::Build(content, "CoinHolder", "icon_coin", {0.5f, 1}, {-110, -36}, look);
    view->rubyHolderShopClaim = CurrencyHolderTemplate::Build(content, "RubyHolder", "icon_ruby", {0.5f, 1}, {110, -36}, look);
    view->tapToClaim = Label("TapToClaim", content, {0, -190}, {300, 36}, 20, Hex("#F6F1E7"), 2);
    // Hidden through the text's own colour, as it has no canvas group of its own; the reveal fades
    // it in last.
    view->tapToClaim->SetColor(Hex("#F6F1E7", 0));
    // InitializeRewards switches on the holders that a claim needs.
    for (RewardHolder* holder : {view->rewardHolderSingle, view->rewardHolderDoubleA, view->rewardHolderDoubleB})
        holder->GameObject()->SetActive(false);
}

}  // namespace

namespace CurrencyClaimTemplates {

// Registers two templates, the view and the context that installs it. The view is looked up when a
// context is built, so both must be registered by then.
void Register() {
    Templates::Register(View, BuildView);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, SortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<CurrencyClaimInstaller>());
        auto* mono = root.AddComponent<CurrencyClaimMonoInstaller>();
        GameObject* original = Templates::Get(View);
        // This is the original that the view factory is given, not a popup on screen. It is null
        // if the template yields no object.
        mono->_currencyClaimView = original ? original->GetComponent<CurrencyClaimView>() : nullptr;
        context->AddMonoInstaller(mono);
    });
}

}  // namespace CurrencyClaimTemplates
