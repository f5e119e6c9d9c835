/*
 * Builds the cross-promotion card and its rows in code. The panel is a column of a title band and
 * an empty rows container, handed to the returned CrossPromotionUISetter; the row builder makes
 * one entry and stores its parts in a CrossPromotionField. Heights come from layout elements and
 * groups, while a row's contents are placed by fixed offsets that depend on the card's width.
 */
#include "framework/promotion/CrossPromotionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UiBuilders.h"
#include "framework/promotion/CrossPromotionUISetter.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Vector2;
using UiBuilders::Child;
using UiBuilders::Hex;
using UiBuilders::Label;
using UiBuilders::Panel;
using UiBuilders::Placed;
using UiBuilders::Words;

constexpr float RowHeight = 190;
constexpr float ButtonWidth = 240, ButtonHeight = 104;

// A mark on the row's right edge: a tappable pill, or (without a colour) the collected sign.
Engine::GameObject* Mark(Engine::GameObject* row, const char* name, unsigned fill, unsigned ink, const char* key) {
    // Anchored to the middle of the row's right edge with its centre 28 + 120 = 148 inside, which
    // leaves a margin of 28.
    Engine::GameObject* mark = Placed(Child(name, row), {ButtonWidth, ButtonHeight}, {-28 - ButtonWidth / 2, 0}, {1, 0.5f})->GameObject();
    // A fill of 0 means no pill, so pure black cannot be used as a pill colour.
    if (fill) Panel(mark, Hex(fill), 1.0f);
    Engine::Text* label = Label(mark, "Label", {ButtonWidth - 24, ButtonHeight - 16}, {0, 0}, 38, Hex(ink), key);
    label->SetBold(true);
    // Longer wording shrinks from 38 down to 24 to stay within the 216 by 88 label.
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(24);
    label->SetFontSizeMax(38);
    return mark;
}

}  // namespace

void BuildCrossPromotionRow(Engine::GameObject& root) {
    Engine::RectTransform::Ensure(&root);
    // The rows container controls its children's heights, so the row has to state its own here.
    auto* element = root.AddComponent<Engine::LayoutElement>();
    element->SetMinHeight(RowHeight);
    element->SetPreferredHeight(RowHeight);
    Panel(&root, Hex(0xF6F1E7), 1.2f);
    auto* field = root.AddComponent<CrossPromotionField>();

    // The icon sits on a soft tile, so a row without an icon keeps its shape.
    Engine::GameObject* tile = Placed(Child("IconTile", &root), {150, 150}, {24 + 75, 0}, {0, 0.5f})->GameObject();
    Panel(tile, Hex(0xE8DFCC), 1.0f);
    Engine::GameObject* icon = Placed(Child("Icon", tile), {124, 124}, {0, 0})->GameObject();
    field->iconImage = icon->AddComponent<Engine::Image>();
    field->iconImage->SetRaycastTarget(false);

    // 860 is the card's 920 less 30 of padding on each side. Text starts at 202 and is 860 - 202 -
    // 240 - 56 = 362 wide, so it ends at 564, 28 short of the mark that begins at 592. A change to
    // the card's width or padding must be carried over here.
    const float textLeft = 24 + 150 + 28, textWidth = 860 - textLeft - ButtonWidth - 56;
    Engine::GameObject* title = Placed(Child("Title", &root), {textWidth, 64}, {textLeft + textWidth / 2, 30}, {0, 0.5f})->GameObject();
    field->titleText = Words(title, 44, Hex(0x2B2B2B));
    field->titleText->SetBold(true);
    Engine::GameObject* reward = Placed(Child("Reward", &root), {textWidth, 54}, {textLeft + textWidth / 2, -34}, {0, 0.5f})->GameObject();
    field->rewardText = Words(reward, 32, Hex(0xB9862C));

    // All three marks occupy the same place, so just one should be active at a time.
    field->downloadButtonObject = Mark(&root, "DownloadButton", 0x2F7F86, 0xF6F1E7, "CrossPromotionGet");
    field->downloadButton = field->downloadButtonObject->AddComponent<PromotionButton>();
    field->collectButtonObject = Mark(&root, "CollectButton", 0xD9A441, 0x2B2B2B, "CrossPromotionCollect");
    field->collectButton = field->collectButtonObject->AddComponent<PromotionButton>();
    // Gets no PromotionButton, as it only tells a state and takes no taps.
    field->itemCollectedSign = Mark(&root, "CollectedSign", 0, 0x5FA36A, "CrossPromotionCollected");
    // A new row starts out offering the download.
    field->collectButtonObject->SetActive(false);
    field->itemCollectedSign->SetActive(false);
}

CrossPromotionUISetter* BuildCrossPromotionPanel(Engine::GameObject* parent) {
    // The height of 0 is only a start: the size fitter below sets it from the contents, so the
    // card grows with its rows.
    Engine::GameObject* card = Placed(Child("CrossPromotionCard", parent), {920, 0}, {0, 0})->GameObject();
    Panel(card, Hex(0xFFFDF8), 1.2f);
    auto* column = card->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetPadding(Engine::RectOffset{30, 30, 30, 40});
    column->SetSpacing(24);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(true);
    // Without this, spare height would be shared out and stretch the band and the rows.
    column->SetChildForceExpandHeight(false);
    card->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    // The title on a deep band across the card's top.
    Engine::GameObject* band = Child("TitleBand", card)->GameObject();
    // The band's title is placed by hand and gives the column no height to go by, so the band
    // states 140 itself.
    auto* bandSize = band->AddComponent<Engine::LayoutElement>();
    bandSize->SetMinHeight(140);
    bandSize->SetPreferredHeight(140);
    Panel(band, Hex(0x243B5E), 1.0f);
    Engine::Text* title = Label(band, "Title", {800, 110}, {0, 0}, 56, Hex(0xFFFDF8), "CrossPromotionTitle");
    title->SetBold(true);

    // A group of its own, so rows can be added or cleared without touching the title band.
    Engine::GameObject* rows = Child("Rows", card)->GameObject();
    auto* list = rows->AddComponent<Engine::VerticalLayoutGroup>();
    list->SetSpacing(20);
    list->SetChildControlWidth(true);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandWidth(true);
    list->SetChildForceExpandHeight(false);

    auto* setter = card->AddComponent<CrossPromotionUISetter>();
    // The setter needs this container to know where rows belong; none are created here.
    setter->crossPromotionLayoutTransform = rows;
    return setter;
}

}  // namespace Quenor::Ostrel
