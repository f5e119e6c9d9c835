// The statues' popups: a midnight gallery with the statue standing on a soft gold halo over a plinth,
// its month in gold serif above it, its texts on a midnight panel below that drags open, gold buttons.
#include "game/museum/StatuePopupTemplates.h"

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleTemplates.h"
#include "game/economy/SalesBadge.h"
#include "game/museum/StatuePopups.h"
#include "game/museum/StatueRoomPopup.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/CollectionInstallers.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/StatueView.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr const char* StatueGold = "#F2C14E";
constexpr int StatueSerif = 3;
constexpr int StatueSans = 2;
constexpr int PopupSortingOrder = 60;   // over the daily panel (50), under the zoom (90)
// A claim or info popup at 60 therefore also draws over an open statue room at 31.
constexpr int RoomSortingOrder = 31;    // over the museum page, as the painting rooms
// Both the room's viewport and the size of one card, so a card fills the view exactly. Centred at
// y -10 it spans 270 down to -290, which leaves the title (bottom edge 272) above it and the dots
// (top edge -298) below it.
constexpr Vector2 RoomViewport{375, 560};

// Gives a popup its own layer. A nested canvas follows its parent's order unless overriding is
// switched on, and it needs its own raycaster for its buttons to receive taps.
void OwnCanvas(GameObject& root, int order) {
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    root.AddComponent<Engine::GraphicRaycaster>();
}

// The popup's own full-screen ground, so nothing of the page under it shows through; taps pass
// through it to the backdrop.
GameObject* PopupPanel(GameObject& root, BasePopup& popup) {
    // The rect and canvas group are stored on the popup because the closing animation fades the
    // whole panel through that one group.
    auto* panel = GameObject::Create("Panel", &root);
    popup._panelRect = Stretch(panel);
    popup._panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    // Made before any other child of the panel, so whatever the builders add later draws over it.
    auto* ground = Picture("Ground", panel, nullptr, Hex(Palette::Midnight));
    Stretch(ground->GameObject());
    ground->SetRaycastTarget(false);
    return panel;
}

// The statue on its halo and plinth, rendered by its own camera far behind the canvas; a tap on it
// reaches `relay` when one is asked for.
StatueImage* StatuePicture(GameObject* parent, CollectibleMenuHolderView* holder, Vector2 centre, Vector2 size,
                           ScrollRectEventRelay** relay) {
    // The corner radius is half the side, which makes the square a circle: a picture 220 wide gets
    // a halo 198 across with radius 99. It is made before the image so the statue draws in front
    // of it.
    TemplateBuilders::Rounded("Halo", parent, {0.5f, 0.5f}, {centre.x, centre.y + 10}, {size.x * 0.9f, size.x * 0.9f}, size.x * 0.45f,
            Hex(StatueGold, 0.12f));
    // Sits at the picture's lower edge. For the claim popup, centre 150 and height 250 give 150 -
    // 125 + 4 = 29, so the 14 high bar reaches from 22 to 36, and the picture ends at 25.
    TemplateBuilders::Rounded("Plinth", parent, {0.5f, 0.5f}, {centre.x, centre.y - size.y / 2 + 4}, {size.x * 0.62f, 14}, 7, Hex(StatueGold, 0.75f));
    auto* imageObject = GameObject::Create("StatueImage", parent);
    RectTransform* rect = Place(imageObject, {0.5f, 0.5f}, centre, size);
    auto* image = imageObject->AddComponent<StatueImage>();
    image->_canvasGroup = imageObject->AddComponent<Engine::CanvasGroup>();
    // Sized, not stretched: the image re-pivots its render to the top as it sets up.
    auto* rawObject = GameObject::Create("Render", imageObject);
    Place(rawObject, {0.5f, 0.5f}, {0, 0}, size);
    image->_rawImage = rawObject->AddComponent<Engine::RawImage>();
    // The render is what catches the finger: the preview input and the optional relay are both
    // components of this same object.
    image->_rawImage->SetRaycastTarget(true);
    image->_aspectFitter = rawObject->AddComponent<Engine::AspectRatioFitter>();
    // The height stays as placed and the width follows the render's aspect ratio, so the statue is
    // not squeezed.
    image->_aspectFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    image->_displayArea = rect;
    auto* input = rawObject->AddComponent<StatuePreviewInput>();
    input->SetStatueRendererImage(image->_rawImage);
    // The input starts switched off; nothing in this builder turns it on.
    input->SetEnabled(false);
    GameObject* stage = nullptr;
    // StatueStage returns the camera and writes the stage through its second argument, so the view
    // root below can be set only after this call.
    input->SetCamera(DailyPuzzleTemplates::StatueStage(imageObject, &stage));
    image->_statueViewRoot = stage;
    image->_statuePreviewInput = input;
    if (relay) *relay = rawObject->AddComponent<ScrollRectEventRelay>();
    auto* preview = imageObject->AddComponent<CollectiblePreview>();
    preview->_rectTransform = rect;
    // Taken from the picture's own size, so the preview's collapsed height agrees with the layout:
    // 250 in the claim popup, 240 in the info popup, 230 on a card.
    preview->_collapsedHeight = size.y;
    if (holder) holder->_preview = preview;
    return image;
}

// The statue's texts under it; dragged up, they grow over the shrinking statue.
ViewportDragHandler* StatueTexts(GameObject* panel, CollectibleMenuHolderView* holder, float y) {
    // Needs a holder, unlike StatuePicture, which accepts null: the section made here is read back
    // from the holder on the next line to limit the name's size to between 26 and 16.
    ViewportDragHandler* drag = MetaPopupTemplates::DraggableInfoSection(panel, holder, y);
    ShrinkOnOneLine(holder->_infoSection->_nameText, 26, 16);
    return drag;
}

BaseButtonView* GoldPill(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    auto* face = Sliced(name, parent, "panel_frame", 3.0f, Hex(StatueGold));
    Place(face->GameObject(), {0.5f, 0.5f}, centre, size);
    auto* view = ButtonOn<BaseButtonView>(face);
    // The label is kept 12 units from each side and lifted by 1: a pill of 210 x 58 has a label of
    // 186 x 44.
    view->buttonText = Label("Label", face->GameObject(), {0, 1}, {size.x - 24, size.y - 14}, 22, Hex(Palette::Midnight), StatueSerif);
    return view;
}

BaseButtonView* CloseCross(GameObject* parent, Vector2 centre) {
    auto* ring = Sliced("CloseButton", parent, "panel_frame", 3.0f, Hex(StatueGold));
    Place(ring->GameObject(), {0.5f, 0.5f}, centre, {44, 44});
    auto* cross = Picture("Cross", ring->GameObject(), "icon_close", Hex(Palette::Midnight));
    Place(cross->GameObject(), {0.5f, 0.5f}, {0, 0}, {22, 22});
    // The button is put on the ring and not on the cross, so the tap area is the full 44 x 44 and
    // not the 22 x 22 icon.
    return ButtonOn<BaseButtonView>(ring);
}

SalesBadge* NewBadge(GameObject* parent, Vector2 centre) {
    auto* pill = Sliced("NewBadge", parent, "panel_frame", 4, Hex("#C8553D"));
    Place(pill->GameObject(), {0.5f, 0.5f}, centre, {72, 24});
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    // Stored on the badge so that the popups can fade it as a whole without looking the component
    // up.
    badge->CanvasGroup = pill->GameObject()->AddComponent<Engine::CanvasGroup>();
    badge->SalesText = FillLabel("Text", pill->GameObject(), 13, Hex(Palette::Ivory), StatueSans);
    // Starts hidden. The popup's controller shows it when the statue is new, and the animations
    // leave a hidden badge out.
    pill->GameObject()->SetActive(false);
    return badge;
}

// The order of the calls is the drawing order: backdrop, panel, statue, then the texts, which must
// come after the statue to grow over it. The holder has to exist before both, as each of them
// stores its part in it.
void BuildClaim(GameObject& root) {
    Stretch(&root);
    OwnCanvas(root, PopupSortingOrder);
    auto* view = root.AddComponent<StatueClaimPopupView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.97f));
    GameObject* panel = PopupPanel(root, *view);
    view->_menuHolder = panel->AddComponent<CollectibleMenuHolderView>();
    StatuePicture(panel, view->_menuHolder, {0, 150}, {220, 250}, &view->_eventRelay);
    view->_viewportDragHandler = StatueTexts(panel, view->_menuHolder, -95);
    view->_bottomButtonsClaimParent = Node("BottomButtons", panel, {0, -262}, {300, 60})->GameObject();
    view->_claimButton = GoldPill("ClaimButton", view->_bottomButtonsClaimParent, {0, 0}, {210, 58});
    // Reaches from 108 to 152, just right of the claim button's edge at 105. It is switched off
    // below, so the claim button stands alone in the row.
    view->_shareButtonClaim = GoldPill("ShareButton", view->_bottomButtonsClaimParent, {130, 0}, {44, 44});
    view->_shareButtonClaim->GameObject()->SetActive(false);
}

// Built like the claim popup, with a header above the statue. From the top: title 310 to 270,
// badge 270 to 246, statue 240 to 0. The title ends at x 120 and the cross begins at 128, so the
// two don't touch.
void BuildInfo(GameObject& root) {
    Stretch(&root);
    OwnCanvas(root, PopupSortingOrder);
    auto* view = root.AddComponent<StatueInfoPopupView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.97f));
    GameObject* panel = PopupPanel(root, *view);
    view->_menuHolder = panel->AddComponent<CollectibleMenuHolderView>();
    view->_monthTitle = Label("MonthTitle", panel, {0, 290}, {240, 40}, 30, Hex(StatueGold), StatueSerif);
    view->_newBadge = NewBadge(panel, {0, 258});
    StatuePicture(panel, view->_menuHolder, {0, 120}, {210, 240}, &view->_eventRelay);
    view->_viewportDragHandler = StatueTexts(panel, view->_menuHolder, -105);
    view->_closeButtonInfo = CloseCross(panel, {150, 290});
    view->_bottomButtonsInfoParent = Node("BottomButtons", panel, {0, -262}, {300, 60})->GameObject();
    view->_shareButtonInfo = GoldPill("ShareButton", view->_bottomButtonsInfoParent, {0, 0}, {150, 50});
    view->_shareButtonInfo->GameObject()->SetActive(false);
}

// One card: the month at the top with its badge, the statue, its texts at the foot.
void BuildCard(GameObject& root) {
    RectTransform* rect = RectTransform::Ensure(&root);
    // A card has a fixed size instead of stretching, since it lies in a strip wider than the
    // viewport once there are several.
    rect->SetSizeDelta(RoomViewport);
    auto* card = root.AddComponent<StatueExhibitElement>();
    card->_rectTransform = rect;
    card->_menuHolder = root.AddComponent<CollectibleMenuHolderView>();
    card->_monthTitle = Label("MonthTitle", &root, {0, 250}, {240, 36}, 26, Hex(StatueGold), StatueSerif);
    card->_newBadge = NewBadge(&root, {0, 222});
    // No click relay is asked for here, so a card's picture carries only the preview input.
    StatuePicture(&root, card->_menuHolder, {0, 80}, {190, 230}, nullptr);
    constexpr Vector2 Foot{335, 200};
    CollectibleInfoSection* section = MetaPopupTemplates::FootInfoSection(&root, true, Foot, 0, Hex(Palette::Midnight, 0.94f));
    // The drag handler is wired by hand because FootInfoSection returns a plain section. The texts
    // open from 200 to 420 high, which leaves 140 of the card's 560 for the statue.
    auto* drag = section->GameObject()->AddComponent<ViewportDragHandler>();
    drag->_viewport = section->_rectTransform;
    drag->_viewportWidth = Foot.x;
    drag->_viewportCollapsedHeight = Foot.y;
    drag->_viewportExpandedHeight = 420;
    drag->_canvasGroup = section->_canvasGroup;
    section->GameObject()->AddComponent<BodyContentHorizontalForwarder>();
    card->_menuHolder->_infoSection = section;
}

void BuildRoom(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<StatueRoomPopupView>();
    OwnCanvas(root, RoomSortingOrder);
    // Read back from the root, so OwnCanvas has to run first.
    view->_rootCanvas = root.GetComponent<Engine::Canvas>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.98f));
    GameObject* panel = PopupPanel(root, *view);
    view->_title = Label("Title", panel, {0, 292}, {260, 40}, 28, Hex(StatueGold), StatueSerif);
    auto* setter = view->_title->GameObject()->AddComponent<SimpleLocalizationSetter>();
    setter->textHolder = view->_title;
    setter->localizationKey = "Busts";
    view->_closeButton = CloseCross(panel, {150, 292});
    view->_shareButton = GoldPill("ShareButton", panel, {-150, 292}, {44, 44});
    view->_shareButton->GameObject()->SetActive(false);

    // Fully transparent but still a raycast target, so a drag that starts beside a statue also
    // moves the gallery.
    auto* gallery = Picture("Gallery", panel, nullptr, Engine::Color(0, 0, 0, 0));
    RectTransform* viewport = Place(gallery->GameObject(), {0.5f, 0.5f}, {0, -10}, RoomViewport);
    gallery->SetRaycastTarget(true);
    view->_galleryCanvasGroup = gallery->GameObject()->AddComponent<Engine::CanvasGroup>();
    auto* holder = GameObject::Create("Statues", gallery->GameObject());
    view->_statueElementsHolder = RectTransform::Ensure(holder);
    // Anchored to the viewport's left edge over its full height, with the pivot on the left:
    // widening the strip for more statues extends it to the right and leaves the first one in
    // place. It starts one card wide.
    view->_statueElementsHolder->SetAnchors({0, 0}, {0, 1});
    view->_statueElementsHolder->SetPivot({0, 0.5f});
    view->_statueElementsHolder->SetSizeDelta({RoomViewport.x, 0});
    view->_scrollRect = gallery->GameObject()->AddComponent<Engine::ScrollRect>();
    view->_scrollRect->SetViewport(viewport);
    view->_scrollRect->SetContent(view->_statueElementsHolder);
    view->_scrollRect->SetHorizontal(true);
    view->_scrollRect->SetVertical(false);
    // Without inertia the strip doesn't coast on by itself after a drag is released.
    view->_scrollRect->SetInertia(false);
    view->_scrollRectEventRelay = gallery->GameObject()->AddComponent<ScrollRectEventRelay>();
    view->_scrollRectEventRelay->SetScrollRect(view->_scrollRect);
    view->_statueExhibitElementPrefab = StatuePopupTemplates::Card;

    auto* dots = Node("NavigationDots", panel, {0, -304}, {160, 12});
    view->_navigationDotsHolder = dots->GameObject()->AddComponent<NavigationDotsHolder>();
    view->_navigationDotsHolder->selfRectTransform = dots;
    view->_navigationDotsHolder->canvasGroup = dots->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The dot template is dereferenced at once, so it has to be registered by the time this
    // builder runs.
    view->_navigationDotsHolder->dotTemplate = Templates::Get(CollectionTemplates::RoomDot)->GetComponent<NavigationDot>();
    view->_navigationDotsHolder->selectedColor = Hex(StatueGold);
    view->_navigationDotsHolder->defaultColor = Hex(Palette::Ivory, 0.45f);
}

}  // namespace

void StatuePopupTemplates::Register() {
    // Claim stands for all four templates. A second call ends here, which also keeps the context
    // from being extended twice.
    if (Templates::Exists(Claim)) return;
    Templates::Register(Claim, BuildClaim);
    Templates::Register(Info, BuildInfo);
    Templates::Register(Card, BuildCard);
    Templates::Register(Room, BuildRoom);
    DailyPuzzleTemplates::ExtendContext("StatuePopups", [](GameObject& root, K::Context& context) {
        // The two installers belong together: this one registers the controllers, the other the
        // factories for their views. The mono installer gets both view originals before it is
        // added, because its Install passes them on.
        context.AddInstaller(K::ClassTypeReference::Of<StatuePopupInstaller>());
        auto* mono = root.AddComponent<StatuePopupMonoInstaller>();
        mono->_statueInfoPopupView = OriginalOf<StatueInfoPopupView>(Info);
        mono->_statueClaimPopupView = OriginalOf<StatueClaimPopupView>(Claim);
        context.AddMonoInstaller(mono);
    });
}
