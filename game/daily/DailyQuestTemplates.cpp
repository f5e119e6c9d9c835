// The daily quests' look: an ivory card over the midnight backdrop with the gold medallion on top, the
// serif title, three quest rows on white with a gold bar and the step's reward on a gold disc, the
// final reward on a gold-tinted row, and the time to the reset under a clock. Completed rows show a
// sage tick in soft rings. The info popup stacks three medallion steps over the backdrop.
#include "game/daily/DailyQuestTemplates.h"

#include "architecture/Context.h"
#include "architecture/view/Button.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/economy/CountDownText.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int QuestSortingOrder = 50;   // over the home page and its bar, under the claim popups
// The card is 340 wide, so a 304 row leaves 18 on each side. In a row the bar is centred at x -40
// and spans -138 to 58, which clears the reward disc that starts at 83 (centre 112, radius 29).
// Widening either constant has to keep that gap.
constexpr float RowWidth = 304, BarWidth = 196;

// A slider on a slate track with a gold fill; the fill's object is returned through `fillOut`.
Engine::Slider* QuestBar(GameObject* parent, Vector2 centre, float width, float height, SDFRenderer** fillOut,
                         RectTransform** endMarker) {
    auto* track = Rounded("Track", parent, {0.5f, 0.5f}, centre, {width, height}, height / 2, Hex(Palette::Slate, 0.25f));
    auto* fillArea = GameObject::Create("FillArea", track->GameObject());
    Stretch(fillArea);
    // The fill hangs from its own stretched area inside the track and is rounded by half the
    // height, so it keeps the track's pill shape.
    auto* fill = Rounded("Fill", fillArea, {0, 0.5f}, {0, 0}, {0, height}, height / 2, Hex(Palette::Gold));
    auto* fillRect = RectTransform::Of(fill->GameObject());
    // Both anchors sit at x 0 and the size delta is zero, so the fill starts with no width while
    // its height follows the area. From here on the slider drives this rect.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = track->GameObject()->AddComponent<Engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(fillRect);
    // The bar only displays progress; the player can't drag it.
    slider->SetInteractable(false);
    if (fillOut) *fillOut = fill;
    if (endMarker) {
        // The marker is a child of the fill, anchored to the middle of its right edge, so it
        // travels with the end of the progress.
        auto* end = GameObject::Create("ProgressBarEnd", fill->GameObject());
        *endMarker = Place(end, {1, 0.5f}, {0, 0}, {height, height});
    }
    return slider;
}

DailyQuestCompletedBadge* Badge(GameObject* parent, Vector2 centre, float size) {
    auto* root = GameObject::Create("CompletedBadge", parent);
    Place(root, {0.5f, 0.5f}, centre, {size, size});
    auto* badge = root->AddComponent<DailyQuestCompletedBadge>();
    for (int i = 0; i < 2; ++i) {
        // Each ring is 12 wider than the one before and fainter: a badge of size 40 gets rings of
        // 52 and 64 with alpha 0.14 and 0.09. They are created before the disc, which puts them
        // under it in sibling order.
        auto* ring = Rounded("Wave", root, {0.5f, 0.5f}, {0, 0}, {size + 12.0f * static_cast<float>(i + 1), size + 12.0f * static_cast<float>(i + 1)},
                             (size + 12.0f * static_cast<float>(i + 1)) / 2, Hex(Palette::Sage, 0.14f - 0.05f * static_cast<float>(i)));
        badge->waves.push_back(ring);
    }
    auto* bg = Rounded("TickBG", root, {0.5f, 0.5f}, {0, 0}, {size, size}, size / 2, Hex(Palette::Sage));
    badge->tickBG = bg;
    // The tick is a child of the disc, so the canvas group added to the disc below fades both
    // together.
    auto* tickLabel = Label("Tick", bg->GameObject(), {0, 1}, {size, size}, size * 0.55f, Hex(Palette::Card), 2);
    tickLabel->SetText("\u2713");
    badge->tickIcon = tickLabel;
    badge->tickCanvasGroup = bg->GameObject()->AddComponent<Engine::CanvasGroup>();
    // Derived from the badge's size instead of the field's default of 64: a badge of 40 gets 60.
    badge->wavesOuterRadius = size + 20;
    badge->wavesMaxAlpha = 0.2f;
    return badge;
}

// Both contents of a row: goal, bar and reward disc; or goal, completed text and badge.
template <class TRow> TRow* QuestRow(const char* name, GameObject* parent, float y, float height, const char* tint, float tintAlpha,
                                     bool withGoal) {
    // Rows hang from the parent's top edge, so y is negative and counts downwards to the row's
    // centre.
    auto* bg = Rounded(name, parent, {0.5f, 1}, {0, y}, {RowWidth, height}, 22, Hex(tint, tintAlpha));
    GameObject* go = bg->GameObject();
    auto* row = go->AddComponent<TRow>();
    row->rectTransform = RectTransform::Of(go);
    // There are two groups on purpose: this one fades the whole row with its background, while the
    // one on Content fades what is inside and leaves the background standing.
    row->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
    auto* content = GameObject::Create("Content", go);
    Stretch(content);
    row->contentCanvasGroup = content->AddComponent<Engine::CanvasGroup>();

    auto* progress = GameObject::Create("ProgressContent", content);
    Stretch(progress);
    row->progressContent = progress;
    // Everything textual is shifted 40 to the left to leave the right side to the reward disc or
    // the badge.
    const float textX = -40;
    // Without a goal this field stays null, as does completedGoalText below, so code that handles
    // rows of both kinds can't count on either label.
    if (withGoal) row->goalText = ShrinkOnOneLine(Label("Goal", progress, {textX, 18}, {BarWidth + 20, 24}, 15, Hex(Palette::Ink), 0), 15, 11);
    // With a goal above it the bar sits at y -12; alone it moves up to 6. QuestBar also writes the
    // fill's renderer straight into the row's fillShape.
    row->progressBar = QuestBar(progress, {textX, withGoal ? -12.0f : 6.0f}, BarWidth, 16, &row->fillShape, nullptr);
    row->progressText = Label("ProgressText", row->progressBar->GameObject(), {0, 0}, {BarWidth, 16}, 11, Hex(Palette::Ink), 2);
    auto* disc = Rounded("RewardDisc", progress, {0.5f, 0.5f}, {112, 0}, {58, 58}, 29, Hex(Palette::Gold, 0.18f));
    row->rewardIconGroup = disc->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The icon starts without a sprite; the reward's picture is known only at run time and is an
    // argument of the row's SetRewards.
    row->rewardIcon = Picture("RewardIcon", disc->GameObject(), nullptr);
    row->rewardIcon->SetPreserveAspect(true);
    Place(row->rewardIcon->GameObject(), {0.5f, 0.5f}, {0, 6}, {30, 30});
    row->rewardAmountText = Label("Amount", disc->GameObject(), {0, -16}, {56, 18}, 16, Hex(Palette::Ink), 2);
    // The holder shares its centre, x 112, with the reward disc and the completed badge, so
    // something placed in it lines up with both.
    auto* holder = GameObject::Create("TickHolder", progress);
    row->completedTickHolder = Place(holder, {0.5f, 0.5f}, {112, 0}, {32, 32});

    auto* done = GameObject::Create("CompletedContent", content);
    Stretch(done);
    row->completedContent = done;
    if (withGoal) row->completedGoalText = ShrinkOnOneLine(Label("Goal", done, {textX, 12}, {BarWidth + 20, 24}, 15, Hex(Palette::Ink), 0), 15, 11);
    row->completedText = Label("CompletedText", done, {textX, withGoal ? -12.0f : 0.0f}, {BarWidth + 20, 20}, 14, Hex(Palette::Sage), 2);
    row->completedBadge = Badge(done, {112, 0}, 40);
    // A row starts on its progress content. The two contents overlap in the same area, so just one
    // of them may be active at a time.
    done->SetActive(false);
    return row;
}

BaseButtonView* QuestIconButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* glyph, float glyphSize) {
    // The anchor picks the corner and the centre is an offset from it: {1, 1} with {-32, -32} puts
    // the disc 32 in from the card's top right.
    auto* disc = Rounded(name, parent, anchor, centre, {40, 40}, 20, Hex(Palette::Ivory));
    auto* button = TapArea(disc->GameObject());
    Label("Glyph", disc->GameObject(), {0, 1}, {40, 40}, glyphSize, Hex(Palette::Ink), 2)->SetText(glyph);
    return button;
}

void BuildQuestPanel(GameObject& root) {
    auto* view = root.AddComponent<DailyQuestPanelView>();
    view->rectTransform = Stretch(&root);
    auto* backdrop = Picture("Backdrop", &root, nullptr, Hex(Palette::Midnight, 0.6f));
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);   // the menu under the panel takes no taps
    auto* card = Rounded("Card", &root, {0.5f, 0.5f}, {0, -6}, {340, 640}, 32, Hex(Palette::Card));
    // The card takes raycasts itself, so a tap between its controls lands on the card and not on
    // the backdrop.
    card->SetRaycastTarget(true);
    GameObject* c = card->GameObject();

    view->heroImage = Picture("Hero", c, "quest_hero");
    view->heroImage->SetPreserveAspect(true);
    // From here down to the info text, positions are offsets from the card's top edge. The hero
    // covers 16 to 108 below it, the title 108 to 144, the round 142 to 162 and the info 162 to
    // 198; the first row starts at 208. Moving one of them means checking its neighbours.
    Place(view->heroImage->GameObject(), {0.5f, 1}, {0, -62}, {92, 92});
    // The view holds both rounds' sprites from the start, and the picture begins with the default
    // one.
    view->_defaultHeroSprite = Engine::Sprites::Get("quest_hero");
    view->_secondRoundSprite = Engine::Sprites::Get("quest_hero_round2");
    // Label takes no anchor, so the text is built at {0, 0} and Place then hangs it from the
    // card's top edge. The two labels after it work the same way.
    view->titleText = Label("Title", c, {0, 0}, {260, 36}, 26, Hex(Palette::Ink), 3);
    Place(view->titleText->GameObject(), {0.5f, 1}, {0, -126}, {260, 36});
    view->roundText = Label("Round", c, {0, 0}, {260, 20}, 14, Hex(Palette::Teal), 2);
    Place(view->roundText->GameObject(), {0.5f, 1}, {0, -152}, {260, 20});
    view->infoText = Label("Info", c, {0, 0}, {290, 36}, 13, Hex(Palette::Slate), 0);
    Place(view->infoText->GameObject(), {0.5f, 1}, {0, -180}, {290, 36});
    // No field keeps this group; code that fades the info text has to fetch it from the text's
    // object.
    view->infoText->GameObject()->AddComponent<Engine::CanvasGroup>();
    view->closeButton = QuestIconButton("CloseButton", c, {1, 1}, {-32, -32}, "\u2715", 18);
    view->infoButton = QuestIconButton("InfoButton", c, {0, 1}, {32, -32}, "i", 20);

    // The rows are 84 high and 94 apart, with centres at -250, -344 and -438, which leaves gaps of
    // 10. The third ends at -480 and the final reward row starts at -498. The order in itemViews
    // is the order on screen, top to bottom.
    for (int i = 0; i < 3; ++i)
        view->itemViews.push_back(QuestRow<DailyQuestItemView>("QuestRow", c, -250.0f - 94.0f * static_cast<float>(i), 84, Palette::Ivory, 1, true));

    // The final reward: a gold-tinted row whose bar the ticks fly into.
    auto* final = QuestRow<FinalRewardItemView>("FinalRewardRow", c, -542, 88, Palette::Gold, 0.16f, false);
    // The row component sits on the same object as its rounded background, so this finds the
    // background's own renderer.
    final->holderShape = RectTransform::Of(final->GameObject())->GameObject()->GetComponent<SDFSingleRenderer>();
    // Three small stars over the bar: the day's prize.
    for (int i = 0; i < 3; ++i) {
        // The x positions come out as -62, -40 and -18, centred over the bar at -40. Being
        // children of the progress content, the stars disappear with it once the row shows as
        // completed.
        auto* star = Picture("Star", final->progressContent, "icon_star");
        star->SetPreserveAspect(true);
        Place(star->GameObject(), {0.5f, 0.5f}, {-40.0f + 22.0f * static_cast<float>(i - 1), 24}, {18, 18});
    }
    // This is the same object as fillShape, held as a plain graphic for the colour change. The
    // "off" colour equals the gold QuestBar gave the fill, so setting it on an unfinished bar
    // changes nothing visible.
    final->progressColor = final->fillShape;
    final->progressColorOff = Hex(Palette::Gold);
    final->progressColorOn = Hex(Palette::Sage);
    // The start marker belongs to the track's left end and stays put, while the end marker belongs
    // to the fill's right edge and moves as the bar grows.
    auto* start = GameObject::Create("ProgressBarStart", final->progressBar->GameObject());
    final->progressBarStart = Place(start, {0, 0.5f}, {0, 0}, {16, 16});
    auto* end = GameObject::Create("ProgressBarEnd", final->fillShape->GameObject());
    final->progressBarEnd = Place(end, {1, 0.5f}, {0, 0}, {16, 16});
    view->finalRewardItemView = final;

    // The time to the reset, under a clock.
    auto* counter = GameObject::Create("Counter", c);
    // The counter hangs from the card's bottom edge and covers 16 to 44 above it, below the final
    // reward row, which ends 54 above that edge.
    Place(counter, {0.5f, 0}, {0, 30}, {220, 28});
    view->_counterCanvasGroup = counter->AddComponent<Engine::CanvasGroup>();
    auto* layout = GameObject::Create("Layout", counter);
    // The clock and the text share this layout, so moving it shifts the pair without touching the
    // counter's own position.
    view->counterLayout = Stretch(layout);
    auto* clock = Rounded("Clock", layout, {0.5f, 0.5f}, {-50, 0}, {20, 20}, 10, Hex(Palette::Teal));
    // The two hands meet at the clock's centre: the upright one runs from y -1 to 7 and the level
    // one from x -1 to 5, both inside the radius of 10.
    Rounded("Hand", clock->GameObject(), {0.5f, 0.5f}, {0, 3}, {2, 8}, 1, Hex(Palette::Card));
    Rounded("Hand", clock->GameObject(), {0.5f, 0.5f}, {2, 0}, {6, 2}, 1, Hex(Palette::Card));
    view->timerText = Label("Timer", layout, {10, 0}, {160, 24}, 15, Hex(Palette::Teal), 2);
    view->countDownText = counter->AddComponent<CountDownText>();
    // The countdown component writes into the same label the view exposes as timerText, so the two
    // must stay linked.
    view->countDownText->textHolder = view->timerText;
}

void BuildQuestTick(GameObject& root) {
    auto* tick = root.AddComponent<DailyQuestTick>();
    tick->rectTransform = RectTransform::Ensure(&root);
    // Anchoring the root to its parent's centre makes its anchored position a plain offset from
    // that centre, whatever the parent's size.
    tick->rectTransform->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tick->rectTransform->SetSizeDelta({28, 28});
    auto* face = Rounded("TickIcon", &root, {0.5f, 0.5f}, {0, 0}, {28, 28}, 14, Hex(Palette::Sage));
    Label("Glyph", face->GameObject(), {0, 1}, {28, 28}, 16, Hex(Palette::Card), 2)->SetText("\u2713");
    tick->tickIcon = face;
    auto* sparkle = Rounded("Particle", &root, {0.5f, 0.5f}, {0, 0}, {40, 40}, 20, Hex(Palette::Gold, 0.25f));
    tick->particle = sparkle->GameObject();
    // The sparkle starts switched off, so a tick fresh from the template shows just its face.
    tick->particle->SetActive(false);
}

// The three steps differ only in name and height, 130 apart at 140, 10 and -120. Each caller then
// draws its own picture inside the piece's CustomAnimationPart.
MetaTutorialPiece* QuestInfoStep(const char* name, GameObject* parent, float y) {
    return InfoStepPiece(name, parent, y, InfoMedallion::Frame, Hex(Palette::Card), Hex(Palette::Ivory), 2);
}

void BuildQuestInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<DailyQuestInfoView>();
    // Opaque: the info page is read on its own, without the panel behind showing through.
    auto* backdrop = Picture("Fade", &root, nullptr, Hex(Palette::Midnight));
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);
    // The fade, its canvas group and its button share the backdrop's object, so the whole screen
    // acts as one button.
    auto* fade = backdrop->GameObject()->AddComponent<::Fade>();
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // Without this a press could restyle the full-screen backdrop as if it were an ordinary
    // button.
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    view->_fade = fade;
    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    content->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);   // taps reach the backdrop
    view->_title = Label("Title", content, {0, 250}, {320, 46}, 32, Hex("#F2C14E"), 3);
    Place(Picture("Rule", content, nullptr, Hex(Palette::Gold))->GameObject(), {0.5f, 0.5f}, {0, 222}, {72, 3});

    // Step 1: a word of letter tiles, each find counts.
    view->_firstStep = QuestInfoStep("FirstStep", content, 140);
    GameObject* tiles = GameObject::Create("Tiles", view->_firstStep->CustomAnimationPart()->GameObject());
    Stretch(tiles);
    view->tileLetters = tiles->AddComponent<LetterTilesView>();
    for (int i = 0; i < 4; ++i) {
        // Four tiles land at x -27, -9, 9 and 27, alternating 6 up and 6 down. At 17 wide and 18
        // apart they leave a gap of 1.
        const float x = -27.0f + 18.0f * static_cast<float>(i), y = (i % 2 == 0) ? 6.0f : -6.0f;
        auto* tile = Sliced("Tile", tiles, "panel_frame", 4.0f, Hex(Palette::Midnight));
        Place(tile->GameObject(), {0.5f, 0.5f}, {x, y}, {17, 20});
        // The labels get no text here; they are collected from left to right for LetterTilesView.
        view->tileLetters->tileLetters.push_back(Label("Letter", tile->GameObject(), {0, 0}, {17, 20}, 13, Hex("#F2C14E"), 3));
    }
    // Step 2: three bars, two filled and ticked.
    view->_secondStep = QuestInfoStep("SecondStep", content, 10);
    GameObject* bars = view->_secondStep->CustomAnimationPart()->GameObject();
    for (int i = 0; i < 3; ++i) {
        const float y = 20.0f - 20.0f * static_cast<float>(i);
        Rounded("Track", bars, {0.5f, 0.5f}, {-6, y}, {48, 10}, 5, Hex(Palette::Slate, 0.35f));
        // The last bar is half full: its fill is 24 wide and centred at -18, so it starts at -30,
        // the same left edge as its 48 wide track centred at -6.
        Rounded("Fill", bars, {0.5f, 0.5f}, {-6.0f - (i == 2 ? 12.0f : 0.0f), y}, {i == 2 ? 24.0f : 48.0f, 10}, 5, Hex(Palette::Gold));
        Rounded("Tick", bars, {0.5f, 0.5f}, {30, y}, {12, 12}, 6, i == 2 ? Hex(Palette::Slate, 0.35f) : Hex(Palette::Sage));
    }
    // Step 3: the final reward, a gold star on its medallion.
    view->_thirdStep = QuestInfoStep("ThirdStep", content, -120);
    auto* star = Picture("Star", view->_thirdStep->CustomAnimationPart()->GameObject(), "icon_star");
    star->SetPreserveAspect(true);
    Place(star->GameObject(), {0.5f, 0.5f}, {0, 0}, {58, 58});

    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(Palette::Ivory), 2);
}

}  // namespace

void DailyQuestInstaller::Install(K::Context& context) {
    context.Register<DailyQuestPanelViewController>().FromNew().ToSelf().NonLazy();
    context.Register<DailyQuestInfoViewController>().FromNew().ToSelf().NonLazy();
}

// The three view fields are the originals that the pool and the factories are built on, so they
// have to be set before this runs.
void DailyQuestMonoInstaller::Install(K::Context& context) {
    // Three ticks match the panel's three quest rows.
    context.RegisterPool<DailyQuestTickPool>(_dailyQuestTick).WithMinimumCount(3).NonLazy();
    // The views are registered under their interfaces, so users of the factory don't depend on the
    // concrete view classes.
    context.RegisterFactory<DailyQuestPanelViewFactory>(_dailyQuestPanelView).To<K::IViewSource<IDailyQuestPanelView>>();
    context.RegisterFactory<DailyQuestInfoViewFactory>(_dailyQuestInfoView).To<K::IViewSource<IInfoView>>();
}

namespace DailyQuestTemplates {

void Register() {
    // The names are the keys by which the context's builder finds these three originals, so they
    // must be registered by the time that builder runs.
    Templates::Register(PanelView, BuildQuestPanel);
    Templates::Register(InfoView, BuildQuestInfo);
    Templates::Register(Tick, BuildQuestTick);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, QuestSortingOrder);
        // This installer carries no data and is handed over as a type; the other one is a
        // component on the root because it needs its view fields filled.
        context->AddInstaller(K::ClassTypeReference::Of<DailyQuestInstaller>());
        auto* mono = root.AddComponent<DailyQuestMonoInstaller>();
        mono->_dailyQuestPanelView = OriginalOf<DailyQuestPanelView>(PanelView);
        mono->_dailyQuestInfoView = OriginalOf<DailyQuestInfoView>(InfoView);
        mono->_dailyQuestTick = OriginalOf<DailyQuestTick>(Tick);
        // Added last, once its three fields point at their originals.
        context->AddMonoInstaller(mono);
    });
}

}  // namespace DailyQuestTemplates

// Type descriptions of DailyQuestTemplates.h.
LEXORA_TYPE(DailyQuestInstaller, "DailyQuestInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(DailyQuestMonoInstaller, "DailyQuestMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
