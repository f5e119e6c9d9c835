/*
 * Builds, in code, the object trees for the mission center: its main panel, two museum popups, an
 * info popup and small icons per mission type. Register hands each builder to Templates under a
 * name, and a builder fills a bare root with shapes, labels and buttons, storing the ones the view
 * needs in that view's fields. The trees hold only starting looks and states; texts, many sprites
 * and progress are left unset. The icon templates link two builders: one registers them by mission
 * type, and the panel later fetches them under the same names. The Context template ties the views
 * together by passing their originals to an installer.
 */
#include "game/events/MissionCenterTemplates.h"

#include <string>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleTemplates.h"
#include "game/economy/CountDownText.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterMuseums.h"
#include "game/events/MissionCenterPanel.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionIconInfos.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/UISplineRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int McSortingOrder = 50;   // over the home page and its bar, under the claim popups
// Rows are stacked 3 units apart, so the row step in McBuildPanel is 53. The shadow, the
// background and the panel's row positions all use this value, so changing it moves the whole
// list.
constexpr float McRowHeight = 50;
// The map panel is 343 wide. Multiplying by this factor turns a length in the map picture's own
// units into panel units, so MapWidth itself becomes exactly 343.
constexpr float McMapScale = 343.0f / MissionCenterTemplates::MapWidth;
constexpr const char* McSand = "#E8DFCC";

// One-line label, left aligned, that may shrink to 55% of its size before the text stops fitting:
// a 12 point count can go down to 6.6, the 15 point completed text to 8.25.
QuenorTMP* McLeftLabel(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize, const char* colour, int font) {
    QuenorTMP* label = Label(name, parent, centre, size, fontSize, Hex(colour), font);
    label->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return ShrinkOnOneLine(label, fontSize, fontSize * 0.55f);
}

// A mission's goal above its bar: a long goal ("Collect 40 letters at the Patrons' Gala") wraps on a
// second line at the list's size rather than shrinking on one.
QuenorTMP* McGoalLabel(GameObject* parent) {
    QuenorTMP* label = Label("Goal", parent, {-14, 9}, {216, 32}, 14, Hex(Palette::Ink), 2);
    label->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    // Wrapping and auto sizing work together: the size may only move between 12 and 14, so a long
    // goal gains room from a second line first. The tight 0.88 line spacing helps two lines stay
    // inside the 32 high box.
    label->SetEnableWordWrapping(true);
    label->SetLineSpacing(0.88f);
    label->SetFontSizeMax(14);
    label->SetFontSizeMin(12);
    label->SetEnableAutoSizing(true);
    return label;
}

// A slider on `track` whose fill grows from its left edge; the fill object is returned too.
Engine::Slider* McSlider(GameObject* track, const char* colour, float height, GameObject** fillObject) {
    // The area covers the track, so the fill is measured against the track's full width.
    auto* area = GameObject::Create("FillArea", track);
    Stretch(area);
    auto* fill = Rounded("Fill", area, {0, 0.5f}, {0, 0}, {0, height}, height / 2, Hex(colour));
    auto* rect = RectTransform::Of(fill->GameObject());
    // Both anchors sit on the left edge and span the full height, and the size delta is zeroed, so
    // the fill has no width of its own. Its width then comes from the anchors alone; a leftover
    // size delta would add to the bar at any value.
    rect->SetAnchors({0, 0}, {0, 1});
    rect->SetSizeDelta({0, 0});
    auto* slider = track->AddComponent<Engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(rect);
    // The slider only displays a 0 to 1 share. Were it interactable, a drag on it could change the
    // value shown.
    slider->SetInteractable(false);
    // Callers that don't need the fill pass nullptr, as the points bar does; mission rows pass the
    // address of their progressBarFill.
    if (fillObject) *fillObject = fill->GameObject();
    return slider;
}

// One full-size layer of a row's content. Progress, Claim and Completed lie on top of one another,
// so they are switched as whole objects or faded through the returned group. Not blocking raycasts
// lets a tap through to the button behind.
Engine::CanvasGroup* McPart(const char* name, GameObject* parent) {
    auto* part = GameObject::Create(name, parent);
    Stretch(part);
    auto* group = part->AddComponent<Engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    return group;
}

// The 20 radius on a 40 square gives a circle. The centre is an offset from the anchor corner, so
// {1, 1} with {-30, -28} lies 30 in from the right and 28 down, and stays there if the parent
// changes width.
BaseButtonView* McRoundButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, const char* glyph) {
    auto* disc = Rounded(name, parent, anchor, centre, {40, 40}, 20, Hex(Palette::Card, 0.95f));
    disc->SetRaycastTarget(true);
    auto* button = ButtonOn<BaseButtonView>(disc);
    Label("Glyph", disc->GameObject(), {0, 1}, {40, 40}, 20, Hex(Palette::Ink), 2)->SetText(glyph);
    return button;
}

// One mission row: its icon, the goal with its bar (in progress), the goal with the claim label
// (claimable) or the completed label with its tick, and the reward points or a lock at the right.
MissionItemView* McRow(GameObject* parent, int index, float y) {
    // The y is the row's centre measured down from the parent's top edge. The row starts as in
    // progress with its points showing; Claim, Completed and Locked start inactive, so whoever
    // fills the row has to switch them on and the others off.
    auto* root = GameObject::Create("Mission" + std::to_string(index), parent);
    auto* rect = Place(root, {0.5f, 1}, {0, y}, {343, McRowHeight});
    auto* row = root->AddComponent<MissionItemView>();
    row->rectTransform = rect;
    row->itemCanvasGroup = root->AddComponent<Engine::CanvasGroup>();
    // Both styles have to be set before the two boxes below, because the shadow and the background
    // read their first colours from defaultStyle. The claimable style is only stored here.
    row->defaultStyle = {Hex(Palette::Card), Hex("#000000", 0.10f), Hex(Palette::Ink)};
    row->claimableStyle = {Hex("#FBEFCF"), Hex(Palette::Gold, 0.55f), Hex("#9A6B12")};
    auto* shadow = Rounded("Shadow", root, {0.5f, 0.5f}, {0, -3}, {343, McRowHeight}, 14, row->defaultStyle.shadow);
    row->shadowRenderer = shadow;
    auto* bg = Rounded("Background", root, {0.5f, 0.5f}, {0, 0}, {343, McRowHeight}, 14, row->defaultStyle.bg);
    // The background is the tap target for the whole row, which is why the claim button sits on it
    // and not on the claim label.
    bg->SetRaycastTarget(true);
    row->bgRenderer = bg;
    row->claimButton = ButtonOn<BaseButtonView>(bg);
    auto* content = GameObject::Create("Content", root);
    Stretch(content);
    // A second group inside the row's own. The outer one also covers the shadow and the
    // background, while this one covers just what lies on the card, so the contents can fade while
    // the card stays visible.
    row->contentCanvasGroup = content->AddComponent<Engine::CanvasGroup>();
    row->contentCanvasGroup->SetBlocksRaycasts(false);

    auto* iconHolder = GameObject::Create("Icon", content);
    // The 38 square matches the size the icon templates give themselves, so an icon put in here
    // needs no scaling.
    row->missionIconHolder = Place(iconHolder, {0, 0.5f}, {28, 0}, {38, 38});

    row->progressContentCanvasGroup = McPart("Progress", content);
    GameObject* progress = row->progressContentCanvasGroup->GameObject();
    row->progressGoalText = McGoalLabel(progress);
    // Bar and count share the line under the goal. In the 343 wide row the bar runs from 55.5 to
    // 195.5 and the count starts at 204.5, so widening the bar by more than 9 on its right would
    // run into the count.
    auto* track = Rounded("Bar", progress, {0.5f, 0.5f}, {-46, -11}, {140, 10}, 5, Hex(McSand));
    row->progressBar = McSlider(track->GameObject(), Palette::Teal, 10, &row->progressBarFill);
    row->progressText = McLeftLabel("Count", progress, {68, -11}, {70, 16}, 12, Palette::Slate, 2);

    row->claimContentCanvasGroup = McPart("Claim", content);
    GameObject* claim = row->claimContentCanvasGroup->GameObject();
    row->claimableGoalText = McGoalLabel(claim);
    row->claimText = McLeftLabel("ClaimLabel", claim, {-16, -11}, {200, 18}, 14, "#9A6B12", 3);
    claim->SetActive(false);

    row->completedContentCanvasGroup = McPart("Completed", content);
    GameObject* done = row->completedContentCanvasGroup->GameObject();
    row->completedText = McLeftLabel("Text", done, {-16, 0}, {200, 24}, 15, Palette::Sage, 3);
    // The badge is centred 36 from the right edge and the reward box 40, so they cover the same
    // spot. Showing both at once would draw one over the other.
    auto* badge = Rounded("Badge", done, {1, 0.5f}, {-36, 0}, {28, 28}, 14, Hex(Palette::Sage));
    Label("Tick", badge->GameObject(), {0, 1}, {28, 28}, 17, Hex(Palette::Card), 2)->SetText("\u2713");
    row->completedBadge = RectTransform::Of(badge->GameObject());
    done->SetActive(false);

    auto* reward = GameObject::Create("Reward", content);
    Place(reward, {1, 0.5f}, {-40, 0}, {64, 40});
    row->rewardHolder = reward->AddComponent<Engine::CanvasGroup>();
    row->rewardHolder->SetBlocksRaycasts(false);
    auto* points = GameObject::Create("Points", reward);
    // Points and lock fill the same reward box, so only one of them should be active at a time;
    // the points are the starting choice.
    row->missionRewardHolder = Stretch(points);
    row->missionRewardIcon = Picture("PointsIcon", points, "mission_points");
    Place(row->missionRewardIcon->GameObject(), {0.5f, 0.5f}, {-14, 0}, {26, 26});
    row->missionRewardPointsText = Label("PointsText", points, {14, 0}, {34, 24}, 16, Hex(Palette::Ink), 3);
    auto* locked = GameObject::Create("Locked", reward);
    row->rewardLockedHolder = Stretch(locked);
    Place(Picture("Lock", locked, "icon_lock", Hex(Palette::Slate))->GameObject(), {0.5f, 0.5f}, {0, 0}, {24, 24});
    locked->SetActive(false);
    return row;
}

// A museum in its slot: a shadow under the picture, both showing the same sprite.
MissionCenterSlot* McSlot(const char* name, GameObject* parent, Vector2 size, Vector2 pivot, const char* sprite) {
    // The slot is anchored to its parent's lower left corner, so its position reads directly as
    // map coordinates. No position is set here. The pivot picks which point of the slot lands on
    // that position: the centre for museums, near the foot for the pin.
    auto* root = GameObject::Create(name, parent);
    auto* rect = RectTransform::Ensure(root);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    auto* slot = root->AddComponent<MissionCenterSlot>();
    slot->rect = rect;
    // The shadow is the same sprite tinted black at 22%, moved 6 right and 9 down. Since it is a
    // separate image, changing the museum's sprite later means changing both, or the old outline
    // stays behind it. A null sprite is passed for the stage slots, whose pictures aren't known
    // yet.
    slot->shadow = Picture("Shadow", root, sprite, Engine::Color(0, 0, 0, 0.22f));
    Place(slot->shadow->GameObject(), {0.5f, 0.5f}, {6, -9}, size);
    slot->image = Picture("Museum", root, sprite);
    Stretch(slot->image->GameObject());
    slot->image->SetRaycastTarget(true);
    slot->button = ButtonOn<BaseButtonView>(slot->image);
    return slot;
}

// Stacks the map in this order: picture, paths, museums, pin. Later children draw over earlier
// ones, so the lines run beneath the museums and the pin stays on top.
MissionMapView* McMap(GameObject* parent) {
    auto* root = GameObject::Create("Map", parent);
    // The map's top edge lies 82 below the panel's top and 107 is half its height of 214, giving a
    // centre at -189 and a bottom edge at -296.
    Place(root, {0.5f, 1}, {0, -82 - 107}, {343, 214});
    auto* map = root->AddComponent<MissionMapView>();
    map->mapImage = Picture("MapImage", root, "mission_map_europe");
    Stretch(map->mapImage->GameObject());
    // The layer in the pictures' own units, scaled onto the panel.
    auto* layer = GameObject::Create("Slots", root);
    auto* layerRect = RectTransform::Ensure(layer);
    // Anchors and pivot all at the lower left keep that corner fixed while the layer is scaled.
    // The scale comes from the width alone, so the layer matches the panel's height only if
    // MapHeight to MapWidth is as 214 to 343.
    layerRect->SetAnchors({0, 0}, {0, 0});
    layerRect->SetPivot({0, 0});
    layerRect->SetSizeDelta({MissionCenterTemplates::MapWidth, MissionCenterTemplates::MapHeight});
    layerRect->SetAnchoredPosition({0, 0});
    layer->SetLocalScale(Engine::Vector3(McMapScale, McMapScale, 1));
    // One path fewer than there are slots, since joining n stops in a row takes n - 1 lines.
    for (int i = 0; i < MissionCenterService::STAGE_COUNT - 1; ++i) {
        auto* pathObject = GameObject::Create("Path" + std::to_string(i), layer);
        auto* pathRect = RectTransform::Ensure(pathObject);
        pathRect->SetAnchors({0, 0}, {0, 0});
        pathRect->SetPivot({0, 0});
        // The path's rect equals the whole layer with the same origin, so spline points can be
        // given in the same coordinates as slot positions.
        pathRect->SetSizeDelta({MissionCenterTemplates::MapWidth, MissionCenterTemplates::MapHeight});
        pathRect->SetAnchoredPosition({0, 0});
        auto* path = pathObject->AddComponent<UISplineRenderer>();
        path->SetThickness(16);
        path->SetSegments(48);
        path->SetColor(Hex(Palette::Gold));
        // Because the rect spans the whole map, a path left as a raycast target could catch taps
        // far away from its drawn line.
        path->SetRaycastTarget(false);
        map->paths.push_back(path);
        pathObject->SetActive(false);
    }
    for (int i = 0; i < MissionCenterService::STAGE_COUNT; ++i) {
        MissionCenterSlot* slot = McSlot(("Slot" + std::to_string(i)).c_str(), layer,
                                         {MissionCenterTemplates::SlotSize, MissionCenterTemplates::SlotSize}, {0.5f, 0.5f}, nullptr);
        // Slots and paths start hidden, and their index in the view's lists matches the number in
        // their names. Code that shows one has to activate its object as well as set its content.
        slot->GameObject()->SetActive(false);
        map->slots.push_back(slot);
    }
    // With a pivot of 0.1 on a height of 130, the point placed on the map lies 13 units above the
    // pin's lower edge. It reuses the slot type for its button, with the shadow switched off.
    map->nextLocationPin = McSlot("NextLocationPin", layer, {130, 130}, {0.5f, 0.1f}, "mission_pin");
    map->nextLocationPin->shadow->GameObject()->SetActive(false);
    return map;
}

// The template's name is made from the type's numeric value. Registration and lookup both go
// through here, so the names agree even if the enum is renumbered.
std::string McIconTemplate(::MissionType type) { return "MissionCenter/MissionIcon" + std::to_string(static_cast<int>(type)); }

// Registers one template for each entry of the icon list. If the list can't be loaded nothing is
// registered, and McBuildPanel, which skips types with no template, then simply ends up with fewer
// or no icons.
void McRegisterIcons() {
    auto infos = MissionIconInfos::Load();
    if (!infos) return;
    for (const auto& entry : infos->_icons) {
        // Type and sprite are copied and captured by value because the builder is stored and may
        // run after this loop and its loaded list are gone. Capturing the entry by reference would
        // leave it dangling.
        const ::MissionType type = entry.type;
        const std::string sprite = entry.icon;
        Templates::Register(McIconTemplate(type), [type, sprite](GameObject& icon) {
            RectTransform::Ensure(&icon)->SetSizeDelta({38, 38});
            // This type shows a letter on a dark tile in place of a sprite. The early return keeps
            // the sprite component off it, so an icon carries exactly one of the two view
            // components, and code that fills it must check which.
            if (type == ::MissionType::FindWords) {
                auto* tile = icon.AddComponent<SingleLetterTileView>();
                Stretch(Rounded("Tile", &icon, {0.5f, 0.5f}, {0, 0}, {38, 38}, 9, Hex(Palette::Midnight))->GameObject());
                tile->tileLetter = Label("Letter", &icon, {0, 1}, {38, 38}, 22, Hex("#F2C14E"), 3);
                return;
            }
            auto* face = icon.AddComponent<SpriteMissionIcon>();
            face->image = Picture("Image", &icon, sprite.c_str());
            Stretch(face->image->GameObject());
            face->image->SetPreserveAspect(true);
        });
    }
}

// Lays the panel out at fixed distances from its top edge: header to 80, map 82 to 296, points bar
// 300 to 344, tabs 351 to 385, rows from 394 down. Changing one height means shifting what
// follows. Creation order is also drawing order, so the background has to come first.
void McBuildPanel(GameObject& root) {
    auto* view = root.AddComponent<MissionCenterPanelView>();
    view->rectTransform = Stretch(&root);
    auto* background = Picture("Background", &root, nullptr, Hex(Palette::Ivory));
    Stretch(background->GameObject());
    background->SetRaycastTarget(true);   // the home page under the panel takes no taps
    auto* header = Picture("Header", &root, nullptr, Hex(Palette::Teal));
    Place(header->GameObject(), {0.5f, 1}, {0, -40}, {375, 80});
    // Place sets a fixed 375 width first; the anchors are then spread across the top edge and the
    // size delta reset. With spread anchors the width delta is added to the parent's width, so 0
    // makes the header fit any screen, while a leftover 375 would make it overshoot.
    RectTransform::Of(header->GameObject())->SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(header->GameObject())->SetSizeDelta({0, 80});

    view->titleText = ShrinkOnOneLine(Label("Title", &root, {0, 0}, {260, 36}, 26, Hex(Palette::Card), 3), 26, 16);
    // Label puts the title relative to the parent's centre, so it is placed again here against the
    // top edge, inside the header.
    Place(view->titleText->GameObject(), {0.5f, 1}, {0, -28}, {260, 36});
    view->closeButton = McRoundButton("CloseButton", &root, {1, 1}, {-30, -28}, "\u2715");
    view->infoButton = McRoundButton("InfoButton", &root, {0, 1}, {30, -28}, "i");
    auto* countdown = GameObject::Create("CountDown", &root);
    Place(countdown, {0.5f, 1}, {0, -62}, {120, 22});
    Stretch(Rounded("Chip", countdown, {0.5f, 0.5f}, {0, 0}, {120, 22}, 11, Hex(Palette::Card))->GameObject());
    auto* timerRow = GameObject::Create("Row", countdown);
    Stretch(timerRow);
    view->countDownText = timerRow->AddComponent<CountDownText>();
    view->countDownText->textHolder = FillLabel("Text", timerRow, 14, Hex(Palette::Teal), 2);
    view->countdownLayoutGroup = timerRow->AddComponent<Engine::HorizontalLayoutGroup>();
    // The layout group is disabled at the start, so it doesn't rearrange the text, which already
    // fills the chip.
    view->countdownLayoutGroup->SetEnabled(false);

    view->map = McMap(&root);
    // This is the same button object the map's pin holds, so the map must be built before this
    // line.
    view->nextLocationPinButton = view->map->nextLocationPin->button;

    // The points bar with its points icon, and the museum of the next milestone at its end.
    auto* bar = GameObject::Create("PointsBar", &root);
    Place(bar, {0.5f, 1}, {0, -322}, {343, 44});
    // Moved 6 to the left, the track spans -124 to 112 about the bar's centre. That leaves room
    // for the points icon, centred at -142, and for the milestone's museum, which starts at 123.
    auto* track = Rounded("Track", bar, {0.5f, 0.5f}, {-6, 0}, {236, 22}, 11, Hex(McSand));
    track->SetRaycastTarget(true);
    view->progressBarButton = ButtonOn<BaseButtonView>(track);
    view->pointsBar = McSlider(track->GameObject(), Palette::Gold, 22, nullptr);
    // Created after the slider's fill, so the number is drawn over the fill and stays readable at
    // any value.
    view->pointsText = Label("Points", track->GameObject(), {0, 0}, {200, 22}, 14, Hex(Palette::Ink), 3);
    view->pointsBarRewardIcon = Picture("PointsIcon", bar, "mission_points");
    Place(view->pointsBarRewardIcon->GameObject(), {0.5f, 0.5f}, {-142, 0}, {38, 38});
    auto* milestoneObject = GameObject::Create("CurrentMilestone", bar);
    Place(milestoneObject, {0.5f, 0.5f}, {146, 0}, {46, 46});
    view->currentMilestoneView = milestoneObject->AddComponent<MissionCenterMilestoneItemView>();
    Stretch(Rounded("Frame", milestoneObject, {0.5f, 0.5f}, {0, 0}, {46, 46}, 12, Hex(Palette::Gold))->GameObject(), -2);
    view->currentMilestoneView->rewardImage = Picture("Museum", milestoneObject, nullptr);
    Stretch(view->currentMilestoneView->rewardImage->GameObject(), 2);

    // The stage tabs on their sand strip, the gold highlight behind the selected one.
    auto* tabs = GameObject::Create("StageTabs", &root);
    Place(tabs, {0.5f, 1}, {0, -368}, {343, 34});
    Stretch(Rounded("Strip", tabs, {0.5f, 0.5f}, {0, 0}, {343, 34}, 17, Hex(McSand))->GameObject());
    const float tabWidth = 343.0f / MissionCenterService::STAGE_COUNT;
    // The highlight starts behind the first tab and is created before the tab faces, so it lies
    // under their labels. The 2 here and in the loop below centres the tabs when STAGE_COUNT is 5:
    // each is then 68.6 wide, with centres running from -137.2 to 137.2. Another count needs
    // another middle index.
    auto* highlight = Rounded("Highlight", tabs, {0.5f, 0.5f}, {-2 * tabWidth, 0}, {tabWidth, 34}, 17, Hex(Palette::Gold));
    view->topPart = RectTransform::Of(highlight->GameObject());
    // The cast gives null if the box's primitive is of another type, so topElement depends on
    // Rounded drawing with an SDFBox.
    view->topElement = dynamic_cast<SDFBox*>(highlight->Primitive());
    // Three corner sets for the highlight. 17 is half the strip's height of 34, so at either end
    // of the strip it follows the rounded end; the other corners use 8.
    view->defaultRadius = CornerData<float>(8.0f);
    view->leftEdgeRadius = CornerData<float>(17, 8, 17, 8);
    view->rightEdgeRadius = CornerData<float>(8, 17, 8, 17);
    for (int i = 0; i < MissionCenterService::STAGE_COUNT; ++i) {
        // The face is fully transparent but still a raycast target: it gives the tab its tap area
        // while the highlight shows through.
        auto* face = Picture(("Stage" + std::to_string(i)).c_str(), tabs, nullptr, Engine::Color(0, 0, 0, 0));
        Place(face->GameObject(), {0.5f, 0.5f}, {(static_cast<float>(i) - 2) * tabWidth, 0}, {tabWidth, 34});
        face->SetRaycastTarget(true);
        auto* tab = ButtonOn<BaseButtonView>(face);
        tab->buttonText = ShrinkOnOneLine(FillLabel("Label", face->GameObject(), 14, Hex(Palette::Ink), 3), 14, 9);
        view->stageButtons.push_back(tab);
    }

    // Each row's centre is 394 plus half a row below the panel's top, then 53 further per index:
    // -419 for the first, -472 for the second. The list order is the index used in the rows'
    // names.
    for (int i = 0; i < MissionCenterService::STAGE_COUNT; ++i)
        view->missionItemViews.push_back(McRow(&root, i, -394 - McRowHeight / 2 - static_cast<float>(i) * (McRowHeight + 3)));

    // Created after the rows, so info boxes placed in it appear over everything else on the panel.
    auto* tooltips = GameObject::Create("InfoBoxHolder", &root);
    view->infoBoxHolder = Stretch(tooltips);

    // The icons by mission type, copied into each row, and the points icon that flies into the bar.
    if (auto infos = MissionIconInfos::Load())
        for (const auto& entry : infos->_icons)
            if (Engine::GameObject* icon = Templates::Get(McIconTemplate(entry.type))) view->missionIconTemplates.emplace_back(entry.type, icon);
}

// ---- museum popups ----

BaseButtonView* McWideButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size, const char* colour) {
    // A radius of half the height makes both ends round: the 230 by 50 visit button gets 25.
    auto* face = Rounded(name, parent, {0.5f, 0.5f}, centre, size, size.y / 2, Hex(colour));
    face->SetRaycastTarget(true);
    auto* button = ButtonOn<BaseButtonView>(face);
    button->buttonText = ShrinkOnOneLine(FillLabel("Label", face->GameObject(), 18, Hex(Palette::Card), 3), 18, 11);
    return button;
}

// Splits the popup in two for its animator: Content, faded through its own group, and the museum
// picture, which is a child of the root. Moving the picture into Content would make it fade along
// with the texts and buttons.
void McBuildPreview(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MissionCenterMuseumPreviewView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.9f));
    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    auto* group = content->AddComponent<Engine::CanvasGroup>();
    view->titleText = ShrinkOnOneLine(Label("Title", content, {0, 230}, {320, 44}, 28, Hex("#F2C14E"), 3), 28, 16);
    Place(Picture("Rule", content, nullptr, Hex(Palette::Gold))->GameObject(), {0.5f, 0.5f}, {0, 202}, {72, 3});
    auto* chip = GameObject::Create("CountDown", content);
    Place(chip, {0.5f, 0.5f}, {0, 176}, {120, 24});
    Stretch(Rounded("Chip", chip, {0.5f, 0.5f}, {0, 0}, {120, 24}, 12, Hex(Palette::Teal))->GameObject());
    view->countDownText = chip->AddComponent<CountDownText>();
    view->countDownText->textHolder = FillLabel("Text", chip, 14, Hex(Palette::Card), 2);
    view->infoText = Label("Info", content, {0, -120}, {310, 70}, 18, Hex(Palette::Ivory), 2);
    view->visitButton = McWideButton("VisitButton", content, {0, -200}, {230, 50}, Palette::Teal);
    view->closeButton = McRoundButton("CloseButton", content, {1, 1}, {-30, -30}, "\u2715");
    auto* museum = Picture("Museum", &root, nullptr);
    auto* museumRect = Place(museum->GameObject(), {0.5f, 0.5f}, {0, 30}, {220, 220});
    view->museumImage = museum;
    view->animator = root.AddComponent<MissionCenterMuseumAnimator>();
    // The animator only works with what it is given here, so the backdrop, the picture and the
    // content group all have to exist before this point.
    view->animator->fade = view->_fade;
    view->animator->_museumRect = museumRect;
    view->animator->contentCanvasGroup = group;
}

// The statue turns on its own stage far behind the canvas; here it stays still.
StatueImage* McStatue(GameObject* parent, Vector2 centre, Vector2 size) {
    auto* imageObject = GameObject::Create("StatueImage", parent);
    RectTransform* rect = Place(imageObject, {0.5f, 0.5f}, centre, size);
    auto* image = imageObject->AddComponent<StatueImage>();
    image->_canvasGroup = imageObject->AddComponent<Engine::CanvasGroup>();
    auto* rawObject = GameObject::Create("Render", imageObject);
    Place(rawObject, {0.5f, 0.5f}, {0, 0}, size);
    image->_rawImage = rawObject->AddComponent<Engine::RawImage>();
    image->_aspectFitter = rawObject->AddComponent<Engine::AspectRatioFitter>();
    // The width follows from the height and the aspect ratio, so the render isn't stretched to the
    // 90 by 136 display area.
    image->_aspectFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    image->_displayArea = rect;
    auto* input = rawObject->AddComponent<StatuePreviewInput>();
    input->SetStatueRendererImage(image->_rawImage);
    // The input component is kept for its camera and image links but disabled, so touches don't
    // turn the statue.
    input->SetEnabled(false);
    GameObject* stage = nullptr;
    // StatueStage returns the camera and writes the stage object through the pointer, so stage is
    // still null until this call has finished; storing it as the view root must come afterwards.
    input->SetCamera(DailyPuzzleTemplates::StatueStage(imageObject, &stage));
    image->_statueViewRoot = stage;
    image->_statuePreviewInput = input;
    return image;
}

// One of the three newest pieces: a card with its picture, tappable, and its name under it.
BaseButtonView* McPieceCard(GameObject* parent, const char* name, float x, QuenorTMP** nameText) {
    // The name goes on the page, not on the card: the card ends at -185 and the label begins at
    // -189, 4 below it. The nameText pointer is written without a check, so it must point at a
    // real field.
    auto* card = Rounded(name, parent, {0.5f, 0.5f}, {x, -110}, {100, 150}, 14, Hex(Palette::Card));
    card->SetRaycastTarget(true);
    auto* button = ButtonOn<BaseButtonView>(card);
    *nameText = Label("Name", parent, {x, -206}, {104, 34}, 12, Hex(Palette::Ink), 2);
    return button;
}

// Builds another player's museum page. As in the preview, the museum picture hangs on the root,
// outside the fading content, but here it is drawn over the page because it is created after it.
void McBuildVisitor(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MissionCenterVisitorMuseumView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight, 0.9f));
    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    auto* group = content->AddComponent<Engine::CanvasGroup>();
    auto* page = Rounded("Page", content, {0.5f, 0.5f}, {0, -10}, {343, 560}, 24, Hex(Palette::Ivory));
    page->SetRaycastTarget(true);   // taps on the page stay on it
    GameObject* p = page->GameObject();
    view->museumTitleText = Label("MuseumTitle", p, {0, 252}, {300, 22}, 14, Hex(Palette::Slate), 2);
    view->pageTitleText = ShrinkOnOneLine(Label("Nickname", p, {0, 110}, {300, 36}, 26, Hex(Palette::Ink), 3), 26, 14);
    // Pairs each box with the addresses of the two view fields it fills, so one loop can build the
    // three boxes and store their labels. At 104 wide and 110 apart they leave gaps of 6.
    struct Fact {
        const char* name;
        float x;
        QuenorTMP** title;
        QuenorTMP** value;
    };
    for (const Fact& f : {Fact{"Level", -110, &view->levelTitleText, &view->levelText}, Fact{"Location", 0, &view->locationTitleText, &view->countryText},
                          Fact{"Collection", 110, &view->artworkCountTitleText, &view->totalPiecesText}}) {
        auto* box = Rounded(f.name, p, {0.5f, 0.5f}, {f.x, 58}, {104, 58}, 12, Hex(Palette::Card));
        *f.title = ShrinkOnOneLine(Label("Title", box->GameObject(), {0, 13}, {96, 18}, 12, Hex(Palette::Slate), 2), 12, 8);
        *f.value = ShrinkOnOneLine(Label("Value", box->GameObject(), {0, -9}, {96, 24}, 17, Hex(Palette::Teal), 3), 17, 9);
    }
    view->latestAdditionsText = Label("LatestAdditions", p, {0, 4}, {300, 24}, 16, Hex(Palette::Ink), 3);
    Place(Picture("Rule", p, nullptr, Hex(Palette::Gold))->GameObject(), {0.5f, 0.5f}, {0, -12}, {72, 3});
    view->paintingButton = McPieceCard(p, "PaintingCard", -112, &view->paintingNameText);
    // The look repeats the card's centre, {-112, -110}. The painting, statue and artifact slot are
    // siblings of their cards, not children, so moving a card means moving its piece too; each is
    // created after its card to draw on top.
    MetaPopupTemplates::FramedPaintingLook look{{-112, -110}, {84, 126}, 6, 1.2f, {30, 180}};
    view->paintingImage = MetaPopupTemplates::FramedPainting(p, nullptr, nullptr, look);
    view->statueButton = McPieceCard(p, "StatueCard", 0, &view->statueNameText);
    view->statueImage = McStatue(p, {0, -110}, {90, 136});
    view->artifactButton = McPieceCard(p, "ArtifactCard", 112, &view->artifactNameText);
    auto* slot = GameObject::Create("ArtifactSlot", p);
    // Nothing is put in the slot here; the view receives just the rect that marks where the
    // artifact goes.
    view->artifactSlot = Place(slot, {0.5f, 0.5f}, {112, -110}, {84, 126});
    view->closeButton = McRoundButton("CloseButton", p, {1, 1}, {-26, -26}, "\u2715");
    auto* museum = Picture("Museum", &root, nullptr);
    // The page sits 10 below the root's centre, so 175 here equals 185 on the page: between the
    // museum title at 252 and the nickname at 110.
    auto* museumRect = Place(museum->GameObject(), {0.5f, 0.5f}, {0, 175}, {120, 120});
    view->museumImage = museum;
    view->animator = root.AddComponent<MissionCenterMuseumAnimator>();
    // Unlike the preview, this one gives the animator the backdrop's canvas group and sets the
    // visitor flag. The group is read through _fade, so FadeBackdrop must have run first.
    view->animator->fadeGroup = view->_fade->canvasGroup;
    view->animator->_museumRect = museumRect;
    view->animator->contentCanvasGroup = group;
    view->animator->visitor = true;
}

// ---- info popup ----

MetaTutorialPiece* McInfoStep(const char* name, GameObject* parent, float y) {
    // Gives the three steps one shared look, so they differ only in name and height. They are
    // placed 130 apart, at 140, 10 and -120.
    return InfoStepPiece(name, parent, y, InfoMedallion::Disc, Hex("#2A3A4E"), Hex(Palette::Ivory), 2);
}

void McBuildInfo(GameObject& root) {
    Stretch(&root);
    auto* view = root.AddComponent<MissionCenterInfoView>();
    view->_fade = FadeBackdrop(root, Hex(Palette::Midnight));   // opaque: read on its own, the panel not showing through
    auto* content = GameObject::Create("Content", &root);
    Stretch(content);
    content->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);   // taps reach the backdrop
    view->_title = ShrinkOnOneLine(Label("Title", content, {0, 250}, {320, 46}, 30, Hex("#F2C14E"), 3), 30, 18);
    Place(Picture("Rule", content, nullptr, Hex(Palette::Gold))->GameObject(), {0.5f, 0.5f}, {0, 222}, {72, 3});
    view->_firstStep = McInfoStep("FirstStep", content, 140);
    auto* bars = view->_firstStep->CustomAnimationPart()->GameObject();
    for (int i = 0; i < 3; ++i) {
        // The bars sit at 20, 0 and -20. Each fill is 12 wider than the one before and its centre
        // moves 6 right, half of that, which keeps the left edge on the track's: -10 - 18 = -28,
        // then -4 - 24 = -28.
        const float y = 20.0f - 20.0f * static_cast<float>(i);
        Rounded("Track", bars, {0.5f, 0.5f}, {0, y}, {56, 10}, 5, Hex(Palette::Slate, 0.35f));
        Rounded("Fill", bars, {0.5f, 0.5f}, {-10.0f + 6.0f * static_cast<float>(i), y}, {36.0f + 12.0f * static_cast<float>(i), 10}, 5,
                Hex(Palette::Teal));
    }
    view->_secondStep = McInfoStep("SecondStep", content, 10);
    Place(Picture("Points", view->_secondStep->CustomAnimationPart()->GameObject(), "mission_points")->GameObject(), {0.5f, 0.5f}, {0, 0},
          {60, 60});
    view->_thirdStep = McInfoStep("ThirdStep", content, -120);
    Place(Picture("Museum", view->_thirdStep->CustomAnimationPart()->GameObject(), "mission_museum_1_1")->GameObject(), {0.5f, 0.5f},
          {0, 0}, {64, 64});
    view->_tapToContinueText = Label("TapToContinue", content, {0, -230}, {300, 36}, 20, Hex(Palette::Ivory), 2);
}

}  // namespace

namespace MissionCenterTemplates {

// The icons go in first because the panel's builder looks them up by name and leaves out those it
// can't find. The Context template likewise asks for the originals of the four views, so their
// names must be registered before it is built.
void Register() {
    McRegisterIcons();
    Templates::Register(PanelView, McBuildPanel);
    Templates::Register(PreviewView, McBuildPreview);
    Templates::Register(VisitorView, McBuildVisitor);
    Templates::Register(InfoView, McBuildInfo);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, McSortingOrder);
        context->AddInstaller(K::ClassTypeReference::Of<MissionCenterInstaller>());
        // The installer component lives on the context's own root and carries the view originals.
        // Its four fields are filled before AddMonoInstaller passes it on, so the context isn't
        // handed one with views still unset.
        auto* mono = root.AddComponent<MissionCenterMonoInstaller>();
        mono->_missionCenterPanelView = OriginalOf<MissionCenterPanelView>(PanelView);
        mono->_missionCenterMuseumPreviewView = OriginalOf<MissionCenterMuseumPreviewView>(PreviewView);
        mono->_missionCenterVisitorMuseumView = OriginalOf<MissionCenterVisitorMuseumView>(VisitorView);
        mono->_missionCenterInfoView = OriginalOf<MissionCenterInfoView>(InfoView);
        context->AddMonoInstaller(mono);
    });
}

}  // namespace MissionCenterTemplates
