// The museum page: an ivory page above the navigation bar with the gold-ruled title and a round info
// button, a row of four teal tab pills, and under them each tab's panel: the movement and heritage
// rows as framed cards, the busts as twelve month cells in three columns, the achievements as a strip
// of completed medals over a grid of locked ones, or the tab's empty text beside a faint emblem. The
// museum's info pages: three steps over a midnight backdrop.
#include "game/museum/MuseumTemplates.h"

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleTemplates.h"
#include "game/economy/SalesBadge.h"
#include "game/museum/CollectionPage.h"
#include "game/museum/CollectionPageInfo.h"
#include "game/museum/MuseumAchievementList.h"
#include "game/museum/MuseumStatueList.h"
#include "game/meta/CollectionInstallers.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/PaintingDisplay.h"
#include "game/museum/StatuePopupTemplates.h"
#include "game/museum/StatueRoomPopup.h"
#include "game/achievements/AchievementItemView.h"
#include "game/achievements/AchievementScreens.h"
#include "game/achievements/AchievementTemplates.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/museumkit/HeritageCollectionItemView.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"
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

constexpr int MuseumSortingOrder = 20;   // as the shop: over the home page, under the rooms (31)
// The colours are kept as hex strings and parsed by Hex where they are used, often with an opacity
// as second argument, so one gold serves both the solid emblem and the 0.8 frame.
constexpr const char* MuseumInk = "#2B2B2B";
constexpr const char* MuseumGold = "#D9A441";
constexpr const char* MuseumTeal = "#2F7F86";
constexpr const char* MuseumIvory = "#F6F1E7";
constexpr const char* MuseumCard = "#FFFDF8";
constexpr const char* MuseumMidnight = "#1E2A3A";
// Passed as the last argument of the label helpers: the serif for titles, names and arrows, the
// sans for counts, hints and most button texts.
constexpr int MuseumSerif = 3;
constexpr int MuseumSans = 2;
// The tab row is centred 96 below the page's top and is 44 high, so it ends at 118 and leaves a
// gap of 6 above the panels. Moving the row means changing this too.
constexpr float PanelTop = 124;   // the panels start under the tab row

// Shortcut for a box placed from its parent's centre. The call inside is qualified because this
// function hides the helper of the same name, whose extra argument is the anchor.
SDFSingleRenderer* Rounded(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float radius, Engine::Color color) {
    return TemplateBuilders::Rounded(name, parent, {0.5f, 0.5f}, centre, size, radius, color);
}

// The position counts from the parent's top right corner, so a negative x moves the pill inwards.
// The badge's rect and text are wired by hand here. It starts hidden; in a month cell
// StatueCollectionView::SetNewBadge switches it on.
SalesBadge* NewPill(GameObject* parent, Vector2 at, Vector2 size) {
    auto* pill = Sliced("NewBadge", parent, "panel_frame", 4, Hex("#C8553D"));
    Place(pill->GameObject(), {1, 1}, at, size);
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    badge->SalesText = FillLabel("Text", pill->GameObject(), 12, Hex(MuseumIvory), MuseumSans);
    pill->GameObject()->SetActive(false);
    return badge;
}

// A heritage's row: a midnight card framed in gold, an emblem on the left, the name and the count.
void BuildHeritageRow(GameObject& root) {
    RectTransform* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta({330, 136});
    // A fully clear image that still takes raycasts, which makes the whole 330 by 136 row tappable
    // and not just its visible parts.
    auto* face = root.AddComponent<Engine::Image>();
    face->SetColor(Engine::Color(0, 0, 0, 0));
    face->SetRaycastTarget(true);
    auto* row = ButtonOn<HeritageCollectionItemView>(face);
    auto* card = Rounded("Card", &root, {0, 0}, {330, 136}, 16, Hex("#1E2A3A"));
    // Stretching replaces the fixed size given above, so the card follows the row if the row is
    // resized. The frame does the same with an inset of 4.
    Stretch(card->GameObject());
    auto* frame = Sliced("Frame", &root, "panel_frame", 2.0f, Hex(MuseumGold, 0.8f));
    Stretch(frame->GameObject(), 4);
    // The radius of 52 is half the side of 104, which turns the box into a disc. Centred 70 from
    // the left, it ends at 122, and the name's box starts at 226 - 95 = 131.
    auto* plate = Rounded("Plate", &root, {0, 0}, {104, 104}, 52, Hex(MuseumTeal));
    Place(plate->GameObject(), {0, 0.5f}, {70, 0}, {104, 104});
    row->_backgroundImage = Picture("Emblem", plate->GameObject(), "nav_museum", Hex(MuseumGold));
    row->_backgroundImage->SetPreserveAspect(true);
    Place(row->_backgroundImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {62, 62});
    row->_heritageName = Label("HeritageName", &root, {0, 0}, {190, 56}, 20, Hex(MuseumIvory), MuseumSerif);
    Place(row->_heritageName->GameObject(), {0, 0.5f}, {226, 18}, {190, 56});
    // The icon and the number share one parent, so the whole count can be shown or hidden through
    // _artifactCountParent.
    auto* count = GameObject::Create("ArtifactCount", &root);
    Place(count, {0, 0.5f}, {226, -30}, {190, 26});
    row->_artifactCountParent = count;
    auto* icon = Picture("Icon", count, "icon_star", Hex(MuseumGold));
    Place(icon->GameObject(), {0, 0.5f}, {12, 0}, {20, 20});
    row->_artifactCount = Label("Count", count, {0, 0}, {150, 26}, 18, Hex(MuseumGold), MuseumSans);
    // Centred at 104 with a width of 150, the number's box starts at 29, just right of the star,
    // which ends at 22.
    Place(row->_artifactCount->GameObject(), {0, 0.5f}, {104, 0}, {150, 26});
    row->_newBadge = NewPill(&root, {-40, -14}, {64, 22});
}

// A vertical list: a masked viewport filling the panel and a content strip hanging from its top.
RectTransform* ListViewport(GameObject* panel, Engine::ScrollRect** scroll, ScrollRectEventRelay** relay) {
    // Returns the content strip and hands back the scroll and its relay through the two pointers,
    // which are written without a check and so must not be null. The caller stores all three and
    // sets the content's real height.
    auto* viewport = Picture("Viewport", panel, nullptr, Engine::Color::White());
    auto* viewportRect = Stretch(viewport->GameObject());
    // The viewport itself takes raycasts, so a drag that begins in a gap between rows still
    // reaches the scroll.
    viewport->SetRaycastTarget(true);
    // Clipped by rectangle, not stencil: the first-visit highlight lifts a row into a canvas of its own.
    viewport->GameObject()->AddComponent<Engine::RectMask2D>();
    auto* content = RectTransform::Ensure(GameObject::Create("Content", viewport->GameObject()));
    // Anchored along the top edge with its pivot there, the strip grows downwards when its height
    // changes and keeps the viewport's width. The 20 below is a starting height: the busts tab
    // sets 652 and the achievements tab lets a fitter decide.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 20});
    content->SetAnchoredPosition({0, 0});
    *scroll = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
    (*scroll)->SetViewport(viewportRect);
    (*scroll)->SetContent(content);
    (*scroll)->SetHorizontal(false);
    (*scroll)->SetVertical(true);
    *relay = viewport->GameObject()->AddComponent<ScrollRectEventRelay>();
    (*relay)->SetScrollRect(*scroll);
    return content;
}

// One tab's panel below the tab row: its list (the enabled bar) or its empty text (the disabled bar).
template <class TPanel = CollectionTabPanel>
TPanel* Panel(GameObject* parent, const char* name, QuenorTMP** emptyText, const char* emblem) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = Stretch(go);
    // Moves the top edge alone; the panel still reaches the page's sides and bottom.
    rect->SetOffsetMax({0, -PanelTop});
    // The panel type is a template parameter so that the achievements tab can use a type with
    // extra bars while sharing this layout. A type used here needs the canvasGroup, enabledBar and
    // disabledBar members.
    auto* panel = go->AddComponent<TPanel>();
    // One group on the panel's root makes it possible to fade the list and the empty text
    // together.
    panel->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
    panel->enabledBar = GameObject::Create("List", go);
    Stretch(panel->enabledBar);
    panel->disabledBar = GameObject::Create("Empty", go);
    Stretch(panel->disabledBar);
    auto* mark = Picture("Emblem", panel->disabledBar, emblem, Hex(MuseumTeal, 0.18f));
    mark->SetPreserveAspect(true);
    Place(mark->GameObject(), {0.5f, 0.5f}, {0, 70}, {120, 120});
    *emptyText = Label("EmptyText", panel->disabledBar, {0, -40}, {300, 110}, 19, Hex(MuseumInk, 0.8f), MuseumSans);
    // A new panel starts with its list showing and its empty text hidden.
    panel->disabledBar->SetActive(false);
    return panel;
}

// Builds a pill in its unselected look and links it to its panel, which therefore has to be built
// first. The selected and default colours are only stored here, for the tab to swap later.
CollectionTabButton* TabButton(GameObject* row, const char* name, CollectionTabPanel* panel) {
    auto* go = GameObject::Create(name, row);
    auto* rect = RectTransform::Ensure(go);
    rect->SetSizeDelta({86, 38});
    auto* element = go->AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(86);
    element->SetMinWidth(86);   // the page widens a tab to its label, never below this
    auto* tab = go->AddComponent<CollectionTabButton>();
    tab->rectTransform = rect;
    // A radius of 19, half the height of 38, gives fully round ends. The pill is stretched right
    // after, so it widens together with the tab.
    auto* pill = Rounded("Background", go, {0, 0}, {86, 38}, 19, Hex(MuseumCard));
    Stretch(pill->GameObject());
    pill->SetRaycastTarget(true);
    tab->backgroundGraphic = pill;
    tab->_buttonView = ButtonOn<BaseButtonView>(pill);
    auto* label = FillLabel("Label", pill->GameObject(), 14, Hex(MuseumTeal), MuseumSans);
    ShrinkOnOneLine(label, 14, 10);
    // Keeps the text clear of the round ends: the same margin is taken from the left and, negated,
    // from the right.
    RectTransform::Of(label->GameObject())->SetOffsetMin({CollectionTabButton::LabelEnds, 0});
    RectTransform::Of(label->GameObject())->SetOffsetMax({-CollectionTabButton::LabelEnds, 0});
    // One label fills both roles: the button writes its text through buttonText, and the tab
    // reaches the same object through textGraphic.
    tab->_buttonView->buttonText = label;
    tab->textGraphic = label;
    // Repeats the size given to FillLabel and ShrinkOnOneLine above; the three must change
    // together.
    tab->labelFullSize = 14;
    // A child of the tab and not of the pill, created after it, so it draws over the pill's
    // corner.
    auto* dot = Picture("NotifBadge", go, "badge_notification");
    Place(dot->GameObject(), {1, 1}, {-6, -4}, {16, 16});
    dot->GameObject()->SetActive(false);
    tab->_notifBadge = dot->GameObject();
    tab->defaultBackgroundColor = Hex(MuseumCard);
    tab->selectedBackgroundColor = Hex(MuseumTeal);
    tab->defaultTextColor = Hex(MuseumTeal);
    tab->selectedTextColor = Hex(MuseumIvory);
    tab->_collectionTabPanel = panel;
    return tab;
}

// One month: its statue on a soft plinth, the month's name, the statue's name once won.
StatueCollectionView* StatueCell(GameObject* parent, int index) {
    auto* go = GameObject::Create(("Month" + std::to_string(index + 1)).c_str(), parent);
    // Fills row by row, three to a row: index 7, August, gets column 1 and row 2.
    const int column = index % 3, rowIndex = index / 3;
    auto* rect = RectTransform::Ensure(go);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({104, 150});
    // The steps are the cell size plus a gap, 104 + 8 across and 150 + 10 down, below a top margin
    // of 12. Index 0 lands at (-112, -12) and index 7 at (0, -332).
    rect->SetAnchoredPosition({(column - 1) * 112.0f, -(12 + rowIndex * 160.0f)});
    auto* cell = go->AddComponent<StatueCollectionView>();
    // Won, the card stands in a thin gold border.
    auto* claimed = Rounded("ClaimedFrame", go, {0, 0}, {110, 156}, 16, Hex(MuseumGold));
    cell->_claimedView = claimed->GameObject();
    // Created after the claimed frame and so drawn over it. The frame is 110 by 156 against the
    // card's 104 by 150, which leaves a rim of 3 on each side.
    auto* card = Rounded("Card", go, {0, 0}, {104, 150}, 14, Hex(MuseumCard));
    card->SetRaycastTarget(true);
    cell->_button = ButtonOn<BaseButtonView>(card);
    auto* plinth = Rounded("Plinth", go, {0, 12}, {84, 98}, 12, Hex("#E9E1D2"));
    // The plinth and the statue lie over the card but ignore raycasts, so a tap on them reaches
    // the card's button.
    plinth->SetRaycastTarget(false);
    auto* statue = GameObject::Create("Statue", go);
    Place(statue, {0.5f, 0.5f}, {0, 16}, {90, 104});
    cell->_rawImage = statue->AddComponent<Engine::RawImage>();
    cell->_rawImage->SetRaycastTarget(false);
    // A statue not won yet: a dark shape on its plinth.
    cell->_lockedBustMaterial = std::make_shared<Engine::Material>("UI/Default");
    // Each cell makes its own material object. StatueCollectionView::Set puts it on the picture
    // while the month is locked or not won, and takes it off once the statue is won.
    cell->_lockedBustMaterial->name = "LockedBust";
    cell->_lockedBustMaterial->SetColor(Engine::Color(0.05f, 0.08f, 0.12f, 0.55f));
    cell->_monthText = Label("Month", go, {0, -50}, {98, 22}, 15, Hex(MuseumInk), MuseumSerif);
    ShrinkOnOneLine(cell->_monthText, 15, 10);
    // Centred 66 below the middle and 16 high, the name ends at 74, just inside the card's lower
    // edge at 75. A longer name shrinks from 11 to 8 instead of needing more room.
    cell->_titleText = Label("Name", go, {0, -66}, {98, 16}, 11, Hex(MuseumTeal), MuseumSans);
    ShrinkOnOneLine(cell->_titleText, 11, 8);
    // A translucent sheet over the whole cell, created after the statue and the texts so that it
    // dims what lies beneath. The two texts are lifted above it again further down.
    auto* locked = Rounded("Locked", go, {0, 0}, {104, 150}, 14, Hex("#C9C2B4", 0.72f));
    Stretch(locked->GameObject());
    auto* lock = Picture("Lock", locked->GameObject(), "icon_lock", Hex(MuseumInk, 0.7f));
    Place(lock->GameObject(), {0.5f, 0.5f}, {0, 16}, {34, 34});
    cell->_lockedView = locked->GameObject();
    cell->_monthText->GameObject()->SetAsLastSibling();   // a locked month still says which it is
    cell->_titleText->GameObject()->SetAsLastSibling();   // and what wins it
    // The month's progress: a round pie over its pale track, so a small share still reads as one.
    auto* track = Picture("Progress", go, "progress_disc", Hex(MuseumTeal, 0.22f));
    // 18 in from the corner with a size of 22 leaves a margin of 7 on both sides. The disc is
    // created after the texts were moved to the end, so it draws over the locked sheet as well.
    Place(track->GameObject(), {1, 1}, {-18, -18}, {22, 22});
    auto* ring = Picture("Fill", track->GameObject(), "progress_disc", Hex(MuseumTeal));
    Stretch(ring->GameObject());
    // The fill amount has an effect only on an image of the Filled type; as a plain image the disc
    // would show whole at any progress.
    ring->SetType(Engine::Image::Type::Filled);
    ring->SetFillMethod(Engine::Image::FillMethod::Radial360);
    // The track is what gets switched on and off, and the fill goes with it as its child.
    cell->_radialFillObject = track->GameObject();
    cell->_radialFillSlider = ring->GameObject()->AddComponent<RadialFill>();
    cell->_radialFillSlider->SetImage(ring);
    // Hidden until StatueCollectionView::Set finds a month that is partly played.
    track->GameObject()->SetActive(false);
    cell->_newBadge = NewPill(go, {-30, -8}, {50, 18});
    // No not-claimed view, locked text or play button is made here. Those pointers stay null, and
    // both StatueCollectionView::Set and VirtualStatueList::BindCells test for that, so such tests
    // must stay.
    return cell;
}

// The strip's last slot: a teal card with an arrow that opens every completed medal.
void BuildSeeAllButton(GameObject& root) {
    // As wide as the 150 set as itemWidth in BuildAchievementsPanel, so the card takes the same
    // room in the strip as a medal does.
    RectTransform::Ensure(&root)->SetSizeDelta({150, 236});
    auto* card = Rounded("Card", &root, {0, 0}, {150, 236}, 16, Hex(MuseumTeal));
    card->SetRaycastTarget(true);
    auto* button = ButtonOn<BaseButtonView>(card);
    Label("Arrow", card->GameObject(), {0, 20}, {60, 60}, 40, Hex(MuseumGold), MuseumSerif)->SetText("\u203A");
    // Created without text; the button keeps the label as buttonText so that its caption can be
    // set through it.
    button->buttonText = Label("Label", card->GameObject(), {0, -40}, {130, 40}, 17, Hex(MuseumIvory), MuseumSans);
}

// The achievements panel: the completed strip (sideways, inside the tab's vertical scroll) over the
// locked grid, and a bar for each reason the tab is disabled.
void BuildAchievementsPanel(CollectionPageView* view, AchievementsCollectionTabPanel* panel) {
    Engine::ScrollRect* scroll = nullptr;
    ScrollRectEventRelay* relay = nullptr;
    RectTransform* content = ListViewport(panel->enabledBar, &scroll, &relay);
    view->_scrollRelays.push_back(relay);
    // The column and the fitter below make the content as tall as its sections. With four locked
    // tiles the grid asks for 2 × 250 + 15 = 515, the locked section for 30 + 10 + 515 = 555, and
    // the content for 10 + 286 + 8 + 555 + 20 = 879.
    auto* column = content->GameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetPadding(Engine::RectOffset{0, 0, 10, 20});
    // The column sets heights from what its children ask for, and force-expand is off so that
    // spare room is not shared out among them.
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(true);
    column->SetChildForceExpandHeight(false);
    auto* fitter = content->GameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* list = panel->enabledBar->AddComponent<VirtualAchievementList>();
    list->verticalScrollRect = scroll;
    // The tiles are given by template name and not as objects; the names are registered through
    // MuseumTemplates::Register.
    list->completedAchievementItemPrefab = AchievementTemplates::CompletedTile;
    list->_seeAllAchievementsPrefab = MuseumTemplates::SeeAllButton;
    list->itemWidth = 150;
    // The same 286 is the completed section's size and preferred height below; change them
    // together.
    list->completedItemHeight = 286;

    // Completed: its title (a button once there are more than fit) and the sideways strip.
    auto* completed = GameObject::Create("Completed", content->GameObject());
    RectTransform::Ensure(completed)->SetSizeDelta({0, 286});
    // A bare object asks the layout for no height, so without this element the column, which
    // controls heights, would flatten the section to nothing.
    completed->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(286);
    list->completedParent = completed;
    // Clear but raycast-enabled, so the tap area covers the full 320 by 32 and not just the
    // letters.
    auto* titleFace = Picture("TitleButton", completed, nullptr, Engine::Color(1, 1, 1, 0));
    Place(titleFace->GameObject(), {0.5f, 1}, {0, -16}, {320, 32});
    titleFace->SetRaycastTarget(true);
    list->_completedTitleButton = ButtonOn<BaseButtonView>(titleFace);
    list->completedTitle = Label("Title", titleFace->GameObject(), {-20, 0}, {260, 30}, 19, Hex(MuseumInk), MuseumSerif);
    auto* arrow = Label("Arrow", titleFace->GameObject(), {146, 0}, {24, 30}, 22, Hex(MuseumTeal), MuseumSerif);
    arrow->SetText("\u203A");
    // The arrow is an object of its own, so the list can hide it without touching the title when
    // there is nothing more to open.
    list->_completedTitleArrow = arrow->GameObject();
    auto* strip = Picture("Strip", completed, nullptr, Engine::Color::White());
    // Centred 126 above the section's bottom and 246 high, the strip spans 3 to 249. The title
    // takes the top 32 of 286, from 254 up, so a gap of 5 is left.
    Place(strip->GameObject(), {0.5f, 0}, {0, 126}, {375, 246});
    strip->SetRaycastTarget(true);
    // The mask needs the white picture to cut its shape, but the picture itself is not drawn.
    strip->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* row = RectTransform::Ensure(GameObject::Create("Content", strip->GameObject()));
    // Anchored to the left edge at full height with its pivot there, so the row grows to the
    // right. Its width of 0 is a start for the list to extend as it adds tiles.
    row->SetAnchors({0, 0}, {0, 1});
    row->SetPivot({0, 0.5f});
    row->SetSizeDelta({0, 0});
    list->completedContent = row;
    auto* sideways = strip->GameObject()->AddComponent<Engine::ScrollRect>();
    sideways->SetViewport(RectTransform::Of(strip->GameObject()));
    sideways->SetContent(row);
    sideways->SetVertical(false);
    sideways->SetHorizontal(true);
    auto* completedRelay = strip->GameObject()->AddComponent<ScrollRectEventRelay>();
    completedRelay->SetScrollRect(sideways);
    view->_scrollRelays.push_back(completedRelay);
    // A drag on the strip goes to whichever of the two scrolls its first movement points along.
    auto* forward = row->GameObject()->AddComponent<ForwardVerticalScroll>();
    // The two are nested: verticalScroll is the tab's own list and horizontalScroll the strip
    // inside it. Swapping them would send each drag to the wrong scroll.
    forward->verticalScroll = scroll;
    forward->horizontalScroll = sideways;
    list->forwardScroll = forward;

    // Locked: its title and the grid the virtual list fills.
    auto* lockedSection = GameObject::Create("Locked", content->GameObject());
    RectTransform::Ensure(lockedSection);
    auto* lockedColumn = lockedSection->AddComponent<Engine::VerticalLayoutGroup>();
    lockedColumn->SetSpacing(10);
    // The same rule as in the outer column: children get the height they ask for, so the title
    // needs its own preferred height of 30 below.
    lockedColumn->SetChildControlHeight(true);
    lockedColumn->SetChildControlWidth(true);
    lockedColumn->SetChildForceExpandHeight(false);
    list->lockedParent = lockedSection;
    list->lockedTitle = Label("Title", lockedSection, {0, 0}, {320, 30}, 19, Hex(MuseumInk), MuseumSerif);
    list->lockedTitle->GameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(30);
    auto* grid = RectTransform::Ensure(GameObject::Create("Grid", lockedSection));
    grid->SetPivot({0.5f, 1});   // the virtual list counts its rows down from the grid's top
    auto* gridLayout = grid->GameObject()->AddComponent<Engine::GridLayoutGroup>();
    // Two columns of 160 with a gap of 15 take 335 across. Five tiles make three rows, 3 × 250 + 2
    // × 15 = 780 high.
    gridLayout->SetCellSize({160, 250});
    gridLayout->SetSpacing({15, 15});
    gridLayout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    gridLayout->SetConstraintCount(2);
    gridLayout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    list->lockedContent = grid;
    view->_achievementList = list;

    // Disabled: offline, or not signed in to the games service.
    panel->noInternetBar = GameObject::Create("NoInternet", panel->disabledBar);
    Stretch(panel->noInternetBar);
    auto* cloud = Picture("Icon", panel->noInternetBar, "icon_lock", Hex(MuseumTeal, 0.35f));
    Place(cloud->GameObject(), {0.5f, 0.5f}, {0, -120}, {30, 30});
    panel->noInternetBar->SetActive(false);
    panel->noPlatformAuthBar = GameObject::Create("NoSignIn", panel->disabledBar);
    Stretch(panel->noPlatformAuthBar);
    auto* pill = Rounded("Pill", panel->noPlatformAuthBar, {0, -130}, {240, 36}, 18, Hex(MuseumTeal, 0.15f));
    panel->noPlatformAuthText = FillLabel("Text", pill->GameObject(), 13, Hex(MuseumTeal), MuseumSans);
    ShrinkOnOneLine(panel->noPlatformAuthText, 13, 9);
    panel->noPlatformAuthBar->SetActive(false);
}

// The first-visit highlight: a midnight fade over the page (the first row is lifted above it) and
// the tooltip that names the row.
void BuildTutorialLayer(CollectionPageView* view, GameObject& root) {
    // Called last in BuildPage, which puts the fade and its tooltip over the rest of the page.
    // Both start hidden.
    view->_fade = FadeBackdrop(root, Hex(MuseumMidnight, 0.72f));
    view->_fade->GameObject()->SetActive(false);
    GameObject* box = Templates::Instantiate("Shell/InfoBoxLarge", &root);
    // The instance may be null, or may lack the expected component; the view then holds a null
    // _infoBox, and the steps below are skipped.
    view->_infoBox = box ? box->GetComponent<InfoBoxLarge>() : nullptr;
    if (box) box->SetActive(false);
    // The hint wraps within the page rather than running off its sides.
    if (view->_infoBox && view->_infoBox->textHolder) {
        view->_infoBox->textHolder->SetEnableWordWrapping(true);
        view->_infoBox->textHolder->SetFontSize(16);
        // Wrapping needs a width to wrap at; the layout element supplies 270.
        view->_infoBox->textHolder->GameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredWidth(270);
    }
}

void BuildPage(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 86});   // above the bar and its raised hexagon
    rect->SetOffsetMax({0, 0});
    auto* view = root.AddComponent<CollectionPageView>();
    // Created first, so it lies behind everything else on the page.
    auto* cover = Picture("Cover", &root, nullptr, Hex(MuseumIvory));
    Stretch(cover->GameObject());
    cover->SetRaycastTarget(true);   // the home page stays unreachable under the page

    view->_title = Label("Title", &root, {0, 0}, {240, 40}, 28, Hex(MuseumInk), MuseumSerif);
    Place(view->_title->GameObject(), {0.5f, 1}, {0, -34}, {240, 40});
    auto* rule = Picture("Rule", &root, nullptr, Hex(MuseumGold, 0.8f));
    Place(rule->GameObject(), {0.5f, 1}, {0, -60}, {120, 2});
    auto* info = Rounded("InfoButton", &root, {0, 0}, {34, 34}, 17, Hex(MuseumTeal));
    Place(info->GameObject(), {1, 1}, {-30, -34}, {34, 34});
    info->SetRaycastTarget(true);
    view->infoButton = ButtonOn<BaseButtonView>(info);
    FillLabel("Letter", info->GameObject(), 20, Hex(MuseumIvory), MuseumSerif)->SetText("i");

    // The tab row.
    auto* rowViewport = Picture("Tabs", &root, nullptr, Engine::Color::White());
    Place(rowViewport->GameObject(), {0.5f, 1}, {0, -96}, {355, 44});
    // Clips the tabs to the row's 355 by 44 without drawing the white picture that shapes the
    // mask.
    rowViewport->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* rowContent = GameObject::Create("Content", rowViewport->GameObject());
    Stretch(rowContent);
    auto* layout = rowContent->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(3);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    // The layout places the tabs but leaves their widths alone, so a tab widened to fit its label
    // keeps that width.
    layout->SetChildControlWidth(false);
    view->_navButtonsScrollRect = rowViewport->GameObject()->AddComponent<Engine::ScrollRect>();
    view->_navButtonsScrollRect->SetViewport(RectTransform::Of(rowViewport->GameObject()));
    view->_navButtonsScrollRect->SetContent(RectTransform::Of(rowContent));
    // Both directions start off, so the row stays still. At the minimum width the tabs fit without
    // scrolling: 4 × 86 + 3 × 3 = 353 of 355.
    view->_navButtonsScrollRect->SetVertical(false);
    view->_navButtonsScrollRect->SetHorizontal(false);

    auto* panels = GameObject::Create("Panels", &root);
    Stretch(panels);
    CollectionTabPanel* movements = Panel(panels, "MovementsPanel", &view->_emptyWarningTextMovement, "painting_frame");
    CollectionTabPanel* busts = Panel(panels, "BustsPanel", &view->_emptyWarningTextBust, "icon_star");
    CollectionTabPanel* heritage = Panel(panels, "HeritagePanel", &view->_emptyWarningTextHeritage, "heritage_empty_room");
    auto* achievements = Panel<AchievementsCollectionTabPanel>(panels, "AchievementsPanel", &view->_emptyWarningTextAchievements, "icon_star");
    // A braced list is evaluated from left to right, so the tabs are created, and therefore laid
    // out, in the same order as they are stored: movements, busts, heritage, achievements.
    view->_navButtons = {TabButton(rowContent, "ArtMovementsTab", movements), TabButton(rowContent, "BustsTab", busts),
                         TabButton(rowContent, "HeritageTab", heritage), TabButton(rowContent, "AchievementsTab", achievements)};

    // These two and content are reused for three lists, so each list must take its values before
    // the next ListViewport call overwrites them.
    ScrollRectEventRelay* relay = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    RectTransform* content = ListViewport(movements->enabledBar, &scroll, &relay);
    view->_movementList = movements->enabledBar->AddComponent<VirtualMovementList>();
    view->_movementList->content = content;
    view->_movementList->scrollRect = scroll;
    view->_movementList->movementItemPrefab = CollectionTemplates::MovementRow;
    // The relays are collected in building order, with the heritage list and both achievement
    // scrolls ahead of the busts, so a position in this vector is not a tab's index.
    view->_scrollRelays.push_back(relay);

    content = ListViewport(heritage->enabledBar, &scroll, &relay);
    view->_heritageList = heritage->enabledBar->AddComponent<VirtualHeritageList>();
    view->_heritageList->content = content;
    view->_heritageList->scrollRect = scroll;
    view->_heritageList->heritageItemPrefab = MuseumTemplates::HeritageRow;
    view->_scrollRelays.push_back(relay);

    // Taken from the movement list and not from the local scroll, which by now points at the
    // heritage list.
    view->_scrollRect = view->_movementList->scrollRect;
    BuildAchievementsPanel(view, achievements);

    content = ListViewport(busts->enabledBar, &scroll, &relay);
    // Twelve months in three columns make four rows, 12 + 4 × 160 = 652. The last row ends at 12 +
    // 480 + 150 = 642, which leaves 10 below it. This repeats the numbers in StatueCell.
    content->SetSizeDelta({0, 12 + 4 * 160});
    auto* statues = busts->enabledBar->AddComponent<VirtualStatueList>();
    statues->scrollRect = scroll;
    // Tooltips hang from the bar and not from the viewport inside it, so the list's rectangle mask
    // does not cut them off.
    statues->infoBoxParent = busts->enabledBar;
    // The order matters: position i becomes month i + 1 and statue id i in
    // VirtualStatueList::SetStatuesList.
    for (int i = 0; i < 12; ++i) statues->_statueCollectionViews.push_back(StatueCell(content->GameObject(), i));
    // Statues are drawn far behind the canvas by their own camera, once each.
    statues->_statueRenderCam = DailyPuzzleTemplates::StatueStage(busts->enabledBar, &statues->_previewRootTr);
    view->_statueList = statues;
    view->_scrollRelays.push_back(relay);
    BuildTutorialLayer(view, root);
}

// Fixes the look shared by the three steps; they differ in name and height, at 140, 10 and -120.
MetaTutorialPiece* MuseumInfoStep(const char* name, GameObject* parent, float y) {
    return InfoStepPiece(name, parent, y, InfoMedallion::Disc, Hex(MuseumIvory), Hex(MuseumIvory), MuseumSans, 100);
}

// The info pages: a word in letter tiles, a landscape in its exhibit frame, the museum's four tabs.
void BuildInfoPage(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CollectionPageInfoView>();
    view->_fade = FadeBackdrop(root, Hex(MuseumMidnight));   // opaque: read on its own
    GameObject* content = InfoPageContent(root, *view);

    view->_firstStep = MuseumInfoStep("FirstStep", content, 140);
    // The pictures of the three steps are built inside the medallion's animation part, so they
    // move along with whatever is played on it.
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->tileLetters = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // The tiles stand at x -30, -10, 10 and 30, alternating 6 up and 6 down. A width of 18 on
        // a step of 20 leaves a gap of 2. The first is gold with a dark letter, the others teal
        // with a light one.
        auto* tile = Rounded("Tile", tiles, {-30.0f + 20.0f * static_cast<float>(i), (i % 2 == 0) ? 6.0f : -6.0f}, {18, 22}, 4,
                             Hex(i == 0 ? MuseumGold : MuseumTeal));
        view->tileLetters->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 1}, {18, 22}, 13, Hex(i == 0 ? MuseumInk : MuseumIvory), MuseumSerif));
    }

    view->_secondStep = MuseumInfoStep("SecondStep", content, 10);
    GameObject* medallion = view->_secondStep->CustomAnimationPart()->GameObject();
    auto* exhibitObject = GameObject::Create("Exhibit", medallion);
    Stretch(exhibitObject);
    view->_exhibitElement = exhibitObject->AddComponent<ExhibitElement>();
    view->_exhibitElement->_rectTransform = RectTransform::Of(exhibitObject);
    auto* paintingObject = GameObject::Create("Painting", exhibitObject);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Place(paintingObject, {0.5f, 0.5f}, {0, 0}, {74, 52});
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    auto* frame = Sliced("Frame", paintingObject, "painting_frame", 3.0f);
    // A negative inset pushes the frame 5 beyond the painting on each side, so 74 by 52 becomes 84
    // by 62.
    Stretch(frame->GameObject(), -5);
    painting->_frameImage = frame;
    // Created after the frame, so the landscape is drawn over the frame's middle.
    auto* art = Picture("Artwork", paintingObject, nullptr, Engine::Color(1, 1, 1, 0));   // clear until a landscape is shown
    Stretch(art->GameObject());
    painting->_artworkImage = art;
    view->_exhibitElement->_painting = painting;

    view->_thirdStep = MuseumInfoStep("ThirdStep", content, -120);
    GameObject* tabs = view->_thirdStep->CustomAnimationPart()->GameObject();
    for (int i = 0; i < 4; ++i) {
        // Four small tabs at x -27, -9, 9 and 27, each with a panel under it. The first is teal
        // over a full gold panel and the others are pale, as if the first tab were selected.
        const float x = -27.0f + 18.0f * static_cast<float>(i);
        Rounded("Tab", tabs, {x, 14}, {16, 10}, 5, Hex(i == 0 ? MuseumTeal : MuseumCard));
        Rounded("Panel", tabs, {x, -12}, {14, 30}, 3, Hex(MuseumGold, i == 0 ? 1.0f : 0.35f));
    }

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(MuseumIvory), MuseumSans);
}

}  // namespace

void MuseumTemplates::Register() {
    // The page's name stands for the whole set, so a second call returns here and registers
    // nothing twice.
    if (Templates::Exists(PageView)) return;
    Templates::Register(HeritageRow, BuildHeritageRow);
    // The context below takes its medal tiles, popup and panels from these templates, so they are
    // registered along with the museum's own.
    AchievementTemplates::Register();
    Templates::Register(SeeAllButton, BuildSeeAllButton);
    Templates::Register(InfoPageView, BuildInfoPage);
    Templates::Register(PageView, BuildPage);
    // The builder makes an overlay context with two pairs of installers, one for the collection
    // page and one for the statue room. In each pair one is added by type, and the other is a
    // component that carries the views' originals.
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, MuseumSortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<CollectionPageInstaller>());
        auto* mono = root.AddComponent<CollectionPageMonoInstaller>();
        mono->_collectionPageView = OriginalOf<CollectionPageView>(PageView);
        mono->_achievementItemView = OriginalOf<AchievementItemView>(AchievementTemplates::CompletedTile);
        mono->_lockedAchievementItemView = OriginalOf<AchievementItemView>(AchievementTemplates::LockedTile);
        mono->_achievementDetailPopupView = OriginalOf<AchievementDetailPopupView>(AchievementTemplates::DetailPopup);
        mono->_allAchievementsPanelView = OriginalOf<AllAchievementsPanelView>(AchievementTemplates::AllPanel);
        mono->_achievementInfoView = OriginalOf<AchievementInfoView>(AchievementTemplates::InfoPage);
        mono->_collectionPageInfoView = OriginalOf<CollectionPageInfoView>(InfoPageView);
        // Handed over after its view fields are filled, so the context does not receive a
        // half-filled installer; the statue room's below follows the same order.
        context->AddMonoInstaller(mono);
        // The statue room opens from the busts tab and the daily puzzle's statue.
        context->AddInstaller(K::ClassTypeReference::Of<StatueRoomInstaller>());
        auto* statueRoom = root.AddComponent<StatueRoomMonoInstaller>();
        statueRoom->_statueRoomPopupView = OriginalOf<StatueRoomPopupView>(StatuePopupTemplates::Room);
        context->AddMonoInstaller(statueRoom);
    });
}
