/*
 * Builds the progressive missions' views in code, as trees of objects whose parts are stored in
 * the fields of the view components. Register ties template names to builder functions; the
 * context's builder hands the panel and info originals to an installer, which offers them as view
 * factories. The panel in turn gives its list the originals of the two step templates. The menu
 * button and the reward element have builders of their own, called on an object the caller
 * supplies. Throughout, siblings created later are drawn over earlier ones, so the order of
 * creation matters.
 */
#include "game/events/ProgressiveMissionTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "architecture/Context.h"
#include "engine/core/Templates.h"
#include "game/economy/CountDownText.h"
#include "game/events/ProgressiveMissionPanel.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/events/MenuProgressiveMissionButton.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::Templates;
using Engine::RectTransform;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {


// A slider on `track` whose fill grows from its left edge.
Engine::Slider* PmSlider(GameObject* track, const char* fillColour, float height, float radius) {
    auto* fillArea = GameObject::Create("FillArea", track);
    Stretch(fillArea);
    // The anchors and size passed here are provisional; the lines below replace them.
    auto* fill = Rounded("Fill", fillArea, {0, 0.5f}, {0, 0}, {0, height}, radius, Hex(fillColour));
    auto* fillRect = RectTransform::Of(fill->GameObject());
    // The anchors enclose no width at the left edge and span the full height. With a zero size
    // delta the fill is therefore empty at value 0; a width left over would show as a stub.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = track->AddComponent<Engine::Slider>();
    // Callers pass a share of the target, not a count: 30 letters of 120 is 0.25.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(fillRect);
    // The bar only displays progress; a drag on it must not change the value.
    slider->SetInteractable(false);
    return slider;
}

constexpr int PmSortingOrder = 50;   // over the home page and its bar, under the claim popups
// A step's full height. The 70-high card centred in it leaves 8 free above and below.
constexpr float PmStepHeight = 86;

// A round icon button with a glyph.
BaseButtonView* PmRoundButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* glyph) {
    // A radius of half the size makes the rounded square a circle.
    auto* disc = Rounded(name, parent, anchor, centre, {40, 40}, 20, Hex(Palette::Card, 0.92f));
    // The disc is the surface that takes the taps for the button built on it.
    disc->SetRaycastTarget(true);
    auto* button = ButtonOn<BaseButtonView>(disc);
    Label("Glyph", disc->GameObject(), {0, 1}, {40, 40}, 20, Hex(Palette::Ink), 2)->SetText(glyph);
    return button;
}

// One rung of the ladder: its order badge on the rail, the reward card with a lock or a check.
void PmBuildStep(GameObject& root, bool last) {
    auto* rect = RectTransform::Ensure(&root);
    // The anchors span the parent's whole width, so the zero width below means as wide as the
    // parent; only the height is the step's own.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, PmStepHeight});
    auto* view = root.AddComponent<ProgressiveItemView>();
    // An invisible picture over the whole step, so that a tap in the gap between badge and card
    // counts too. Created first, it lies behind both.
    auto* hit = Picture("Hit", &root, nullptr, Engine::Color(1, 1, 1, 0));
    Stretch(hit->GameObject());
    hit->SetRaycastTarget(true);
    view->_button = ButtonOn<BaseButtonView>(hit);

    // The badge on the rail.
    auto* badge = GameObject::Create("Order", &root);
    // On a parent 375 wide the badge's centre is 187.5 - 125 = 62.5 from the left, which puts it
    // on the panel's rail at 62.
    Place(badge, {0.5f, 0.5f}, {-125, 0}, {46, 46});
    auto* order = badge->AddComponent<ProgressiveMissionOrder>();
    // The shadows come before the fill so that they lie behind it: the lower one shows 3 below the
    // badge, and the wider one, 54 against 46, leaves a ring of 4 around it.
    order->bottomShadow = Rounded("BottomShadow", badge, {0.5f, 0.5f}, {0, -3}, {46, 46}, 23, Hex("#000000", 0.18f))->GameObject();
    order->topShadow = Rounded("TopShadow", badge, {0.5f, 0.5f}, {0, 0}, {54, 54}, 27, Hex(Palette::Gold, 0.35f))->GameObject();
    order->fill = Rounded("Fill", badge, {0.5f, 0.5f}, {0, 0}, {46, 46}, 23, ProgressiveMissionOrder::_GoldBeige);
    order->orderText = Label("Number", badge, {0, 1}, {46, 46}, 22, Hex(Palette::Card), 3);
    view->_order = order;

    // The reward card.
    auto* card = Rounded("Card", &root, {0.5f, 0.5f}, {36, 0}, {236, 70}, 18, Hex(last ? "#FBF1D9" : Palette::Card));
    view->_rewardRect = RectTransform::Of(card->GameObject());
    // Only the last step gets the star, so code that uses _grandPrizeText must allow for steps
    // without one. The star covers -100 to -40 across the card and the reward holder begins at
    // -30, so they don't touch.
    if (last) {
        auto* rim = Rounded("Rim", card->GameObject(), {0.5f, 0.5f}, {0, 0}, {236, 70}, 18, Hex(Palette::Gold, 0.0f));
        Stretch(rim->GameObject());
        view->_grandPrizeText = Label("GrandPrize", card->GameObject(), {-70, 0}, {60, 50}, 34, Hex(Palette::Gold), 2);
        view->_grandPrizeText->SetText("\u2605");
    }
    auto* holder = GameObject::Create("Reward", card->GameObject());
    Place(holder, {0.5f, 0.5f}, {30, 0}, {120, 64});
    view->_rewardHolder = holder;
    // The icon on the left of the holder, its amount beside it (the icon infos give its place).
    auto* iconHolder = GameObject::Create("IconHolder", holder);
    Place(iconHolder, {0.5f, 0.5f}, {-30, 0}, {54, 54});
    // No sprite yet: the icon depends on the reward and is set once the step is given its data.
    view->_rewardImage = Picture("Icon", iconHolder, nullptr);
    Stretch(view->_rewardImage->GameObject());
    view->_rewardImage->SetPreserveAspect(true);
    // Parented to the icon's holder rather than the reward's, so the amount moves along when that
    // holder is placed anew.
    view->_amountText = Label("Amount", iconHolder, {55, 0}, {52, 26}, 18, Hex(Palette::Ink), 3);
    // The lock stays active and the completed cover below starts hidden, so a newly built step
    // looks locked until its state is applied.
    auto* locked = GameObject::Create("Locked", card->GameObject());
    Place(locked, {1, 0.5f}, {-26, 0}, {28, 28});
    view->_lockedBadge = locked;
    view->_lockImage = Picture("Lock", locked, "icon_lock", Hex("#8A94A6"));
    Stretch(view->_lockImage->GameObject());
    // As large as the card and created last, so it covers the reward and the lock when shown; at
    // 0.92 opacity they still shimmer through.
    auto* done = Rounded("Completed", card->GameObject(), {0.5f, 0.5f}, {0, 0}, {236, 70}, 18, Hex("#74A047", 0.92f));
    Label("Check", done->GameObject(), {0, 0}, {60, 50}, 34, Hex(Palette::Card), 2)->SetText("\u2713");
    view->_completedBadge = done->GameObject();
    done->GameObject()->SetActive(false);
}

// The panel has two areas: a top part of fixed height and a ladder that takes the rest of the
// screen and scrolls. Everything the view later changes or animates is stored in its fields here.
void PmBuildPanel(GameObject& root) {
    auto* view = root.AddComponent<ProgressiveMissionPanelView>();
    Stretch(&root);
    auto* background = Picture("Background", &root, nullptr, Hex("#F6F1E7"));
    Stretch(background->GameObject());
    background->SetRaycastTarget(true);   // the home page under the panel takes no taps

    // The upper part: the hero picture with the medallion, the title, the time left and the step's bar.
    auto* top = GameObject::Create("TopPart", &root);
    auto* topRect = RectTransform::Ensure(top);
    // Pinned to the top edge across the full width. With the pivot at the top as well, position 0
    // is flush with the edge and the part reaches 286 down.
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->SetPivot({0.5f, 1});
    topRect->SetSizeDelta({0, 286});
    topRect->SetAnchoredPosition({0, 0});
    view->_topPartHolder = topRect;
    auto* heroMask = GameObject::Create("HeroHolder", top);
    Place(heroMask, {0.5f, 1}, {0, -98}, {343, 128});
    view->_heroImage = Picture("Hero", heroMask, "progressive_hero_curators");
    Stretch(view->_heroImage->GameObject());
    // The medallion spans 128 to 204 below the top and the hero picture ends at 162, so it
    // straddles the picture's lower edge; created later, it lies in front.
    view->_eventImage = Picture("EventIcon", top, "progressive_laurel");
    Place(view->_eventImage->GameObject(), {0.5f, 1}, {0, -166}, {76, 76});
    view->_eventImage->SetPreserveAspect(true);
    auto* title = GameObject::Create("Title", top);
    Place(title, {0.5f, 1}, {0, -224}, {300, 36});
    // The group sits on the title's parent object, so the title can be faded without touching the
    // text's own colour.
    view->_titleCanvasGroup = title->AddComponent<Engine::CanvasGroup>();
    // A long title shrinks from size 26 down to 16 rather than taking a second line.
    view->_titleText = ShrinkOnOneLine(FillLabel("Text", title, 26, Hex(Palette::Ink), 3), 26, 16);
    auto* countdown = GameObject::Create("CountDown", top);
    Place(countdown, {0.5f, 1}, {0, -24}, {120, 26});
    Stretch(Rounded("Chip", countdown, {0.5f, 0.5f}, {0, 0}, {120, 26}, 13, Hex(Palette::Teal))->GameObject());
    auto* timerRow = GameObject::Create("Row", countdown);
    Stretch(timerRow);
    view->_countDownText = timerRow->AddComponent<CountDownText>();
    view->_countDownText->textHolder = FillLabel("Text", timerRow, 15, Hex(Palette::Card), 2);
    view->_countdownLayoutGroup = timerRow->AddComponent<Engine::HorizontalLayoutGroup>();
    // Switched off so that it does not rearrange the text stretched over the row; the view keeps
    // it at hand.
    view->_countdownLayoutGroup->SetEnabled(false);
    // Set 18 left of the middle to make room for the reward: the bar ends at 107 and the 44-wide
    // icon centred at 136 begins at 114.
    auto* track = Rounded("Bar", top, {0.5f, 1}, {-18, -262}, {250, 24}, 12, Hex("#E8DFCC"));
    view->_progressSlider = PmSlider(track->GameObject(), Palette::Gold, 24, 12);
    view->_progressText = Label("Progress", track->GameObject(), {0, 0}, {160, 24}, 16, Hex(Palette::Ink), 3);
    view->_rewardImage = Picture("Reward", top, "currency_coin_small");
    Place(view->_rewardImage->GameObject(), {0.5f, 1}, {136, -262}, {44, 44});
    view->_rewardImage->SetPreserveAspect(true);
    // Both buttons hang on the root, not on the top part, so they stay in place when the view
    // moves _topPartHolder.
    view->_closeButton = PmRoundButton("CloseButton", &root, {1, 1}, {-30, -24}, "\u2715");
    view->_infoButton = PmRoundButton("InfoButton", &root, {0, 1}, {30, -24}, "i");

    // The ladder under it: a rail with the steps, the last at the top.
    auto* ladder = Picture("Ladder", &root, nullptr, Engine::Color(0, 0, 0, 0));
    auto* viewport = RectTransform::Ensure(ladder->GameObject());
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetOffsetMin({0, 0});
    // The ladder starts 296 below the top, 10 under the 286-high top part, and runs to the bottom
    // edge.
    viewport->SetOffsetMax({0, -296});
    ladder->SetRaycastTarget(true);
    // Clips the steps at the ladder's edge; without it they would scroll over the top part.
    ladder->GameObject()->AddComponent<Engine::RectMask2D>();
    auto* content = GameObject::Create("Content", ladder->GameObject());
    auto* contentRect = RectTransform::Ensure(content);
    // Anchored and pivoted at the top, so the content grows downwards as steps are added and its
    // upper edge stays put.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    auto* column = content->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetPadding({0, 0, 16, 24});
    // The steps keep their own height, PmStepHeight, while their width follows the column.
    column->SetChildControlHeight(false);
    column->SetChildControlWidth(true);
    column->SetChildForceExpandHeight(false);
    // Takes the height from the column's children, so the scroll range matches the number of
    // steps.
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    // A child of the ladder rather than of the content: the rail stands still, at full height,
    // while the steps scroll over it.
    auto* rail = Picture("Rail", ladder->GameObject(), nullptr, Hex(Palette::Gold, 0.35f));
    auto* railRect = RectTransform::Ensure(rail->GameObject());
    railRect->SetAnchors({0, 0}, {0, 1});
    railRect->SetSizeDelta({6, 0});
    railRect->SetAnchoredPosition({62, 0});
    // The rail is created after the content, so it has to be moved to the front of the sibling
    // order or it would be drawn across the badges.
    rail->GameObject()->SetAsFirstSibling();
    auto* list = ladder->GameObject()->AddComponent<VirtualProgressiveList>();
    list->content = contentRect;
    list->itemsHolder = contentRect;
    list->scrollRect = ladder->GameObject()->AddComponent<Engine::ScrollRect>();
    list->scrollRect->SetViewport(viewport);
    list->scrollRect->SetContent(contentRect);
    list->scrollRect->SetHorizontal(false);
    list->scrollRect->SetVertical(true);
    // No step is built here: the list holds the two originals, the plain one and the one with the
    // star for the end of the ladder.
    list->stepTemplate = OriginalOf<ProgressiveItemView>(ProgressiveMissionTemplates::Step);
    list->lastStepTemplate = OriginalOf<ProgressiveItemView>(ProgressiveMissionTemplates::LastStep);
    view->_virtualProgressiveList = list;
    // Created last to lie over the steps. It starts both inactive and fully transparent, so
    // showing it takes activation as well as a higher alpha.
    view->_motionBlurredListImage = Picture("MotionBlur", ladder->GameObject(), nullptr, Hex("#F6F1E7", 0.0f));
    Stretch(view->_motionBlurredListImage->GameObject());
    view->_motionBlurredListImage->GameObject()->SetActive(false);
}

// Gives the three info steps one look, so a change of colour or shape is made once; they differ in
// name and height alone, 130 apart at 140, 10 and -120.
MetaTutorialPiece* PmInfoStep(const char* name, GameObject* parent, float y) {
    return InfoStepPiece(name, parent, y, InfoMedallion::Disc, Hex("#2A3A4E"), Hex("#F6F1E7"), 2);
}

void PmBuildInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<ProgressiveMissionInfoView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight));   // opaque: read on its own, the panel not showing through
    // Must come before the title is used: the view is new, and this call is what fills its _title.
    GameObject* content = InfoPageContent(root, *view, 30);
    ShrinkOnOneLine(view->_title, 30, 18);
    // Step 1: a word of letter tiles.
    view->_firstStep = PmInfoStep("FirstStep", content, 140);
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->tileLetters = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // The four tiles sit at x = -27, -9, 9 and 27, centred as a group. Being 17 wide at steps
        // of 18 they stay 1 apart, and they alternate 6 up and 6 down.
        const float x = -27.0f + 18.0f * static_cast<float>(i), y = (i % 2 == 0) ? 6.0f : -6.0f;
        auto* tile = Rounded("Tile", tiles, {0.5f, 0.5f}, {x, y}, {17, 20}, 4, Hex(Palette::Teal));
        // Stored from left to right, so the index in the list is the letter's place in the word.
        // The letters are empty until the view sets them.
        view->tileLetters->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 0}, {17, 20}, 13, Hex("#F6F1E7"), 3));
    }
    // Step 2: the event's medallion filling its bar.
    view->_secondStep = PmInfoStep("SecondStep", content, 10);
    GameObject* medal = view->_secondStep->CustomAnimationPart()->GameObject();
    view->_eventImage = Picture("EventIcon", medal, "progressive_laurel");
    Place(view->_eventImage->GameObject(), {0.5f, 0.5f}, {0, 8}, {56, 56});
    view->_eventImage->SetPreserveAspect(true);
    auto* bar = Rounded("Bar", medal, {0.5f, 0.5f}, {0, -30}, {64, 10}, 5, Hex("#E8DFCC"));
    // A still picture of progress, with no slider behind it: 40 of the bar's 64, starting at its
    // left end.
    Rounded("Fill", bar->GameObject(), {0, 0.5f}, {20, 0}, {40, 10}, 5, Hex(Palette::Gold));
    // A sweep of light over the bar, clipped to it.
    GameObject* clip = GameObject::Create("ShineClip", bar->GameObject());
    Stretch(clip);
    clip->AddComponent<Engine::RectMask2D>();
    auto* shine = clip->AddComponent<ShineSweep>();
    // The sweep is measured against the clip, which is stretched over the bar and so has the bar's
    // size.
    shine->area = RectTransform::Of(clip);
    shine->band = Picture("Shine", clip, nullptr, Engine::Color(1, 1, 1, 0));
    Place(shine->band->GameObject(), {0.5f, 0.5f}, {0, 0}, {14, 10});
    // Hidden as well as transparent, so no band stands in the middle of the bar before the first
    // sweep.
    shine->band->GameObject()->SetActive(false);
    view->_shineControls.push_back(shine);
    // Step 3: the rewards.
    view->_thirdStep = PmInfoStep("ThirdStep", content, -120);
    view->_coinStackImage = Picture("Coins", view->_thirdStep->CustomAnimationPart()->GameObject(), "currency_coin_large");
    Place(view->_coinStackImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    view->_coinStackImage->SetPreserveAspect(true);
    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex("#F6F1E7"), 2);
}

}  // namespace

// Binds both factories to the view-source interfaces, so users never name the concrete views. The
// two originals are read here and must be set before the installer runs.
void ProgressiveMissionPanelMonoInstaller::Install(K::Context& context) {
    context.RegisterFactory<ProgressiveMissionPanelViewFactory>(_progressiveMissionPanelView).To<K::IViewSource<IProgressiveMissionPanelView>>();
    context.RegisterFactory<ProgressiveMissionInfoViewFactory>(_progressiveMissionInfoView).To<K::IViewSource<IInfoView>>();
}

namespace ProgressiveMissionTemplates {

// Steps are registered before the panel that refers to them, and both views before the context
// that does; keep that order when adding a template. The one step builder serves two names through
// its flag.
void Register() {
    Templates::Register(Step, [](GameObject& root) { PmBuildStep(root, false); });
    Templates::Register(LastStep, [](GameObject& root) { PmBuildStep(root, true); });
    Templates::Register(PanelView, PmBuildPanel);
    Templates::Register(InfoView, PmBuildInfo);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, PmSortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<ProgressiveMissionPanelInstaller>());
        auto* mono = root.AddComponent<ProgressiveMissionPanelMonoInstaller>();
        // The originals are assigned before the installer is handed to the context, since Install
        // reads these fields.
        mono->_progressiveMissionPanelView = OriginalOf<ProgressiveMissionPanelView>(PanelView);
        mono->_progressiveMissionInfoView = OriginalOf<ProgressiveMissionInfoView>(InfoView);
        context->AddMonoInstaller(mono);
    });
}

// The button has two faces on one card, playable and locked, and only one is meant to be active at
// a time. The card itself takes the taps, so the button responds whichever face is showing.
void BuildMenuButton(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({335, 70});
    auto* button = root.AddComponent<MenuProgressiveMissionButton>();
    button->_rectTransform = rect;
    button->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();

    // The card: ivory with a gold outline (the finale's shine runs along it).
    auto* outline = Rounded("Outline", &root, {0.5f, 0.5f}, {0, 0}, {335, 70}, 22, Hex(Palette::Gold));
    // The negative inset makes the outline reach 2 beyond the root on each side, 339 by 74, and
    // the card drawn over it leaves that rim visible. The radii, 22 and 20, differ by the same 2
    // so the corners stay even.
    Stretch(outline->GameObject(), -2);
    button->_backgroundSDF = outline;
    auto* card = Rounded("Card", &root, {0.5f, 0.5f}, {0, 0}, {335, 70}, 20, Hex(Palette::Card));
    Stretch(card->GameObject());
    card->SetRaycastTarget(true);
    button->button = ButtonOn<BaseButtonView>(card);

    // Playable face: the event's medallion, the bar toward the step with its count, the step's reward.
    auto* playable = GameObject::Create("Playable", card->GameObject());
    Stretch(playable);
    button->_playableContent = playable;
    // The bar runs from 17.5 to 317.5 across the 335-wide card. The medallion covers 4 to 64 and
    // the reward 281 to 329, so both overlap its ends and have to be created after it.
    auto* track = Rounded("Bar", playable, {0.5f, 0.5f}, {0, -6}, {300, 24}, 12, Hex("#E8DFCC"));
    button->_progressBarSDF = track;
    button->_progressSlider = PmSlider(track->GameObject(), Palette::Gold, 24, 12);
    button->_progressText = Label("Progress", track->GameObject(), {0, 0}, {160, 26}, 17, Hex(Palette::Ink), 3);
    auto* eventIcon = Picture("EventIcon", playable, "progressive_laurel");
    Place(eventIcon->GameObject(), {0, 0.5f}, {34, -6}, {60, 60});
    eventIcon->SetPreserveAspect(true);
    button->_eventIcon = eventIcon;
    auto* rewardIcon = Picture("RewardIcon", playable, "currency_coin_small");
    Place(rewardIcon->GameObject(), {1, 0.5f}, {-30, -6}, {48, 48});
    rewardIcon->SetPreserveAspect(true);
    button->_rewardIcon = rewardIcon;

    // The time left, above the bar.
    auto* holder = GameObject::Create("CountDown", card->GameObject());
    // Centred 2 below the card's upper edge and 22 high, the chip sticks out 9 above the card.
    Place(holder, {0.5f, 1}, {0, -2}, {104, 22});
    button->_countDownHolder = holder;
    Stretch(Rounded("Chip", holder, {0.5f, 0.5f}, {0, 0}, {104, 22}, 11, Hex(Palette::Teal))->GameObject());
    auto* row = GameObject::Create("Row", holder);
    Stretch(row);
    auto* timer = row->AddComponent<CountDownText>();
    timer->textHolder = FillLabel("Text", row, 14, Hex(Palette::Card), 2);
    button->_countDownText = timer;
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetEnabled(false);
    button->_timerLayoutGroup = layout;

    // Locked face: a padlock and the unlock level.
    auto* locked = GameObject::Create("Locked", card->GameObject());
    Stretch(locked);
    button->_lockedContent = locked;
    button->lockIcon = Picture("Lock", locked, "icon_lock");
    Place(button->lockIcon->GameObject(), {0, 0.5f}, {40, 0}, {36, 36});
    button->_lockedTitle = Label("Title", locked, {20, 0}, {240, 40}, 19, Hex(Palette::Ink), 3);
    // A new button shows its playable face until the view decides otherwise.
    locked->SetActive(false);

    // The level's gain that flies into the medallion, and where the teaser's tooltip hangs.
    auto* gain = GameObject::Create("Gain", &root);
    BuildRewardElement(*gain);
    // Has to follow BuildRewardElement, which sets the size to 64; the stretched icon grows with
    // the new size.
    RectTransform::Of(gain)->SetSizeDelta({84, 84});
    gain->SetActive(false);
    button->_rewardElement = gain->GetComponent<RewardElement>();
    auto* tooltips = GameObject::Create("InfoBoxSpawnArea", &root);
    button->_infoBoxSpawnArea = Stretch(tooltips);
    // This builder makes no badge, so code that uses notifBadge has to expect null.
    button->notifBadge = nullptr;
}

void BuildRewardElement(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetSizeDelta({64, 64});
    auto* element = root.AddComponent<RewardElement>();
    element->_rectTransform = rect;
    // One group over icon and count, so an animation fades both together.
    element->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    element->_rewardImage = Picture("Icon", &root, nullptr);
    Stretch(element->_rewardImage->GameObject());
    element->_rewardImage->SetPreserveAspect(true);
    auto* count = Label("Count", &root, {0, 0}, {96, 30}, 24, Hex(Palette::Ink), 3);
    // Moves the label from the middle to the lower edge, its centre 10 below it. At 96 it is wider
    // than the 64-wide icon, which leaves room for longer counts.
    Place(count->GameObject(), {0.5f, 0}, {0, -10}, {96, 30});
    element->_countText = count;
}

}  // namespace ProgressiveMissionTemplates
