// The achievements' looks: ivory cards on the museum's paper, the category's medal on a teal disc
// (gold-rimmed once unlocked), a terracotta "new" pill; the detail popup shows one card enlarged on a
// midnight backdrop with gold buttons.
#include "game/achievements/AchievementTemplates.h"

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchievementItemView.h"
#include "game/achievements/AchievementScreens.h"
#include "game/economy/SalesBadge.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

// Type face numbers, handed as the last argument to Label, FillLabel and the info steps. Titles
// and button captions take AchSerif, running text and figures AchSans.
constexpr int AchSerif = 3;
constexpr int AchSans = 2;
// Shared by the real "new" pill and the small one drawn on the third info step, so the explanation
// keeps the colour of the thing it explains.
constexpr const char* AchTerracotta = "#C8553D";
constexpr const char* AchCoinGold = "#F2C14E";

// Fixes the anchor at the parent's middle, so `centre` is an offset from there with y pointing up.
// A piece tied to an edge or corner calls Rounded with its own anchor or is moved by Place
// afterwards.
SDFSingleRenderer* AchRounded(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float radius, Engine::Color color) {
    return Rounded(name, parent, {0.5f, 0.5f}, centre, size, radius, color);
}

SalesBadge* AchNewPill(GameObject* parent, Vector2 at, Vector2 size) {
    auto* pill = AchRounded("NewBadge", parent, {0, 0}, size, size.y / 2, Hex(AchTerracotta));
    // AchRounded has put the pill in the parent's middle; this ties it to the top right corner
    // instead, so `at` counts from that corner and negative values lead back into the card.
    Place(pill->GameObject(), {1, 1}, at, size);
    auto* badge = pill->GameObject()->AddComponent<SalesBadge>();
    badge->RectTransform = RectTransform::Ensure(pill->GameObject());
    badge->SalesText = FillLabel("Text", pill->GameObject(), 12, Hex(Palette::Ivory), AchSans);
    // Starts hidden: a tile shows no "new" mark until something switches the badge on.
    pill->GameObject()->SetActive(false);
    return badge;
}

// A tile of `size`: the card, the medal disc with the target over it, title, info and the foot line.
AchievementItemView* AchTile(GameObject& root, Vector2 size, bool completed, float scale = 1) {
    RectTransform::Ensure(&root)->SetSizeDelta(size);
    auto* tile = root.AddComponent<AchievementItemView>();
    auto* card = AchRounded("Card", &root, {0, 0}, size, 16 * scale, Hex(Palette::Card));
    // The card's own face is what the tile's button listens on, so it has to take touches.
    card->SetRaycastTarget(true);
    tile->_button = ButtonOn<BaseButtonView>(card);
    const float top = size.y / 2;
    const float disc = 92 * scale;
    // The disc hangs 14 below the card's top edge. For a 160 x 250 tile at scale 1, top is 125 and
    // disc 92, which puts the centre at 125 - 14 - 46 = 65.
    const Vector2 discAt{0, top - 14 * scale - disc / 2};
    // Made before the disc so that it lies beneath it. Being 8 wider, it leaves a gold ring of 4
    // all round; both radii are half the side, which makes circles.
    if (completed) AchRounded("Rim", &root, discAt, {disc + 8 * scale, disc + 8 * scale}, (disc + 8 * scale) / 2, Hex(Palette::Gold));
    auto* medal = AchRounded("Disc", &root, discAt, {disc, disc}, disc / 2, Hex(completed ? Palette::Teal : Palette::Slate, completed ? 1.0f : 0.35f));
    if (completed) {
        // No picture is named here: which medal it is depends on the achievement, so the view has
        // to supply it. The aspect ratio is kept because the box is square and the picture may not
        // be.
        tile->iconImage = Picture("Icon", medal->GameObject(), nullptr);
        tile->iconImage->SetPreserveAspect(true);
        Place(tile->iconImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {disc * 0.66f, disc * 0.66f});
    } else {
        auto* lock = Picture("Lock", medal->GameObject(), "icon_lock", Hex(Palette::Ink, 0.45f));
        Place(lock->GameObject(), {0.5f, 0.5f}, {0, 8 * scale}, {disc * 0.36f, disc * 0.36f});
    }
    tile->iconText = Label("IconText", medal->GameObject(), {0, 0}, {disc, 22 * scale}, 15 * scale,
                           Hex(completed ? Palette::Ivory : Palette::Ink, completed ? 1.0f : 0.7f), AchSans);
    ShrinkOnOneLine(tile->iconText, 15 * scale, 9 * scale);
    // The locked text goes below the padlock, which itself sits 8 above the disc's middle. The
    // place is handed to the view instead of being applied to the label here.
    if (!completed) tile->lockedIconTextPosition = Vector2{0, -24 * scale};   // under the padlock
    // Title and info follow the disc downwards. On the 160 x 250 tile titleY is 65 - 46 - 24 = -5,
    // so the title, 40 high, ends at -25, exactly where the info, centred at -51 and 52 high,
    // begins. Changing one height means moving the other.
    const float titleY = discAt.y - disc / 2 - 24 * scale;
    tile->title = Label("Title", &root, {0, titleY}, {size.x - 16 * scale, 40 * scale}, 15 * scale, Hex(Palette::Ink), AchSerif);
    ShrinkOnOneLine(tile->title, 15 * scale, 10 * scale);
    tile->info = Label("Info", &root, {0, titleY - 46 * scale}, {size.x - 16 * scale, 52 * scale}, 11 * scale, Hex(Palette::Ink, 0.72f), AchSans);
    const float foot = -top + 18 * scale;
    if (completed) {
        // Date and percentage share the foot line. On a 150 wide tile the date covers -61 to 13
        // and the percentage 29 to 69, leaving 16 between them; the date shrinks on its single
        // line so as not to run into the figure.
        tile->claimDate = Label("ClaimDate", &root, {-24 * scale, foot}, {size.x - 76 * scale, 18 * scale}, 10 * scale, Hex(Palette::Teal), AchSans);
        ShrinkOnOneLine(tile->claimDate, 10 * scale, 6 * scale);
        tile->completePercentage = Label("Percent", &root, {size.x / 2 - 26 * scale, foot}, {40 * scale, 20 * scale}, 14 * scale, Hex(Palette::Sage), AchSans);
        tile->newBadge = AchNewPill(&root, {-30 * scale, -12 * scale}, {52 * scale, 20 * scale});
    } else {
        // A locked tile carries its percentage inside a pill across the foot, as there is no claim
        // date to make room for.
        auto* track = AchRounded("Track", &root, {0, foot}, {size.x - 28, 20}, 10, Hex(Palette::Ivory));
        tile->completePercentage = FillLabel("Percent", track->GameObject(), 13, Hex(Palette::Teal), AchSans);
    }
    return tile;
}

void BuildLockedTile(GameObject& root) { AchTile(root, {160, 250}, false); }
void BuildCompletedTile(GameObject& root) { AchTile(root, {150, 236}, true); }

// The gold face doubles as the button's touch area. Its radius is half the height, so the ends are
// round at any size: 180 x 52 gets a radius of 26. The caption is reached through the view's
// buttonText.
BaseButtonView* AchGoldPill(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize) {
    auto* face = AchRounded(name, parent, centre, size, size.y / 2, Hex(Palette::Gold));
    face->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(face);
    view->buttonText = FillLabel("Label", face->GameObject(), fontSize, Hex(Palette::Midnight), AchSerif);
    return view;
}

// Takes an anchor, unlike the other helpers, so that a button can hold to a corner on any screen.
// With {0, 1} and {36, -44} the 44 wide circle stands 14 from the left edge and 22 below the top.
BaseButtonView* AchRoundIcon(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* icon) {
    auto* ring = Rounded(name, parent, anchor, centre, {44, 44}, 22, Hex(Palette::Gold));
    ring->SetRaycastTarget(true);
    auto* mark = Picture("Icon", ring->GameObject(), icon, Hex(Palette::Midnight));
    Place(mark->GameObject(), {0.5f, 0.5f}, {0, 0}, {22, 22});
    return ButtonOn<BaseButtonView>(ring);
}

// The detail: the enlarged card in the middle, back at the top left, share under the card; share
// mode adds the preview of the captured picture with its own backdrop and buttons.
void BuildDetailPopup(GameObject& root) {
    auto* view = root.AddComponent<AchievementDetailPopupView>();
    view->_rectTransform = Stretch(&root);
    // The popup has a canvas of its own, and a nested canvas needs its own raycaster: without the
    // next line its buttons would get no touches.
    view->_canvas = root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.92f));
    // Card and buttons hang under the panel and the backdrop does not, so the panel's canvas group
    // can be faded or moved apart from the midnight behind it.
    auto* panel = GameObject::Create("Panel", &root);
    view->_panelRect = Stretch(panel);
    view->_panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    view->_panelCanvasGroup->SetBlocksRaycasts(true);

    auto* cardObject = GameObject::Create("Card", panel);
    Place(cardObject, {0.5f, 0.5f}, {0, 30}, {270, 424});
    // Built as a completed tile, with medal, rim, date and badge: the popup has no locked form.
    // The size is given twice, to Place and to AchTile, and the two have to agree.
    view->achievementItemView = AchTile(*cardObject, {270, 424}, true, 1.8f);
    view->cardCanvasGroup = cardObject->AddComponent<Engine::CanvasGroup>();

    view->backButton = AchRoundIcon("BackButton", panel, {0, 1}, {36, -44}, "icon_back");
    // The card is centred at 30 and 424 high, so it ends at -182; the pill's upper edge is at
    // -214, 32 lower.
    view->shareButton = AchGoldPill("ShareButton", panel, {0, -240}, {180, 52}, 20);
    // The whole screen as the share mode draws it: the card over the dimmed page.
    view->captureAndShare = root.AddComponent<UICaptureAndShare>();
    view->captureAndShare->targetRect = view->_rectTransform;

    // A sibling of the panel and made after it, so it lies over the card with a darker backdrop
    // and a fade of its own.
    auto* preview = GameObject::Create("SharePreview", &root);
    Stretch(preview);
    view->previewBody = preview;
    view->previewFade = FadeBackdrop(*preview, Hex(Palette::Midnight, 0.96f));
    auto* frame = AchRounded("Frame", preview, {0, 40}, {236, 412}, 18, Hex(Palette::Gold));
    auto* shot = GameObject::Create("Picture", frame->GameObject());
    // The frame measures 236 x 412, so the 224 x 400 picture leaves a gold border of 6 on each
    // side.
    Place(shot, {0.5f, 0.5f}, {0, 0}, {224, 400});
    view->sharePreviewImage = shot->AddComponent<Engine::RawImage>();
    view->sharePreviewImage->SetRaycastTarget(false);
    view->sharePreviewAspectRatioFitter = shot->AddComponent<Engine::AspectRatioFitter>();
    // Fits the captured picture whole inside the frame whatever its proportions; the ratio itself
    // has to be set along with the picture.
    view->sharePreviewAspectRatioFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::FitInParent);
    view->previewShareButton = AchGoldPill("PreviewShareButton", preview, {-78, -236}, {140, 50}, 19);
    // The two buttons are 140 wide with centres at -78 and 78, which leaves 16 between them.
    auto* close = AchRounded("PreviewCloseButton", preview, {78, -236}, {140, 50}, 25, Hex(Palette::Ivory));
    close->SetRaycastTarget(true);
    view->previewCloseButton = ButtonOn<BaseButtonView>(close);
    view->previewCloseButton->buttonText = FillLabel("Label", close->GameObject(), 19, Hex(Palette::Midnight), AchSerif);
    // Hidden until share mode switches previewBody on.
    preview->SetActive(false);
}

// One category: its name over a sideways strip of its unlocked tiers.
void BuildCategoryGroup(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta({0, 292});
    // The height is stated for the column's layout as well as in the size delta. The strip takes 3
    // to 249 from the bottom and the title 259 to 289, so both fit into 292.
    root.AddComponent<Engine::LayoutElement>()->SetPreferredHeight(292);
    auto* group = root.AddComponent<AllAchievementsCategoryGroupView>();
    group->title = Label("Title", &root, {0, 0}, {320, 30}, 19, Hex(Palette::Ink), AchSerif);
    // Label has placed the title from the middle; it is tied to the top edge here, so it stays
    // above the strip.
    Place(group->title->GameObject(), {0.5f, 1}, {0, -18}, {320, 30});
    ShrinkOnOneLine(group->title, 19, 12);
    // Invisible, but it takes touches, so a drag that starts in the gap between two tiles still
    // moves the strip.
    auto* strip = Picture("Strip", &root, nullptr, Engine::Color(1, 1, 1, 0));
    auto* stripRect = Place(strip->GameObject(), {0.5f, 0}, {0, 126}, {375, 246});
    // Spreads the strip over the group's whole width. With the anchors apart, the x of the size
    // delta is added to that width, so the 375 given to Place has to go back to 0 or the strip
    // would stick out.
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->SetSizeDelta({0, 246});
    strip->SetRaycastTarget(true);
    strip->GameObject()->AddComponent<Engine::RectMask2D>();
    auto* row = RectTransform::Ensure(GameObject::Create("Content", strip->GameObject()));
    row->SetAnchors({0, 0}, {0, 1});
    // Pivot and anchors are at the left edge, so the row grows to the right as tiles are added and
    // the first one stays in place.
    row->SetPivot({0, 0.5f});
    row->SetSizeDelta({0, 0});
    auto* layout = row->GameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding(Engine::RectOffset{20, 20, 0, 0});
    layout->SetChildAlignment(Engine::TextAnchor::MiddleLeft);
    // Control and expansion are off so that the tiles keep the size their template gave them: 236
    // high in a strip of 246.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Widens the row to what its tiles need. Two tiles of 150 give 20 + 150 + 10 + 150 + 20 = 350;
    // without the fitter the row would stay 0 wide and the scroll would have no range.
    row->GameObject()->AddComponent<Engine::ContentSizeFitter>()->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    group->content = row;
    auto* sideways = strip->GameObject()->AddComponent<Engine::ScrollRect>();
    // The viewport is the masked strip and the content is the row inside it, the same row the
    // group fills through `content`.
    sideways->SetViewport(stripRect);
    sideways->SetContent(row);
    sideways->SetVertical(false);
    sideways->SetHorizontal(true);
    group->forwardVerticalScroll = row->GameObject()->AddComponent<ForwardVerticalScroll>();
    group->forwardVerticalScroll->horizontalScroll = sideways;
}

// The panel: a full page of paper with its title and back button over the scrolling groups.
void BuildAllPanel(GameObject& root) {
    RectTransform* page = Stretch(&root);
    page->SetOffsetMin({0, 86});   // above the navigation bar, which takes the player elsewhere
    auto* view = root.AddComponent<AllAchievementsPanelView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Ivory));
    auto* panel = GameObject::Create("Panel", &root);
    view->_panelRect = Stretch(panel);
    view->_panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    auto* paper = Picture("Paper", panel, nullptr, Hex(Palette::Ivory));
    Stretch(paper->GameObject());
    // The paper takes touches, so a tap beside the tiles does not fall through to whatever lies
    // behind the page.
    paper->SetRaycastTarget(true);
    view->title = Label("Title", panel, {0, 0}, {260, 40}, 28, Hex(Palette::Ink), AchSerif);
    Place(view->title->GameObject(), {0.5f, 1}, {0, -44}, {260, 40});
    auto* rule = Picture("Rule", panel, nullptr, Hex(Palette::Gold));
    Place(rule->GameObject(), {0.5f, 1}, {0, -72}, {72, 3});
    view->backButton = AchRoundIcon("BackButton", panel, {0, 1}, {36, -44}, "icon_back");

    view->scrollRect = VerticalScrollColumn(panel, 6, 0, 0, 6, 20, &view->content);
    // Keeps the scrolling groups below the heading: the gold rule ends about 74 from the top, the
    // list starts at 88.
    view->scrollRect->Viewport()->SetOffsetMax({0, -88});
    // The view gets template names, not objects, and both must be registered before it can make
    // groups and tiles from them.
    view->categoryGroupTemplate = AchievementTemplates::CategoryGroup;
    view->itemTemplate = AchievementTemplates::CompletedTile;
}

MetaTutorialPiece* AchInfoStep(const char* name, GameObject* parent, float y) {
    return InfoStepPiece(name, parent, y, InfoMedallion::Disc, Hex(Palette::Ivory), Hex(Palette::Ivory), AchSans, 100);
}

// The info pages: a medal earned by playing, its tiers climbing, the "new" mark of an unseen tier.
void BuildInfoPage(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<AchievementInfoView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight));   // opaque: read on its own, the panel not showing through
    GameObject* content = InfoPageContent(root, *view);

    view->_firstStep = AchInfoStep("FirstStep", content, 140);
    GameObject* first = view->_firstStep->CustomAnimationPart()->GameObject();
    AchRounded("Disc", first, {0, 0}, {70, 70}, 35, Hex(Palette::Teal));
    Place(Picture("Medal", first, "achievement_thejourney")->GameObject(), {0.5f, 0.5f}, {0, 0}, {46, 46});

    view->_secondStep = AchInfoStep("SecondStep", content, 10);
    GameObject* second = view->_secondStep->CustomAnimationPart()->GameObject();
    // Three bars, each further right, taller and higher: centres at x -24, 0 and 24, heights 18,
    // 32 and 46, tops at -9, 14 and 37. The last one is gold, for the highest tier.
    for (int i = 0; i < 3; ++i)
        AchRounded("Tier", second, {-24.0f + 24.0f * static_cast<float>(i), -18.0f + 16.0f * static_cast<float>(i)}, {18, 18.0f + 14.0f * static_cast<float>(i)},
                   4, Hex(i == 2 ? Palette::Gold : Palette::Teal));

    view->_thirdStep = AchInfoStep("ThirdStep", content, -120);
    GameObject* third = view->_thirdStep->CustomAnimationPart()->GameObject();
    AchRounded("Card", third, {0, -4}, {50, 66}, 8, Hex(Palette::Card));
    // Hangs over the card's upper right corner as on a real tile: the card ends at x 25 and y 29,
    // the pill at 38 and 34.
    AchRounded("Pill", third, {18, 26}, {40, 16}, 8, Hex(AchTerracotta));

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(Palette::Ivory), AchSans);
}

}  // namespace

void AchievementTemplates::Register() {
    // One name stands for all six, which holds as long as they are registered together here; a
    // second call then changes nothing. A template added to the list needs no check of its own.
    if (Templates::Exists(DetailPopup)) return;
    Templates::Register(LockedTile, BuildLockedTile);
    Templates::Register(CompletedTile, BuildCompletedTile);
    Templates::Register(DetailPopup, BuildDetailPopup);
    Templates::Register(CategoryGroup, BuildCategoryGroup);
    Templates::Register(AllPanel, BuildAllPanel);
    Templates::Register(InfoPage, BuildInfoPage);
}
