// The daily puzzle's look: an ivory full-screen panel with a serif title; each month page holds the
// month's name between two arrows, the calendar on a white card (today ringed in teal, the focused day
// on a gold disc, completed days marked sage), the statue on a soft midnight niche, the reward bar in
// gold with its markers and a gold Play pill. The introduction stacks three medallion steps over the
// midnight backdrop.
#include "game/daily/DailyPuzzleTemplates.h"

#include <map>
#include <string>

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzleInfo.h"
#include "game/daily/DailyPuzzlePanel.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/economy/CountDownText.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

// Builds the daily puzzle's screens in code and wires them into a context. Register stores one
// builder per template name; each builder creates child objects under the root it is given and
// fills the fields of the view component it adds there. The panel holds only the pager and
// references to the month page and reward marker templates, so pages and markers are made later
// from those. The context builder adds the installers, hands them the view templates and then runs
// the stored extensions, so an extension must be added before the context is built.
constexpr int SortingOrder = 50;   // over the home page and its bar, under the claim popups
constexpr const char* Ink = "#2B2B2B";
constexpr const char* Ivory = "#F6F1E7";
constexpr const char* Card = "#FFFDF8";
constexpr const char* Gold = "#D9A441";
constexpr const char* Teal = "#2F7F86";
constexpr const char* Sage = "#5FA36A";
constexpr const char* Slate = "#8A94A6";
constexpr const char* Midnight = "#1E2A3A";
// These two drive the whole grid: seven columns take 294 of the card's 320 units and six rows take
// 192 of its 236. Larger cells must be checked against the card in BuildMonthPage.
constexpr float CellWidth = 42, CellHeight = 32;
constexpr float PageTop = 78;   // the header above the pager

// Builds one reusable cell that carries all its possible marks at once; showing a day means
// switching marks on and off, not creating objects. The centre is measured from the card's top
// left corner, so y is negative going down.
CalendarDayNumberView* DayCell(GameObject* parent, Vector2 centre) {
    auto* go = GameObject::Create("Day", parent);
    Place(go, {0, 1}, centre, {CellWidth, CellHeight});
    auto* cell = go->AddComponent<CalendarDayNumberView>();
    cell->root = go;
    cell->button = TapArea(go);
    // Two units less than the cell's height gives 30, and a corner radius of half that turns the
    // rounded box into a circle.
    const float disc = CellHeight - 2;
    cell->completedMark = Rounded("Completed", go, {0.5f, 0.5f}, {0, 0}, {disc, disc}, disc / 2, Hex(Sage, 0.28f))->GameObject();
    // A child of the completed mark, so it appears and vanishes with it. The offset works out to
    // {12, 11}, which puts the tick at the disc's upper right, clear of the number in the middle.
    Label("Check", cell->completedMark, {disc / 2 - 3, disc / 2 - 4}, {14, 14}, 11, Hex(Sage), 2)->SetText("\u2713");
    cell->todayBackground = Rounded("Today", go, {0.5f, 0.5f}, {0, 0}, {disc, disc}, disc / 2, Hex(Teal, 0.22f))->GameObject();
    cell->selectedBackground = Rounded("Selected", go, {0.5f, 0.5f}, {0, 0}, {disc, disc}, disc / 2, Hex(Gold))->GameObject();
    // Created after the three discs so that the number lies over them; the gold disc has no
    // reduced alpha and would cover it otherwise.
    cell->dayText = Label("Number", go, {0, 0}, {CellWidth, CellHeight}, 15, Hex(Ink), 0);
    cell->_textColor = Hex(Ink);
    cell->_selectedTextColor = Hex(Card);
    cell->_futureTextAlpha = 0.35f;
    // A new cell shows only its number; the marks stay hidden until the calendar decides what the
    // day is.
    cell->completedMark->SetActive(false);
    cell->todayBackground->SetActive(false);
    cell->selectedBackground->SetActive(false);
    return cell;
}

// Anchored to the parent's top middle, 26 units down, the same height as the month's name. With x
// at 140 either way, the 36-unit disc begins at 122, leaving 12 units beside the 220-wide name.
BaseButtonView* Arrow(const char* name, GameObject* parent, float x, const char* glyph) {
    auto* disc = Rounded(name, parent, {0.5f, 1}, {x, -26}, {36, 36}, 18, Hex(Teal, 0.12f));
    auto* button = TapArea(disc->GameObject());
    Label("Glyph", disc->GameObject(), {0, 2}, {36, 36}, 24, Hex(Teal), 2)->SetText(glyph);
    return button;
}

// Stands at the page's foot: centred 44 units up and 54 high, it covers 17 to 71 above the bottom
// edge.
DailyPuzzlePlayButton* PlayButton(GameObject* parent) {
    auto* pill = Rounded("DailyPuzzlePlayButton", parent, {0.5f, 0}, {0, 44}, {230, 54}, 24, Hex(Gold));
    pill->SetRaycastTarget(true);
    auto* button = pill->GameObject()->AddComponent<DailyPuzzlePlayButton>();
    button->button = ButtonOn<BaseButtonView>(pill);
    button->background = pill;
    auto* content = GameObject::Create("Content", pill->GameObject());
    Stretch(content);
    // Groups the label and both icons, so they can be faded together while the pill behind them
    // stays as it is.
    button->contentGroup = content->AddComponent<Engine::CanvasGroup>();
    button->label = Label("Label", content, {0, 0}, {150, 40}, 22, Hex(Ink), 2);
    auto* ad = Rounded("AdIcon", content, {0.5f, 0.5f}, {-66, 0}, {30, 22}, 6, Hex(Midnight));
    Label("Glyph", ad->GameObject(), {1, 0}, {30, 22}, 12, Hex(Ivory), 2)->SetText("\u25B6");
    button->adImage = ad->GameObject();
    // Shares the ad icon's place at x -66, so at most one of the two should be active. Both start
    // hidden.
    auto* offline = Rounded("NoConnectionIcon", content, {0.5f, 0.5f}, {-66, 0}, {24, 24}, 12, Hex("#C8553D"));
    Label("Glyph", offline->GameObject(), {0, 0}, {24, 24}, 15, Hex(Ivory), 2)->SetText("!");
    button->noConnectionIcon = offline->GameObject();
    button->countDownText = pill->GameObject()->AddComponent<CountDownText>();
    // The countdown writes into the button's own caption, so whichever sets the text last is what
    // the player reads.
    button->countDownText->textHolder = button->label;
    ad->GameObject()->SetActive(false);
    offline->GameObject()->SetActive(false);
    return button;
}

// Builds one marker of the reward bar around its root's centre: the tick reaches from -8 to 8, the
// face stands on it from 6 to 38 and the day number hangs below from -26 to -10. The two-unit
// overlap of tick and face makes them read as one pin.
void BuildRewardItem(GameObject& root) {
    auto* item = root.AddComponent<DailyPuzzleRewardItemView>();
    item->_rectTransform = RectTransform::Ensure(&root);
    item->_rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item->_rectTransform->SetSizeDelta({34, 34});
    item->_rectTransform->SetAnchoredPosition({0, 0});
    item->_middleElement = Rounded("Tick", &root, {0.5f, 0.5f}, {0, 0}, {3, 16}, 1.5f, Hex(Card))->GameObject();
    auto* face = Rounded("Face", &root, {0.5f, 0.5f}, {0, 22}, {32, 32}, 16, Hex(Card));
    item->_rewardImage = Picture("Reward", face->GameObject(), nullptr);
    item->_rewardImage->SetPreserveAspect(true);
    Place(item->_rewardImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {24, 24});
    auto* statueObject = GameObject::Create("Statue", face->GameObject());
    // Larger than the 32-unit face on purpose of its size and offset: the picture spans -16 to 24,
    // so its foot meets the face's lower edge and its head rises 8 units above the rim.
    Place(statueObject, {0.5f, 0.5f}, {0, 4}, {40, 40});
    item->_statueRewardImage = statueObject->AddComponent<Engine::RawImage>();
    item->_statueRewardImage->SetRaycastTarget(false);
    auto* done = Rounded("Completed", face->GameObject(), {0.5f, 0.5f}, {0, 0}, {28, 28}, 14, Hex(Sage));
    Label("Check", done->GameObject(), {0, 0}, {28, 28}, 16, Hex(Card), 2)->SetText("\u2713");
    item->_completedGraphics = done->GameObject();
    item->_dayText = Label("Day", &root, {0, -18}, {34, 16}, 11, Hex(Slate), 2);
    // The tap area is on the face, so the tick and the day number are not part of the button. The
    // statue picture ignores raycasts so that it does not take the face's taps.
    item->_rewardButton = TapArea(face->GameObject());
    done->GameObject()->SetActive(false);
    statueObject->SetActive(false);
}

// Builds one page of the pager, laid out from the top in fixed bands: calendar 0 to 300, statue
// 301 to 431, its name 433 to 455, reward bar 456 to 516. The Play button is anchored to the
// bottom instead, so a taller page widens the gap above it. Growing a band means moving those
// below it.
void BuildMonthPage(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    // Pinned to the left edge and stretched over the parent's height: the zero in the size below
    // means no difference from that height, while the width stays a fixed 375.
    rect->SetAnchors({0, 0}, {0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({375, 0});
    auto* page = root.AddComponent<MonthPage>();

    // The calendar: month header, then the white card with the day names and six weeks.
    auto* bodyObject = GameObject::Create("CalendarBody", &root);
    Place(bodyObject, {0.5f, 1}, {0, -150}, {340, 300});
    auto* body = bodyObject->AddComponent<DailyPuzzleCalendarBody>();
    body->monthText = Label("Month", bodyObject, {0, 124}, {220, 36}, 22, Hex(Ink), 3);
    // Placed again from the body's top edge, as the arrows are; this call decides the final spot
    // and replaces the one given to Label.
    Place(body->monthText->GameObject(), {0.5f, 1}, {0, -26}, {220, 36});
    body->previousMonthButton = Arrow("PreviousMonth", bodyObject, -140, "\u2039");
    body->nextMonthButton = Arrow("NextMonth", bodyObject, 140, "\u203A");
    auto* card = Rounded("Card", bodyObject, {0.5f, 1}, {0, -168}, {320, 236}, 24, Hex(Card));
    // Centre of the first column. The seven columns leave 26 units, 13 on each side, and half a
    // cell is 21, so this is 34 and the last centre is 34 + 6 * 42 = 286.
    const float left = (320 - 7 * CellWidth) / 2 + CellWidth / 2;
    for (int i = 0; i < 7; ++i) {
        auto* nameObject = GameObject::Create("DayName", card->GameObject());
        Place(nameObject, {0, 1}, {left + CellWidth * static_cast<float>(i), -18}, {CellWidth, 20});
        auto* name = nameObject->AddComponent<CalendarDayNameView>();
        name->root = nameObject;
        name->dayText = FillLabel("Text", nameObject, 12, Hex(Slate), 2);
        body->dayNames.push_back(name);
    }
    // Six weeks are needed: a 31-day month that starts in the last column uses 6 + 31 = 37 cells,
    // more than five rows hold. The index runs row by row, so cell 9 is column 2, row 1, centred
    // at {118, -78}. The order in dayNumbers is the order on screen.
    for (int i = 0; i < 42; ++i)
        body->dayNumbers.push_back(
            DayCell(card->GameObject(), {left + CellWidth * static_cast<float>(i % 7), -46 - CellHeight * static_cast<float>(i / 7)}));
    page->calendarBody = body;

    // The statue in its niche, its texts below.
    auto* container = GameObject::Create("StatueContainer", &root);
    page->statueContainer = Place(container, {0.5f, 1}, {0, -366}, {150, 130});
    Rounded("Niche", container, {0.5f, 0.5f}, {0, 0}, {124, 124}, 62, Hex(Midnight, 0.07f));
    auto* imageObject = GameObject::Create("StatueImage", container);
    Stretch(imageObject);
    page->statueImage = imageObject->AddComponent<Engine::RawImage>();
    // The image must take raycasts for the preview input on the same object to receive touches;
    // the input itself is switched off below until the page wants it.
    page->statueImage->SetRaycastTarget(true);
    page->statuePreviewInput = imageObject->AddComponent<StatuePreviewInput>();
    page->statuePreviewInput->SetStatueRendererImage(page->statueImage);
    page->statuePreviewInput->SetEnabled(false);
    auto* statueButtonObject = GameObject::Create("StatueButton", container);
    // Only a strip 24 units high at the container's foot, so the rest of the statue is left to the
    // preview input.
    Place(statueButtonObject, {0.5f, 0}, {0, 8}, {150, 24});
    page->statueButton = TapArea(statueButtonObject);
    page->statueNameText = Label("StatueName", &root, {0, 0}, {300, 22}, 15, Hex(Ink), 3);
    Place(page->statueNameText->GameObject(), {0.5f, 1}, {0, -444}, {300, 22});
    page->statueArtistText = Label("StatueArtist", &root, {0, 0}, {300, 20}, 12, Hex(Slate), 0);
    Place(page->statueArtistText->GameObject(), {0.5f, 1}, {0, -508}, {300, 20});
    // Starts hidden because its band, 498 to 518, runs into the reward bar's, 456 to 516. Showing
    // both at once would print one over the other.
    page->statueArtistText->GameObject()->SetActive(false);

    // The reward bar: a slate track with the gold fill, the markers standing on it.
    auto* barRoot = GameObject::Create("ProgressBarRoot", &root);
    Place(barRoot, {0.5f, 1}, {0, -486}, {300, 60});
    page->progressBarRoot = barRoot;
    auto* track = Rounded("Track", barRoot, {0.5f, 0.5f}, {0, -6}, {280, 10}, 5, Hex(Slate, 0.3f));
    page->rewardProgressBarHolder = RectTransform::Of(track->GameObject());
    auto* fillArea = GameObject::Create("FillArea", track->GameObject());
    Stretch(fillArea);
    auto* fill = Rounded("Fill", fillArea, {0, 0.5f}, {0, 0}, {0, 10}, 5, Hex(Gold));
    auto* fillRect = RectTransform::Of(fill->GameObject());
    // Held to the left edge with no width of its own, which replaces the size given to Rounded, so
    // an empty bar shows no gold.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = track->GameObject()->AddComponent<Engine::Slider>();
    slider->SetMinValue(0);
    // The bar takes a fraction from 0 to 1; a value given in percent would fill it from 1 percent
    // on.
    slider->SetMaxValue(1);
    slider->SetFillRect(fillRect);
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    page->rewardProgressBar = slider;
    auto* items = GameObject::Create("RewardItems", track->GameObject());
    // Stretched over the track, so markers and fill measure along the same 280 units: half way is
    // 140 from the left for both.
    page->rewardItemsParent = Stretch(items);

    page->playButton = PlayButton(&root);
}

// Like Arrow, but the caller picks the anchor, which lets the panel pin its two buttons to
// opposite top corners.
BaseButtonView* IconButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* glyph, float glyphSize) {
    auto* disc = Rounded(name, parent, anchor, centre, {40, 40}, 20, Hex(Card));
    auto* button = TapArea(disc->GameObject());
    Label("Glyph", disc->GameObject(), {0, 1}, {40, 40}, glyphSize, Hex(Ink), 2)->SetText(glyph);
    return button;
}

// Builds the full-screen panel: background, header, pager, statue stage and an area for info
// boxes. The header has to stay above PageTop; its lowest piece, the gold rule, ends 65.5 units
// down, so 12.5 units remain before the pager begins.
void BuildPanel(GameObject& root) {
    auto* view = root.AddComponent<DailyPuzzlePanelView>();
    view->rectTransform = Stretch(&root);
    auto* background = Picture("Background", &root, nullptr, Hex(Ivory));
    Stretch(background->GameObject());
    background->SetRaycastTarget(true);   // the menu under the panel takes no taps
    view->titleText = Label("Title", &root, {0, 0}, {260, 40}, 28, Hex(Ink), 3);
    Place(view->titleText->GameObject(), {0.5f, 1}, {0, -40}, {260, 40});
    auto* rule = Picture("Rule", &root, nullptr, Hex(Gold));
    Place(rule->GameObject(), {0.5f, 1}, {0, -64}, {64, 3});
    view->closeButton = IconButton("CloseButton", &root, {1, 1}, {-34, -40}, "\u2715", 18);
    view->infoButton = IconButton("InfoButton", &root, {0, 1}, {34, -40}, "i", 20);

    // The pager between the header and the bottom.
    auto* viewport = GameObject::Create("Pager", &root);
    auto* viewportRect = RectTransform::Ensure(viewport);
    viewportRect->SetAnchors({0, 0}, {1, 1});
    viewportRect->SetOffsetMin({0, 0});
    // A negative y pulls the top edge down by PageTop, keeping the pages out of the header; the
    // other three edges stay on the panel's.
    viewportRect->SetOffsetMax({0, -PageTop});
    // Fully transparent: it is there to give the viewport a surface that drags can land on, not to
    // be seen.
    viewport->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
    // Cuts off the neighbouring pages, which lie beside the current one in the same content.
    viewport->AddComponent<Engine::RectMask2D>();
    auto* content = GameObject::Create("Content", viewport);
    auto* contentRect = RectTransform::Ensure(content);
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->SetPivot({0, 0.5f});
    // No width yet, since there are no pages; whoever adds them has to widen the content to match.
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
    auto* scroll = viewport->AddComponent<QuenorScroll>();
    scroll->SetAxis(QuenorScroll::Axis::Horizontal);
    scroll->SetViewport(viewportRect);
    scroll->SetContent(contentRect);
    scroll->SetProfile(QuenorScrollProfile::Load("QuenorScrollProfile"));
    scroll->SetSnapEnabled(true);
    scroll->SetSnapMode(QuenorScroll::SnapMode::Paging);
    scroll->SetHomePage(0);
    view->scroll = scroll;
    view->scrollContent = contentRect;

    // Statues are drawn far behind the canvas by their own camera.
    view->statuePreviewCamera = DailyPuzzleTemplates::StatueStage(&root, &view->statuePreviewRoot);

    auto* infoArea = GameObject::Create("InfoBoxArea", &root);
    // Covers the whole panel and is created after the header and the pager, so boxes put in it lie
    // over both.
    view->infoBoxArea = Stretch(infoArea);

    // The view keeps references to templates instead of finished pages, so both names must be
    // registered by the time this builder runs; Register sees to that.
    view->monthPageTemplate = OriginalOf<MonthPage>(DailyPuzzleTemplates::MonthPage);
    view->rewardItemTemplate = OriginalOf<DailyPuzzleRewardItemView>(DailyPuzzleTemplates::RewardItem);
}

::Fade* Backdrop(GameObject& root, float alpha) {
    auto* backdrop = Picture("Fade", &root, nullptr, Hex(Midnight, alpha));
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);
    auto* fade = backdrop->GameObject()->AddComponent<::Fade>();
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // Without this, a press could tint or flash the whole screen, since the button's surface is
    // the backdrop.
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    return fade;
}

MetaTutorialPiece* InfoStep(const char* name, GameObject* parent, float y) {
    return InfoStepPiece(name, parent, y, InfoMedallion::Frame, Hex(Card), Hex(Ivory), 2);
}

// Stacks three steps 130 units apart, at 140, 10 and -120, with the tap hint below at -230. Each
// step's small picture hangs from its custom animation part, so moving or scaling that part
// carries the picture along.
void BuildInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<DailyPuzzleInfoView>();
    view->_fade = Backdrop(root, 1.0f);   // opaque: read on its own, the menu not showing through
    GameObject* content = InfoPageContent(root, *view);

    // Step 1: a word in four letter tiles.
    view->_firstStep = InfoStep("FirstStep", content, 140);
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->tileLetters = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // Tiles stand at x -27, -9, 9 and 27, centred around zero; at 17 wide they leave one unit
        // between them. Even ones sit 6 up and odd ones 6 down.
        const float x = -27.0f + 18.0f * static_cast<float>(i), y = (i % 2 == 0) ? 6.0f : -6.0f;
        auto* tile = Sliced("Tile", tiles, "panel_frame", 4.0f, Hex(Midnight));
        Place(tile->GameObject(), {0.5f, 0.5f}, {x, y}, {17, 20});
        // Pushed from left to right, so position in tileLetters is position in the word.
        view->tileLetters->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 0}, {17, 20}, 13, Hex("#F2C14E"), 3));
    }
    // Step 2: a small calendar with its days done and today in gold.
    view->_secondStep = InfoStep("SecondStep", content, 10);
    GameObject* grid = view->_secondStep->CustomAnimationPart()->GameObject();
    for (int i = 0; i < 12; ++i) {
        // A fixed picture that does not read the player's progress: seven days done, the eighth as
        // today, four still to come. With four per row, index 7 falls in the last column of the
        // second row, at {24, 2}.
        const bool done = i < 7, today = i == 7;
        Rounded("Day", grid, {0.5f, 0.5f}, {-24.0f + 16.0f * static_cast<float>(i % 4), 18.0f - 16.0f * static_cast<float>(i / 4)},
                {12, 12}, 6, today ? Hex(Gold) : done ? Hex(Sage) : Hex(Slate, 0.35f));
    }
    // Step 3: the month's bust.
    view->_thirdStep = InfoStep("ThirdStep", content, -120);
    GameObject* bust = view->_thirdStep->CustomAnimationPart()->GameObject();
    Rounded("Head", bust, {0.5f, 0.5f}, {0, 14}, {26, 30}, 13, Hex(Slate));
    Rounded("Shoulders", bust, {0.5f, 0.5f}, {0, -16}, {50, 26}, 12, Hex(Slate));
    // Covers -36 to -28 while the shoulders end at -29, so the bust rests on its plinth without a
    // gap.
    Rounded("Plinth", bust, {0.5f, 0.5f}, {0, -32}, {40, 8}, 3, Hex(Gold));

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(Ivory), 2);
}

}  // namespace

// NonLazy asks for both controllers to be created with the context; nothing here requests them, so
// otherwise they would wait for a first use.
void DailyPuzzleInstaller::Install(K::Context& context) {
    context.Register<DailyPuzzlePanelViewController>().FromNew().ToSelf().NonLazy();
    context.Register<DailyPuzzleInfoViewController>().FromNew().ToSelf().NonLazy();
}

// Reads the two template fields, which must therefore be filled before the context runs its
// installers. The views are bound under their interfaces, so users of the factories do not depend
// on the concrete classes.
void DailyPuzzleMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<DailyPuzzlePanelViewFactory>(_dailyPuzzlePanelView).To<K::IViewSource<IDailyPuzzlePanelView>>();
    context.RegisterFactory<DailyPuzzleInfoViewFactory>(_dailyPuzzleInfoView).To<K::IViewSource<IInfoView>>();
}

namespace DailyPuzzleTemplates {

namespace {
// A static inside a function is built on first use, so ExtendContext works even when called from
// another file's static initialisation.
std::map<std::string, ContextExtension>& Extensions() {
    static std::map<std::string, ContextExtension> extensions;
    return extensions;
}
}  // namespace

void ExtendContext(const std::string& name, ContextExtension extension) {
    // An empty extension is dropped here because the context builder calls each stored entry
    // without a check. Adding a second one under the same name replaces the first.
    if (extension) Extensions()[name] = std::move(extension);
}

void Register() {
    Templates::Register(RewardItem, BuildRewardItem);
    Templates::Register(MonthPage, BuildMonthPage);
    Templates::Register(PanelView, BuildPanel);
    Templates::Register(InfoView, BuildInfo);
    // Runs when a context is built, not at registration, so the extensions are read at that
    // moment. One added later affects only contexts built afterwards.
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, SortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<DailyPuzzleInstaller>());
        auto* mono = root.AddComponent<DailyPuzzleMonoInstaller>();
        // Both fields are set before the installer is added, because its Install passes them
        // straight to the factories.
        mono->_dailyPuzzlePanelView = OriginalOf<DailyPuzzlePanelView>(PanelView);
        mono->_dailyPuzzleInfoView = OriginalOf<DailyPuzzleInfoView>(InfoView);
        context->AddMonoInstaller(mono);
        // The map is sorted, so extensions run in order of name, not of registration, and after
        // the panel's own installers are in place.
        for (const auto& [name, extend] : Extensions()) extend(root, *context);
    });
}

}  // namespace DailyPuzzleTemplates

// Creates the set on which statues are shown, with its own perspective camera. The camera is
// returned and belongs to the stage object, so destroying the stage takes it along; stageOut may
// be null when the caller does not need the stage.
Engine::Camera* DailyPuzzleTemplates::StatueStage(GameObject* parent, GameObject** stageOut) {
    auto* stage = GameObject::Create("StatueStage", parent);
    stage->SetLocalPosition({0, 0, 5000});
    if (stageOut) *stageOut = stage;
    auto* cameraObject = GameObject::Create("StatueCamera", stage);
    // Relative to the stage, so both move together. From 6.2 units away, a 30-degree view covers
    // about 2 * 6.2 * tan(15°) = 3.3 units at the stage's origin, which limits how large a statue
    // can be and still fit.
    cameraObject->SetLocalPosition({0, 1.0f, -6.2f});
    cameraObject->SetLocalRotation(Engine::Quaternion::Euler(2, 0, 0));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(30);
    // Starts off, so the stage costs no drawing until the camera's user turns it on.
    camera->SetEnabled(false);
    return camera;
}

// Type descriptions of DailyPuzzleTemplates.h.
LEXORA_TYPE(DailyPuzzleInstaller, "DailyPuzzleInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(DailyPuzzleMonoInstaller, "DailyPuzzleMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
