// The meta popups' looks: midnight backdrops, gold serif titles, ivory lines; the collection reward as
// the claim popup shows a pile, the painting congrats on an ivory card, the tutorial's three pieces in
// a column on ivory medallions joined by gold arrows.
#include "game/meta/MetaPopupTemplates.h"

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/RewardHolder.h"
#include "game/meta/CollectionCompletePopup.h"
#include "game/meta/MetaTutorialPopup.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/meta/PaintingInfoPopup.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/PaintingSelectionPopup.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/meta/PaintingCongratsPopup.h"
#include "game/platform/SharePauseTracker.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr const char* Gold = "#F2C14E";
constexpr const char* Ivory = "#F6F1E7";
constexpr const char* Midnight = "#1E2A3A";
constexpr int SerifFont = 3;
constexpr int SansFont = 2;

// The backdrop filling the popup: takes the taps, starts not reacting to them.
::Fade* Backdrop(GameObject& root, float alpha) {
    // Each builder calls this before it adds anything else, so the backdrop lies behind the
    // content and receives the taps that the content lets through.
    auto* backdrop = Picture("Fade", &root, nullptr, Hex(Midnight, alpha));
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);
    auto* fade = backdrop->GameObject()->AddComponent<::Fade>();
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // The button covers the whole popup, so a pressed or highlighted look would tint the entire
    // screen.
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    return fade;
}

// The popup's content over the backdrop; every tap goes through to the backdrop.
GameObject* Panel(GameObject& root, BasePopup& popup) {
    auto* panel = GameObject::Create("Panel", &root);
    popup._panelRect = Stretch(panel);
    popup._panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    // With this off, nothing inside the panel can be tapped. The claim and info popups have
    // buttons in the panel and switch it back on at the end of their builders.
    popup._panelCanvasGroup->SetBlocksRaycasts(false);
    return panel;
}

// A thin gold rule with a small diamond in the middle, under a title.
void Ornament(GameObject* parent, Vector2 centre, float width) {
    // The rules leave a gap of 24 for the diamond. With width 180 and centre 0 each rule is 78
    // long and sits at -51 or 51, so they run from -90 to -12 and from 12 to 90. The width must
    // stay above 24, or the rules have no length.
    auto* left = Picture("RuleLeft", parent, nullptr, Hex("#D9A441", 0.8f));
    Place(left->GameObject(), {0.5f, 0.5f}, {centre.x - width / 4 - 6, centre.y}, {width / 2 - 12, 2});
    auto* right = Picture("RuleRight", parent, nullptr, Hex("#D9A441", 0.8f));
    Place(right->GameObject(), {0.5f, 0.5f}, {centre.x + width / 4 + 6, centre.y}, {width / 2 - 12, 2});
    auto* diamond = Picture("Diamond", parent, nullptr, Hex("#D9A441"));
    Place(diamond->GameObject(), {0.5f, 0.5f}, centre, {7, 7})->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
}

void BuildCollectionComplete(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CollectionCompleteView>();
    view->_fade = Backdrop(root, 0.92f);
    GameObject* panel = Panel(root, *view);
    view->_collectionEndText = Label("CollectionEndText", panel, {0, 150}, {330, 50}, 30, Hex(Gold), SerifFont);
    Ornament(panel, {0, 118}, 180);
    view->_coinHolder = CurrencyClaimTemplates::BuildRewardHolder("CoinHolder", panel, {0, 0}, 130);
    // The counter is anchored to the panel's top edge, unlike the centred content around it, so it
    // keeps its distance from the top on taller screens.
    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    view->_coinAmountButton = CurrencyHolderTemplate::Build(panel, "CoinAmountButton", "icon_coin", {0.5f, 1}, {-110, -36}, look);
    view->_tapToContinueText = Label("TapToContinueText", panel, {0, -200}, {300, 36}, 20, Hex(Ivory), SansFont);
}

void BuildPaintingCongrats(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<PaintingCongratsPopupView>();
    view->_fade = Backdrop(root, 0.6f);
    GameObject* panel = Panel(root, *view);
    auto* card = Sliced("Card", panel, "panel_frame", 1.0f, Hex("#FFFDF8"));
    Place(card->GameObject(), {0.5f, 0.5f}, {0, 20}, {300, 320});
    GameObject* c = card->GameObject();
    view->_titleText = Label("TitleText", c, {0, 115}, {270, 44}, 28, Hex("#B9862C"), SerifFont);
    Ornament(c, {0, 86}, 150);
    // The glow is created before the hint icon and shares its centre, so it shines from behind it.
    auto* glow = Picture("Glow", c, "currency_shine_medium", Hex("#F2C14E", 0.55f));
    Place(glow->GameObject(), {0.5f, 0.5f}, {0, 10}, {150, 150});
    view->_hintIcon = Picture("HintIcon", c, "icon_hint");
    view->_hintIcon->SetPreserveAspect(true);
    Place(view->_hintIcon->GameObject(), {0.5f, 0.5f}, {0, 10}, {92, 92});
    view->_infoText = Label("InfoText", c, {0, -95}, {260, 60}, 18, Hex("#2B2B2B"), SansFont);
    // Placed on the panel and not on the card: the card's lower edge is at 20 - 160 = -140, so
    // this line at -200 stands clear below it on the dark backdrop, where ivory is readable.
    view->_claimText = Label("ClaimText", panel, {0, -200}, {300, 36}, 20, Hex(Ivory), SansFont);
}

// One piece: a round ivory medallion with its picture on the left, the text on the right.
MetaTutorialPiece* Piece(const char* name, GameObject* parent, float y, const char* icon, const char* key) {
    RectTransform* rect = Node(name, parent, {0, y}, {320, 110});
    auto* piece = rect->GameObject()->AddComponent<MetaTutorialPiece>();
    auto* medallion = Sliced("Medallion", rect->GameObject(), "panel_frame", 1.4f, Hex("#FFFDF8"));
    // Only the medallion is handed over as the animated part, so the text beside it stays put when
    // the medallion scales. The medallion spans -154 to -70 and the text starts at -61.
    piece->_customAnimationPart = Place(medallion->GameObject(), {0.5f, 0.5f}, {-112, 0}, {84, 84});
    auto* picture = Picture("Picture", medallion->GameObject(), icon, Hex("#D9A441"));
    picture->SetPreserveAspect(true);
    Place(picture->GameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    piece->_text = Label("Text", rect->GameObject(), {44, 0}, {210, 96}, 17, Hex(Ivory), SansFont);
    // These texts are fixed, so each carries its own localization key here; the other labels in
    // these builders are created without one.
    auto* setter = piece->_text->GameObject()->AddComponent<SimpleLocalizationSetter>();
    setter->textHolder = piece->_text;
    setter->localizationKey = key;
    return piece;
}

// A small gold arrow pointing down from the piece above into `piece`'s medallion (it grows with it):
// a short stem and a chevron of two bars.
Engine::Image* ArrowInto(MetaTutorialPiece* piece) {
    // The root is a fully transparent image, which gives the popup one Image to hold for the whole
    // arrow while the visible bars are its children. Its offset of 64 is measured from the
    // medallion's centre. Pieces stand 140 apart and medallions are 84 high, so the gap above runs
    // from 42 to 98, and the arrow fills 51 to 77 of it.
    auto* root = Picture("Arrow", piece->CustomAnimationPart()->GameObject(), nullptr, Engine::Color(0, 0, 0, 0));
    GameObject* arrow = root->GameObject();
    Place(arrow, {0.5f, 0.5f}, {0, 64}, {20, 26});
    auto* stem = Picture("Stem", arrow, nullptr, Hex("#D9A441"));
    Place(stem->GameObject(), {0.5f, 0.5f}, {0, 3}, {3, 18});
    for (float side : {-1.0f, 1.0f}) {
        auto* bar = Picture(side < 0 ? "ChevronLeft" : "ChevronRight", arrow, nullptr, Hex("#D9A441"));
        // The left bar turns by 45 degrees and the right one by -45, so their lower ends meet
        // under the stem as a downward tip. Swapping the signs would turn the tip upwards.
        Place(bar->GameObject(), {0.5f, 0.5f}, {side * 3.5f, -5}, {3, 11})->SetLocalRotation(Engine::Quaternion::Euler(0, 0, side * -45));
    }
    return root;
}

void BuildMetaTutorial(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MetaTutorialPopupView>();
    view->_fade = Backdrop(root, 0.92f);
    GameObject* panel = Panel(root, *view);
    // The three pieces keep an even step of 140 (170, 30, -110), which the arrows' fixed offset
    // relies on. Pieces two and three must exist before their arrows, because each arrow is a
    // child of the medallion it points into.
    view->tutorialPiece1 = Piece("TutorialPiece1", panel, 170, "icon_star", "MetaTutorialPiece1");
    view->tutorialPiece2 = Piece("TutorialPiece2", panel, 30, "painting_frame", "MetaTutorialPiece2");
    view->tutorialPiece3 = Piece("TutorialPiece3", panel, -110, "nav_museum", "MetaTutorialPiece3");
    view->_firstArrow = ArrowInto(view->tutorialPiece2);
    view->_secondArrow = ArrowInto(view->tutorialPiece3);
    view->_continueText = Label("ContinueText", panel, {0, -230}, {300, 36}, 20, Hex(Ivory), SansFont);
    // The hand points at the navigation bar's museum tab.
    auto* hand = GameObject::Create("Hand", &root);
    // The hand hangs from the root, outside the panel, so the panel's canvas group doesn't fade
    // it. It is anchored to the bottom left corner, which keeps it at (280, 96) from that corner
    // on any screen size. The picture is a separate stretched child, so it can be animated inside
    // the hand without disturbing that position.
    view->_handRectTransform = Place(hand, {0, 0}, {280, 96}, {64, 64});
    auto* handPicture = Picture("HandGraphic", hand, "tutorial_hand");
    handPicture->SetPreserveAspect(true);
    view->_handGraphicRectTransform = Stretch(handPicture->GameObject());
}

TMPTextFader* Fader(QuenorTMP* text) {
    auto* fader = text->GameObject()->AddComponent<TMPTextFader>();
    fader->textComponent = text;
    return fader;
}

// A gold pill with a midnight label.
BaseButtonView* GoldButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    auto* face = Sliced(name, parent, "panel_frame", 3.0f, Hex(Gold));
    Place(face->GameObject(), {0.5f, 0.5f}, centre, size);
    auto* view = ButtonOn<BaseButtonView>(face);
    // The label is 24 narrower and 14 lower than the button, which keeps the text off the rounded
    // edge: a 210 x 58 button gets a 186 x 44 label. A button must therefore be larger than 24 x
    // 14.
    view->buttonText = Label("Label", face->GameObject(), {0, 1}, {size.x - 24, size.y - 14}, 22, Hex(Midnight), SerifFont);
    return view;
}

// A painting large in its gilt frame over its pattern, with its shine; the whole painting is a button.
PaintingImage* LargePainting(GameObject* panel, CollectibleMenuHolderView* holder, BaseButtonView** zoomButton) {
    // The inset of 14 leaves a picture of 236 x 168 inside the 264 x 196 frame, and the shine band
    // is 168 high to match it. If the size or the inset changes, the band height has to follow.
    return MetaPopupTemplates::FramedPainting(panel, holder, zoomButton, {{0, 140}, {264, 196}, 14, 1.0f, {44, 168}});
}

// What the share button captures: the whole popup as the player sees it.
template <class TView> void AddShareCapture(GameObject& root, GameObject& panel, TView& view) {
    view._uiCaptureAndShare = root.AddComponent<UICaptureAndShare>();
    // The panel is stretched over the root, so its rect stands for the popup's full area. The view
    // type must have both fields set here.
    view._uiCaptureAndShare->targetRect = panel.GetComponent<RectTransform>();
    view._sharePauseTracker = root.AddComponent<SharePauseTracker>();
}

// The finished painting large in its frame over its gold pattern, its texts below it, "Claim" at the foot.
void BuildPaintingClaim(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<PaintingClaimPopupView>();
    view->_fade = Backdrop(root, 0.97f);
    GameObject* panel = Panel(root, *view);
    // The holder comes first because the next two calls write into it: LargePainting sets its
    // preview and DraggableInfoSection its info section.
    view->_menuHolder = panel->AddComponent<CollectibleMenuHolderView>();
    LargePainting(panel, view->_menuHolder, &view->_paintingZoomButton);
    view->_viewportDragHandler = MetaPopupTemplates::DraggableInfoSection(panel, view->_menuHolder, -90);
    view->_claimButton = GoldButton("ClaimButton", panel, {0, -255}, {210, 58});
    // Fits just beside the claim button, whose right edge is at 105, while this one starts at 130
    // - 22 = 108. Widening either one makes them overlap. It starts inactive, so it can be neither
    // seen nor tapped until it is switched on.
    view->_shareButton = GoldButton("ShareButton", panel, {130, -255}, {44, 44});
    view->_shareButton->GameObject()->SetActive(false);
    AddShareCapture(root, *panel, *view);
    // The panel passes taps to the backdrop; its buttons take their own.
    view->_panelCanvasGroup->SetBlocksRaycasts(true);
}

// An owned painting with its texts: the close cross at the top right, the share button hidden.
void BuildPaintingInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<PaintingInfoPopupView>();
    view->_fade = Backdrop(root, 0.97f);
    GameObject* panel = Panel(root, *view);
    view->_menuHolder = panel->AddComponent<CollectibleMenuHolderView>();
    // Null for the zoom button means that none is built, so here the painting itself takes no
    // taps.
    LargePainting(panel, view->_menuHolder, nullptr);
    view->_viewportDragHandler = MetaPopupTemplates::DraggableInfoSection(panel, view->_menuHolder, -90);
    auto* ring = Sliced("CloseButton", panel, "panel_frame", 3.0f, Hex(Gold));
    // The ring, not the small cross in it, is the button, which gives a tap area of 44 x 44 around
    // a 22 x 22 picture.
    Place(ring->GameObject(), {0.5f, 0.5f}, {150, 290}, {44, 44});
    auto* cross = Picture("Cross", ring->GameObject(), "icon_close", Hex(Midnight));
    Place(cross->GameObject(), {0.5f, 0.5f}, {0, 0}, {22, 22});
    view->_closeButton = ButtonOn<BaseButtonView>(ring);
    // "Share" beside the camera, shown by the appear.
    view->_shareButton = GoldButton("ShareButton", panel, {0, -255}, {150, 50});
    // GoldButton centres its label across 126 units; this narrows it and moves it right to make
    // room for the camera. The label now starts at 14 - 47 = -33, and the camera ends at -46 + 12
    // = -34.
    Place(view->_shareButton->buttonText->GameObject(), {0.5f, 0.5f}, {14, 1}, {94, 36});
    auto* camera = Picture("Icon", view->_shareButton->GameObject(), "icon_camera", Hex(Midnight));
    Place(camera->GameObject(), {0.5f, 0.5f}, {-46, 0}, {24, 24});
    view->_shareButton->GameObject()->SetActive(false);
    AddShareCapture(root, *panel, *view);
    view->_panelCanvasGroup->SetBlocksRaycasts(true);
}

// A rounded SDF shape with a material of its own (a stroke can sweep it).
SDFRenderer* Shape(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float radius, Engine::Color color) {
    auto* go = GameObject::Create(name, parent);
    Place(go, {0.5f, 0.5f}, centre, size);
    // A radius of half the height gives fully round ends, as with 22 on the 44 high choose button
    // and 26 on the 52 high "Choose for me".
    go->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(radius));
    auto* renderer = go->AddComponent<SDFSingleRenderer>();
    renderer->SetColor(color);
    // Each shape gets a new material, so a stroke or colour animated on one doesn't show on the
    // others.
    renderer->SetMaterial(ShaderUtilities::CreateMaterial());
    return renderer;
}

// A painting in its gilt frame; the frame is the painting's child, so it flies with it.
PaintingOrientationHandler* FramedPainting(GameObject* parent, Vector2 centre, Vector2 size) {
    auto* paintingObject = GameObject::Create("Painting", parent);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Place(paintingObject, {0.5f, 0.5f}, centre, size);
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    auto* frame = Sliced("Frame", paintingObject, "painting_frame", 1.3f);
    // The negative inset lets the frame reach 10 past the picture on every side: a 122 x 132
    // picture gets a 142 x 152 frame. The shine band below is size.y + 20 high for the same
    // reason, so it sweeps over the frame too.
    Stretch(frame->GameObject(), -10);
    painting->_frameImage = frame;
    MetaPopupTemplates::ArtworkWithShine(painting, 30, size.y + 20);
    return painting;
}

// One card: the movement on top, the painting, its name and level count, "Choose" at the foot; a
// gold border and a ribbon when the movement is new.
PaintingOptionView* OptionCard(const char* name, GameObject* parent, float x) {
    auto* root = GameObject::Create(name, parent);
    auto* card = root->AddComponent<PaintingOptionView>();
    card->_rectTransform = Place(root, {0.5f, 0.5f}, {x, 6}, {166, 336});
    card->_canvasGroup = root->AddComponent<Engine::CanvasGroup>();
    // Created before the background, so only the rim shows: 4 units on each side (174 against 166,
    // 344 against 336). Its radius of 22 is the background's 18 plus those 4, which keeps the rim
    // evenly wide round the corners.
    auto* border = Shape("NewBorder", root, {0, 0}, {174, 344}, 22, Hex(Gold));
    card->_newBorderObj = border->GameObject();
    card->_backgroundRenderer = Shape("Background", root, {0, 0}, {166, 336}, 18, Hex("#FFFDF8"));
    // The card takes the taps that land between its buttons; otherwise they would fall through to
    // the backdrop.
    card->_backgroundRenderer->SetRaycastTarget(true);
    // The ribbon is a child of the border, so switching _newBorderObj on or off shows or hides
    // both together.
    auto* ribbon = Sliced("NewRibbon", border->GameObject(), "panel_frame", 3.0f, Hex(Gold));
    Place(ribbon->GameObject(), {0.5f, 0.5f}, {0, 176}, {150, 24});
    card->_newText = Label("NewText", ribbon->GameObject(), {0, 0}, {144, 20}, 11, Hex(Midnight), SansFont);
    GameObject* face = card->_backgroundRenderer->GameObject();
    card->_title = Label("Title", face, {0, 138}, {150, 40}, 15, Hex("#2F7F86"), SerifFont);
    card->_paintingOrientationHandler = FramedPainting(face, {0, 42}, {122, 132});
    // A transparent picture serves as the tap area. It is a child of the painting, so it moves
    // with it, and it is created last, so it lies over the artwork.
    auto* zoomFace = Picture("ZoomButton", card->_paintingOrientationHandler->GameObject(), nullptr, Engine::Color(0, 0, 0, 0));
    Stretch(zoomFace->GameObject());
    card->_paintingZoomButton = ButtonOn<BaseButtonView>(zoomFace);
    card->_name = Label("Name", face, {0, -50}, {150, 44}, 16, Hex("#2B2B2B"), SerifFont);
    card->_difficultyText = Label("Target", face, {0, -84}, {150, 20}, 13, Hex("#7A6A55"), SansFont);
    card->_chooseButtonRenderer = Shape("ChooseButton", face, {0, -130}, {128, 44}, 22, Hex(Gold));
    card->_chooseButton = ButtonOn<BaseButtonView>(card->_chooseButtonRenderer);
    // ButtonOn is given only the face, so the label has to be created and assigned separately, as
    // in GoldButton.
    card->_chooseButton->buttonText = Label("Label", card->_chooseButtonRenderer->GameObject(), {0, 1}, {112, 32}, 19, Hex(Midnight), SerifFont);
    return card;
}

// The next painting to fill: a title over two cards side by side, "Choose for me" below; the chosen
// painting then flies on a layer above everything.
void BuildPaintingSelection(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<PaintingSelectionPopupView>();
    // This popup has no Panel: its content hangs straight from the root, so no canvas group
    // switches off the taps on the cards and buttons.
    view->_fade = Backdrop(root, 0.95f);
    view->_backgroundTexture = Picture("BackgroundTexture", &root, "currency_shine_medium", Hex(Gold, 0.16f));
    Place(view->_backgroundTexture->GameObject(), {0.5f, 0.5f}, {0, 10}, {520, 520});
    view->_title = Label("Title", &root, {0, 232}, {330, 70}, 27, Hex(Gold), SerifFont);
    // Its place among the siblings is what makes it work: after the glow and the title, before the
    // cards. Once switched on it dims the first two and leaves the cards bright. It starts
    // inactive.
    view->_focusSeparator = Picture("FocusSeparator", &root, nullptr, Hex(Midnight, 0.55f));
    Stretch(view->_focusSeparator->GameObject());
    view->_focusSeparator->GameObject()->SetActive(false);
    auto* cards = Node("Cards", &root, {0, 0}, {375, 667})->GameObject();
    // At 90 from the middle, the 166 wide cards span 7 to 173 on each side. That leaves 14 between
    // them, or 6 between their borders when both are new, and stays inside the 375 wide parent.
    view->_leftPaintingOptionView = OptionCard("LeftOption", cards, -90);
    view->_rightPaintingOptionView = OptionCard("RightOption", cards, 90);
    view->_chooseForMeRenderer = Shape("ChooseForMeButton", &root, {0, -240}, {220, 52}, 26, Hex("#2F7F86"));
    view->_chooseForMeButton = ButtonOn<BaseButtonView>(view->_chooseForMeRenderer);
    view->_chooseForMeButton->buttonText =
        Label("Label", view->_chooseForMeRenderer->GameObject(), {0, 1}, {200, 36}, 20, Hex(Ivory), SerifFont);
    // Created last so that it is drawn over the cards and the button. It has the same centre and
    // size as "Cards", so a painting moved between the two layers keeps comparable coordinates.
    view->_paintingParent = Node("PaintingParent", &root, {0, 0}, {375, 667});
}

}  // namespace

ViewportDragHandler* MetaPopupTemplates::DraggableInfoSection(GameObject* panel, CollectibleMenuHolderView* holder, float y) {
    CollectibleInfoSection* section = InfoSection(panel, true);
    RectTransform* sectionRect = Place(section->GameObject(), {0.5f, 0.5f}, {0, y}, {330, 230});
    // With the pivot on the lower edge, a change of height moves only the top. For y = -90 the
    // bottom stays at -205 while the top goes from 25 (height 230) to 225 (height 430). Collapsed,
    // the section ends below the large painting, whose lower edge is at 42; expanded, it slides up
    // over it.
    RectTransformUtilities::SetPivotKeepVisual(sectionRect, {0.5f, 0});
    auto* dragArea = Picture("DragArea", section->GameObject(), nullptr, Engine::Color(0, 0, 0, 0));
    Stretch(dragArea->GameObject());
    // Moved behind the texts, so the transparent area catches drags across the whole section
    // without covering any row.
    dragArea->GameObject()->SetAsFirstSibling();
    dragArea->SetRaycastTarget(true);
    auto* drag = section->GameObject()->AddComponent<ViewportDragHandler>();
    drag->_viewport = sectionRect;
    // Width and collapsed height repeat the size given to Place above; the two must change
    // together, or the section jumps when a drag first applies its own size.
    drag->_viewportWidth = 330;
    drag->_viewportCollapsedHeight = 230;
    drag->_viewportExpandedHeight = 430;
    drag->_canvasGroup = section->_canvasGroup;
    // The holder is required here, while FramedPainting accepts a null one.
    holder->_infoSection = section;
    return drag;
}

// The painting's picture filling it and its shine band (hidden until it sweeps).
PaintingShine* MetaPopupTemplates::ArtworkWithShine(PaintingOrientationHandler* painting, float bandWidth, float bandHeight) {
    // The painting's _rectTransform must be set before this call, since the shine takes it as its
    // area. Both framing functions do so.
    GameObject* paintingObject = painting->GameObject();
    painting->_artworkImage = Picture("Artwork", paintingObject, nullptr);
    Stretch(painting->_artworkImage->GameObject());
    auto* shine = paintingObject->AddComponent<PaintingShine>();
    shine->area = painting->_rectTransform;
    // Hidden twice over, transparent and inactive, so showing it takes both an active object and a
    // visible colour.
    shine->band = Picture("Shine", paintingObject, nullptr, Engine::Color(1, 1, 1, 0));
    Place(shine->band->GameObject(), {0.5f, 0.5f}, {0, 0}, {bandWidth, bandHeight});
    shine->band->GameObject()->SetActive(false);
    painting->_shine = shine;
    return shine;
}

PaintingImage* MetaPopupTemplates::FramedPainting(GameObject* panel, CollectibleMenuHolderView* holder, BaseButtonView** zoomButton,
                                                 const FramedPaintingLook& look) {
    // Three layers share one centre and are created from back to front: the pattern reaches the
    // inset beyond the frame, the frame fills the image, and the picture sits the inset within it.
    // With 264 x 196 and an inset of 14 they measure 292 x 224, 264 x 196 and 236 x 168.
    auto* imageObject = GameObject::Create("PaintingImage", panel);
    auto* image = imageObject->AddComponent<PaintingImage>();
    image->_rectTransform = Place(imageObject, {0.5f, 0.5f}, look.centre, look.size);
    image->_canvasGroup = imageObject->AddComponent<Engine::CanvasGroup>();
    // Starts transparent because it has no sprite yet and would otherwise show as a plain white
    // rectangle.
    image->_patternImage = Picture("Pattern", imageObject, nullptr, Engine::Color(1, 1, 1, 0));
    Stretch(image->_patternImage->GameObject(), -look.inset);
    auto* frame = Sliced("Frame", imageObject, "painting_frame", look.frameScale);
    Stretch(frame->GameObject());
    auto* paintingObject = GameObject::Create("Painting", imageObject);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Stretch(paintingObject, look.inset);
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    // Here the frame is the painting's sibling, so fading or moving the painting alone leaves the
    // frame in place; the image's own canvas group covers both. The option cards do it the other
    // way, with the frame as a child.
    painting->_frameImage = frame;
    image->_orientationHandler = painting;
    image->_shine = ArtworkWithShine(painting, look.shineBand.x, look.shineBand.y);
    auto* preview = imageObject->AddComponent<CollectiblePreview>();
    preview->_rectTransform = image->_rectTransform;
    if (holder) holder->_preview = preview;
    if (zoomButton) {
        // Added last and stretched over the whole image, so a tap on the frame counts as well as
        // one on the picture.
        auto* zoomFace = Picture("ZoomButton", imageObject, nullptr, Engine::Color(0, 0, 0, 0));
        Stretch(zoomFace->GameObject());
        *zoomButton = ButtonOn<BaseButtonView>(zoomFace);
    }
    return image;
}

CollectibleInfoSection* MetaPopupTemplates::FootInfoSection(GameObject* root, bool withArtist, Vector2 size, float y,
                                                            Engine::Color panelColour) {
    CollectibleInfoSection* section = InfoSection(root, withArtist);
    RectTransform* sectionRect = section->_rectTransform;
    // InfoSection leaves its rect unplaced, so the caller must do it. With anchor and pivot both
    // at the bottom centre, y is the distance from the root's lower edge to the section's, and a
    // larger size grows upwards.
    sectionRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    sectionRect->SetPivot({0.5f, 0});
    sectionRect->SetSizeDelta(size);
    sectionRect->SetAnchoredPosition({0, y});
    auto* panel = Sliced("Panel", section->GameObject(), "panel_frame", 1.6f, panelColour);
    Stretch(panel->GameObject());
    // The panel is created after the texts, so it has to be moved behind them or it would cover
    // them.
    panel->GameObject()->SetAsFirstSibling();
    panel->SetRaycastTarget(true);
    ShrinkOnOneLine(section->_nameText, 24, 15);
    return section;
}

CollectibleInfoSection* MetaPopupTemplates::InfoSection(GameObject* parent, bool withArtist) {
    auto* sectionObject = GameObject::Create("InfoSection", parent);
    auto* section = sectionObject->AddComponent<CollectibleInfoSection>();
    section->_rectTransform = RectTransform::Ensure(sectionObject);
    section->_canvasGroup = sectionObject->AddComponent<Engine::CanvasGroup>();
    // Every row hangs from the section's top edge.
    auto row = [](QuenorTMP* text, float y, Vector2 size) { Place(text->GameObject(), {0.5f, 1}, {0, y}, size); };
    auto rowNode = [sectionObject](const char* name, float y, Vector2 size) {
        GameObject* go = GameObject::Create(name, sectionObject);
        Place(go, {0.5f, 1}, {0, y}, size);
        return go;
    };
    section->_nameText = Label("Name", sectionObject, {0, 0}, {320, 34}, 26, Hex(Gold), SerifFont);
    // Label has already placed the text by its own rule, so it is placed again to hang from the
    // top edge. The body text below gets the same treatment.
    row(section->_nameText, -23, {320, 34});
    section->_nameTextFader = Fader(section->_nameText);
    // y is the centre of the next row, measured down from the top edge. With an artist the rows
    // stand at -53 (artist), -81 (date), -105 (location) and -173 (body), whose foot at -228 just
    // fits the 230 high draggable section. Without one the rest moves up by 28, and the artist's
    // group, text and fader stay unassigned, so code that uses them has to allow for that.
    float y = -53;
    if (withArtist) {
        section->_artistGroup = rowNode("ArtistRow", y, {320, 22});
        section->_artistText = Label("Artist", section->_artistGroup, {0, 0}, {320, 22}, 16, Hex(Ivory), SansFont);
        section->_artistTextFader = Fader(section->_artistText);
        y -= 28;
    }
    GameObject* separatorObject = rowNode("SeparatorTitle", y, {300, 20});
    auto* separator = separatorObject->AddComponent<SeparatorTitle>();
    separator->_canvasGroup = separatorObject->AddComponent<Engine::CanvasGroup>();
    separator->_lineLeft = Picture("LineLeft", separatorObject, nullptr, Hex("#D9A441", 0.8f));
    Place(separator->_lineLeft->GameObject(), {0.5f, 0.5f}, {-100, 0}, {80, 2});
    separator->_lineRight = Picture("LineRight", separatorObject, nullptr, Hex("#D9A441", 0.8f));
    Place(separator->_lineRight->GameObject(), {0.5f, 0.5f}, {100, 0}, {80, 2});
    section->_dateText = Label("Date", separatorObject, {0, 0}, {110, 20}, 15, Hex("#D9A441"), SansFont);
    // The date is also the separator's title, one text object held by both. It is 110 wide, and
    // the lines start 60 from the middle, so 5 units stay free on each side.
    separator->_text = section->_dateText;
    section->_separatorTitle = separator;
    section->_locationGroup = rowNode("LocationRow", y - 24, {320, 18});
    section->_locationText = Label("Location", section->_locationGroup, {0, 0}, {320, 18}, 13, Hex(Ivory, 0.7f), SansFont);
    section->_bodyText = Label("Body", sectionObject, {0, 0}, {310, 110}, 14, Hex(Ivory, 0.92f), SansFont);
    row(section->_bodyText, y - 92, {310, 110});
    section->_bodyTextFader = Fader(section->_bodyText);
    return section;
}

void MetaPopupTemplates::Register() {
    // The first template stands for the whole set, so a second call returns without registering
    // anything twice. A new template belongs below this check with the others.
    if (Templates::Exists(CollectionComplete)) return;
    Templates::Register(CollectionComplete, BuildCollectionComplete);
    Templates::Register(PaintingCongrats, BuildPaintingCongrats);
    Templates::Register(MetaTutorial, BuildMetaTutorial);
    Templates::Register(PaintingClaim, BuildPaintingClaim);
    Templates::Register(PaintingSelection, BuildPaintingSelection);
    Templates::Register(PaintingInfo, BuildPaintingInfo);
}
