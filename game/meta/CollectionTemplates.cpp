// The movement room's look: the movement's own pattern over a deep teal wall, the movement's name in
// gold at the top with the gallery's label under it, each painting in its gilt frame on the wall with
// its texts on a midnight panel below that drags open, gold page dots and the way back at the foot.
#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SalesBadge.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectibleInfoControllers.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/CollectionInstallers.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/meta/MovementItemView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/PaintingInfoPopup.h"
#include "game/meta/RoomPopup.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr const char* RoomGold = "#F2C14E";
constexpr const char* RoomIvory = "#F6F1E7";
constexpr const char* RoomWall = "#1F3B3F";
constexpr int RoomSerif = 3;
constexpr int RoomSans = 2;
// Both the viewport and each exhibit take this size, so one painting page fills the view exactly.
constexpr Vector2 GalleryViewport{375, 440};
// Also gives the preview its collapsed height, which keeps the closed preview as high as the
// frame's object.
constexpr Vector2 ExhibitFrame{230, 172};

void BuildDot(GameObject& root) {
    auto* dot = root.AddComponent<NavigationDot>();
    dot->_selfRectTransform = RectTransform::Ensure(&root);
    dot->_selfRectTransform->SetSizeDelta({9, 9});
    // Half the dot's side of 9, which rounds the square into a circle; another size needs another
    // radius.
    root.AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(4.5f));
    auto* renderer = root.AddComponent<SDFSingleRenderer>();
    renderer->SetColor(Hex(RoomIvory));
    dot->graphic = renderer;
}

// One painting on the wall: its frame near the top, its texts on the panel below.
void BuildExhibit(GameObject& root) {
    RectTransform* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta(GalleryViewport);
    auto* exhibit = root.AddComponent<ExhibitElement>();
    exhibit->_rectTransform = rect;
    exhibit->_maxBodyLines = 4;
    // The holder is completed in two steps further down: its preview once the image object exists,
    // its info section once the foot panel is built.
    exhibit->_menuHolder = root.AddComponent<CollectibleMenuHolderView>();

    auto* imageObject = GameObject::Create("PaintingImage", &root);
    // Frame, artwork and badge all hang under this object, so they move with its rect. Its centre
    // lies 98 below the exhibit's top edge; at a height of 172 it covers 12 to 184 below that
    // edge.
    RectTransform* imageRect = Place(imageObject, {0.5f, 1}, {0, -98}, ExhibitFrame);
    auto* frame = Sliced("Frame", imageObject, "painting_frame", 1.0f);
    Stretch(frame->GameObject());
    exhibit->_frameRectTransform = RectTransform::Ensure(frame->GameObject());
    auto* paintingObject = GameObject::Create("Painting", imageObject);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Stretch(paintingObject, 14);
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    painting->_frameImage = frame;
    MetaPopupTemplates::ArtworkWithShine(painting, 40, 150);
    exhibit->_painting = painting;
    exhibit->_paintingRectTransform = painting->_rectTransform;
    // The button sits on the artwork's image, which ArtworkWithShine above provides, so the two
    // calls must keep this order.
    exhibit->_paintingButton = ButtonOn<BaseButtonView>(painting->_artworkImage);
    auto* preview = imageObject->AddComponent<CollectiblePreview>();
    preview->_rectTransform = imageRect;
    preview->_collapsedHeight = ExhibitFrame.y;
    exhibit->_menuHolder->_preview = preview;

    auto* pill = Sliced("NewBadge", imageObject, "panel_frame", 4, Hex("#C8553D"));
    // Tied to the image's top right corner with its centre 40 to the left: at a width of 112 the
    // pill starts 96 inside the edge and sticks out 16 beyond it.
    Place(pill->GameObject(), {1, 1}, {-40, -2}, {112, 24});
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    badge->CanvasGroup = pill->GameObject()->AddComponent<Engine::CanvasGroup>();
    badge->SalesText = FillLabel("Text", pill->GameObject(), 13, Hex(RoomIvory), RoomSans);
    // The template starts with the badge off, so an exhibit shows none until other code turns it
    // on.
    pill->GameObject()->SetActive(false);
    exhibit->_newBadge = badge;

    constexpr Vector2 Panel{335, 220};
    CollectibleInfoSection* section = MetaPopupTemplates::FootInfoSection(&root, true, Panel, 0, Hex("#1E2A3A", 0.94f));
    RectTransform* sectionRect = section->_rectTransform;
    auto* drag = section->GameObject()->AddComponent<ViewportDragHandler>();
    // The handler works on the section's own rect, so its width and collapsed height must be the
    // Panel size the section was built with. Dragged open it grows from 220 to 400, still less
    // than the exhibit's 440.
    drag->_viewport = sectionRect;
    drag->_viewportWidth = Panel.x;
    drag->_viewportCollapsedHeight = Panel.y;
    drag->_viewportExpandedHeight = 400;
    drag->_canvasGroup = section->_canvasGroup;
    section->GameObject()->AddComponent<BodyContentHorizontalForwarder>();
    exhibit->_menuHolder->_infoSection = section;
}

// `centre` is measured from the parent's middle. The label is 24 narrower and 12 lower than the
// face, so a 236 by 50 button leaves 212 by 38 for its text. `label` hands the text back to a
// caller that wants it and may be null.
BaseButtonView* TextButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size, QuenorTMP** label) {
    auto* face = Sliced(name, parent, "panel_frame", 3.0f, Hex(RoomGold));
    Place(face->GameObject(), {0.5f, 0.5f}, centre, size);
    auto* view = ButtonOn<BaseButtonView>(face);
    view->buttonText = Label("Label", face->GameObject(), {0, 1}, {size.x - 24, size.y - 12}, 20, Hex("#1E2A3A"), RoomSerif);
    // Long texts shrink from size 20 down to 13 to stay on one line within the face.
    ShrinkOnOneLine(view->buttonText, 20, 13);
    if (label) *label = view->buttonText;
    return view;
}

// Builds the popup from back to front: wall, pattern, veil and floor, then title and close button,
// the gallery, the empty state and the row at the foot. The gallery and the empty state are
// separate full-size objects, so either can be switched as a whole; the template starts with the
// gallery on.
void BuildRoom(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<RoomPopupView>();
    view->_rootCanvas = root.AddComponent<Engine::Canvas>();
    // Sorting is overridden so that the order set next counts for this canvas itself and not
    // through its parent.
    view->_rootCanvas->SetOverrideSorting(true);
    view->_rootCanvas->SetSortingOrder(31);   // over the menu's pages, under the zoom
    root.AddComponent<Engine::GraphicRaycaster>();

    auto* wall = Picture("Wall", &root, nullptr, Hex(RoomWall));
    Stretch(wall->GameObject());
    // Set explicitly because the whole wall is the background button and has to receive taps.
    wall->SetRaycastTarget(true);
    view->_backgroundButton = ButtonOn<BaseButtonView>(wall);
    // Has no sprite and zero alpha at first, so nothing of it shows until a movement's pattern is
    // set and made visible.
    view->_texturedBackground = Picture("Pattern", &root, nullptr, Engine::Color(1, 1, 1, 0.0f));
    Stretch(view->_texturedBackground->GameObject());
    // The wall's own colour at 55 % lies over the pattern and mutes it, whatever the pattern's
    // colours are.
    auto* veil = Picture("Veil", &root, nullptr, Hex(RoomWall, 0.55f));
    Stretch(veil->GameObject());
    auto* floor = Picture("Floor", &root, nullptr, Hex("#162B2E"));
    // The centre is half the height above the bottom edge, so the strip of 120 rests exactly on
    // that edge.
    Place(floor->GameObject(), {0.5f, 0}, {0, 60}, {375, 120});

    view->_title = Label("Title", &root, {0, 292}, {280, 40}, 28, Hex(RoomGold), RoomSerif);
    ShrinkOnOneLine(view->_title, 28, 16);
    auto* close = Picture("CloseButton", &root, "icon_close", Hex(RoomIvory));
    Place(close->GameObject(), {0.5f, 0.5f}, {158, 292}, {30, 30});
    view->_closeButton = ButtonOn<BaseButtonView>(close);

    // The gallery and what goes with it.
    auto* collection = GameObject::Create("Collection", &root);
    Stretch(collection);
    view->_collectionObj = collection;
    view->_galleryCountText = Label("GalleryCount", collection, {0, 258}, {240, 24}, 16, Hex(RoomIvory, 0.8f), RoomSans);
    auto* gallery = Picture("Gallery", collection, nullptr, Engine::Color(0, 0, 0, 0));
    RectTransform* viewport = Place(gallery->GameObject(), {0.5f, 0.5f}, {0, 10}, GalleryViewport);
    // The picture is fully transparent and serves as the surface for drags, so it must be a
    // raycast target although nothing of it is seen.
    gallery->SetRaycastTarget(true);
    auto* holder = GameObject::Create("Paintings", gallery->GameObject());
    view->_paintingsHolder = RectTransform::Ensure(holder);
    // Pinned to the viewport's right edge and stretched over its height. With the pivot on the
    // right as well, a wider holder grows to the left: at 3 * 375 = 1125 it would reach 750 past
    // the viewport's left edge. Code that places pages or scrolls must count from the right.
    view->_paintingsHolder->SetAnchors({1, 0}, {1, 1});
    view->_paintingsHolder->SetPivot({1, 0.5f});
    view->_paintingsHolder->SetSizeDelta({GalleryViewport.x, 0});
    view->_scrollRect = gallery->GameObject()->AddComponent<Engine::ScrollRect>();
    view->_scrollRect->SetViewport(viewport);
    view->_scrollRect->SetContent(view->_paintingsHolder);
    view->_scrollRect->SetHorizontal(true);
    view->_scrollRect->SetVertical(false);
    // Without inertia the content stops when the drag ends, so coming to rest on a painting is
    // left to the code that drives the scroll.
    view->_scrollRect->SetInertia(false);
    view->_scrollRectEventRelay = gallery->GameObject()->AddComponent<ScrollRectEventRelay>();
    view->_scrollRectEventRelay->SetScrollRect(view->_scrollRect);
    // Stored as a template key, unlike the dot below, which is stored as a component.
    view->_itemTemplate = CollectionTemplates::Exhibit;

    auto* dots = Node("NavigationDots", collection, {0, -228}, {160, 12});
    view->_navigationDotsHolder = dots->GameObject()->AddComponent<NavigationDotsHolder>();
    view->_navigationDotsHolder->selfRectTransform = dots;
    view->_navigationDotsHolder->canvasGroup = dots->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The template is fetched and used on the spot, so RoomDot has to be registered by the time
    // this builder runs.
    view->_navigationDotsHolder->dotTemplate = Templates::Get(CollectionTemplates::RoomDot)->GetComponent<NavigationDot>();
    view->_navigationDotsHolder->selectedColor = Hex(RoomGold);
    view->_navigationDotsHolder->defaultColor = Hex(RoomIvory, 0.45f);

    auto* swipe = Node("SwipeHint", collection, {0, -250}, {240, 24});
    view->_swipeContainer = swipe->GameObject();
    // Text and arrows start at zero alpha inside an inactive container, so showing the hint takes
    // both steps: activating the container and raising the alpha of all three.
    view->_swipeText = Label("SwipeText", swipe->GameObject(), {0, 0}, {160, 24}, 15, Hex(RoomIvory, 0), RoomSans);
    view->_swipeArrowLeft = Picture("ArrowLeft", swipe->GameObject(), "icon_back", Hex(RoomIvory, 0));
    Place(view->_swipeArrowLeft->GameObject(), {0.5f, 0.5f}, {-96, 0}, {18, 18});
    view->_swipeArrowRight = Picture("ArrowRight", swipe->GameObject(), "icon_back", Hex(RoomIvory, 0));
    Place(view->_swipeArrowRight->GameObject(), {0.5f, 0.5f}, {96, 0}, {18, 18});
    // The same back icon as on the left, mirrored by a negative x scale to point right.
    view->_swipeArrowRight->GameObject()->SetLocalScale({-1, 1, 1});
    swipe->GameObject()->SetActive(false);

    // A child of the root and not of Collection, so it can still show when the gallery object is
    // switched off.
    auto* empty = GameObject::Create("EmptyCollection", &root);
    Stretch(empty);
    view->_emptyCollectionObj = empty;
    auto* emptyFrame = Sliced("EmptyFrame", empty, "painting_frame", 1.0f, Hex(RoomIvory, 0.35f));
    Place(emptyFrame->GameObject(), {0.5f, 0.5f}, {0, 90}, {200, 150});
    view->_emptyGalleryText = Label("EmptyGalleryText", empty, {0, -40}, {300, 90}, 19, Hex(RoomIvory, 0.92f), RoomSans);
    empty->SetActive(false);

    // The way back, in a row of its own.
    auto* row = Node("BackRow", &root, {0, -290}, {250, 54});
    // The group lays out the back button alone. The next and previous buttons are children of the
    // root, so showing or hiding them does not shift it.
    view->_backToMovementsHorizontal = row->GameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    view->_backToMovementsButton = TextButton("BackToMuseumButton", row->GameObject(), {0, 0}, {236, 50}, &view->_backToMovementsLabel);
    view->_nextGalleryButton = TextButton("NextGallery", &root, {150, -290}, {40, 40}, nullptr);
    view->_previousGalleryButton = TextButton("PreviousGallery", &root, {-150, -290}, {40, 40}, nullptr);
    // Both buttons exist so that the view's fields are filled, but the template starts with only
    // the way back visible.
    view->_nextGalleryButton->GameObject()->SetActive(false);
    view->_previousGalleryButton->GameObject()->SetActive(false);
}

// A museum row: a rounded ivory card framed in gold, the movement's pattern behind its room picture
// on the left, its name and collected count on the right, the "New" pill at the top right.
void BuildMovementRow(GameObject& root) {
    RectTransform* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta({330, 84});
    auto* row = root.AddComponent<MovementItemView>();
    row->_rectTransform = rect;
    root.AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(14));
    row->_sdfRenderer = root.AddComponent<SDFSingleRenderer>();
    row->_sdfRenderer->SetColor(Hex("#FFFDF8"));
    // An invisible picture over the full row carries the button, so a tap counts anywhere on the
    // card and not just on its text or picture.
    auto* hit = Picture("Hit", &root, nullptr, Engine::Color(0, 0, 0, 0));
    Stretch(hit->GameObject());
    row->_button = ButtonOn<BaseButtonView>(hit);
    row->_patternImage = Picture("Pattern", &root, nullptr, Hex(RoomWall));
    // Pattern and room picture share a centre 50 from the left edge. The 80 by 70 pattern shows 4
    // on each side and 3 above and below the 72 by 64 area of the picture; move them together.
    Place(row->_patternImage->GameObject(), {0, 0.5f}, {50, 0}, {80, 70});
    row->_backgroundImage = Picture("RoomPicture", &root, nullptr);
    // A picture of other proportions is fitted into its area and not stretched.
    row->_backgroundImage->SetPreserveAspect(true);
    Place(row->_backgroundImage->GameObject(), {0, 0.5f}, {50, 0}, {72, 64});
    row->_movementName = Label("MovementName", &root, {0, 0}, {200, 32}, 20, Hex("#2B2B2B"), RoomSerif);
    // Replaces the position given to Label, tying the name to the left edge. Centred at 210 and
    // 200 wide, it runs from 110 to 310 in a row of 330, clear of the pattern, which ends at 90.
    Place(row->_movementName->GameObject(), {0, 0.5f}, {210, 14}, {200, 32});
    ShrinkOnOneLine(row->_movementName, 20, 13);
    row->_paintingCount = Label("PaintingCount", &root, {0, 0}, {200, 24}, 17, Hex("#2F7F86"), RoomSans);
    Place(row->_paintingCount->GameObject(), {0, 0.5f}, {210, -16}, {200, 24});
    auto* pill = Sliced("NewBadge", &root, "panel_frame", 4, Hex("#C8553D"));
    Place(pill->GameObject(), {1, 1}, {-34, -2}, {60, 22});
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    badge->SalesText = FillLabel("Text", pill->GameObject(), 12, Hex(RoomIvory), RoomSans);
    pill->GameObject()->SetActive(false);
    row->_newBadge = badge;
}

}  // namespace

// Nothing here asks for the two controllers, so NonLazy has them created without waiting for a
// first request.
void CollectionInstaller::Install(K::Context& context) {
    context.Register<RoomPopupViewController>().FromNew().ToSelf().NonLazy();
    context.Register<PaintingInfoPopupViewController>().FromNew().ToSelf().NonLazy();
}

void CollectionMonoInstaller::Install(K::Context& context) {
    // The room view is taken as given, while the other two templates are optional: a null one
    // leaves its factory or pool unregistered.
    context.RegisterFactory<RoomPopupViewFactory>(_roomPopupView).To<K::IViewSource<IRoomPopupView>>();
    if (_paintingInfoPopupView)
        context.RegisterFactory<PaintingInfoPopupViewFactory>(_paintingInfoPopupView).To<K::IViewSource<IPaintingInfoPopupView>>();
    if (_movementItemView) context.RegisterPool<MovementItemViewPool>(_movementItemView).WithMinimumCount(8).NonLazy();
}

namespace CollectionTemplates {

// Has to run before AddInstallers, which asks for templates by these keys. The dot comes before
// the room because BuildRoom fetches it. The painting info template is not among these; its key
// belongs to MetaPopupTemplates.
void Register() {
    Templates::Register(RoomDot, BuildDot);
    Templates::Register(Exhibit, BuildExhibit);
    Templates::Register(RoomView, BuildRoom);
    Templates::Register(MovementRow, BuildMovementRow);
}

// A root without a Context is left untouched, so the context component has to be added first.
void AddInstallers(GameObject& root) {
    auto* context = root.GetComponent<K::Context>();
    if (!context) return;
    context->AddInstaller(K::ClassTypeReference::Of<CollectionInstaller>());
    // The plain installer is given as a type, but this one is a component that carries template
    // pointers. They are filled in before the context receives it because Install reads them.
    auto* mono = root.AddComponent<CollectionMonoInstaller>();
    mono->_roomPopupView = OriginalOf<RoomPopupView>(RoomView);
    mono->_movementItemView = OriginalOf<MovementItemView>(MovementRow);
    mono->_paintingInfoPopupView = OriginalOf<PaintingInfoPopupView>(MetaPopupTemplates::PaintingInfo);
    context->AddMonoInstaller(mono);
}

}  // namespace CollectionTemplates
