// The profile's look: an ivory page above the navigation bar under a teal header band that holds the
// avatar, the name and the date (or, while editing, the name field or the avatar grid); below it the
// two switch rows, the statistics as ruled rows and the games service's two rows on cards.
#include "game/profile/ProfileTemplates.h"

#include <string>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/ProfilePanel.h"
#include "game/profile/ProfilePopups.h"
#include "game/profile/ProfileToggleItemView.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/SwitchHolderDragHandler.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "game/ui/widgets/ToggleGroup.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int ProfileSortingOrder = 20;   // as the museum and the shop: over the home page
constexpr int ProfileSerif = 3;
constexpr int ProfileSans = 2;
// Used for both the teal band and the "Sections" row, so the two start equally tall.
// ProfileHeaderSpacer keeps them so afterwards.
constexpr float HeaderHeight = 250;
// In a frame 375 wide this leaves (375 - 335) / 2 = 20 on each side.
constexpr float RowWidth = 335;

// For shapes placed from their parent's centre. Shapes that have to keep their distance from the
// top edge use Rounded with a top anchor, or are moved by Place afterwards.
SDFSingleRenderer* ProfileRounded(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float radius, Engine::Color color) {
    return Rounded(name, parent, {0.5f, 0.5f}, centre, size, radius, color);
}

// A row of the column: a fixed height in the layout.
GameObject* ColumnRow(const char* name, GameObject* column, float height) {
    auto* go = GameObject::Create(name, column);
    RectTransform::Ensure(go)->SetSizeDelta({RowWidth, height});
    // The "Rest" and "Toggles" columns control the height of their children, so there the row's
    // height comes from this preferred value and not from the size set above.
    go->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(height);
    return go;
}

BaseButtonView* GoldButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    // A radius of half the height makes the ends full half circles: a button 48 high gets a radius
    // of 24.
    auto* face = ProfileRounded(name, parent, centre, size, size.y / 2, Hex(Palette::Gold));
    // Without this the face would not catch touches and the button on it would never be pressed.
    face->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(face);
    view->buttonText = FillLabel("Label", face->GameObject(), 18, Hex(Palette::Midnight), ProfileSerif);
    return view;
}

// Gives a section the group that its fades work on, so each section builder has to call it.
Engine::CanvasGroup* SectionGroup(ProfileSectionView* section) {
    section->_canvasGroup = section->GameObject()->AddComponent<Engine::CanvasGroup>();
    return section->_canvasGroup;
}

ProfileInfoSectionView* InfoSection(GameObject* holder, const std::shared_ptr<AvatarList>& avatars) {
    auto* go = GameObject::Create("InfoSection", holder);
    Stretch(go);
    auto* info = go->AddComponent<ProfileInfoSectionView>();
    SectionGroup(info);
    info->_avatars = avatars;
    info->_title = Label("Title", go, {0, 0}, {240, 40}, 28, Hex(Palette::Ivory), ProfileSerif);
    // Label has placed the title from the centre. This anchors it to the top edge instead, so it
    // stays put when the section gets taller.
    Place(info->_title->GameObject(), {0.5f, 1}, {0, -28}, {240, 40});
    info->_titleCanvasGroup = info->_title->GameObject()->AddComponent<Engine::CanvasGroup>();
    // Placed from the section's top: the section grows downwards while editing.
    auto* avatarAt = GameObject::Create("Avatar", go);
    // Measured down from the top, the avatar covers 60 to 168, the name below it 178 to 210 and
    // the date 211 to 233, all within the header's 250. Moving one of them means checking its
    // neighbours.
    Place(avatarAt, {0.5f, 1}, {0, -114}, {108, 108});
    ProfileRounded("AvatarRim", avatarAt, {0, 0}, {108, 108}, 54, Hex(Palette::Gold));
    info->_profilePicture = Picture("Picture", avatarAt, nullptr);
    info->_profilePicture->SetPreserveAspect(true);
    // 100 inside a rim of 108 leaves a gold ring 4 wide.
    Place(info->_profilePicture->GameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    info->_editModeDefaultImage = Picture("DefaultAvatar", avatarAt, "nav_profile", Hex(Palette::Ivory, 0.9f));
    Place(info->_editModeDefaultImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    info->_editModeDefaultImage->GameObject()->SetActive(false);
    // A child of the avatar, so it moves along with it. Its centre is about 61 from the avatar's
    // centre and the rim's radius is 54, so the button lies across the rim at the lower right.
    auto* edit = ProfileRounded("EditButton", avatarAt, {44, -42}, {34, 34}, 17, Hex(Palette::Gold));
    edit->SetRaycastTarget(true);
    info->_editButton = ButtonOn<BaseButtonView>(edit);
    FillLabel("Pencil", edit->GameObject(), 18, Hex(Palette::Midnight), ProfileSans)->SetText("\u270E");
    info->_name = Label("Name", go, {0, 0}, {300, 32}, 22, Hex(Palette::Ivory), ProfileSerif);
    Place(info->_name->GameObject(), {0.5f, 1}, {0, -194}, {300, 32});
    // A long name shrinks from size 22 down to 14 to stay on its line, as the date follows
    // directly underneath.
    ShrinkOnOneLine(info->_name, 22, 14);
    info->_firstOpenDate = Label("FirstOpenDate", go, {0, 0}, {300, 22}, 14, Hex(Palette::Ivory, 0.8f), ProfileSans);
    Place(info->_firstOpenDate->GameObject(), {0.5f, 1}, {0, -222}, {300, 22});
    return info;
}

ProfileEditSectionView* EditSection(GameObject* holder) {
    auto* go = GameObject::Create("EditSection", holder);
    Stretch(go);
    auto* edit = go->AddComponent<ProfileEditSectionView>();
    SectionGroup(edit);
    edit->Title = Label("Title", go, {0, 0}, {260, 36}, 24, Hex(Palette::Ivory), ProfileSerif);
    Place(edit->Title->GameObject(), {0.5f, 1}, {0, -40}, {260, 36});
    auto* field = Rounded("NameField", go, {0.5f, 1}, {0, -110}, {290, 52}, 14, Hex(Palette::Card));
    field->SetRaycastTarget(true);
    // The input field sits on the rounded shape, so a tap anywhere on the 290 by 52 box reaches it
    // and not just one on the letters.
    edit->InputField = field->GameObject()->AddComponent<Engine::InputField>();
    edit->InputField->textComponent = Label("Text", field->GameObject(), {0, 0}, {262, 40}, 22, Hex(Palette::Ink), ProfileSans);
    // The same box and letter size as the typed text, so the hint stands exactly where the typing
    // will appear.
    edit->InputField->placeholder = Label("Placeholder", field->GameObject(), {0, 0}, {262, 40}, 22, Hex(Palette::Ink, 0.4f), ProfileSans);
    auto* avatar = Rounded("AvatarButton", go, {0.5f, 1}, {-100, -190}, {64, 64}, 32, Hex(Palette::Ivory, 0.2f));
    avatar->SetRaycastTarget(true);
    edit->AvatarSelectionView = ButtonOn<BaseButtonView>(avatar);
    Place(Picture("Icon", avatar->GameObject(), "nav_profile", Hex(Palette::Ivory))->GameObject(), {0.5f, 0.5f}, {0, 0}, {36, 36});
    edit->SaveButton = GoldButton("SaveButton", go, {40, 0}, {180, 48});
    // GoldButton places from the centre, so the button is anchored again to the top here. It
    // shares its height with the avatar button: that one ends at x = -68 and this one starts at
    // -50, which leaves 18 between them.
    Place(edit->SaveButton->GameObject(), {0.5f, 1}, {40, -190}, {180, 48});
    edit->CancelButton = nullptr;
    return edit;
}

// One avatar to choose: the gold marker ring behind a tinted face holding the picture.
AvatarItemView* AvatarItem(GameObject* parent, int index, Vector2 centre, float size, Engine::Color face) {
    auto* itemObject = GameObject::Create(("Avatar" + std::to_string(index)).c_str(), parent);
    Place(itemObject, {0.5f, 0.5f}, centre, {size, size});
    auto* item = itemObject->AddComponent<AvatarItemView>();
    // Created before the face, so it is drawn behind it. With a size of 68 the ring is 68 across,
    // the face 60 and the picture 56, so 4 of gold show all around the face.
    item->Selected = ProfileRounded("Selected", itemObject, {0, 0}, {size, size}, size / 2, Hex(Palette::Gold))->GameObject();
    auto* faceShape = ProfileRounded("Face", itemObject, {0, 0}, {size - 8, size - 8}, size / 2 - 4, face);
    // The face takes the touches, not the ring, so an item can be tapped whether or not its ring
    // is shown.
    faceShape->SetRaycastTarget(true);
    item->Button = ButtonOn<BaseButtonView>(faceShape);
    item->IconImage = Picture("Icon", faceShape->GameObject(), nullptr);
    item->IconImage->SetPreserveAspect(true);
    Place(item->IconImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {size - 12, size - 12});
    item->Index = index;
    return item;
}

ProfileAvatarSelectionSectionView* AvatarSection(GameObject* holder, const std::shared_ptr<AvatarList>& avatars) {
    auto* go = GameObject::Create("AvatarSection", holder);
    auto* rect = RectTransform::Ensure(go);
    // Hung from the top at a fixed height of 400, where the other two sections stretch with their
    // row. The children placed from the centre therefore stay still while the header grows.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 400});
    rect->SetAnchoredPosition({0, 0});
    auto* section = go->AddComponent<ProfileAvatarSelectionSectionView>();
    SectionGroup(section);
    section->_avatars = avatars;
    section->_title = Label("Title", go, {0, 0}, {260, 36}, 24, Hex(Palette::Ivory), ProfileSerif);
    Place(section->_title->GameObject(), {0.5f, 1}, {0, -32}, {260, 36});
    // The section is 400 high, so 100 above its centre is 200 - 100 = 100 below its top.
    ProfileRounded("LargeRim", go, {0, 100}, {100, 100}, 50, Hex(Palette::Gold));
    section->_largeImage = Picture("Large", go, nullptr);
    section->_largeImage->SetPreserveAspect(true);
    Place(section->_largeImage->GameObject(), {0.5f, 0.5f}, {0, 100}, {92, 92});
    // Without a list the section has no items, and the rest of it is still built.
    const int count = avatars ? avatars->Count() : 0;
    for (int i = 0; i < count; ++i) {
        // Four to a row, 80 apart. Item 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so it lands at x
        // = -40, y = -72. Both are whole-number operations and have to happen before the cast to
        // float.
        const float x = -120.0f + 80.0f * static_cast<float>(i % 4);
        // The second row ends at -72 - 34 = -106, clear of the save button's top edge at -146. A
        // third row would be centred on -148 and run into that button, so the grid has room for
        // eight.
        const float y = 4.0f - 76.0f * static_cast<float>(i / 4);
        section->_items.push_back(AvatarItem(go, i, {x, y}, 68, Hex(Palette::Ivory, 0.25f)));
    }
    // The button ends 194 below the centre, which is 394 from the section's top. The header
    // therefore has to be at least that tall while avatars are chosen.
    section->SaveButton = GoldButton("SaveButton", go, {0, -170}, {200, 48});
    return section;
}

// A switch row: the label on the left, the pill on the right whose knob slides to the side it is on.
ProfileToggleItemView* ToggleRow(const char* name, GameObject* container) {
    GameObject* row = ColumnRow(name, container, 58);
    row->AddComponent<Engine::CanvasGroup>();
    // All that is seen of the row is on this stretched child, while the row itself carries the
    // layout height and the group. The content can so be moved without disturbing the column.
    auto* content = GameObject::Create("Content", row);
    Stretch(content);
    ProfileRounded("Card", content, {0, 0}, {RowWidth, 50}, 14, Hex(Palette::Card));
    // The pill ends at 134 + 28 = 162, just inside the card's edge at 167.5.
    auto* pill = ProfileRounded("Switch", content, {134, 0}, {56, 30}, 15, Hex(Palette::Slate));
    pill->SetRaycastTarget(true);
    // The component lives on the pill, so a tap on the label does not flip the switch. Its
    // pointers lead back up to the row, its content, its group and its layout element.
    auto* toggle = ButtonOn<ProfileToggleItemView>(pill);
    toggle->_rectTransform = RectTransform::Of(row);
    toggle->_content = RectTransform::Of(content);
    toggle->_canvasGroup = row->GetComponent<Engine::CanvasGroup>();
    toggle->_layoutElement = row->GetComponent<Engine::LayoutElement>();
    // Covers x from -155 to 75 and so ends before the pill begins at 106.
    toggle->buttonText = Label("Label", content, {-40, 0}, {230, 30}, 17, Hex(Palette::Ink), ProfileSans);
    toggle->buttonText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    // Starts at the same place as disabledValue below, just as the pill starts in the disabled
    // colour, so a new row looks switched off before any animation has run.
    auto* knob = ProfileRounded("Knob", pill->GameObject(), {-13, 0}, {24, 24}, 12, Hex(Palette::Ivory));
    toggle->_toggleBehaviour = pill->GameObject()->AddComponent<ToggleButtonAnimationBehaviour>();
    auto* slide = pill->GameObject()->AddComponent<AnimatableAnchor>();
    slide->target = RectTransform::Of(knob->GameObject());
    // 13 plus the knob's radius of 12 is 25 of the pill's half width of 28, which leaves a margin
    // of 3 on either side.
    slide->enabledValue = {13, 0};
    slide->disabledValue = {-13, 0};
    slide->_duration = 0.2f;
    auto* tint = pill->GameObject()->AddComponent<AnimatableColor>();
    tint->target = pill;
    tint->enabledValue = Hex(Palette::Teal);
    tint->disabledValue = Hex(Palette::Slate);
    tint->_duration = 0.2f;
    // Both animations belong to the one behaviour and last 0.2 s, so the colour changes while the
    // knob slides. An animation left out of this list would not be known to the behaviour.
    toggle->_toggleBehaviour->toggleAnimations = {slide, tint};
    toggle->_switchDragHandler = pill->GameObject()->AddComponent<SwitchHolderDragHandler>();
    toggle->_switchDragHandler->_rectTransform = RectTransform::Of(pill->GameObject());
    return toggle;
}

ProfileStatsItem* StatRow(GameObject* column, int index) {
    // The object names count from 1 and the index from 0, so index 0 becomes "Stat1".
    GameObject* row = ColumnRow(("Stat" + std::to_string(index + 1)).c_str(), column, 40);
    auto* item = row->AddComponent<ProfileStatsItem>();
    item->_title = Label("Title", row, {-50, 0}, {230, 30}, 16, Hex(Palette::Ink), ProfileSans);
    item->_title->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    // The title ends at x = 65 and the value starts at 85. A long translation shrinks from 16 to
    // 11 instead of running into the number.
    ShrinkOnOneLine(item->_title, 16, 11);
    item->_value = Label("Value", row, {125, 0}, {80, 30}, 18, Hex(Palette::Teal), ProfileSerif);
    item->_value->SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
    auto* rule = Picture("Rule", row, nullptr, Hex(Palette::Gold, 0.35f));
    Place(rule->GameObject(), {0.5f, 0}, {0, 1}, {RowWidth, 1});
    return item;
}

ProfileAccountItemView* AccountRow(const char* name, GameObject* column, const char* icon) {
    GameObject* row = ColumnRow(name, column, 66);
    // The card is 8 lower than its row, which leaves 4 free above and below it in addition to the
    // column's spacing.
    auto* card = ProfileRounded("Card", row, {0, 0}, {RowWidth, 58}, 14, Hex(Palette::Card));
    card->SetRaycastTarget(true);
    auto* view = ButtonOn<ProfileAccountItemView>(card);
    auto* disc = ProfileRounded("IconDisc", card->GameObject(), {-136, 0}, {40, 40}, 20, Hex(Palette::Teal));
    // The icon given by the template is only the first one, as SetIcon can put another in its
    // place.
    view->_iconImage = Picture("Icon", disc->GameObject(), icon, Hex(Palette::Ivory));
    Place(view->_iconImage->GameObject(), {0.5f, 0.5f}, {0, 0}, {24, 24});
    // The title's box reaches down to 10 - 12 = -2 and the info line's box reaches up to -12 + 10
    // = -2, so the two meet without overlapping. Both start at x = -115, right beside the disc
    // that ends at -116.
    view->_titleText = Label("Title", card->GameObject(), {10, 10}, {250, 24}, 17, Hex(Palette::Ink), ProfileSerif);
    view->_titleText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    view->_infoText = Label("Info", card->GameObject(), {10, -12}, {250, 20}, 13, Hex(Palette::Slate), ProfileSans);
    view->_infoText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    return view;
}

// Builds the whole page and hands its parts to ProfilePanelView, through whose getters the
// controller finds them. A part created here without being stored in the view or a section stays
// out of the controller's reach.
void BuildPanel(GameObject& root) {
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 86});   // above the bar and its raised hexagon
    rect->SetOffsetMax({0, 0});
    auto* view = root.AddComponent<ProfilePanelView>();
    view->_rectTransform = rect;
    view->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    auto avatars = AvatarList::Load();
    // Created first, so the page is drawn over it.
    auto* cover = Picture("Cover", &root, nullptr, Hex(Palette::Ivory));
    Stretch(cover->GameObject());
    cover->SetRaycastTarget(true);   // the home page stays unreachable under the page


    RectTransform* content = nullptr;
    // Also sets content, the column that everything from here on is put into, so it has to come
    // before the header and the rows.
    view->_scrollRect = VerticalScrollColumn(&root, 4, 20, 20, 0, 24, &content);

    // The header band scrolls with the page; the sections' row keeps its height.
    auto* header = Picture("TopBg", content->GameObject(), nullptr, Hex(Palette::Teal));
    // The band scrolls because it is inside the column, but it must not take a row of its own. It
    // is created before the sections, so it lies behind them.
    header->GameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    view->_topBgHolder = RectTransform::Ensure(header->GameObject());
    view->_topBgHolder->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge a greater height only extends the band downwards.
    view->_topBgHolder->SetPivot({0.5f, 1});
    // The anchors span the full width, so 0 means no difference from the parent's width, while the
    // second number is the height itself.
    view->_topBgHolder->SetSizeDelta({0, HeaderHeight});
    view->_topBgHolder->SetAnchoredPosition({0, 0});
    // The avatar section's save button ends 394 below the top, so this leaves 26 under it. A
    // smaller value has to be checked against that section.
    view->_editModeBgHeight = 420;
    view->_editFadeMinAlpha = 0.25f;
    // The header's three sections share one place.
    GameObject* sections = ColumnRow("Sections", content->GameObject(), HeaderHeight);
    auto* spacer = sections->AddComponent<ProfileHeaderSpacer>();
    spacer->header = view->_topBgHolder;
    spacer->element = sections->GetComponent<Engine::LayoutElement>();
    view->_infoSectionView = InfoSection(sections, avatars);
    view->_editSectionView = EditSection(sections);
    view->_avatarSectionView = AvatarSection(sections, avatars);

    // Everything under the header dims while editing.
    auto* rest = GameObject::Create("Rest", content->GameObject());
    RectTransform::Ensure(rest);
    auto* restColumn = rest->AddComponent<Engine::VerticalLayoutGroup>();
    restColumn->SetSpacing(4);
    restColumn->SetPadding(Engine::RectOffset{0, 0, 14, 0});
    restColumn->SetChildControlHeight(true);
    restColumn->SetChildControlWidth(true);
    // Rows keep their preferred heights and do not share out spare room among themselves.
    restColumn->SetChildForceExpandHeight(false);
    // The header is not below this group, so the name field and the avatar grid stay bright while
    // the rest dims.
    view->_editFadeGroup = rest->AddComponent<Engine::CanvasGroup>();

    auto* toggles = GameObject::Create("Toggles", rest);
    RectTransform::Ensure(toggles);
    auto* togglesColumn = toggles->AddComponent<Engine::VerticalLayoutGroup>();
    togglesColumn->SetSpacing(6);
    togglesColumn->SetPadding(Engine::RectOffset{0, 0, 0, 10});
    togglesColumn->SetChildControlHeight(true);
    togglesColumn->SetChildControlWidth(true);
    togglesColumn->SetChildForceExpandHeight(false);
    // The two switch rows have a container of their own, so they can be treated as one block. With
    // both present it is 58 + 6 + 58 + 10 = 132 high.
    view->_togglesContainer = RectTransform::Of(toggles);
    view->_notificationsToggle = ToggleRow("NotificationsToggle", toggles);
    view->_removeAdsToggle = ToggleRow("RemoveAdsToggle", toggles);

    GameObject* statsTitle = ColumnRow("StatsTitle", rest, 40);
    view->_infoSectionView->_achievementText = Label("Text", statsTitle, {0, 0}, {RowWidth, 34}, 22, Hex(Palette::Ink), ProfileSerif);
    view->_infoSectionView->_achievementText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    for (int i = 0; i < ProfileInfoSectionView::StatCount; ++i) view->_infoSectionView->_stats[i] = StatRow(rest, i);
    // An empty row used as a space. With the column's spacing of 4 on either side, the last
    // statistic is 18 away from the first account row.
    ColumnRow("Gap", rest, 10);
    view->_achievementsButton = AccountRow("AchievementsButton", rest, "icon_star");
    view->_leaderboardButton = AccountRow("LeaderboardButton", rest, "nav_museum");
}

// The stand-alone popups: a card over the dimmed screen on a canvas of their own in the menu's frame,
// over the menu's overlays.
constexpr int PopupSortingOrder = 60;

// Builds what the two popups have in common and returns the card for their own parts. It fills in
// the popup's _fade, _panelRect and _panelCanvasGroup, which the animations use, so the popup
// component has to exist before the call.
GameObject* PopupRoot(GameObject& root, ProfileEditPopup* popup, Vector2 panelSize) {
    Stretch(&root);
    auto* canvas = root.AddComponent<Engine::Canvas>();
    // A canvas below another one keeps a sorting order of its own only with this switched on.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(PopupSortingOrder);
    auto* scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({375, 667});
    // Expand takes the smaller of the two ratios, so the frame never gets smaller than 375 by 667.
    // A 750 by 1600 screen gives a factor of 2 and a frame of 375 by 800, and even the larger card
    // of 330 by 400 fits.
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    // The popup has its own canvas, so it needs its own raycaster for its buttons and field to get
    // touches.
    root.AddComponent<Engine::GraphicRaycaster>();
    popup->_fade = FadeBackdrop(root, Hex(Palette::Midnight));
    // Set while the popup is built, so TakeRest later finds the backdrop at its resting alpha.
    popup->_fade->canvasGroup->SetAlpha(ProfileEditPopup::BackdropAlpha);
    auto* panel = ProfileRounded("Panel", &root, {0, 10}, panelSize, 22, Hex(Palette::Ivory));
    panel->SetRaycastTarget(true);   // taps on the card stay on it
    popup->_panelRect = RectTransform::Of(panel->GameObject());
    popup->_panelCanvasGroup = panel->GameObject()->AddComponent<Engine::CanvasGroup>();
    // For a card of 310 by 250 the band is 294 wide and centred at 125 - 34 = 91. Its top is then
    // at 117, so the margin is 8 at the top as well as on both sides.
    ProfileRounded("Band", panel->GameObject(), {0, panelSize.y / 2 - 34}, {panelSize.x - 16, 52}, 16, Hex(Palette::Teal));
    return panel->GameObject();
}

// The round close button at the card's top right corner.
BaseButtonView* PopupCloseButton(GameObject* panel, Vector2 panelSize) {
    // On a level with the band, since both use the height / 2 - 34. The face is fully transparent
    // but still takes touches, which gives the cross of 26 a target of 40.
    auto* face = ProfileRounded("CloseButton", panel, {panelSize.x / 2 - 30, panelSize.y / 2 - 34}, {40, 40}, 20, Hex(Palette::Ivory, 0));
    face->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(face);
    Place(Picture("Cross", face->GameObject(), "icon_close", Hex(Palette::Ivory))->GameObject(), {0.5f, 0.5f}, {0, 0}, {26, 26});
    return view;
}

void BuildNameEditPopup(GameObject& root) {
    auto* popup = root.AddComponent<NameEditPopup>();
    const Vector2 size{310, 250};
    GameObject* panel = PopupRoot(root, popup, size);
    popup->_title = Label("Title", panel, {0, size.y / 2 - 34}, {220, 36}, 22, Hex(Palette::Ivory), ProfileSerif);
    popup->_closeButton = PopupCloseButton(panel, size);
    auto* field = ProfileRounded("NameField", panel, {0, 4}, {262, 52}, 14, Hex(Palette::Card));
    field->SetRaycastTarget(true);
    ProfileRounded("Rule", field->GameObject(), {0, -22}, {236, 2}, 1, Hex(Palette::Gold));
    popup->_inputField = field->GameObject()->AddComponent<Engine::InputField>();
    popup->_inputField->textComponent = Label("Text", field->GameObject(), {0, 0}, {236, 40}, 22, Hex(Palette::Ink), ProfileSans);
    popup->_inputField->placeholder = Label("Placeholder", field->GameObject(), {0, 0}, {236, 40}, 22, Hex(Palette::Ink, 0.4f), ProfileSans);
    popup->_continueButton = GoldButton("ContinueButton", panel, {0, -78}, {190, 48});
    // The parts that spring up and shrink away. The field's rule and texts are its children and
    // move with it, so listing them as well would scale them twice.
    popup->_elementRects = {RectTransform::Of(popup->_title->GameObject()), RectTransform::Of(field->GameObject()),
                            popup->_continueButton->selfRectTransform, popup->_closeButton->selfRectTransform};
}

void BuildAvatarEditPopup(GameObject& root) {
    auto* popup = root.AddComponent<AvatarEditPopup>();
    const Vector2 size{330, 400};
    GameObject* panel = PopupRoot(root, popup, size);
    popup->_title = Label("Title", panel, {0, size.y / 2 - 34}, {220, 36}, 22, Hex(Palette::Ivory), ProfileSerif);
    popup->_closeButton = PopupCloseButton(panel, size);
    // The list starts with the two parts that exist so far and grows as the others are made. It
    // has to be whole before the popup is first animated.
    popup->_elementRects = {RectTransform::Of(popup->_title->GameObject()), popup->_closeButton->selfRectTransform};
    // The name under the band with its pencil.
    popup->_nameText = Label("Name", panel, {-10, 110}, {230, 32}, 20, Hex(Palette::Ink), ProfileSerif);
    ShrinkOnOneLine(popup->_nameText, 20, 13);
    auto* edit = ProfileRounded("EditNameButton", panel, {130, 110}, {32, 32}, 16, Hex(Palette::Gold));
    edit->SetRaycastTarget(true);
    popup->_editNameButton = ButtonOn<BaseButtonView>(edit);
    FillLabel("Pencil", edit->GameObject(), 17, Hex(Palette::Midnight), ProfileSans)->SetText("\u270E");
    popup->_elementRects.push_back(RectTransform::Of(popup->_nameText->GameObject()));
    popup->_elementRects.push_back(popup->_editNameButton->selfRectTransform);
    // The list is loaded here for its length alone, and the pictures come with
    // AvatarEditPopup::Initialize. The number of items is fixed at this point.
    const int count = AvatarList::Load()->Count();
    for (int i = 0; i < count; ++i) {
        // Item 6 has column 2 and row 1, so it lands at x = -114 + 152 = 38, y = 28 - 80 = -52.
        // The grid reaches 147 to either side within the card's 165.
        const float x = -114.0f + 76.0f * static_cast<float>(i % 4);
        // The second row ends at -85 and the continue button starts at -132, so here too there is
        // room for two rows of four.
        const float y = 28.0f - 80.0f * static_cast<float>(i / 4);
        AvatarItemView* item = AvatarItem(panel, i, {x, y}, 66, Hex(Palette::Teal, 0.18f));
        // No ring shows at the start, in keeping with the popup's SelectedAvatarIndex of -1.
        item->Selected->SetActive(false);
        popup->_items.push_back(item);
        popup->_elementRects.push_back(RectTransform::Of(item->GameObject()));
    }
    // The centre is at -200 + 44 = -156, so the button ends 20 above the card's lower edge.
    popup->_continueButton = GoldButton("ContinueButton", panel, {0, -size.y / 2 + 44}, {200, 48});
    popup->_elementRects.push_back(popup->_continueButton->selfRectTransform);
}

}  // namespace

void ProfileTemplates::Register() {
    // The four templates are registered together, so the panel's presence stands for all of them
    // and a second call changes nothing.
    if (Templates::Exists(PanelView)) return;
    Templates::Register(PanelView, BuildPanel);
    Templates::Register(NamePopup, BuildNameEditPopup);
    Templates::Register(AvatarPopup, BuildAvatarEditPopup);
    // This body runs when the context is built, not now. The panel view has to be registered by
    // then, because its original is looked up inside.
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, ProfileSortingOrder);
        // The two installers arrive differently: this one is named by its type, while the second
        // is a component on the root, because it has to carry a pointer to the panel view.
        context->AddInstaller(K::ClassTypeReference::Of<ProfileInstaller>());
        auto* mono = root.AddComponent<ProfileMonoInstaller>();
        mono->_profilePanelView = OriginalOf<ProfilePanelView>(PanelView);
        context->AddMonoInstaller(mono);
    });
}
