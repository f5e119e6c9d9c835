// The menu's templates, built in code: in a 375 x 667 reference frame, ivory background with a faint
// hexagon, counters at the top, the gold play button in the middle, the bar of five tabs at the bottom.
#include <string>

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "game/meta/CollectionCompletePopup.h"
#include "game/meta/CollectionInstallers.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/meta/MetaTutorialPopup.h"
#include "game/meta/PaintingCongratsPopup.h"
#include "game/meta/PaintingSelectionPopup.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Layout.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/daily/DailyQuestTemplates.h"
#include "game/daily/DailyPuzzleTemplates.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyHolderTemplate.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/events/CuratorsSelectionArt.h"
#include "game/events/CuratorsSelectionTemplates.h"
#include "game/events/EventMenuButtons.h"
#include "game/events/MissionCenterTemplates.h"
#include "game/events/MenuProgressiveMissionButton.h"
#include "game/events/ProgressiveMissionTemplates.h"
#include "game/profile/ProfileTemplates.h"
#include "game/menu/MenuPaintingViewController.h"
#include "game/museum/MuseumTemplates.h"
#include "game/museum/StatuePopupTemplates.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/menukit/DefaultFeatureButton.h"
#include "game/levelend/LevelEndTemplates.h"
#include "game/levelend/LevelsFinishedPopup.h"
#include "game/museum/heritage/HeritageInstallers.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/MenuViews.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFHexagon.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Templates;

namespace {

// Register stores the builders under these keys, and the context builders look them up again. The
// feature buttons' keys are mostly plain literals written once at each end, so both places must
// change together.
constexpr const char* UIButtonContext = "MainMenu/UIButtonContext";
constexpr const char* BackgroundContext = "MainMenu/BackgroundContext";
constexpr const char* NavigationBarContext = "MainMenu/NavigationBarContext";
constexpr const char* UIButtonViewTemplate = "MainMenu/MenuUIButtonView";
constexpr const char* NavigationBarViewTemplate = "MainMenu/NavigationBarView";
constexpr const char* BackgroundViewTemplate = "MainMenu/MainMenuBackgroundView";
constexpr const char* ComingSoonTemplate = "MainMenu/ComingSoonPage";
// The heritage panel opens from the museum, which is not built yet: a bare context until it comes.
constexpr const char* HeritageContext = HeritageTemplates::Context;

using namespace TemplateBuilders;

// Makes a 16 x 16 badge placed from its parent's centre. It starts hidden, so a fresh tab or tile
// shows none until other code activates it.
NotifBadge* Badge(GameObject* parent, Vector2 centre) {
    auto* image = Picture("NotifBadge", parent, "badge_notification");
    Place(image->GameObject(), {0.5f, 0.5f}, centre, {16, 16});
    auto* badge = image->GameObject()->AddComponent<NotifBadge>();
    image->GameObject()->SetActive(false);
    return badge;
}

// ---- Views ----

// The faint hexagon behind the page: a shape, so that its edge stays sharp at any screen size.
Engine::Graphic* HexagonMark(GameObject* parent) {
    // The size is close to a regular hexagon standing on a corner, whose width is 0.866 of its
    // height: 272 x 0.866 is about 235.6, against 234 here. Change both numbers together, or the
    // mark looks squashed.
    auto* rect = Node("Texture", parent, {0, 120}, {234, 272});
    auto* hexagon = rect->GameObject()->AddComponent<SDFHexagon>();
    hexagon->SetType(HexagonType::PointyBottom);
    hexagon->SetCornerRadius(14);
    auto* shape = rect->GameObject()->AddComponent<SDFSingleRenderer>();
    auto material = ShaderUtilities::CreateMaterial();
    // The keyword and the properties after it belong together: the keyword turns the shader's
    // stroke on, and the colour, width and offset describe that stroke.
    material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    material->SetColor(ShaderUtilities::ID_StrokeColor, Hex("#D9A441"));
    material->SetFloat(ShaderUtilities::ID_StrokeWidth, 14);
    // With a width of 14, 7 units of the stroke lie inside the hexagon's edge and 7 outside it.
    material->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 1);   // centred on the edge
    shape->SetMaterial(material);
    shape->SetColor(Hex("#F2E3C2", 0.35f));   // the shape's alpha fades its stroke too
    // The mark is decoration and must not catch taps.
    shape->SetRaycastTarget(false);
    return shape;
}

// The plain colour is created before the hexagon because later siblings are drawn over earlier
// ones. Both sit under one holder, so its canvas group can fade them together, and the view
// reaches them through the TexturedBackground component.
void BuildBackgroundView(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MainMenuBackgroundView>();
    auto* holder = GameObject::Create("TexturedBackground", &root);
    Stretch(holder);
    auto* textured = holder->AddComponent<TexturedBackground>();
    textured->canvasGroup = holder->AddComponent<Engine::CanvasGroup>();
    textured->background = Picture("Background", holder, nullptr, Hex("#F6F1E7"));
    Stretch(textured->background->GameObject());
    textured->texture = HexagonMark(holder);
    view->background = textured;
}

// Builds one counter, placed from the middle of the page's top edge, and returns its holder. The
// button to tap comes back through click, which is written without a test and so must not be null.
// The look caps the width at 130 and reserves at least 56 for the text, which keeps short amounts
// from shrinking the counter.
CurrencyHolderView* CounterIn(GameObject* page, const char* name, const char* icon, Vector2 centre, BaseButtonView** click) {
    CurrencyHolderTemplate::Look look;
    look.maxWidth = 130;
    look.minTextWidth = 56;
    CurrencyHolderView* holder = CurrencyHolderTemplate::Build(page, name, icon, {0.5f, 1}, centre, look);
    *click = holder->Button();
    return holder;
}

// The floating badge: a terracotta pill with the flame, above the button's upper edge.
DifficultyBadgeBase* FloatingBadge(GameObject* root) {
    // The root is anchored to the button's top edge, so it follows any button height. Its centre
    // lies 6 above that edge; being 28 high, it covers the button's upper 8 units and rises 20
    // above it.
    auto* badgeRoot = GameObject::Create("DifficultyBadge", root);
    Place(badgeRoot, {0.5f, 1}, {0, 6}, {104, 28});
    auto* badge = badgeRoot->AddComponent<DifficultyBadgeFloating>();
    badge->rectTransform = RectTransform::Ensure(badgeRoot);
    auto* pill = Sliced("Pill", badgeRoot, "panel_frame", 4, Hex("#C8553D"));
    Stretch(pill->GameObject());
    badge->holder = pill->GameObject();
    auto* flame = Picture("Flame", pill->GameObject(), "badge_hard");
    // The flame takes the pill's left end, from 4 to 28 of its 104 units; the text box is shifted
    // 10 to the right of the centre to make room for it.
    Place(flame->GameObject(), {0, 0.5f}, {16, 0}, {24, 24});
    badge->textHolder = BoxedLabel("TextBox", "Text", pill->GameObject(), {10, 0}, {76, 26}, 14, Hex("#FFFDF8"), 2);
    return badge;
}

// The surrounding badge of the smaller button: a terracotta frame around it with a strip on its top
// edge that carries the text.
DifficultyBadgeBase* SurroundingBadge(GameObject* root, Vector2 buttonSize) {
    // The root stretches with the button, but the frame and the strip are computed once from
    // buttonSize, which therefore has to be the button's actual size.
    auto* badgeRoot = GameObject::Create("DifficultyBadge", root);
    Stretch(badgeRoot);
    auto* badge = badgeRoot->AddComponent<DifficultyBadgeSurrounding>();
    // Adding 14 to each dimension leaves 7 units on every side: a 170 x 60 button gets a 184 x 74
    // frame.
    auto* frame = Node("Frame", badgeRoot, {0, 0}, buttonSize + Vector2(14, 14));
    frame->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(20.0f));
    auto* outline = frame->GameObject()->AddComponent<SDFSingleRenderer>();
    auto material = ShaderUtilities::CreateMaterial();
    // The surface is fully transparent, so just the stroke is drawn and the button stays visible
    // inside the frame.
    material->SetColor(ShaderUtilities::ID_SurfaceColor, Color(1, 1, 1, 0));
    material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    material->SetColor(ShaderUtilities::ID_StrokeColor, Hex("#C8553D"));
    material->SetFloat(ShaderUtilities::ID_StrokeWidth, 3);
    material->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 2);
    outline->SetMaterial(material);
    outline->SetRaycastTarget(false);
    badge->_self = frame;
    // Half the button's height plus 7 is half the frame's height, so the strip is centred on the
    // frame's top edge: for a height of 60, 30 + 7 = 37 = 74 / 2. If the frame's margin changes,
    // the 7 here has to change with it.
    auto* strip = Node("Strip", badgeRoot, {0, buttonSize.y / 2 + 7}, {92, 22});
    // A radius of 11 is half the strip's height of 22, which rounds its ends completely.
    strip->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(11.0f));
    auto* fill = strip->GameObject()->AddComponent<SDFSingleRenderer>();
    fill->SetColor(Hex("#C8553D"));
    fill->SetRaycastTarget(false);
    badge->_badge = strip;
    badge->_frame = strip;
    badge->_text = FillLabel("Text", strip->GameObject(), 13, Hex("#FFFDF8"), 2);
    return badge;
}

// Builds a play button whose centre is measured from the middle of the page's lower edge. The
// badge is made after the frame and so is drawn over it. surroundingBadge picks the kind: the
// surrounding one needs the button's size to compute its frame, while the floating one just hangs
// on the top edge.
PlayButtonView* PlayButtonIn(GameObject* page, const char* name, Vector2 centre, Vector2 size, float labelSize, bool surroundingBadge) {
    auto* root = GameObject::Create(name, page);
    Place(root, {0.5f, 0}, centre, size);
    auto* play = root->AddComponent<PlayButtonView>();
    auto* frame = Sliced("Button", root, "button_frame", 1.4f);
    Stretch(frame->GameObject());
    auto* button = ButtonOn<TextButtonView>(frame);
    button->buttonText = FillLabel("Label", frame->GameObject(), labelSize, Hex("#2B2B2B"), 2);
    play->button = button;
    DifficultyBadgeBase* badge = surroundingBadge ? SurroundingBadge(root, size) : FloatingBadge(root);
    // Hidden at rest, so a button with no difficulty to show needs no further call.
    badge->GameObject()->SetActive(false);
    play->_difficultyBadge = badge;
    return play;
}

// Builds the home page: title, two counters, two play buttons, and empty areas that receive the
// feature buttons and info boxes later. The root fills its parent, and its canvas group can fade
// or block the whole page at once.
void BuildUIButtonView(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MenuUIButtonView>();
    view->buttonCanvasGroup = root.AddComponent<Engine::CanvasGroup>();
    auto* title = BoxedLabel("TitleBox", "Title", &root, {0, 120}, {300, 70}, 46, Hex("#2B2B2B"), 3);
    title->SetText("Lexora");
    // The counters mirror each other, 110 to either side of the centre and 36 below the top. At
    // the full width of 130 they reach from 45 to 175 from the centre, still inside the 187.5 that
    // half of the 375 frame allows.
    view->coinHolderButton = CounterIn(&root, "CoinHolder", "icon_coin", {-110, -36}, &view->coinHolderClick);
    view->rubyHolderButton = CounterIn(&root, "RubyHolder", "icon_ruby", {110, -36}, &view->rubyHolderClick);
    // Both play buttons exist from the start, but just this one is active. It covers the heights
    // from 162 to 238 above the page's lower edge; the smaller one, centred at 230, covers 200 to
    // 260.
    view->mainPlayButton = PlayButtonIn(&root, "PlayButton", {0, 200}, {220, 76}, 30, false);
    view->shrunkenPlayButton = PlayButtonIn(&root, "ShrunkenPlayButton", {0, 230}, {170, 60}, 24, true);
    view->shrunkenPlayButton->GameObject()->SetActive(false);
    auto area = [&root](const char* name, Vector2 anchor, Vector2 centre, Vector2 size) {
        auto* go = GameObject::Create(name, &root);
        return Place(go, anchor, centre, size);
    };
    // Narrow columns at the screen's edges: their tiles clear the play button, and two tiles with
    // their countdowns under them stay above the navigation bar (the columns fill from the top).
    view->featureSpawnAreaLeft = area("FeatureSpawnAreaLeft", {0, 0}, {40, 135}, {76, 210});
    view->featureSpawnAreaRight = area("FeatureSpawnAreaRight", {1, 0}, {-40, 135}, {76, 210});
    // Between the play button and the painting card, clear of both.
    view->featureSpawnAreaFree = area("FeatureSpawnAreaFree", {0.5f, 0}, {0, 278}, {300, 74});
    auto column = [](RectTransform* area) {
        auto* group = area->GameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        group->SetChildAlignment(Engine::TextAnchor::UpperCenter);
        group->SetSpacing(22);   // a tile's countdown hangs 22 below it
        // With size control and forced expansion off, the group just places the tiles and they
        // keep the size of their own templates.
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        // Starts disabled, so the tiles are not arranged until other code enables the group.
        group->SetEnabled(false);
        return group;
    };
    view->featureLayoutGroupLeft = column(view->featureSpawnAreaLeft);
    view->featureLayoutGroupRight = column(view->featureSpawnAreaRight);
    // Created last, so that info boxes are drawn over everything else on the page.
    view->infoBoxSpawnArea = Stretch(GameObject::Create("InfoBoxSpawnArea", &root));
}

// Builds one tab; index runs from 0 at the left to 4 at the right. The centre is 37.5 + 75 *
// index, so index 3 lies at 262.5, and five tabs of 75 fill the 375 frame exactly. A sixth tab
// would need narrower ones, here and in the selection hexagon's position.
NavigationBarButtonView* TabIn(GameObject* bar, const char* name, const char* icon, int index) {
    // This fully transparent picture is the area that takes the taps, far larger than the 34 x 34
    // icon on it.
    auto* hit = Picture(name, bar, nullptr, Color(1, 1, 1, 0));
    Place(hit->GameObject(), {0, 0.5f}, {37.5f + 75 * index, 0}, {75, 64});
    auto* tab = ButtonOn<NavigationBarButtonView>(hit);
    tab->iconHolder = Picture("Icon", hit->GameObject(), icon);
    Place(tab->iconHolder->GameObject(), {0.5f, 0.5f}, {0, 8}, {34, 34});
    // The badge hangs on the icon and not on the tab, so it moves along when the icon is raised.
    // At 15 from the centre it sits near the upper right corner, which is at 17.
    tab->_notifBadge = Badge(tab->iconHolder->GameObject(), {15, 15});
    return tab;
}

void BuildNavigationBarView(GameObject& root) {
    // Pinned to the lower edge at full width: with the anchors spread sideways, a width delta of 0
    // means the parent's width, while 64 is the actual height, growing upwards from the pivot.
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, 64});
    rect->SetAnchoredPosition({0, 0});
    auto* view = root.AddComponent<NavigationBarView>();
    view->canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    auto* rim = Picture("Rim", &root, nullptr, Hex("#E6DCC8"));
    // On a stretched rectangle the size delta is added to the parent's size, so the rim is 3
    // taller than the bar. It is created before the panel, which covers all but that thin edge.
    Stretch(rim->GameObject())->SetSizeDelta({0, 3});
    auto* panel = Picture("Panel", &root, nullptr, Hex("#FFFDF8"));
    Stretch(panel->GameObject());
    auto* tabs = GameObject::Create("Tabs", &root);
    Stretch(tabs);
    auto* hex = Picture("SelectionHex", tabs, "nav_selection_hex");
    // The position is TabIn's formula for index 2, 37.5 + 150 = 187.5, which puts the hexagon on
    // the Home tab. It is created before the tabs, so that their icons are drawn over it.
    Place(hex->GameObject(), {0, 0.5f}, {37.5f + 75 * 2, 20}, {60, 60});
    view->_selectionHex = RectTransform::Ensure(hex->GameObject());
    // Both fields point to the same rectangle, so moving the selection moves the holder of the
    // selected image with it.
    view->_selectedImageHolder = view->_selectionHex;
    view->selectedColor = Color::White();
    view->unselectedColor = Color(1, 1, 1, 0.55f);
    view->_profileButton = TabIn(tabs, "ProfileTab", "nav_profile", 0);
    view->_shopButton = TabIn(tabs, "ShopTab", "nav_shop", 1);
    view->_homeButton = TabIn(tabs, "HomeTab", "nav_home", 2);
    view->_museumButton = TabIn(tabs, "MuseumTab", "nav_museum", 3);
    view->_settingsButton = TabIn(tabs, "SettingsTab", "icon_settings", 4);
    // At rest Home is selected: its icon sits in the hexagon, the others are dimmed.
    for (NavigationBarButtonView* tab : {view->_profileButton, view->_shopButton, view->_museumButton, view->_settingsButton})
        tab->iconHolder->SetColor(view->unselectedColor);
    // Raised from the 8 that TabIn gives an icon to 20, the height of the hexagon's centre. If one
    // of the two changes, the icon no longer sits in the middle.
    RectTransform::Ensure(view->_homeButton->iconHolder->GameObject())->SetAnchoredPosition({0, 20});
}

// Builds the page shown for features without a page of their own. Neither title nor message gets a
// text here: the labels are handed to the view, to be filled when the page is shown.
void BuildComingSoonPage(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 1});
    // The hexagon's centre is 20 above the middle of the 64 high bar and its half height is 30, so
    // its top is at 32 + 20 + 30 = 82; 86 leaves 4 units free.
    rect->SetOffsetMin({0, 86});   // above the bar and its raised hexagon
    rect->SetOffsetMax({0, -60});  // below the counters
    auto* page = root.AddComponent<ComingSoonPageView>();
    auto* cover = Picture("Cover", &root, nullptr, Hex("#F6F1E7"));
    Stretch(cover->GameObject());
    cover->SetRaycastTarget(true);   // the home page's buttons stay unreachable under the page
    auto* card = Sliced("Card", &root, "panel_frame", 1.6f);
    // Measured from the lower edge of the 240 high card, the close button takes 15 to 61, the
    // message 70 to 110, the line sits at 134 and the title takes 145 to 195. Nothing overlaps,
    // but the gap between button and message is just 9.
    Place(card->GameObject(), {0.5f, 0.5f}, {0, 0}, {300, 240});
    page->title = BoxedLabel("TitleBox", "Title", card->GameObject(), {0, 50}, {260, 50}, 32, Hex("#2B2B2B"), 3);
    auto* line = Picture("Line", card->GameObject(), nullptr, Hex("#D9A441"));
    Place(line->GameObject(), {0.5f, 0.5f}, {0, 14}, {80, 3});
    page->message = BoxedLabel("MessageBox", "Message", card->GameObject(), {0, -30}, {260, 40}, 20, Hex("#2F7F86"), 0);
    // Shown for a feature's page over the home page (a tab's page is left by the bar).
    auto* close = Sliced("CloseButton", card->GameObject(), "button_frame", 1.4f);
    Place(close->GameObject(), {0.5f, 0}, {0, 38}, {150, 46});
    auto* closeButton = ButtonOn<TextButtonView>(close);
    closeButton->buttonText = FillLabel("Label", close->GameObject(), 20, Hex("#2B2B2B"), 2);
    page->closeButton = closeButton;
    // Hidden by default, so whoever opens the page for a feature has to activate the button, or
    // the page offers no way back of its own.
    close->GameObject()->SetActive(false);
}

// A feature button: an ivory tile with the feature's icon, dimmed under a padlock while locked.
template <class TButton> void BuildFeatureButton(GameObject& root, const char* icon, bool withCountdown) {
    // TButton needs the members button, defaultFeatureButton and notifBadge; countDown is
    // optional. The anchors and the pivot are at the top centre, so a tile hangs down from its
    // position. The child names given below, Frame, Icon and CountDown, are looked up again by the
    // builders of the single buttons.
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({66, 66});
    auto* button = root.AddComponent<TButton>();
    auto* frame = Sliced("Frame", &root, "panel_frame", 2.2f);
    Stretch(frame->GameObject());
    button->button = ButtonOn<IconButtonView>(frame);
    auto* picture = Picture("Icon", frame->GameObject(), icon);
    Place(picture->GameObject(), {0.5f, 0.5f}, {0, 2}, {38, 38});
    auto* look = root.AddComponent<DefaultFeatureButton>();
    // Locking works through two parts of the look: this behaviour, which takes the icon between
    // full alpha and 0.35, and the holder below, which carries the padlock.
    auto* dim = picture->GameObject()->AddComponent<AnimatableGraphicAlpha>();
    dim->target = picture;
    dim->enabledValue = 1;
    dim->disabledValue = 0.35f;
    look->lockedBehaviours = {dim};
    auto* locked = GameObject::Create("Locked", frame->GameObject());
    Stretch(locked);
    look->lockedHolder = locked;
    look->lockIcon = Picture("Lock", locked, "icon_lock");
    Place(look->lockIcon->GameObject(), {1, 0}, {-12, 12}, {26, 26});
    // The tile is built in its unlocked state, with the padlock hidden.
    locked->SetActive(false);
    if (withCountdown) {
        auto* countdown = GameObject::Create("CountDown", &root);
        // The countdown lies outside the tile: centred 12 below the lower edge and 20 high, it
        // reaches from 2 to 22 below. The side columns' spacing of 22 relies on this.
        Place(countdown, {0.5f, 0}, {0, -12}, {90, 20});
        auto* text = FillLabel("Text", countdown, 13, Hex("#2F7F86"), 0);
        auto* timer = countdown->AddComponent<CountDownText>();
        timer->textHolder = text;
        look->countDownText = timer;
        // Decided at compile time: a button type without a countDown field skips the assignment,
        // and its countdown is reached through the look alone.
        if constexpr (requires { button->countDown; }) button->countDown = timer;
    }
    button->defaultFeatureButton = look;
    // Added after the frame, so it is drawn on top. Its centre is 26 from the tile's centre, and
    // with a half size of 8 it reaches 34, one unit past the tile's edge at 33.
    button->notifBadge = Badge(&root, {26, 26});
}

// The daily puzzle's button: its picture shakes while the day is open, a sage check once it is done.
void BuildDailyPuzzleButton(GameObject& root) {
    // Starts from the common tile without a countdown and then adds to it, so the steps below
    // depend on what BuildFeatureButton has already created.
    BuildFeatureButton<DailyPuzzleMenuButton>(root, "icon_star", false);
    auto* button = root.GetComponent<DailyPuzzleMenuButton>();
    // The names must match those used in BuildFeatureButton. If one is renamed there, the test
    // below returns early and the button is left without its animation, statue and check mark,
    // with no message.
    GameObject* frame = root.FindChild("Frame");
    GameObject* icon = frame ? frame->FindChild("Icon") : nullptr;
    if (!button || !icon) return;
    button->idleAnimator = icon->AddComponent<DailyPuzzleIdleAnimator>();
    // The animator is given the icon's rectangle, so whatever hangs under the icon is moved with
    // it.
    button->idleAnimator->statue = RectTransform::Of(icon);
    // The month's statue takes the star's place once it is drawn, and shakes with it.
    button->starIcon = icon->GetComponent<Engine::Image>();
    // A child of the icon, which is why it shakes too, and stretched to the icon's 38 x 38. It
    // stays hidden until there is a picture to show.
    auto* statue = GameObject::Create("Statue", icon);
    Stretch(statue);
    button->statuePicture = statue->AddComponent<Engine::RawImage>();
    button->statuePicture->SetRaycastTarget(false);
    statue->SetActive(false);
    // The star's dimming changes the alpha of its own graphic and does not reach the statue below
    // it, so the statue gets a second behaviour with the same values. It is appended, since
    // assigning the list anew would drop the star's.
    if (auto* look = root.GetComponent<DefaultFeatureButton>()) {
        auto* dim = statue->AddComponent<AnimatableGraphicAlpha>();
        dim->target = button->statuePicture;
        dim->enabledValue = 1;
        dim->disabledValue = 0.35f;
        look->lockedBehaviours.push_back(dim);
    }
    // Same place and size as the icon, and created later, so the completed mark covers the star or
    // the statue entirely. It is switched as one object through completedImage, with the check
    // inside it.
    auto* done = Picture("Completed", frame, nullptr, Hex("#5FA36A"));
    Place(done->GameObject(), {0.5f, 0.5f}, {0, 2}, {38, 38});
    Label("Check", done->GameObject(), {0, 0}, {38, 38}, 26, Hex("#FFFDF8"), 2)->SetText("\u2713");
    done->GameObject()->SetActive(false);
    button->completedImage = done->GameObject();
}

// The daily quests' button: the medallion, a sage tick once the day is done, a shine sweeping over it.
void BuildDailyQuestButton(GameObject& root) {
    BuildFeatureButton<DailyQuestMenuButton>(root, "quest_hero", true);
    auto* button = root.GetComponent<DailyQuestMenuButton>();
    GameObject* frame = root.FindChild("Frame");
    GameObject* icon = frame ? frame->FindChild("Icon") : nullptr;
    if (!button || !icon) return;
    // The behaviour swaps the picture of the existing icon instead of adding a second one:
    // disabled shows the medallion, enabled the star. The disabled sprite has to be the same as
    // the one the tile was built with, or the button changes its look the first time the state is
    // applied.
    auto* finished = icon->AddComponent<AnimatableSprite>();
    finished->target = icon->GetComponent<Engine::Image>();
    finished->disabledValue = Engine::Sprites::Get("quest_hero");
    finished->enabledValue = Engine::Sprites::Get("icon_star");
    button->finished = finished;
    // The frames are stored in the order in which they are listed, starting with the one that the
    // shine's picture shows first.
    for (const char* name : {"shine_1", "shine_2", "shine_3", "shine_4"}) button->shineSprites.push_back(Engine::Sprites::Get(name));
    button->shineImage = Picture("Shine", frame, "shine_1");
    // Centred on the icon but 46 wide against its 38, so the shine reaches 4 units beyond the icon
    // on each side.
    Place(button->shineImage->GameObject(), {0.5f, 0.5f}, {0, 2}, {46, 46});
    button->shineImage->GameObject()->SetActive(false);
    // The text was made by BuildFeatureButton because the countdown was asked for; timeText is the
    // same label that the countdown component holds, not a copy.
    if (GameObject* countdown = root.FindChild("CountDown")) button->timeText = countdown->GetComponentInChildren<QuenorTMP>();
}

// The mission center's button: the map pin, a gold star once every museum of the window is reached.
void BuildMissionCenterButton(GameObject& root) {
    BuildFeatureButton<MissionCenterMenuButton>(root, "mission_pin", true);
    auto* button = root.GetComponent<MissionCenterMenuButton>();
    GameObject* frame = root.FindChild("Frame");
    GameObject* icon = frame ? frame->FindChild("Icon") : nullptr;
    if (!button || !icon) return;
    // The same arrangement as on the daily quests' button: one icon with two sprites, the pin
    // while disabled and the star while enabled.
    auto* finished = icon->AddComponent<AnimatableSprite>();
    finished->target = icon->GetComponent<Engine::Image>();
    finished->disabledValue = Engine::Sprites::Get("mission_pin");
    finished->enabledValue = Engine::Sprites::Get("icon_star");
    button->finished = finished;
}

// The curators' selection's button: its own framed landscape, flipping through the idle frames; the
// countdown writes the timer text under it.
void BuildCuratorsSelectionButton(GameObject& root) {
    // No sprite name is passed, but the Icon child is still created, and the code below finds it
    // and gives it its first frame.
    BuildFeatureButton<CuratorsSelectionMenuButton>(root, nullptr, true);
    auto* button = root.GetComponent<CuratorsSelectionMenuButton>();
    GameObject* frame = root.FindChild("Frame");
    GameObject* icon = frame ? frame->FindChild("Icon") : nullptr;
    if (!button || !icon) return;
    button->icon = icon->GetComponent<Engine::Image>();
    button->idleAnimFrames = CuratorsSelectionArt::IdleFrames();
    if (button->icon) {
        // IdleFrames has to return at least one frame, since front() of an empty list is
        // undefined. The first frame doubles as the picture at rest.
        button->icon->SetSprite(button->idleAnimFrames.front());
        // Replaces the common 38 x 38 placement: the framed landscape is shown larger, at 44 x 44.
        Place(icon, {0.5f, 0.5f}, {0, 1}, {44, 44});
    }
    // Set by BuildFeatureButton for button types that have the field. The button and the countdown
    // then share one label.
    if (button->countDown) button->timerText = button->countDown->textHolder;
}

// ---- Contexts ----

void BuildSceneContext(GameObject& root) {
    // The context gets its installers in pairs: a plain one, named by its type, and a Mono one,
    // added as a component because it carries references to templates. The prefabs and views are
    // looked up while this builder runs, so their templates must be registered before it does.
    auto* context = root.AddComponent<K::Context>();
    context->SetHasViewer(true);
    root.AddComponent<K::ViewerSettings>()->properties->renderSpace = K::RenderSpace::Overlay;
    context->AddInstaller(K::ClassTypeReference::Of<MainMenuInstaller>());
    auto* mono = root.AddComponent<MainMenuMonoInstaller>();
    mono->_uiButtonContext = Templates::Get(UIButtonContext);
    mono->_backgroundContext = Templates::Get(BackgroundContext);
    mono->_navigationBarContext = Templates::Get(NavigationBarContext);
    mono->_menuPaintingContext = Templates::Get(MenuPaintingTemplates::Context);
    // This key and the next are written out as literals, so they must be kept equal to the keys
    // under which those two features register their contexts.
    mono->_progressiveMissionPanelContext = Templates::Get("MainMenu/ProgressiveMissionPanelContext");
    mono->_dailyPuzzleContext = Templates::Get("MainMenu/DailyPuzzleContext");
    mono->_curatorsSelectionContext = Templates::Get(CuratorsSelectionTemplates::Context);
    mono->_dailyQuestContext = Templates::Get(DailyQuestTemplates::Context);
    mono->_missionCenterContext = Templates::Get(MissionCenterTemplates::Context);
    mono->_heritageContext = Templates::Get(HeritageContext);
    mono->_collectionPageContext = Templates::Get(MuseumTemplates::Context);
    mono->_profileContext = Templates::Get(ProfileTemplates::Context);
    // OriginalOf takes the view component from a template and not the template's object, because
    // the factories work with the typed view.
    mono->_comingSoonPageView = OriginalOf<ComingSoonPageView>(ComingSoonTemplate);
    mono->_levelsFinishedPopupView = OriginalOf<LevelsFinishedPopupView>(LevelEndTemplates::LevelsFinishedPopup);
    mono->_collectibleZoomPopupView = OriginalOf<CollectibleZoomPopupView>(CollectibleZoomTemplates::View);
    mono->_collectionCompleteView = OriginalOf<CollectionCompleteView>(MetaPopupTemplates::CollectionComplete);
    context->AddMonoInstaller(mono);
    // The meta layer's idle popups.
    context->AddInstaller(K::ClassTypeReference::Of<PaintingCongratsInstaller>());
    context->AddInstaller(K::ClassTypeReference::Of<MetaTutorialPopupInstaller>());
    // The popups below follow one pattern: add the Mono installer, set its view original, then add
    // it to the context. Setting the view first means the context does not receive an installer
    // with an empty field.
    auto* congrats = root.AddComponent<PaintingCongratsMonoInstaller>();
    congrats->_paintingCongratsPopupView = OriginalOf<PaintingCongratsPopupView>(MetaPopupTemplates::PaintingCongrats);
    context->AddMonoInstaller(congrats);
    auto* tutorial = root.AddComponent<MetaTutorialPopupMonoInstaller>();
    tutorial->_metaTutorialPopupView = OriginalOf<MetaTutorialPopupView>(MetaPopupTemplates::MetaTutorial);
    context->AddMonoInstaller(tutorial);
    // The collection's installers are added by its own templates, which receive the root and not
    // the context, so the context component has to be on the root by now.
    CollectionTemplates::AddInstallers(root);
    context->AddInstaller(K::ClassTypeReference::Of<PaintingClaimInstaller>());
    auto* claim = root.AddComponent<PaintingClaimMonoInstaller>();
    claim->_paintingClaimPopupView = OriginalOf<PaintingClaimPopupView>(MetaPopupTemplates::PaintingClaim);
    context->AddMonoInstaller(claim);
    context->AddInstaller(K::ClassTypeReference::Of<PaintingSelectionInstaller>());
    auto* selection = root.AddComponent<PaintingSelectionMonoInstaller>();
    selection->_paintingSelectionPopupView = OriginalOf<PaintingSelectionPopupView>(MetaPopupTemplates::PaintingSelection);
    context->AddMonoInstaller(selection);
}

}  // namespace

// Registers the features' templates first, then the menu's views and buttons, then the child
// contexts, and the scene context at the end. A context's builder refers to the templates of its
// parts, so a new template belongs before the context that uses it.
void MainMenuTemplates::Register() {
    HeritageTemplates::Register();
    ProgressiveMissionTemplates::Register();
    DailyPuzzleTemplates::Register();
    CuratorsSelectionTemplates::Register();
    DailyQuestTemplates::Register();
    MissionCenterTemplates::Register();
    MenuPaintingTemplates::Register();
    CollectibleZoomTemplates::Register();
    MetaPopupTemplates::Register();
    CollectionTemplates::Register();
    MuseumTemplates::Register();
    ProfileTemplates::Register();
    StatuePopupTemplates::Register();
    Templates::Register(BackgroundViewTemplate, BuildBackgroundView);
    Templates::Register(UIButtonViewTemplate, BuildUIButtonView);
    Templates::Register(NavigationBarViewTemplate, BuildNavigationBarView);
    Templates::Register(ComingSoonTemplate, BuildComingSoonPage);
    Templates::Register("MainMenu/DailyQuestMenuButton", [](GameObject& root) { BuildDailyQuestButton(root); });
    Templates::Register("MainMenu/MissionCenterMenuButton", [](GameObject& root) { BuildMissionCenterButton(root); });
    Templates::Register("MainMenu/CuratorsSelectionMenuButton", [](GameObject& root) { BuildCuratorsSelectionButton(root); });
    Templates::Register("MainMenu/DailyPuzzleMenuButton", [](GameObject& root) { BuildDailyPuzzleButton(root); });
    // The large variant is the normal button with a resized root, 220 x 76, the size of the main
    // play button. The frame is stretched and follows; the icon keeps its 38 x 38.
    Templates::Register("MainMenu/DailyPuzzleMenuButtonLarge", [](GameObject& root) {
        BuildDailyPuzzleButton(root);
        RectTransform::Ensure(&root)->SetSizeDelta({220, 76});
    });
    Templates::Register(ProgressiveMissionTemplates::MenuButton, [](GameObject& root) { ProgressiveMissionTemplates::BuildMenuButton(root); });
    // Tested first because another scene may have registered the level-end templates already; the
    // scene context needs the popup among them.
    if (!Templates::Exists(LevelEndTemplates::LevelsFinishedPopup)) LevelEndTemplates::Register();
    // The home page's context. Its plain installer adds the page's controller, and the Mono one
    // passes the page's view and the six button originals to the feature controllers and the view
    // factory.
    Templates::Register(UIButtonContext, [](GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->AddInstaller(K::ClassTypeReference::Of<MenuUIButtonInstaller>());
        auto* mono = root.AddComponent<MenuUIButtonMonoInstaller>();
        mono->UIButtonView = OriginalOf<MenuUIButtonView>(UIButtonViewTemplate);
        mono->dailyQuestMenuButton = OriginalOf<DailyQuestMenuButton>("MainMenu/DailyQuestMenuButton");
        mono->missionCenterMenuButton = OriginalOf<MissionCenterMenuButton>("MainMenu/MissionCenterMenuButton");
        mono->curatorsSelectionMenuButton = OriginalOf<CuratorsSelectionMenuButton>("MainMenu/CuratorsSelectionMenuButton");
        mono->dailyPuzzleMenuButton = OriginalOf<DailyPuzzleMenuButton>("MainMenu/DailyPuzzleMenuButton");
        mono->dailyPuzzleMenuButtonLarge = OriginalOf<DailyPuzzleMenuButton>("MainMenu/DailyPuzzleMenuButtonLarge");
        // This literal has to equal ProgressiveMissionTemplates::MenuButton, the key under which
        // the button is registered above.
        mono->progressiveMissionButton = OriginalOf<MenuProgressiveMissionButton>("MainMenu/ProgressiveMissionButton");
        context->AddMonoInstaller(mono);
    });
    // The background's context needs one view and is installed without any condition.
    Templates::Register(BackgroundContext, [](GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->AddInstaller(K::ClassTypeReference::Of<MainMenuBackgroundInstaller>());
        auto* mono = root.AddComponent<MainMenuBackgroundMonoInstaller>();
        mono->mainMenuBackgroundView = OriginalOf<MainMenuBackgroundView>(BackgroundViewTemplate);
        context->AddMonoInstaller(mono);
    });
    // The context is created even when the meta config is inactive; both of its installers then
    // register nothing, and the bar does not appear.
    Templates::Register(NavigationBarContext, [](GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->AddInstaller(K::ClassTypeReference::Of<NavigationBarInstaller>());
        auto* mono = root.AddComponent<NavigationBarMonoInstaller>();
        mono->_navigationBarView = OriginalOf<NavigationBarView>(NavigationBarViewTemplate);
        context->AddMonoInstaller(mono);
    });
    // Registered last: its builder looks up the child contexts and popup views from above, and
    // MainMenuScene::Build takes its presence as a sign that the whole set is there.
    Templates::Register(SceneContext, BuildSceneContext);
}
