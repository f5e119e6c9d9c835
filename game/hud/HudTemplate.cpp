/*
 * Builds the HUD and the bottom buttons in code, as trees of rects, images and labels, filling in
 * the view components' pointers as the widgets are made. The helpers in the unnamed namespace make
 * the recurring pieces, and BuildHudView and BuildUIButtonView put them together.
 * RegisterTemplates files these builders under template names; the context builders look the
 * finished views up by the same names and hand them to their installers, so registration has to
 * come first. Level texts, counts and switch states are left to the views' own methods.
 */
#include "game/hud/HudTemplate.h"

#include <functional>

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/SafeAreaAdjuster.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/shop/ShopSectionTemplates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudLooks.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/CongratsView.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/hud/HudView.h"
#include "game/hud/HudViewController.h"
#include "game/hud/UIButtonViewController.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace HudTemplate {

using namespace HudLooks;

namespace {

// Makes the shell the tab panels share: a rect with the content component T and its own canvas
// group. It starts at -12 - 72 = -84, the lower edge of the tab strip, and is 640 - 72 = 568 high,
// since PanelHeight counts the strip in. T must have `rect` and `canvasGroup` members; its other
// fields are the caller's to fill.
template <class T> T* PanelContent(const std::string& name, GameObject* carrierParent) {
    auto* rt = Place(name, carrierParent, {0.5f, 1}, {0, TabTop - TabHeight}, {PanelWidth, PanelHeight - TabHeight});
    auto* c = rt->GameObject()->AddComponent<T>();
    c->rect = rt;
    c->canvasGroup = rt->GameObject()->AddComponent<Engine::CanvasGroup>();
    return c;
}

// A panel's title and its close button in the top-right corner.
template <class T> void TitleAndClose(T* c, QuenorTMP*& title, BaseButtonView*& close) {
    // Both pointers come in by reference, so the widgets land directly in the panel's own fields.
    // In a panel 520 wide, the close button centred at x 215 ends at 215 + 28 = 243, 17 units
    // short of the right edge at 260.
    title = LabelIn("Title", c->GameObject(), {0, 250}, {380, 50}, 32, 3, Ink());
    auto* closeRect = Centre("Close", c->GameObject(), {215, 250}, {56, 56});
    Img(closeRect, "icon_close", Ink(), true);
    close = MakeButton(closeRect->GameObject());
}

// The whole tab is the tap target. It starts in the resting colour, whichever tab is to be
// selected first. A null `icon` makes no icon object and leaves `tab->icon` unset; the shop and
// level tabs use that, as they carry texts of their own.
HudTabButton* Tab(GameObject* strip, const char* name, float x, float width, const char* icon, Color selected) {
    auto* rt = Place(name, strip, {0.5f, 1}, {x, TabTop}, {width, TabHeight});
    auto* tab = rt->GameObject()->AddComponent<HudTabButton>();
    tab->background = Img(rt, "panel_frame", TabResting, true);
    tab->button = MakeButton(rt->GameObject());
    tab->selectedColor = selected;
    tab->restingColor = TabResting;
    if (icon) tab->icon = Img(Centre("Icon", rt->GameObject(), {0, 0}, {44, 44}), icon, IvoryInk());
    return tab;
}

// Returns the switch by value, holding pointers to the row's widgets, so the caller has to store
// it in a field before HudSwitch::Set can drive it. Without `offIcon` the name stays empty, and
// Set then keeps the same sprite in both states.
HudSwitch SwitchRow(GameObject* parent, float y, const char* icon, const char* offIcon = nullptr) {
    HudSwitch s;
    s.onIcon = icon;
    if (offIcon) s.offIcon = offIcon;
    auto* row = Centre(std::string("Switch ") + icon, parent, {0, y}, {440, 80});
    Img(row, "panel_frame", Hex(0xF6F1E7), true);
    s.button = MakeButton(row->GameObject());
    s.icon = Img(Centre("Icon", row->GameObject(), {-180, 0}, {48, 48}), icon, Teal);
    s.label = LabelIn("Label", row->GameObject(), {-40, 0}, {220, 50}, 26, 0, Ink(), Engine::HorizontalAlignment::Left);
    auto* track = Centre("Track", row->GameObject(), {160, 0}, {80, 40});
    // Gold track and knob at +18 are the look HudSwitch::Set gives to "on". The knob reaches 18 +
    // 17 = 35 in a track that ends at 40, which leaves 5 units at the end; a change of either size
    // needs the offsets in Set changed too.
    s.track = Img(track, "panel_frame", Gold());
    s.knob = Centre("Knob", track->GameObject(), {18, 0}, {34, 34});
    Img(s.knob, "panel_frame", Color(1, 1, 1, 1));
    return s;
}

// A rewarded-hint button: a gold pill with the hint icon and its label, hidden until offered.
RewardedHintButtonView* RewardedHintButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    // There are two rects of the same size: the outer one carries the view and stays active, and
    // only the inner button is switched off at the end. The view's component is therefore on an
    // active object while its button is hidden.
    auto* rt = Centre(name, parent, pos, size);
    auto* view = rt->GameObject()->AddComponent<RewardedHintButtonView>();
    auto* buttonRect = Centre("Button", rt->GameObject(), {0, 0}, size);
    auto* b = buttonRect->GameObject()->AddComponent<GameplayBoosterButton>();
    b->rect = buttonRect;
    b->canvasGroup = buttonRect->GameObject()->AddComponent<Engine::CanvasGroup>();
    b->background = Img(buttonRect, "button_frame", Color(1, 1, 1, 1), true);
    b->button = MakeButton(buttonRect->GameObject());
    // The offsets follow from the width. At 210 wide the icon is centred at -105 + 34 = -71 and
    // ends at -49; the label, 210 - 70 = 140 wide around x 22, starts at -48, right after it.
    b->iconImage = Img(Centre("Icon", buttonRect->GameObject(), {-size.x / 2 + 34, 3}, {44, 44}), "icon_hint", Color(1, 1, 1, 1));
    view->_button = b;
    view->_label = LabelIn("Label", buttonRect->GameObject(), {22, 3}, {size.x - 70, size.y - 12}, 20, 2, Ink());
    view->_infoBoxHolder = rt;
    buttonRect->GameObject()->SetActive(false);
    return view;
}

// One praise: a gold pill with its text in ink, hidden until a long word plays it. Its group ignores
// the level box's group, which fades out while the praise shows.
CongratsText* Praise(GameObject* parent, const std::string& name, Vector2 size, float fontSize) {
    // The outer rect carries the group and is what gets hidden, so background and text go
    // together. Raycasts are off on both the group and the pill, so a praise lying over the level
    // tab doesn't take its taps.
    auto* rt = Centre(name, parent, {0, 0}, size);
    auto* praise = rt->GameObject()->AddComponent<CongratsText>();
    praise->rect = rt;
    praise->canvasGroup = rt->GameObject()->AddComponent<Engine::CanvasGroup>();
    praise->canvasGroup->SetIgnoreParentGroups(true);
    praise->canvasGroup->SetBlocksRaycasts(false);
    auto* background = Centre("Background", rt->GameObject(), {0, 0}, size);
    // A radius of half the height rounds the ends fully: 32 for the 64-high praise, 36 for the
    // 72-high one.
    background->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(size.y / 2));
    auto* pill = background->GameObject()->AddComponent<SDFSingleRenderer>();
    pill->SetColor(Gold());
    pill->SetRaycastTarget(false);
    pill->SetMaterial(ShaderUtilities::CreateMaterial());  // its own, so the praise's stroke shine can sweep it
    praise->_background = pill;
    praise->_text = LabelIn("Text", rt->GameObject(), {0, 2}, {size.x - 24, size.y - 8}, fontSize, 3, Ink());
    praise->_text->SetEnableAutoSizing(true);
    praise->_text->SetFontSizeMin(16);
    praise->_text->SetFontSizeMax(fontSize);
    rt->GameObject()->SetActive(false);
    return praise;
}

// Long texts in other languages shrink to fit their box, down to `minSize`.
void ShrinkToFit(QuenorTMP* text, float minSize) {
    // The upper limit is the font size the text has at this moment, so call this after the label
    // has been given its design size. A label made at 24 with `minSize` 14 then ranges from 14 to
    // 24 and never grows beyond its design.
    text->SetEnableAutoSizing(true);
    text->SetFontSizeMin(minSize);
    text->SetFontSizeMax(text->FontSize());
}

// A full-screen rect at the root of a view template.
RectTransform* FullScreen(GameObject& root) {
    // Anchors at opposite corners with a zero size delta make the rect follow its parent's size,
    // so the view fills whatever canvas it is opened on.
    auto* rt = RectTransform::Ensure(&root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Sets up a context with an overlay viewer of its own, laid out for 540 x 960, and gives it an
// installer type and a mono installer. TMono has to be named at the call, because it can't be
// deduced from a lambda passed as `fill`.
template <class TMono> void ViewContext(GameObject& root, int sortingOrder, Quenor::Kelvar::ClassTypeReference installer,
                                        std::function<void(TMono&)> fill) {
    auto* context = root.AddComponent<Quenor::Kelvar::Context>();
    context->SetHasViewer(true);
    auto& viewer = *root.AddComponent<Quenor::Kelvar::ViewerSettings>()->properties;
    viewer.renderSpace = Quenor::Kelvar::RenderSpace::Overlay;
    viewer.manualReferenceScreen = {540, 960};
    viewer.sortingOrder = sortingOrder;
    context->AddInstaller(installer);
    auto* mono = root.AddComponent<TMono>();
    // Filled before it is added, so the context never receives a mono installer whose view pointer
    // is still unset.
    fill(*mono);
    context->AddMonoInstaller(mono);
}

// Returns the component on the registered template object itself, not on a copy, or null when no
// object is found under the name. The name must be the one used in RegisterTemplates, and T the
// component its builder adds to the root.
template <class T> T* Original(const char* name) {
    GameObject* original = Engine::Templates::Get(name);
    return original ? original->GetComponent<T>() : nullptr;
}

}  // namespace

HUDView* BuildHudView(GameObject& root) {
    // The whole view in one stretched rect, so the level load can slide and fade it in apart from the
    // bottom buttons.
    RectTransform* topRect = FullScreen(root);
    GameObject* top = &root;
    auto* hud = top->AddComponent<HUDView>();
    hud->rect = topRect;
    hud->canvasGroup = top->AddComponent<Engine::CanvasGroup>();
    // The carrier behind the tabs: the body grows from the level tab into the open panel, the
    // connector joins the selected tab to it.
    auto* carrierRect = Place("TabPanelCarrier", top, {0.5f, 1}, {0, 0}, {540, 960});
    auto* carrier = carrierRect->GameObject()->AddComponent<HudTabPanelCarrier>();
    carrier->compositeRenderer = carrierRect->GameObject()->AddComponent<SDFCompositeRenderer>();
    carrier->compositeRenderer->SetColor(Teal);
    carrier->compositeRenderer->SetRaycastTarget(false);
    // The body hangs just under the tab strip: at rest the points pill under the level tab, open the panel.
    carrier->contentHolder = Place("ContentHolder", carrierRect->GameObject(), {0.5f, 1}, {0, TabTop - TabHeight + 8}, {PillWidth, 64});
    // Body and connector each need a box for the shape and a composite element to take part in the
    // carrier's drawing. The circular union on the connector melts it into the body instead of
    // leaving a hard seam.
    carrier->contentHolder->GameObject()->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(28.0f));
    carrier->contentHolderElement = carrier->contentHolder->GameObject()->AddComponent<SDFCompositeElement>();
    carrier->connector = Place("Connector", carrierRect->GameObject(), {0.5f, 1}, {0, TabTop}, {200, TabHeight});
    carrier->connectorBox = carrier->connector->GameObject()->AddComponent<SDFBox>();
    carrier->connectorElement = carrier->connector->GameObject()->AddComponent<SDFCompositeElement>();
    carrier->connectorElement->blendMethod = {SDFSmoothMethod::Circular, SDFBlendOperation::Union};
    // Refreshed only now, when both elements are in place below the renderer.
    carrier->compositeRenderer->Refresh();
    carrier->defaultTabColor = TabResting;
    // The two resting shapes of the body. Under the level tab it is 64 high and starts at 12 + 72
    // - 8 = 76 below the top, so it ends at 140, inside the 146 of TopReach; a taller pill needs a
    // larger TopReach. The open shape is 640 - 72 + 8 = 576 high, the extra 8 making up for the
    // overlap with the strip.
    carrier->gameplayState = {{PillWidth, 64}, 14};
    carrier->hudState = {{PanelWidth, PanelHeight - TabHeight + 8}, 24};
    hud->carrier = carrier;

    // The tabs fill the panel's width of 520 exactly: -260 to -140, -100 to 100, 110 to 180 and
    // 190 to 260. Widening one means moving its neighbours. They are stored by HUDView's tab
    // constants, which the code below uses to attach the contents.
    hud->tabs[HUDView::CURRENCY_TAB] = Tab(top, "CurrencyTab", -200, 120, nullptr, Panel);
    hud->tabs[HUDView::LEVEL_TAB] = Tab(top, "LevelTab", 0, 200, nullptr, Teal);
    hud->tabs[HUDView::FOUND_WORDS_TAB] = Tab(top, "FoundWordsTab", 145, 70, "icon_star", Panel);
    hud->tabs[HUDView::SETTINGS_TAB] = Tab(top, "SettingsTab", 225, 70, "icon_settings", Panel);
    hud->tabs[HUDView::LEVEL_TAB]->isGameplayTab = true;

    // The shop tab carries the coin holder; its background is the carrier's shape, which the claim's
    // stroke shine sweeps.
    GameObject* shopTab = hud->tabs[HUDView::CURRENCY_TAB]->GameObject();
    // The coin covers -52 to -12 and the amount's box -6 to 56, which leaves 4 units to the tab's
    // edge at 60.
    auto* coinIcon = Img(Centre("Coin", shopTab, {-32, 0}, {40, 40}), "icon_coin", Color(1, 1, 1, 1));
    // Starts a gap after the coin and shrinks to the tab's edge: four digits never touch the icon.
    hud->coinText = LabelIn("Coins", shopTab, {25, 0}, {62, 40}, 24, 2, IvoryInk(), Engine::HorizontalAlignment::Left);
    ShrinkToFit(hud->coinText, 14);
    hud->tabs[HUDView::CURRENCY_TAB]->label = hud->coinText;
    hud->coinHolder = shopTab->AddComponent<CurrencyHolderView>();
    hud->coinHolder->rectTransform = RectTransform::Of(shopTab);
    hud->coinHolder->iconImage = coinIcon;
    hud->coinHolder->currencyAmountText = hud->coinText;
    // The carrier must exist by now, because the holder borrows its renderer rather than having a
    // background of its own.
    hud->coinHolder->backgroundRenderer = carrier->compositeRenderer;

    // The level tab's content: title and number inside the tab, the remaining score (or daily
    // category) in the pill just under the strip.
    auto* level = Place("LevelContent", top, {0.5f, 1}, {0, TabTop}, {PanelWidth, 130})->GameObject()->AddComponent<LevelContent>();
    level->rect = RectTransform::Of(level->GameObject());
    level->canvasGroup = level->GameObject()->AddComponent<Engine::CanvasGroup>();
    // This rect is as wide as the panel and starts at the top of the strip, so it overlaps the
    // other tabs. With raycasts off, nothing inside it can catch a tap meant for them.
    level->canvasGroup->SetBlocksRaycasts(false);
    // "Level N" sits on the tab itself, so the pill still names the level while another tab is open.
    GameObject* levelTab = hud->tabs[HUDView::LEVEL_TAB]->GameObject();
    // As children of the tab, these two are outside the content's canvas group and don't fade with
    // it. Their positions are only a start; HUDView::FitLevelTexts sets them again from the
    // measured texts.
    level->title = LabelIn("Title", levelTab, {-52, 0}, {88, 36}, 22, 3, IvoryInk(), Engine::HorizontalAlignment::Right);
    level->numberTitle = LabelIn("Number", levelTab, {33, 0}, {60, 40}, 30, 2, IvoryInk(), Engine::HorizontalAlignment::Left);
    for (QuenorTMP* t : {level->title, level->numberTitle}) ShrinkToFit(t, 12);
    // The normal and daily holders lie on the same spot, and only one may be active. The template
    // starts with the normal one; InitializeDaily and InitializeNormal swap them.
    auto* normal = Centre("Normal", level->GameObject(), {0, -32}, {PillWidth, 44});
    level->normalHolder = normal->GameObject();
    level->remainingScore = LabelIn("Remaining", normal->GameObject(), {-36, 0}, {132, 40}, 20, 0, IvoryInk(), Engine::HorizontalAlignment::Right);
    ShrinkToFit(level->remainingScore, 13);
    // FitLevelTexts moves this box through the text's parent and counts on its width of 58, so the
    // text must stay a direct child and the two numbers must agree.
    auto* counter = Centre("Counter", normal->GameObject(), {68, 0}, {58, 40});
    Img(counter, "panel_frame", CoinGold);
    level->counterText = LabelIn("Text", counter->GameObject(), {0, 1}, {60, 36}, 22, 2, Ink());
    ShrinkToFit(level->counterText, 14);
    auto* daily = Centre("Daily", level->GameObject(), {0, -32}, {330, 44});
    level->dailyHolder = daily->GameObject();
    level->dailyCategory = LabelIn("Category", daily->GameObject(), {0, 0}, {320, 40}, 22, 0, IvoryInk());
    ShrinkToFit(level->dailyCategory, 13);
    daily->GameObject()->SetActive(false);
    // The praise covers the level tab and its box.
    auto* congrats = Centre("CongratsView", level->GameObject(), {0, -2}, {236, 72});
    level->congratsView = congrats->GameObject()->AddComponent<CongratsView>();
    // The view's own object stays active while each praise inside it starts hidden. The special
    // praise is larger and fills the whole 236 x 72 rect.
    level->congratsView->_congratsText = Praise(congrats->GameObject(), "CongratsText", {220, 64}, 32);
    level->congratsView->_specialCongratsText = Praise(congrats->GameObject(), "SpecialCongratsText", {236, 72}, 36);
    hud->levelContent = level;
    hud->tabs[HUDView::LEVEL_TAB]->content = level;

    auto* shop = PanelContent<CurrencyContent>("CurrencyContent", top);
    TitleAndClose(shop, shop->_titleText, shop->_closeButton);
    // The sections in a masked scroll view under the title: the coins (what the counter opened), then bundles and remove-ads.
    auto* viewport = Centre("Offers", shop->GameObject(), {0, -20}, {460, 420});
    // The image has no sprite and serves only as the mask's shape, which SetShowMaskGraphic(false)
    // keeps from being drawn. As a raycast target it also lets a drag begin in the gaps between
    // sections.
    Img(viewport, nullptr, Color(1, 1, 1, 1), true);
    viewport->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* sections = Place("Sections", viewport->GameObject(), {0.5f, 1}, {0, 0}, {460, 420});
    // With the pivot at the top, the content grows downwards when CurrencyContent::Relayout sets
    // its height, and its first section stays where it is.
    sections->SetPivot({0.5f, 1});
    auto* scroll = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(sections);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    shop->_content = sections;
    // An out parameter used for both builders: each call writes its section's rect here, so it has
    // to be pushed before the next call overwrites it. The order of the pushes is the order from
    // top to bottom in Relayout.
    Engine::RectTransform* section = nullptr;
    shop->_coinPackContent = ShopSectionTemplates::BuildCoinSection(sections->GameObject(), &section);
    shop->_sections.push_back(section);
    shop->_bundleContent = ShopSectionTemplates::BuildBundleSection(sections->GameObject(), &section);
    shop->_sections.push_back(section);
    hud->currencyContent = shop;
    hud->tabs[HUDView::CURRENCY_TAB]->content = shop;

    auto* words = PanelContent<FoundWordsContent>("FoundWordsContent", top);
    TitleAndClose(words, words->_titleText, words->_closeButton);
    // The lines in a masked scroll view: a long list scrolls rather than running off the panel.
    auto* wordsViewport = Place("WordsViewport", words->GameObject(), {0.5f, 1}, {0, -70}, {460, 480});
    Img(wordsViewport, nullptr, Color(1, 1, 1, 1), true);
    wordsViewport->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    words->_content = Place("Words", wordsViewport->GameObject(), {0.5f, 1}, {0, 0}, {460, 480});
    words->_scroll = wordsViewport->GameObject()->AddComponent<Engine::ScrollRect>();
    words->_scroll->SetContent(words->_content);
    words->_scroll->SetViewport(wordsViewport);
    words->_scroll->SetHorizontal(false);
    words->_scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    hud->foundWordsContent = words;
    hud->tabs[HUDView::FOUND_WORDS_TAB]->content = words;

    auto* settings = PanelContent<GameplaySettingsContent>("GameplaySettingsContent", top);
    TitleAndClose(settings, settings->_title, settings->_closeButton);
    // Rows 80 high at steps of 95 leave gaps of 15. Their labels, like the one on the quit button,
    // get their words in GameplaySettingsContent::Initialize.
    settings->_music = SwitchRow(settings->GameObject(), 150, "icon_music_on", "icon_music_off");
    settings->_sound = SwitchRow(settings->GameObject(), 55, "icon_sound_on", "icon_sound_off");
    settings->_vibration = SwitchRow(settings->GameObject(), -40, "icon_vibration", "icon_vibration_off");
    auto* quit = Centre("Quit", settings->GameObject(), {0, -170}, {260, 84});
    Img(quit, "panel_frame", Terracotta, true);
    settings->_quitButton = MakeButton(quit->GameObject());
    Img(Centre("Icon", quit->GameObject(), {-80, 2}, {44, 44}), "nav_home", IvoryInk());
    settings->_quitLabel = LabelIn("Label", quit->GameObject(), {20, 2}, {150, 50}, 26, 2, IvoryInk());
    ShrinkToFit(settings->_quitLabel, 16);
    hud->settingsContent = settings;
    hud->tabs[HUDView::SETTINGS_TAB]->content = settings;

    // The HUD's rewarded-hint places: beside the level box, and centred above the board.
    hud->_rewardedHintButton = RewardedHintButton(top, "RewardedHintButton", {0, 292}, {210, 64});
    hud->_centeredRewardedHintButton = RewardedHintButton(top, "CenteredRewardedHintButton", {0, 250}, {230, 64});
    return hud;
}

// Unlike the HUD, this root takes a safe-area adjuster, and the buttons hang from a holder at the
// bottom edge, so they move up together.
UIButtonView* BuildUIButtonView(GameObject& root) {
    FullScreen(root);
    // The bottom buttons stay above the banner's strip while a banner is shown.
    root.AddComponent<Quenor::Kelvar::SafeAreaAdjuster>()->isBannerAreaEnabled = true;
    auto* buttons = root.AddComponent<UIButtonView>();
    buttons->canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    // The bottom buttons: rewarded coins on the left, the hint on the right, under the board.
    auto* bottom = Place("BottomHolder", &root, {0.5f, 0}, {0, BottomHolderY}, {540, BottomHolderHeight});
    // The holder's top is at 24 + 140 = 164, 8 units inside the BottomReach of 172 that the board
    // keeps clear.
    buttons->_bottomHolder = bottom;
    // Captures `bottom` by reference, which is fine because it is only called within this
    // function. The button's own rect carries group, background and tap target, and the icon sits
    // 4 units above its centre.
    const auto booster = [&](const char* name, float x, const char* frame, const char* icon) {
        auto* rt = Centre(name, bottom->GameObject(), {x, 0}, {120, 120});
        auto* b = rt->GameObject()->AddComponent<GameplayBoosterButton>();
        b->rect = rt;
        b->canvasGroup = rt->GameObject()->AddComponent<Engine::CanvasGroup>();
        b->background = Img(rt, frame, Color(1, 1, 1, 1), true);
        b->button = MakeButton(rt->GameObject());
        b->iconImage = Img(Centre("Icon", rt->GameObject(), {0, 4}, {76, 76}), icon, Color(1, 1, 1, 1));
        return b;
    };
    buttons->_gameplayHintButton = booster("HintButton", 180, "button_frame_secondary", "icon_hint");
    buttons->_gameplayRewardedButton = booster("RewardedButton", -180, "button_frame_secondary", "icon_coin");
    LabelIn("Plus", buttons->_gameplayRewardedButton->GameObject(), {34, -34}, {40, 40}, 30, 2, IvoryInk())->SetText("+");
    // The badge at the hint button's top-right corner: the hint count, or the coin icon and price.
    auto* badgeRect = Centre("HintBadge", buttons->_gameplayHintButton->GameObject(), {36, 52}, {92, 40});
    // Count, coin and price are all left active here and share the same space. SetHintHolderBadge
    // or SetCoinHolderBadge has to run to pick one look.
    auto* badge = badgeRect->GameObject()->AddComponent<HintBadge>();
    badge->badgeHolder = badgeRect->GameObject();
    Img(badgeRect, "panel_frame", Terracotta);
    badge->hintAmountTextBox = LabelIn("HintAmount", badgeRect->GameObject(), {0, 1}, {80, 36}, 22, 2, IvoryInk());
    badge->coinIconImage = Img(Centre("CoinIcon", badgeRect->GameObject(), {-24, 0}, {28, 28}), "icon_coin", Color(1, 1, 1, 1));
    badge->coinAmountTextBox = LabelIn("CoinAmount", badgeRect->GameObject(), {12, 1}, {56, 36}, 20, 2, IvoryInk());
    buttons->_hintBadge = badge;
    // Sits between the two boosters: their inner edges are at -120 and 120 and this one spans -100
    // to 100, so 20 units stay free on each side.
    buttons->_rewardedHintButton = RewardedHintButton(bottom->GameObject(), "RewardedHintButton", {0, 0}, {200, 72});
    return buttons;
}

void BuildHudContext(GameObject& root) {
    // Sorting order 2 against the 1 of the bottom buttons draws the HUD over them where the two
    // meet.
    ViewContext<HUDMonoInstaller>(root, 2, Quenor::Kelvar::ClassTypeReference::Of<HUDInstaller>(),
                                  [](HUDMonoInstaller& mono) { mono._hudViewWithoutLegend = Original<HUDView>(HudViewTemplate); });
}

void BuildUIButtonContext(GameObject& root) {
    ViewContext<UIButtonMonoInstaller>(root, 1, Quenor::Kelvar::ClassTypeReference::Of<UIButtonInstaller>(),
                                       [](UIButtonMonoInstaller& mono) { mono._uiButtonView = Original<UIButtonView>(UIButtonViewTemplate); });
}

// The builders' return values are dropped here; Original finds the view again through the
// component on the template's root.
void RegisterTemplates() {
    Engine::Templates::Register(HudViewTemplate, [](GameObject& root) { BuildHudView(root); });
    Engine::Templates::Register(UIButtonViewTemplate, [](GameObject& root) { BuildUIButtonView(root); });
}

}  // namespace HudTemplate
