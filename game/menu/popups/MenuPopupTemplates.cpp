// The popups' look: a midnight backdrop at 60 %, an ivory card with the panel frame, a serif title,
// the gold primary button and a round close icon in the card's corner.
#include "game/menu/popups/MenuPopupTemplates.h"

#include <string>

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/popups/MenuPopupControllers.h"
#include "game/menu/popups/MenuPopupViews.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/FirstLineMarker.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;

namespace {

// RegisterShellContexts registers the two overlay contexts under these names, so a lookup has to
// use exactly the same text.
constexpr const char* ForceUpdateContext = "Shell/ForceUpdateContext";
constexpr const char* PurchaseSuccessfulContext = "Shell/PurchaseSuccessfulPopupContext";

using namespace TemplateBuilders;

// A label in a box of its own, centred at `centre` of the card.
QuenorTMP* CardLabel(const char* name, GameObject* card, Vector2 centre, Vector2 size, float fontSize, Color color, int font) {
    // A label called "Title" gets a box called "TitleBox". The joined string is a temporary that
    // lives until the call ends, which is long enough for the c_str() pointer passed here.
    return BoxedLabel((std::string(name) + "Box").c_str(), name, card, centre, size, fontSize, color, font);
}

// The position is measured from the card's centre with y pointing up, so the callers' negative
// values put the button in the lower half. The button component sits on the frame, making the
// whole frame the tap area and not just the label.
TextButtonView* PrimaryButton(GameObject* card, Vector2 centre, Vector2 size = {200, 56}) {
    auto* frame = Sliced("PrimaryButton", card, "button_frame", 1.6f);
    Place(frame->GameObject(), {0.5f, 0.5f}, centre, size);
    auto* button = ButtonOn<TextButtonView>(frame);
    button->buttonText = FillLabel("Label", frame->GameObject(), 22, Hex("#2B2B2B"), 2);
    return button;
}

// Needs the same size that was given to Shell, or the icon leaves the corner. For a 310 by 330
// card the centre is at (129, 139); with a 30 unit icon, its outer edges end at 144 and 154, which
// is 11 units inside the card's edges at 155 and 165.
IconButtonView* CloseButton(GameObject* card, Vector2 cardSize) {
    auto* icon = Picture("CloseButton", card, "icon_close", Hex("#8A94A6"));
    Place(icon->GameObject(), {0.5f, 0.5f}, {cardSize.x / 2 - 26, cardSize.y / 2 - 26}, {30, 30});
    return ButtonOn<IconButtonView>(icon);
}

// Plain pointers into the object tree under the root, which owns the objects. The animator stays
// null when Shell is called without one.
struct PopupParts {
    ::Fade* fade = nullptr;
    RectTransform* panel = nullptr;
    Engine::CanvasGroup* content = nullptr;
    GameObject* card = nullptr;
    PopupAnimator* animator = nullptr;
};

// Backdrop, panel and card; the animator is wired to them.
PopupParts Shell(GameObject& root, Vector2 cardSize, bool withAnimator = true) {
    // The root fills its parent first, so that the stretched backdrop below covers the full area.
    Stretch(&root);
    PopupParts parts;
    // The channels are divided as floats to land between 0 and 1: 0x1E / 255.0f is about 0.118,
    // where an integer division would give 0.
    auto* backdrop = Picture("Fade", &root, nullptr, Color(0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 0.6f));
    Stretch(backdrop->GameObject());
    // The backdrop has to catch taps for its button to work, and this also keeps them from
    // reaching the scene behind the popup.
    backdrop->SetRaycastTarget(true);
    parts.fade = backdrop->GameObject()->AddComponent<::Fade>();
    parts.fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    parts.fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // Without a transition the backdrop keeps its colour while pressed, so a tap does not make the
    // whole screen flicker.
    parts.fade->button->SetTransition(Engine::Selectable::Transition::None);
    auto* panel = GameObject::Create("Panel", &root);
    parts.panel = Place(panel, {0.5f, 0.5f}, {0, 10}, cardSize);
    // The panel has a canvas group of its own, apart from the backdrop's, so the card and the
    // backdrop can fade independently.
    parts.content = panel->AddComponent<Engine::CanvasGroup>();
    auto* card = Sliced("Card", panel, "panel_frame", 1.6f);
    Stretch(card->GameObject());
    card->SetRaycastTarget(true);   // taps on the card do not reach the backdrop
    parts.card = card->GameObject();
    // The animator needs all three parts, so it is wired last. BuildRateUs turns it off and hands
    // the panel and its canvas group to the view instead.
    if (withAnimator) {
        parts.animator = root.AddComponent<PopupAnimator>();
        parts.animator->fade = parts.fade;
        parts.animator->contentCanvasGroup = parts.content;
        parts.animator->panel = parts.panel;
    }
    return parts;
}

QuenorTMP* Title(GameObject* card, float y, float width) { return CardLabel("Title", card, {0, y}, {width, 44}, 26, Hex("#2B2B2B"), 3); }
QuenorTMP* Body(const char* name, GameObject* card, float y, float width, float height = 48) {
    return CardLabel(name, card, {0, y}, {width, height}, 17, Hex("#2B2B2B"), 0);
}

// The coin icon and the amount beside it.
QuenorTMP* CoinRow(GameObject* card, float y) {
    // The pill is 150 wide. The icon's centre is 30 from the left edge and the icon is 36 wide, so
    // it covers 12 to 48; the amount is shifted 18 to the right to leave room for it.
    auto* pill = Sliced("CoinPill", card, "panel_frame", 3.2f, Hex("#F2E3C2"));
    Place(pill->GameObject(), {0.5f, 0.5f}, {0, y}, {150, 50});
    auto* icon = Picture("CoinIcon", pill->GameObject(), "icon_coin");
    Place(icon->GameObject(), {0, 0.5f}, {30, 0}, {36, 36});
    return Label("AmountBox", pill->GameObject(), {18, 0}, {90, 40}, 26, Hex("#2B2B2B"), 2);
}

// The title, and a thin gold rule under it at `ruleY`.
QuenorTMP* TitleOverRule(GameObject* card, float y, float width, float ruleY) {
    // The title box is 44 high, so at y 118 it ends at 96, and a rule at 90, 3 units thick, starts
    // 4.5 units below it. All four callers keep ruleY 28 below y; move both together to hold that
    // gap.
    QuenorTMP* title = Title(card, y, width);
    auto* line = Picture("Rule", card, nullptr, Hex("#D9A441"));
    Place(line->GameObject(), {0.5f, 0.5f}, {0, ruleY}, {70, 3});
    return title;
}

void BuildNotificationReward(GameObject& root) {
    const Vector2 size{310, 330};
    PopupParts p = Shell(root, size);
    auto* view = root.AddComponent<NotificationRewardPopupView>();
    view->fade = p.fade;
    view->popupAnimator = p.animator;
    view->titleText = TitleOverRule(p.card, 118, 240, 90);
    view->descriptionText = Body("Description", p.card, 44, 250, 56);
    view->coinAmountText = CoinRow(p.card, -40);
    // With the default height of 56 the button covers -156 to -100, leaving 9 units to the card's
    // lower edge at -165. The coin pill above it ends at -65.
    view->settingsButton = PrimaryButton(p.card, {0, -128});
    view->closeButton = CloseButton(p.card, size);
}

// The view gets a claim button but no close button, unlike the notification reward it otherwise
// resembles.
void BuildWelcomeGift(GameObject& root) {
    const Vector2 size{310, 300};
    PopupParts p = Shell(root, size);
    auto* view = root.AddComponent<WelcomeGiftPopupView>();
    view->fade = p.fade;
    view->popupAnimator = p.animator;
    view->_titleText = TitleOverRule(p.card, 104, 250, 76);
    view->_descriptionText = Body("Description", p.card, 34, 250);
    view->_coinAmountText = CoinRow(p.card, -30);
    view->_claimButton = PrimaryButton(p.card, {0, -104});
}

void BuildRateUs(GameObject& root) {
    const Vector2 size{320, 300};
    // False leaves p.animator null, so this view receives the panel rectangle and the canvas group
    // directly and has no popup animator to rely on.
    PopupParts p = Shell(root, size, false);
    auto* view = root.AddComponent<RateUsPopupView>();
    view->_fade = p.fade;
    view->_panelRect = p.panel;
    view->_panelCanvasGroup = p.content;
    view->_infoText = CardLabel("Info", p.card, {0, 88}, {260, 70}, 21, Hex("#2B2B2B"), 3);
    for (int i = 0; i < 5; ++i) {
        // The tap area is a fully transparent picture, larger and steadier than the star drawn in
        // it; both star images are its children and fill it.
        auto* hit = Picture("Star", p.card, nullptr, Color(1, 1, 1, 0));
        // The centres run -108, -54, 0, 54 and 108, symmetrical about the card's middle. At 50
        // wide and 54 apart, neighbouring tap areas leave 4 units between them and cannot overlap.
        Place(hit->GameObject(), {0.5f, 0.5f}, {-108.0f + 54.0f * static_cast<float>(i), 8}, {50, 50});
        auto* star = hit->GameObject()->AddComponent<RateUsStar>();
        star->_rectTransform = RectTransform::Ensure(hit->GameObject());
        star->_button = ButtonOn<IconButtonView>(hit);
        star->_emptyStar = Picture("Empty", hit->GameObject(), "icon_star_empty");
        Stretch(star->_emptyStar->GameObject());
        // Added after the empty star so that it is drawn on top and covers it once it is shown.
        star->_filledStar = Picture("Filled", hit->GameObject(), "icon_star");
        Stretch(star->_filledStar->GameObject());
        // Every star starts out empty, in step with the controller's initial rating of 0.
        star->_filledStar->GameObject()->SetActive(false);
        // Stars are stored from left to right, so a star's index in the list is also its position
        // in the row.
        view->_stars.push_back(star);
    }
    view->_rateButton = PrimaryButton(p.card, {0, -88});
    view->_closeButton = CloseButton(p.card, size);
}

void BuildRemoveAds(GameObject& root) {
    const Vector2 size{320, 360};
    PopupParts p = Shell(root, size);
    auto* view = root.AddComponent<RemoveAdsPopupView>();
    view->fade = p.fade;
    view->animator = p.animator;
    view->_title = TitleOverRule(p.card, 134, 250, 106);
    view->_description = Body("Description", p.card, 72, 260, 40);
    // Two benefits, 34 units apart, each with a sage tick beside its first line.
    for (int i = 0; i < 2; ++i) {
        // Gives 22 for the first line and -12 for the second. The boxes are 30 high, so 4 units
        // remain between them.
        const float y = 22.0f - 34.0f * static_cast<float>(i);
        // The box is moved 18 to the right to make space for the tick. The controller treats this
        // height as the starting point for its English layout, so a change here moves that layout
        // as well.
        auto* info = CardLabel(i == 0 ? "Info" : "Info2", p.card, {18, y}, {244, 30}, 15, Hex("#2B2B2B"), 0);
        info->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);   // a list, beside its ticks
        // The tick is attached to the label's box and not to the label, so it is positioned
        // against the box's left edge.
        auto* tick = Picture("Tick", info->GameObject()->Parent(), nullptr, Hex("#5FA36A"));
        auto* beside = tick->GameObject()->AddComponent<FirstLineMarker>();
        beside->text = info;
        // The box's left edge is at 18 - 122 = -104 from the card's centre. The tick's centre lies
        // 12 further left, at -116, still well inside the card's edge at -160.
        beside->marker = Place(tick->GameObject(), {0, 0.5f}, {-12, 0}, {8, 8});
        (i == 0 ? view->_infoText : view->_infoText2) = info;
    }
    view->buyButton = PrimaryButton(p.card, {0, -110});
    view->_closeButton = CloseButton(p.card, size);
}

void BuildPurchaseSuccessful(GameObject& root) {
    const Vector2 size{300, 240};
    PopupParts p = Shell(root, size);
    auto* view = root.AddComponent<PurchaseSuccessfulPopupView>();
    view->fade = p.fade;
    view->popupAnimator = p.animator;
    auto* star = Picture("Icon", p.card, "icon_star");
    Place(star->GameObject(), {0.5f, 0.5f}, {0, 68}, {48, 48});
    view->_infoText = Body("Info", p.card, 6, 240, 60);
    // Smaller than the default button to suit the shortest card: it covers -100 to -48, while the
    // text box above ends at -24 and the card at -120.
    view->_okButton = PrimaryButton(p.card, {0, -74}, {160, 52});
    view->_closeButton = CloseButton(p.card, size);
}

void BuildForceUpdate(GameObject& root) {
    const Vector2 size{310, 280};
    PopupParts p = Shell(root, size);
    auto* view = root.AddComponent<ForceUpdatePopupView>();
    // Neither the fade nor a close button goes to this view. The backdrop still takes part in the
    // animation, because Shell has already given it to the animator.
    view->popupAnimator = p.animator;
    view->titleText = TitleOverRule(p.card, 90, 250, 62);
    view->infoText = Body("Info", p.card, 10, 250, 70);
    view->updateButton = PrimaryButton(p.card, {0, -86});
}

void EnsureRegistered() {
    // One template stands for the whole set, because Register adds them all in one call. This
    // makes repeated calls harmless, but it depends on NotificationReward staying in that list.
    if (!Templates::Exists(MenuPopupTemplates::NotificationReward)) MenuPopupTemplates::Register();
}

// The context template `name` of a popup shown over the scenes: its installer, and its mono installer
// holding the popup's view template `view`.
template <class TInstaller, class TMono, class TView>
void RegisterOverlayContext(const char* name, int sortingOrder, const char* view, TView* TMono::*field) {
    // The builder can run after this function has returned, so it captures by value. For `view`
    // that copies only the pointer, not the text, so callers must pass a name that stays alive,
    // such as a constant.
    Templates::Register(name, [sortingOrder, view, field](GameObject& root) {
        // The popup templates must exist before OriginalOf looks one up below. Checking inside the
        // builder lets the contexts be registered before the popups.
        EnsureRegistered();
        auto* context = OverlayContext(root, sortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<TInstaller>());
        auto* mono = root.AddComponent<TMono>();
        // The view template is stored before the installer joins the context, so its Install finds
        // the field filled.
        mono->*field = OriginalOf<TView>(view);
        context->AddMonoInstaller(mono);
    });
}

// A view source of the popup view template `name` under the view's interface.
template <class TFactory, class TInterface, class TView> void RegisterViewSource(K::Context& c, const char* name) {
    // The keyword `template` is needed because the type returned by RegisterFactory depends on
    // TFactory; without it the compiler would read the following `<` as a comparison.
    c.RegisterFactory<TFactory>(OriginalOf<TView>(name)).template To<K::IViewSource<TInterface>>();
}

}  // namespace

void MenuPopupTemplates::Register() {
    Templates::Register(NotificationReward, BuildNotificationReward);
    Templates::Register(WelcomeGift, BuildWelcomeGift);
    Templates::Register(RateUs, BuildRateUs);
    Templates::Register(RemoveAds, BuildRemoveAds);
    Templates::Register(PurchaseSuccessful, BuildPurchaseSuccessful);
    Templates::Register(ForceUpdate, BuildForceUpdate);
    // The one template that does not use Shell: a stretched root with its view and no card,
    // backdrop or animator.
    Templates::Register(MenuReward, [](GameObject& root) {
        Stretch(&root);
        root.AddComponent<MenuRewardView>();
    });
}

void MenuPopupTemplates::RegisterShellContexts() {
    // Only the installer type is written out; the mono installer and view types are deduced from
    // the member pointer. The sorting order of 200 against 100 puts the forced update above a
    // purchase confirmation that is open at the same time.
    RegisterOverlayContext<ForceUpdateInstaller>(ForceUpdateContext, 200, ForceUpdate, &ForceUpdateMonoInstaller::forceUpdatePopup);
    RegisterOverlayContext<PurchaseSuccessfulPopupInstaller>(PurchaseSuccessfulContext, 100, PurchaseSuccessful,
                                                             &PurchaseSuccessfulPopupMonoInstaller::purchaseSuccessfulPopup);
}

void MenuPopups::RegisterFactories(K::Context& c) {
    // Has to come first, since each registration below fetches its template by name. The forced
    // update and purchase views are absent here because their own mono installers register them.
    EnsureRegistered();
    RegisterViewSource<NotificationRewardPopupViewFactory, INotificationRewardPopupView, NotificationRewardPopupView>(
        c, MenuPopupTemplates::NotificationReward);
    RegisterViewSource<WelcomeGiftPopupViewFactory, IWelcomeGiftPopupView, WelcomeGiftPopupView>(c, MenuPopupTemplates::WelcomeGift);
    RegisterViewSource<RateUsPopupViewFactory, IRateUsPopupView, RateUsPopupView>(c, MenuPopupTemplates::RateUs);
    RegisterViewSource<RemoveAdsPopupViewFactory, IRemoveAdsPopupView, RemoveAdsPopupView>(c, MenuPopupTemplates::RemoveAds);
    RegisterViewSource<MenuRewardViewFactory, IMenuRewardView, MenuRewardView>(c, MenuPopupTemplates::MenuReward);
}

// NonLazy creates the controller together with its context. Nothing here requests it, so a lazy
// one might never exist to hear the signal that opens it.
void ForceUpdateInstaller::Install(K::Context& c) { c.Register<ForceUpdatePopupViewController>().FromNew().ToSelf().NonLazy(); }

// Supplies the view source that the controller from ForceUpdateInstaller works with, so the
// context needs both installers. RegisterOverlayContext sets forceUpdatePopup beforehand.
void ForceUpdateMonoInstaller::Install(K::Context& c) {
    c.RegisterFactory<ForceUpdatePopupViewFactory>(forceUpdatePopup).To<K::IViewSource<IForceUpdatePopupView>>();
}

void PurchaseSuccessfulPopupInstaller::Install(K::Context& c) {
    c.Register<PurchaseSuccessfulViewController>().FromNew().ToSelf().NonLazy();
}

// The field passed here is the template to make views from, not a view already on screen.
void PurchaseSuccessfulPopupMonoInstaller::Install(K::Context& c) {
    c.RegisterFactory<PurchaseSuccessfulPopupViewFactory>(purchaseSuccessfulPopup).To<K::IViewSource<IPurchaseSuccessfulPopupView>>();
}

// Type descriptions of MenuPopupTemplates.h.
LEXORA_TYPE(ForceUpdateInstaller, "ForceUpdateInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
// The base has to agree with how the context receives the type: mono installers are components
// added through AddMonoInstaller, while plain installers are named by type in AddInstaller.
LEXORA_TYPE(ForceUpdateMonoInstaller, "ForceUpdateMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(PurchaseSuccessfulPopupInstaller, "PurchaseSuccessfulPopupInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(PurchaseSuccessfulPopupMonoInstaller, "PurchaseSuccessfulPopupMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
