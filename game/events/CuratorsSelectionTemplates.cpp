// The curators' selection's look: an ivory screen with a serif title over a gold rule, the time left in
// teal, a bar of five steps that fill sage with the three rewards on gold-rimmed discs above steps 1, 3
// and 5, and a warm gallery wall whose gilt frames hang the week's paintings (empty places show a
// faint plaque), a gold Share pill at the foot.
#include "game/events/CuratorsSelectionTemplates.h"

#include <string>

#include "architecture/Context.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SalesBadge.h"
#include "game/events/CuratorsSelectionPopups.h"
#include "game/events/CuratorsSelectionScreen.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectiblePreview.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/meta/PaintingDisplay.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/ShineSweep.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int CuratorsSortingOrder = 52;   // over the home page and its bar, under the claim popups
constexpr const char* CInk = "#2B2B2B";
constexpr const char* CIvory = "#F6F1E7";
constexpr const char* CCard = "#FFFDF8";
constexpr const char* CGold = "#D9A441";
constexpr const char* CTeal = "#2F7F86";
constexpr const char* CSage = "#5FA36A";
constexpr const char* CSlate = "#8A94A6";
constexpr const char* CMidnight = "#1E2A3A";
constexpr const char* CWall = "#EADFCB";
constexpr const char* CFloor = "#B99A6B";
// Five steps of 60 make a bar 300 wide. The bar's width, the centring in CuratorsStep and the loop
// that builds the steps follow these two constants, but the choice of milestone steps and the five
// places on the wall are written out separately.
constexpr int StepCount = 5;
constexpr float StepWidth = 60;

// The radius of 20 is half the side of 40, which turns the rounded square into a circle. The glyph
// is fixed here, so the caller has no text to supply later; it only keeps the returned button.
BaseButtonView* CuratorsRoundButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* glyph, float glyphSize) {
    auto* disc = Rounded(name, parent, anchor, centre, {40, 40}, 20, Hex(CCard));
    auto* button = TapArea(disc->GameObject());
    Label("Glyph", disc->GameObject(), {0, 1}, {40, 40}, glyphSize, Hex(CInk), 2)->SetText(glyph);
    return button;
}

// Half the height as radius gives fully round ends: a pill 52 high gets a radius of 26. The label
// is created without text and handed over through buttonText, so whoever holds the button fills it
// in.
BaseButtonView* CuratorsPill(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size, const char* fill,
                             const char* ink) {
    auto* pill = Rounded(name, parent, anchor, centre, size, size.y / 2, Hex(fill));
    auto* button = TapArea(pill->GameObject());
    button->buttonText = Label("Label", pill->GameObject(), {0, 1}, size, 20, Hex(ink), 2);
    return button;
}

// A dark rounded badge with one line of text, hidden.
SalesBadge* CuratorsBadge(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    auto* body = Rounded(name, parent, {0.5f, 0.5f}, centre, size, size.y / 2, Hex(CMidnight, 0.92f));
    auto* badge = body->GameObject()->AddComponent<SalesBadge>();
    // The component's references are set by hand, since the view is built in code. They have to be
    // in place before anything shows the badge or writes its text.
    badge->RectTransform = RectTransform::Of(body->GameObject());
    badge->SalesText = Label("Text", body->GameObject(), {0, 1}, size, 14, Hex(CIvory), 2);
    body->GameObject()->SetActive(false);
    return badge;
}

// Builds one step of the bar. Both kinds get the track, the progress fill and the number; the
// reward disc, check and tooltip exist on milestone steps alone. On a plain step this function
// leaves those fields unset, so code that walks the slots should look at IsMilestone before using
// them.
MilestoneSlotView* CuratorsStep(GameObject* bar, int index, bool milestone) {
    // Centres the row on the bar: index 0 gives (0 - 2) * 60 = -120, index 2 gives 0 and index 4
    // gives 120.
    const float x = (static_cast<float>(index) - (StepCount - 1) / 2.0f) * StepWidth;
    RectTransform* rect = Node("Step", bar, {x, -16}, {StepWidth, 80});
    auto* slot = rect->GameObject()->AddComponent<MilestoneSlotView>();
    slot->IsMilestone = milestone;
    Rounded("Track", rect->GameObject(), {0.5f, 0.5f}, {0, 0}, {StepWidth - 4, 10}, 5, Hex(CSlate, 0.25f));
    // Same place and size as the track, and created after it, so the sage bar covers the grey one
    // completely when it is shown in full. Both are 56 wide in a step of 60, which leaves a gap of
    // 4 between neighbours.
    slot->ProgressGreen = Rounded("Progress", rect->GameObject(), {0.5f, 0.5f}, {0, 0}, {StepWidth - 4, 10}, 5, Hex(CSage));
    slot->NumberText = Label("Number", rect->GameObject(), {0, -18}, {30, 18}, 12, Hex(CSlate), 2);
    if (milestone) {
        auto* holderObject = GameObject::Create("RewardHolder", rect->GameObject());
        Place(holderObject, {0.5f, 0.5f}, {0, 30}, {44, 44});
        // The group fades the rim, face and icon as one. The check and the tooltip hang from the
        // step instead, so fading the disc leaves them untouched.
        slot->RewardHolder = holderObject->AddComponent<Engine::CanvasGroup>();
        // A gold disc of 44 under a face of 38 leaves a rim 3 wide all round.
        Rounded("Rim", holderObject, {0.5f, 0.5f}, {0, 0}, {44, 44}, 22, Hex(CGold));
        auto* face = Rounded("Face", holderObject, {0.5f, 0.5f}, {0, 0}, {38, 38}, 19, Hex(CCard));
        // Created before the icon so that it draws behind it, and larger, 34 against 26, so that
        // it shows around the edges. Both start without a sprite; the view has to supply them.
        slot->RewardShine = Picture("Shine", face->GameObject(), nullptr);
        Place(slot->RewardShine->GameObject(), {0.5f, 0.5f}, {0, 0}, {34, 34});
        slot->RewardShine->SetPreserveAspect(true);
        slot->RewardIcon = Picture("Icon", face->GameObject(), nullptr);
        Place(slot->RewardIcon->GameObject(), {0.5f, 0.5f}, {0, 0}, {26, 26});
        slot->RewardIcon->SetPreserveAspect(true);
        // The collect's sweep of light, clipped to the face.
        GameObject* clip = GameObject::Create("ShineClip", face->GameObject());
        Stretch(clip);
        clip->AddComponent<Engine::RectMask2D>();
        slot->RewardShineSweep = clip->AddComponent<ShineSweep>();
        slot->RewardShineSweep->area = RectTransform::Of(clip);
        // The band starts fully transparent and inactive, so nothing shows on the disc until the
        // sweep runs. At 44 high it is taller than the face of 38 and covers its whole height as
        // it crosses.
        slot->RewardShineSweep->band = Picture("Band", clip, nullptr, Engine::Color(1, 1, 1, 0));
        Place(slot->RewardShineSweep->band->GameObject(), {0.5f, 0.5f}, {0, 0}, {12, 44});
        slot->RewardShineSweep->band->GameObject()->SetActive(false);
        slot->RewardButton = TapArea(holderObject);
        // The x offset is 60 / 2 - 6 = 24, which puts the check at the right end of the step, on
        // the line of the bar.
        auto* check = Rounded("Check", rect->GameObject(), {0.5f, 0.5f}, {StepWidth / 2 - 6, 0}, {20, 20}, 10, Hex(CSage));
        Label("Mark", check->GameObject(), {0, 1}, {20, 20}, 13, Hex(CCard), 2)->SetText("\u2713");
        slot->Check = check;
        check->GameObject()->SetActive(false);
        // The disc is centred at 30 and reaches up to 52. The tooltip, 26 high and centred at 66,
        // begins at 53, so it sits just above the disc without covering the reward.
        slot->Tooltip = CuratorsBadge("Tooltip", rect->GameObject(), {0, 66}, {64, 26});
    }
    return slot;
}

// Nests three layers by shrinking the size. For {96, 72} the mat is 88 by 64 and the picture 84 by
// 60, so 4 of gold and 2 of the darker mat show on each side. The frame starts hidden and without
// a sprite.
CuratorsSelectionRoomPainting* CuratorsFrame(const char* name, GameObject* parent, Vector2 size) {
    auto* frame = Rounded(name, parent, {0.5f, 0.5f}, {0, 0}, size, 3, Hex(CGold));
    auto* painting = frame->GameObject()->AddComponent<CuratorsSelectionRoomPainting>();
    Rounded("Mat", frame->GameObject(), {0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 8}, 1, Hex("#8C6A2F"));
    painting->PaintingImage = Picture("Painting", frame->GameObject(), nullptr);
    Place(painting->PaintingImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {size.x - 12, size.y - 12});
    frame->GameObject()->SetActive(false);
    return painting;
}

// One place on the wall. Frames for three shapes lie on the same centre, all hidden, so a new slot
// shows just the plaque and hook. To hang a painting, one frame has to be activated and the other
// two left off, or they would overlap.
PaintingSlotView* CuratorsPaintingSlot(GameObject* wall, Vector2 centre) {
    RectTransform* rect = Node("PaintingSlot", wall, centre, {100, 100});
    auto* slot = rect->GameObject()->AddComponent<PaintingSlotView>();
    slot->CanvasGroup = rect->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The empty place: a faint plaque under its hook.
    Rounded("Plaque", rect->GameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70}, 6, Hex(CSlate, 0.16f));
    Rounded("Hook", rect->GameObject(), {0.5f, 0.5f}, {0, 46}, {6, 6}, 3, Hex(CFloor));
    slot->_horizontal = CuratorsFrame("Horizontal", rect->GameObject(), {96, 72});
    slot->_square = CuratorsFrame("Square", rect->GameObject(), {80, 80});
    slot->_vertical = CuratorsFrame("Vertical", rect->GameObject(), {66, 90});
    // The tap area is the last child, so it lies over whichever frame is shown and one button
    // serves all three shapes. It starts inactive, which keeps an empty place from taking taps.
    auto* tap = GameObject::Create("Tap", rect->GameObject());
    Stretch(tap);
    slot->TapButton = TapArea(tap);
    tap->SetActive(false);
    return slot;
}

// Builds the whole screen and stores the parts in the view's fields. Later siblings draw over
// earlier ones, so the order of creation matters: background, then the screen's content, then the
// preview.
void BuildCuratorsScreen(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CuratorsSelectionScreenView>();
    auto* background = Picture("Background", &root, nullptr, Hex(CIvory));
    Stretch(background->GameObject());
    background->SetRaycastTarget(true);   // the menu under the screen takes no taps
    auto* screen = GameObject::Create("Screen", &root);
    view->screenRect = Stretch(screen);
    // The layout, the view's capture target and the capture component share this one rect. The
    // preview hangs from the root, outside it, so the captured content does not include the
    // preview as a child.
    view->captureTarget = view->screenRect;
    view->uiCaptureAndShare = root.AddComponent<UICaptureAndShare>();
    view->uiCaptureAndShare->targetRect = view->captureTarget;

    view->titleText = Label("Title", screen, {0, 0}, {260, 40}, 28, Hex(CInk), 3);
    // Label takes no anchor, so Place follows to pin the title to the top edge; the position given
    // to Label is replaced. The two share lines and the share tooltip are moved in the same way.
    Place(view->titleText->GameObject(), {0.5f, 1}, {0, -40}, {260, 40});
    auto* rule = Picture("Rule", screen, nullptr, Hex(CGold));
    Place(rule->GameObject(), {0.5f, 1}, {0, -64}, {64, 3});
    view->closeButton = CuratorsRoundButton("CloseButton", screen, {1, 1}, {-34, -40}, "\u2715", 18);
    // The buttons, timer, bar and share pill each hand the view their own canvas group, so it can
    // fade any of them without touching the others.
    view->closeGroup = view->closeButton->SelfCanvasGroup();
    view->infoButton = CuratorsRoundButton("InfoButton", screen, {0, 1}, {34, -40}, "i", 20);
    view->infoGroup = view->infoButton->SelfCanvasGroup();

    // The time left: a small clock and the countdown.
    auto* timer = GameObject::Create("Timer", screen);
    view->timerRow = Place(timer, {0.5f, 1}, {0, -90}, {160, 24});
    view->timerGroup = timer->AddComponent<Engine::CanvasGroup>();
    auto* clock = Rounded("Clock", timer, {0.5f, 0.5f}, {-52, 0}, {18, 18}, 9, Hex(CTeal));
    Rounded("Face", clock->GameObject(), {0.5f, 0.5f}, {0, 0}, {14, 14}, 7, Hex(CIvory));
    // Two hands that meet at the centre: the upright one runs from -1 to 5 in height, the level
    // one from -0.5 to 4.5 in width.
    Rounded("Hour", clock->GameObject(), {0.5f, 0.5f}, {0, 2}, {2, 6}, 1, Hex(CTeal));
    Rounded("Minute", clock->GameObject(), {0.5f, 0.5f}, {2, 0}, {5, 2}, 1, Hex(CTeal));
    view->timerText = Label("Text", timer, {10, 0}, {110, 24}, 16, Hex(CTeal), 2);

    auto* description = GameObject::Create("Description", screen);
    view->descriptionContainer = Place(description, {0.5f, 1}, {0, -124}, {320, 40});
    view->descriptionText = FillLabel("Text", description, 15, Hex(CInk), 0);
    // The share card's lines, where the timer and the description are in progress mode.
    view->sharePlayerNameText = Label("CuratedBy", screen, {0, 0}, {330, 44}, 19, Hex(CInk), 3);
    Place(view->sharePlayerNameText->GameObject(), {0.5f, 1}, {0, -94}, {330, 44});
    // The line carries a player's name. With rich text off, markup typed into a name shows as
    // plain characters and cannot change the look of the card.
    view->sharePlayerNameText->SetRichText(false);
    view->shareDateText = Label("Date", screen, {0, 0}, {320, 22}, 15, Hex(CSlate), 2);
    Place(view->shareDateText->GameObject(), {0.5f, 1}, {0, -130}, {320, 22});
    // These lines fill the same band as the timer and the description, at -94 and -130 against -90
    // and -124. They start hidden, and a switch to the share card has to hide one pair and show
    // the other.
    view->sharePlayerNameText->GameObject()->SetActive(false);
    view->shareDateText->GameObject()->SetActive(false);

    // The bar of steps, milestones at 1, 3 and 5.
    auto* bar = GameObject::Create("ProgressBar", screen);
    Place(bar, {0.5f, 1}, {0, -206}, {StepCount * StepWidth, 90});
    view->progressBarHolder = bar;
    view->progressBarGroup = bar->AddComponent<Engine::CanvasGroup>();
    // Indices 0, 2 and 4 are steps 1, 3 and 5. Despite its name, milestoneSlots receives all five
    // steps in order, so entry i is step i + 1 and not milestone i.
    for (int i = 0; i < StepCount; ++i) view->milestoneSlots.push_back(CuratorsStep(bar, i, i == 0 || i == 2 || i == 4));

    // The gallery wall: a picture rail, three frames above two, the floor.
    auto* wall = Rounded("Wall", screen, {0.5f, 0.5f}, {0, -86}, {343, 318}, 32, Hex(CWall));
    Rounded("Rail", wall->GameObject(), {0.5f, 1}, {0, -16}, {300, 3}, 1.5f, Hex(CGold, 0.7f));
    Rounded("Floor", wall->GameObject(), {0.5f, 0}, {0, 20}, {343, 40}, 20, Hex(CFloor, 0.55f));
    // The order here is the order of paintingSlots: the upper row from left to right, then the
    // lower one. Slots 100 wide stand 110 apart, and the outer ones reach 160 from the centre,
    // inside the wall's half width of 171.5.
    const Vector2 places[] = {{-110, 78}, {0, 78}, {110, 78}, {-56, -52}, {56, -52}};
    for (const Vector2& p : places) view->paintingSlots.push_back(CuratorsPaintingSlot(wall->GameObject(), p));

    view->shareButton = CuratorsPill("ShareButton", screen, {0.5f, 0}, {0, 52}, {200, 52}, CGold, CInk);
    view->shareButton->buttonText->SetText("");
    view->shareGroup = view->shareButton->SelfCanvasGroup();
    view->shareTooltip = CuratorsBadge("ShareTooltip", screen, {0, -228}, {290, 30});
    // Moves the badge from the centre anchor to the foot of the screen. The share pill ends at 52
    // + 26 = 78 and the tooltip starts at 100 - 15 = 85, so it floats 7 above the button.
    Place(view->shareTooltip->GameObject(), {0.5f, 0}, {0, 100}, {290, 30});

    // The share preview over everything: the captured card and its two buttons.
    auto* preview = GameObject::Create("Preview", &root);
    Stretch(preview);
    view->previewBody = preview;
    view->previewFade = FadeBackdrop(*preview, Hex(CMidnight, 0.9f));
    auto* card = Rounded("Card", preview, {0.5f, 0.5f}, {0, 40}, {232, 410}, 12, Hex(CGold));
    // The picture keeps the capture's shape inside the card's gilt rim.
    auto* pictureArea = GameObject::Create("PictureArea", card->GameObject());
    // An inset of 6 on each side turns the card of 232 by 410 into a picture area of 220 by 398.
    Stretch(pictureArea, 6);
    auto* imageObject = GameObject::Create("Picture", pictureArea);
    Stretch(imageObject);
    // A RawImage shows a texture directly, which suits a picture captured at run time, with no
    // sprite to make first.
    view->previewImage = imageObject->AddComponent<Engine::RawImage>();
    view->previewImage->SetRaycastTarget(false);
    view->previewFitter = imageObject->AddComponent<Engine::AspectRatioFitter>();
    // Takes the largest size that fits the parent at a given ratio. A 9:16 capture becomes 220
    // wide and about 391 high, within the 398 available. The ratio is not set here; it has to
    // follow the captured picture.
    view->previewFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::FitInParent);
    // Centres at -72 and 72 with a width of 130 leave a gap of 14 between the two pills.
    view->previewShareButton = CuratorsPill("PreviewShareButton", preview, {0.5f, 0}, {-72, 60}, {130, 48}, CGold, CInk);
    view->previewCloseButton = CuratorsPill("PreviewCloseButton", preview, {0.5f, 0}, {72, 60}, {130, 48}, CCard, CInk);
    preview->SetActive(false);
}

// The painting in its gilt frame over the midnight backdrop, the whole picture a zoom button, its
// texts below and a round close button.
void BuildCuratorsPaintingInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CuratorsSelectionPaintingInfoView>();
    // The backdrop's fade belongs to the root and the panel has a canvas group of its own, so the
    // backdrop and the content can be animated separately.
    view->_fade = FadeBackdrop(root, Hex(CMidnight, 0.94f));
    auto* panel = GameObject::Create("Panel", &root);
    view->_panelRect = Stretch(panel);
    view->_panelCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    view->_menuHolder = panel->AddComponent<CollectibleMenuHolderView>();

    // The address of the view's zoom button field is passed so that the helper can fill it in; the
    // picture and its frame go to the menu holder.
    MetaPopupTemplates::FramedPainting(panel, view->_menuHolder, &view->_paintingZoomButton, {{0, 150}, {132, 85}, 7, 2.0f, {22, 84}});

    CollectibleInfoSection* section = MetaPopupTemplates::InfoSection(panel, true);
    Place(section->GameObject(), {0.5f, 0.5f}, {0, -110}, {330, 230});
    // The holder on the panel needs the text section as well as the painting, so the section built
    // here is linked to it by hand.
    view->_menuHolder->_infoSection = section;
    view->_closeButton = CuratorsRoundButton("CloseButton", panel, {1, 1}, {-34, -40}, "\u2715", 18);
}

// Lays out one row: the medallion spans -162 to -62 and the text -53 to 161, inside a row of 330.
// The medallion is left empty, and the caller puts its picture into it through the piece's
// animation part.
MetaTutorialPiece* CuratorsTutorialStep(const char* name, GameObject* parent, float y) {
    RectTransform* rect = Node(name, parent, {0, y}, {330, 120});
    auto* piece = rect->GameObject()->AddComponent<MetaTutorialPiece>();
    auto* medallion = Rounded("Medallion", rect->GameObject(), {0.5f, 0.5f}, {-112, 0}, {100, 100}, 20, Hex(CCard));
    piece->_customAnimationPart = RectTransform::Of(medallion->GameObject());
    piece->_text = Label("Text", rect->GameObject(), {54, 0}, {214, 110}, 17, Hex(CIvory), 2);
    return piece;
}

// Three steps over the midnight backdrop: a word in letter tiles, a landscape in its exhibit frame, the
// three rewards on their discs.
void BuildCuratorsTutorial(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<CuratorsSelectionTutorialView>();
    view->_fade = FadeBackdrop(root, Hex(CMidnight));   // opaque: read on its own, the panel not showing through
    GameObject* content = InfoPageContent(root, *view);

    // The rows are centred at 140, 10 and -120. They are 120 high and 130 apart, so 10 stays free
    // between them.
    view->_firstStep = CuratorsTutorialStep("FirstStep", content, 140);
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->tileLetters = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // Places the tiles at x = -30, -10, 10 and 30, alternately 6 up and 6 down. The last tile
        // is gold with a dark letter, the others dark with a gold letter. The labels stay without
        // text here and are kept in order from left to right.
        auto* tile = Rounded("Tile", tiles, {0.5f, 0.5f}, {-30.0f + 20.0f * static_cast<float>(i), (i % 2 == 0) ? 6.0f : -6.0f}, {18, 22}, 4,
                             Hex(i == 3 ? CGold : CMidnight));
        view->tileLetters->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 1}, {18, 22}, 13, Hex(i == 3 ? CInk : "#F2C14E"), 3));
    }

    view->_secondStep = CuratorsTutorialStep("SecondStep", content, 10);
    GameObject* medallion = view->_secondStep->CustomAnimationPart()->GameObject();
    auto* exhibitObject = GameObject::Create("Exhibit", medallion);
    Stretch(exhibitObject);
    view->exhibitElement = exhibitObject->AddComponent<ExhibitElement>();
    view->exhibitElement->_rectTransform = RectTransform::Of(exhibitObject);
    auto* paintingObject = GameObject::Create("Painting", exhibitObject);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Place(paintingObject, {0.5f, 0.5f}, {0, 0}, {80, 56});
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    auto* frame = Sliced("Frame", paintingObject, "painting_frame", 3.0f);
    // A negative inset makes the frame larger than its parent: 5 more on each side, so 90 by 66
    // around a painting of 80 by 56. It is created before the artwork, which therefore draws on
    // top of it.
    Stretch(frame->GameObject(), -5);
    painting->_frameImage = frame;
    // Clear until a landscape is shown: without one the frame stays empty.
    auto* art = Picture("Artwork", paintingObject, nullptr, Engine::Color(1, 1, 1, 0));
    Stretch(art->GameObject());
    painting->_artworkImage = art;
    view->exhibitElement->_painting = painting;

    view->_thirdStep = CuratorsTutorialStep("ThirdStep", content, -120);
    GameObject* rewards = view->_thirdStep->CustomAnimationPart()->GameObject();
    Rounded("Track", rewards, {0.5f, 0.5f}, {0, -18}, {76, 8}, 4, Hex(CSage));
    for (int i = 0; i < 3; ++i) {
        const float x = -28.0f + 28.0f * static_cast<float>(i);
        Rounded("Rim", rewards, {0.5f, 0.5f}, {x, 10}, {24, 24}, 12, Hex(CGold));
        // The counts repeat the service's MilestoneThresholds as literals, so the tutorial has to
        // be changed along with them.
        Label("Count", rewards, {x, 10}, {24, 24}, 12, Hex(CInk), 2)->SetText(i == 0 ? "1" : i == 1 ? "3" : "5");
    }

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(CIvory), 2);
}

}  // namespace

void CuratorsSelectionInstaller::Install(K::Context& context) {
    context.Register<CuratorsSelectionScreenViewController>().FromNew().ToSelf().NonLazy();
    context.Register<CuratorsSelectionPaintingInfoViewController>().FromNew().ToSelf().NonLazy();
    context.Register<CuratorsSelectionTutorialViewController>().FromNew().ToSelf().NonLazy();
}

// Ties each view original to the interface under which its source is requested. The tutorial goes
// in as the shared IInfoView, not under an interface of its own. The three pointers are read here,
// so they must be set before the context runs this installer.
void CuratorsSelectionMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<CuratorsSelectionScreenViewFactory>(_screenView).To<K::IViewSource<ICuratorsSelectionScreenView>>();
    context.RegisterFactory<CuratorsSelectionPaintingInfoViewFactory>(_paintingInfoView)
        .To<K::IViewSource<ICuratorsSelectionPaintingInfoView>>();
    context.RegisterFactory<CuratorsSelectionTutorialViewFactory>(_tutorialView).To<K::IViewSource<IInfoView>>();
}

namespace CuratorsSelectionTemplates {

// Registers the three views by name, and a context template that finds them again through the same
// constants. A renamed constant stays consistent as long as both uses go through it.
void Register() {
    Templates::Register(ScreenView, BuildCuratorsScreen);
    Templates::Register(PaintingInfoView, BuildCuratorsPaintingInfo);
    Templates::Register(TutorialView, BuildCuratorsTutorial);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, CuratorsSortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<CuratorsSelectionInstaller>());
        // The other installer is added by its type alone, but this one carries the view originals,
        // so it has to exist as a component. Its fields are filled before it is handed to the
        // context.
        auto* mono = root.AddComponent<CuratorsSelectionMonoInstaller>();
        mono->_screenView = OriginalOf<CuratorsSelectionScreenView>(ScreenView);
        mono->_paintingInfoView = OriginalOf<CuratorsSelectionPaintingInfoView>(PaintingInfoView);
        mono->_tutorialView = OriginalOf<CuratorsSelectionTutorialView>(TutorialView);
        context->AddMonoInstaller(mono);
    });
}

}  // namespace CuratorsSelectionTemplates

// Type descriptions of CuratorsSelectionTemplates.h.
LEXORA_TYPE(CuratorsSelectionInstaller, "CuratorsSelectionInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(CuratorsSelectionMonoInstaller, "CuratorsSelectionMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
