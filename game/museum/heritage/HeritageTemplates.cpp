// The heritage popups' look: the confirmation is an ivory card over the midnight backdrop with the
// ruby price on a gold button; the first-rubies popup shows the ruby pile large on its glow with the
// popup's own ruby counter where the menu's sits; the info pages stack three medallion steps (letter
// tiles, an artifact, the ruby) over the midnight backdrop; the heritage room is a midnight hall with
// a warm spotlight over the gallery, gold page dots and the artifact's texts in a panel that drags up.
#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/RewardHolder.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/museum/heritage/ArtifactPurchasePopup.h"
#include "game/museum/heritage/HeritageInfoPages.h"
#include "game/museum/heritage/HeritageRoomPopup.h"
#include "game/museum/heritage/HeritageInitialClaim.h"
#include "game/museum/heritage/HeritageInstallers.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

// Given to OverlayContext for the popups as a whole. The room does not stay at this order: its
// root has a canvas of its own that overrides it with 31.
constexpr int SortingOrder = 60;   // over the shop page (20), under the currency claim (120)
constexpr const char* Ink = "#2B2B2B";
constexpr const char* Gold = "#D9A441";

::Fade* Backdrop(GameObject& root, float alpha) {
    // The builders call this before they create their content, so the backdrop comes first among
    // the root's children and the content lies over it. It takes up the full root and catches the
    // taps that land beside the content.
    auto* backdrop = Picture("Fade", &root, nullptr, Hex("#1E2A3A", alpha));
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);
    auto* fade = backdrop->GameObject()->AddComponent<::Fade>();
    // The group sits on the backdrop alone, so fading it leaves the card beside it untouched. Its
    // alpha multiplies the colour's: a backdrop made with 0.6 and a group at 0.5 shows at 0.3.
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // Without this a press would tint or change the whole screen, since the button is as large as
    // the backdrop.
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    return fade;
}

// Panel is the part that moves and fades, Card the look inside it. The parts the controller needs
// are stored in the view as they are made, so a renamed or moved node does not break a lookup.
void BuildConfirmation(GameObject& root) {
    auto* view = root.AddComponent<ArtifactAreYouSurePopupView>();
    view->rectTransform = Stretch(&root);
    view->fade = Backdrop(root, 0.6f);
    constexpr Vector2 Card{320, 300};
    auto* panel = GameObject::Create("Panel", &root);
    view->panelRect = Place(panel, {0.5f, 0.5f}, {0, 10}, Card);
    view->panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    auto* card = Sliced("Card", panel, "panel_frame", 1.6f, Hex("#FFFDF8"));
    Stretch(card->GameObject());
    card->SetRaycastTarget(true);   // taps on the card do not reach the backdrop
    auto* ruby = Picture("Ruby", card->GameObject(), "currency_ruby_medium");
    ruby->SetPreserveAspect(true);
    // Offsets run from the card's centre, with 150 up and down to its edges. The ruby spans 60 to
    // 132, the title 18 to 58, the rule 14.5 to 17.5, the description -42 to 14 and the button
    // -119 to -65. Enlarging one means moving its neighbours.
    Place(ruby->GameObject(), {0.5f, 0.5f}, {0, 96}, {72, 72});
    view->titleText = Label("Title", card->GameObject(), {0, 38}, {280, 40}, 24, Hex(Ink), 3);
    view->descriptionText = Label("Description", card->GameObject(), {0, -14}, {270, 56}, 16, Hex(Ink), 0);
    auto* rule = Picture("Rule", card->GameObject(), nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, 16}, {64, 3});

    // The claim button: a gold SDF pill (its own material, so the stroke can sweep it), the ruby and
    // the price.
    auto* pill = GameObject::Create("ClaimButton", card->GameObject());
    Place(pill, {0.5f, 0.5f}, {0, -92}, {180, 54});
    // 27 is half the height of 54, which makes the ends full half circles. Change both together.
    pill->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(27.0f));
    auto* renderer = pill->AddComponent<SDFSingleRenderer>();
    renderer->SetColor(Hex(Gold));
    renderer->SetMaterial(ShaderUtilities::CreateMaterial());
    view->buttonRenderer = renderer;
    auto* claim = ButtonOn<TextButtonView>(renderer);
    // Shifted 14 to the right of the pill's centre to balance the ruby icon at its left.
    claim->buttonText = Label("Price", pill, {14, 0}, {110, 40}, 22, Hex(Ink), 2);
    auto* price = Picture("RubyIcon", pill, "icon_ruby");
    Place(price->GameObject(), {0.5f, 0.5f}, {-44, 0}, {28, 28});
    view->claimButton = claim;

    auto* close = Picture("CloseButton", card->GameObject(), "icon_close", Hex("#8A94A6"));
    // Follows the card's size: 320 / 2 - 26 = 134 and 300 / 2 - 26 = 124. The icon reaches 15
    // further, to 149 and 139, which leaves 11 to the top and right edges.
    Place(close->GameObject(), {0.5f, 0.5f}, {Card.x / 2 - 26, Card.y / 2 - 26}, {30, 30});
    view->closeButton = ButtonOn<IconButtonView>(close);

    // The animator copies pointers out of the view, so it is wired after the fade, the group and
    // the panel exist. Done earlier, it would keep nulls.
    view->popupAnimator = root.AddComponent<PopupAnimator>();
    view->popupAnimator->fade = view->fade;
    view->popupAnimator->contentCanvasGroup = view->panelCanvasGroup;
    view->popupAnimator->panel = view->panelRect;
}

void BuildInitialClaim(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<HeritageInitialCurrencyClaimView>();
    view->fade = Backdrop(root, 0.8f);
    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    // Holds the whole popup apart from the backdrop. With raycasts blocked off for the group, a
    // button added anywhere under Content would get no taps either.
    view->canvasGroup = content->AddComponent<Engine::CanvasGroup>();
    view->canvasGroup->SetBlocksRaycasts(false);   // every tap reaches the backdrop

    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    // Anchored to the middle of the top edge, 110 to the right and 36 down, so it keeps its
    // distance from the top on taller screens, unlike the card, which is placed from the centre.
    view->rubyHolder = CurrencyHolderTemplate::Build(content, "RubyHolder", "icon_ruby", {0.5f, 1}, {110, -36}, look);
    // A group of its own lets the counter fade apart from the rest. It still sits under Content,
    // so the two alphas multiply.
    view->rubyHolderGroup = view->rubyHolder->GameObject()->AddComponent<Engine::CanvasGroup>();
    // An opaque card under the texts and the rubies: the menu behind never shows through them.
    auto* card = Sliced("Card", content, "panel_frame", 1.6f, Hex("#1E2A3A"));
    // Reaches from 24 - 190 = -166 up to 24 + 190 = 214. The title ends at 203 and the reward's
    // node starts at -106, so both lie on the card, while TapToClaim, from -208 to -172, stands
    // below it on the backdrop.
    Place(card->GameObject(), {0.5f, 0.5f}, {0, 24}, {344, 380});
    card->SetRaycastTarget(false);
    view->title = Label("Title", content, {0, 180}, {320, 46}, 30, Hex("#F2C14E"), 3);
    view->description = Label("Description", content, {0, 128}, {300, 60}, 17, Hex("#F6F1E7"), 0);

    RectTransform* rect = Node("RewardHolder", content, {0, -6}, {170, 200});
    auto* holder = rect->GameObject()->AddComponent<RewardHolder>();
    holder->selfRectTransform = rect;
    holder->shineImage = Picture("Glow", rect->GameObject(), "currency_shine_large");
    // Shares its centre with the icon, so move the two together. At 210 it is wider than the 170
    // of its parent and spills over the sides; being made before the icon, it lies behind it.
    Place(holder->shineImage->GameObject(), {0.5f, 0.5f}, {0, 18}, {210, 210});
    // Made without a sprite. One has to be set before the popup shows, since a picture without a
    // sprite is drawn here as a plain rectangle.
    holder->iconImage = Picture("Icon", rect->GameObject(), nullptr);
    holder->iconImage->SetPreserveAspect(true);
    Place(holder->iconImage->GameObject(), {0.5f, 0.5f}, {0, 18}, {130, 130});
    holder->text = Label("Amount", rect->GameObject(), {0, -66}, {170, 44}, 32, Hex("#F6F1E7"), 2);
    view->rewardHolder = holder;

    view->tapToClaim = Label("TapToClaim", content, {0, -190}, {300, 36}, 20, Hex("#F6F1E7"), 2);
}

// One step: an ivory medallion holding its picture on the left, the text on the right.
MetaTutorialPiece* InfoStep(const char* name, GameObject* parent, float y) {
    // The steps share this one call, so a change of colour or frame made here reaches the three of
    // them and they stay alike.
    return InfoStepPiece(name, parent, y, InfoMedallion::Frame, Hex("#FFFDF8"), Hex("#F6F1E7"), 2);
}

void BuildInfoPages(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<HeritageInfoView>();
    view->_fade = Backdrop(root, 1.0f);   // opaque: read on its own
    GameObject* content = InfoPageContent(root, *view);

    // Step 1: the word the player solves, in four small letter tiles.
    view->_firstStep = InfoStep("FirstStep", content, 140);
    // Hung under the step's animated part, not the step itself, so the tiles move with the
    // medallion. The ruby and the artifact below are attached the same way.
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->letterTiles = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // Gives x = -27, -9, 9 and 27 for the four tiles, with y going 6, -6, 6, -6. The pitch of
        // 18 leaves a gap of 1 between tiles 17 wide, and the row spans 71, from -35.5 to 35.5.
        const float x = -27.0f + 18.0f * i, y = (i % 2 == 0) ? 6.0f : -6.0f;
        auto* tile = Sliced("Tile", tiles, "panel_frame", 4.0f, Hex("#1E2A3A"));
        Place(tile->GameObject(), {0.5f, 0.5f}, {x, y}, {17, 20});
        // Pushed from left to right, so index i in tileLetters is the tile at place i. The letters
        // are left for the view to fill in.
        view->letterTiles->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 0}, {17, 20}, 13, Hex("#F2C14E"), 3));
    }
    // Step 2: a ruby earned; step 3: an artifact for the museum.
    view->_secondStep = InfoStep("SecondStep", content, 10);
    auto* ruby = Picture("Ruby", view->_secondStep->CustomAnimationPart()->GameObject(), "currency_ruby_medium");
    ruby->SetPreserveAspect(true);
    Place(ruby->GameObject(), {0.5f, 0.5f}, {0, 0}, {66, 66});
    view->_thirdStep = InfoStep("ThirdStep", content, -120);
    auto* artifact = Picture("Artifact", view->_thirdStep->CustomAnimationPart()->GameObject(), "artifact_2_1");
    artifact->SetPreserveAspect(true);
    Place(artifact->GameObject(), {0.5f, 0.5f}, {0, 0}, {72, 72});

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex("#F6F1E7"), 2);
}

// A page dot: a small SDF circle.
void BuildRoomDot(GameObject& root) {
    // A radius of 4.5 on a 9 by 9 box makes the circle, so size and radius must change together.
    // The renderer is kept as the dot's graphic so that it can be recoloured; the grey is just its
    // starting colour.
    auto* dot = root.AddComponent<NavigationDot>();
    dot->_selfRectTransform = RectTransform::Ensure(&root);
    dot->_selfRectTransform->SetSizeDelta({9, 9});
    root.AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(4.5f));
    auto* renderer = root.AddComponent<SDFSingleRenderer>();
    renderer->SetColor(Hex("#8A94A6"));
    dot->graphic = renderer;
}

// An empty plinth under a glass case, in the spotlight.
void BuildEmptyRoom(GameObject& root) {
    // The size is on the root and the picture merely fills it, so scaling or moving the root
    // carries the picture along. The aspect is kept, so a picture that is not square is fitted
    // inside the 250 by 250 without being stretched.
    auto* picture = Picture("EmptyRoom", &root, "heritage_empty_room");
    picture->SetPreserveAspect(true);
    Place(&root, {0.5f, 0.5f}, {0, 120}, {250, 250});
    Stretch(picture->GameObject());
}

// The order of creation is the order of drawing: wall, gradients, gallery, title, dots and empty
// text, then the fade, then the panel. The fade has to follow what it dims and precede the panel,
// or the texts would be dimmed too.
void BuildHeritageRoom(GameObject& root) {
    auto* view = root.AddComponent<HeritageRoomPopUpView>();
    view->rootTr = Stretch(&root);
    // Over the menu's pages and the shop, under the confirmation and the claims; the artifacts' own
    // canvases draw one above.
    view->sortingCanvas = root.AddComponent<Engine::Canvas>();
    // A nested canvas takes its parent's order unless it overrides sorting; without this the 31
    // below would have no effect.
    view->sortingCanvas->SetOverrideSorting(true);
    view->sortingCanvas->SetSortingOrder(31);
    // A nested canvas is not covered by the raycaster of the canvas above it, so without this one
    // the room's buttons and drags would get no input.
    root.AddComponent<Engine::GraphicRaycaster>();

    auto* wall = Picture("Wall", &root, nullptr, Hex("#1E2A3A"));
    Stretch(wall->GameObject());
    wall->SetRaycastTarget(true);   // nothing below takes the room's taps
    auto* gradients = GameObject::Create("Gradients", &root);
    Stretch(gradients);
    view->gradientsCanvasGroup = gradients->AddComponent<Engine::CanvasGroup>();
    view->gradientsCanvasGroup->SetBlocksRaycasts(false);
    auto* floor = Picture("Floor", gradients, nullptr, Hex("#17212D"));
    // Anchored to the bottom edge: with its centre 150 up and a height of 300 it runs from the
    // edge to 300 above it.
    Place(floor->GameObject(), {0.5f, 0}, {0, 150}, {375, 300});
    auto* spotlight = Picture("Spotlight", gradients, "currency_shine_large", Hex(Gold, 0.13f));
    // Centred at the same height of 120 as the gallery, so the light stays behind the artifacts;
    // move the two together.
    Place(spotlight->GameObject(), {0.5f, 0.5f}, {0, 120}, {470, 470});

    // The gallery: the whole width, the artifacts' strip starting at its left edge.
    auto* gallery = Picture("Gallery", &root, nullptr, Engine::Color(0, 0, 0, 0));
    // Covers -15 to 255 in height, leaving the rule at 266 and the title above it free, and the
    // dots at -28 just below.
    RectTransform* viewport = Place(gallery->GameObject(), {0.5f, 0.5f}, {0, 120}, {375, 270});
    // The picture is fully transparent and is there to be hit: it lets a drag begin in the gaps
    // between artifacts, where there is nothing else to catch it.
    gallery->SetRaycastTarget(true);
    auto* content = GameObject::Create("Content", gallery->GameObject());
    view->content = RectTransform::Ensure(content);
    // With these anchors the strip takes the viewport's height and hangs from its left edge. The
    // pivot at x = 0 makes it grow to the right, so x = 0 shows its start. In the size below, 0
    // means no difference from the viewport's height, and 375 is a starting width equal to the
    // viewport's.
    view->content->SetAnchors(view->contentAnchorMin, view->contentAnchorMax);
    view->content->SetPivot({0, 0.5f});
    view->content->SetSizeDelta({375, 0});
    view->scrollRect = gallery->GameObject()->AddComponent<Engine::ScrollRect>();
    view->scrollRect->SetViewport(viewport);
    view->scrollRect->SetContent(view->content);
    view->scrollRect->SetHorizontal(true);
    view->scrollRect->SetVertical(false);
    // Without inertia the strip stops where the finger leaves it, so no leftover motion works
    // against the snap to an artifact.
    view->scrollRect->SetInertia(false);
    view->eventRelay = gallery->GameObject()->AddComponent<ScrollRectEventRelay>();
    view->eventRelay->SetScrollRect(view->scrollRect);

    // The room's name and the way back.
    view->title = Label("Title", &root, {0, 292}, {250, 40}, 26, Hex(Gold), 3);
    // A long name shrinks from 26 down to 16 to stay on one line, as the width of 250 is bounded
    // by the back button.
    ShrinkOnOneLine(view->title, 26, 16);
    // Read back after the label is placed, so the position is written in one place and moving the
    // label moves its resting place as well.
    view->titleRestPosition = RectTransform::Ensure(view->title->GameObject())->AnchoredPosition();
    auto* rule = Picture("Rule", &root, nullptr, Hex("#D9A441", 0.8f));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, 266}, {56, 2});
    auto* back = Picture("BackButton", &root, "icon_back", Hex("#F6F1E7"));
    // Spans -176 to -140, which leaves 15 to the title's box, whose left edge is at -125.
    Place(back->GameObject(), {0.5f, 0.5f}, {-158, 292}, {36, 36});
    view->backToHeritagesButton = ButtonOn<IconButtonView>(back);

    auto* dots = Node("NavigationDots", &root, {0, -28}, {160, 12});
    view->navigationDotsHolder = dots->GameObject()->AddComponent<NavigationDotsHolder>();
    view->navigationDotsHolder->selfRectTransform = dots;
    view->navigationDotsHolder->canvasGroup = dots->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The result is used directly, so RoomDot must be registered by the time this builder runs.
    view->navigationDotsHolder->dotTemplate = Templates::Get(HeritageTemplates::RoomDot)->GetComponent<NavigationDot>();
    view->navigationDotsHolder->selectedColor = Hex(Gold);
    view->navigationDotsHolder->defaultColor = Hex("#8A94A6", 0.7f);

    view->emptyDescription = Label("EmptyDescription", &root, {0, -90}, {300, 90}, 18, Hex("#F6F1E7", 0.9f), 2);
    view->emptyDescriptionRestPosition = RectTransform::Ensure(view->emptyDescription->GameObject())->AnchoredPosition();
    // Hidden from the start, as a room with artifacts has no use for it; whoever shows an empty
    // room must activate it.
    view->emptyDescription->GameObject()->SetActive(false);
    view->emptyBackgroundPrefab = HeritageTemplates::EmptyRoom;

    // Dims the gallery as the texts open; a tap on it closes them again.
    view->fade = Picture("Fade", &root, nullptr, Hex("#1E2A3A", 0));
    Stretch(view->fade->GameObject());
    // The button is set up now, but taps reach it only once the raycast target, switched off
    // below, is turned on through SetFadeRaycast. Left on, this invisible full-screen picture
    // would take the gallery's drags and the back button's taps.
    view->fadeButton = ButtonOn<BaseButtonView>(view->fade);
    view->fade->SetRaycastTarget(false);

    // The texts' panel at the foot, growing upwards as it is dragged open.
    constexpr Vector2 Panel{340, 200};
    // The size comes from Panel and is used again for the drag handler, so the collapsed panel and
    // the limits of the drag cannot drift apart.
    CollectibleInfoSection* section = MetaPopupTemplates::FootInfoSection(&root, false, Panel, 40, Hex("#26364D", 0.96f));
    RectTransform* sectionRect = section->_rectTransform;
    section->_bodyText->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Top);
    section->_bodyText->SetFontSize(15);
    RectTransform::Ensure(section->_bodyText->GameObject())->SetSizeDelta({310, 300});
    // -90 leaves room for the lines above the body and -150 is half of its height of 300, which
    // puts its top edge 90 below the anchor. If the height changes, change the 150 with it.
    RectTransform::Ensure(section->_bodyText->GameObject())->SetAnchoredPosition({0, -90 - 150});
    view->infoSection = section;
    view->viewportDragHandler = section->GameObject()->AddComponent<ViewportDragHandler>();
    view->viewportDragHandler->_viewport = sectionRect;
    // The width stays at 340 while the height may go from 200 to 290, so opening the panel gains
    // 90 for the body text.
    view->viewportDragHandler->_viewportWidth = Panel.x;
    view->viewportDragHandler->_viewportCollapsedHeight = Panel.y;
    view->viewportDragHandler->_viewportExpandedHeight = 290;   // up to the artifacts, which draw above it
    view->viewportDragHandler->_canvasGroup = section->_canvasGroup;
    // Nothing is connected here; the forwarder is handed out by the view's HorizontalForwarder for
    // the controller to use.
    view->horizontalForwarder = section->GameObject()->AddComponent<BodyContentHorizontalForwarder>();
}

}  // namespace

// NonLazy has the controllers created along with the context instead of on first request. Nothing
// else here asks for them, so without it none would be there to answer an opening signal.
void HeritageInstaller::Install(K::Context& context) {
    context.Register<HeritageInfoViewController>().FromNew().ToSelf().NonLazy();
    context.Register<HeritageInitialCurrencyClaimViewController>().FromNew().ToSelf().NonLazy();
    context.Register<HeritageRoomPopUpViewController>().FromNew().ToSelf().NonLazy();
    context.Register<ArtifactAreYouSurePopupViewController>().FromNew().ToSelf().NonLazy();
}

// Pairs each factory with the original view it spawns from and offers it under the view's
// interface, which is how a controller gets a view without knowing its class. The four fields must
// be filled before this runs.
void HeritageMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<HeritageInitialCurrencyClaimViewFactory>(_heritageInitialCurrencyClaimView)
        .To<K::IViewSource<IHeritageInitialCurrencyClaimView>>();
    context.RegisterFactory<ArtifactAreYouSurePopupViewFactory>(_artifactAreYouSurePopupView)
        .To<K::IViewSource<IArtifactAreYouSurePopupView>>();
    context.RegisterFactory<HeritageInfoViewFactory>(_heritageInfoView).To<K::IViewSource<IInfoView>>();
    context.RegisterFactory<HeritageRoomPopUpViewFactory>(_heritageRoomPopUpView).To<K::IViewSource<IHeritageRoomPopUpView>>();
}

namespace HeritageTemplates {

// Stores the builders under their names, so it has to run before a name is looked up. A builder
// may ask for other templates, as the room does for its dot and the context for the four views.
void Register() {
    Templates::Register(ArtifactAreYouSureView, BuildConfirmation);
    Templates::Register(InitialClaimView, BuildInitialClaim);
    Templates::Register(InfoPagesView, BuildInfoPages);
    Templates::Register(RoomDot, BuildRoomDot);
    Templates::Register(EmptyRoom, BuildEmptyRoom);
    Templates::Register(RoomView, BuildHeritageRoom);
    Templates::Register(Context, [](GameObject& root) {
        // Popups made under this context share the one overlay, whose order is SortingOrder.
        K::Context* context = OverlayContext(root, SortingOrder);
        // Given by type, as it carries no data. The other installer needs the view originals, so
        // it is a component whose fields are set here.
        context->AddInstaller(K::ClassTypeReference::Of<HeritageInstaller>());
        auto* mono = root.AddComponent<HeritageMonoInstaller>();
        mono->_artifactAreYouSurePopupView = OriginalOf<ArtifactAreYouSurePopupView>(ArtifactAreYouSureView);
        mono->_heritageInitialCurrencyClaimView = OriginalOf<HeritageInitialCurrencyClaimView>(InitialClaimView);
        mono->_heritageInfoView = OriginalOf<HeritageInfoView>(InfoPagesView);
        mono->_heritageRoomPopUpView = OriginalOf<HeritageRoomPopUpView>(RoomView);
        // Handed over last, with its four fields already set, because its Install passes them
        // straight to the factories.
        context->AddMonoInstaller(mono);
    });
}

}  // namespace HeritageTemplates
