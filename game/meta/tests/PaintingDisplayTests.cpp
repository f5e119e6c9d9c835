// The painting display: the frame chosen by the painting's proportions (with the size addition),
// the locked painting's tint, the info texts, the star label and the exhibit tile's visibility rule.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/PaintingDisplay.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

// Sets only the rect, with no texture, so the proportions under test can come from nothing but the
// sprite's rect.
std::shared_ptr<Engine::Sprite> SpriteOf(float w, float h) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->rect = Engine::Rect(0, 0, w, h);
    return sprite;
}

// Builds a painting by hand under a canvas: root, frame image, and artwork with its aspect fitter.
// The fields a template would fill are set directly, and each test gets a new handler.
class PaintingDisplay : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* root = GameObject::Create("Painting", canvas);
        handler = root->AddComponent<PaintingOrientationHandler>();
        handler->_rectTransform = Engine::RectTransform::Ensure(root);
        handler->_frameImage = GameObject::Create("Frame", root)->AddComponent<Engine::Image>();
        auto* art = GameObject::Create("Artwork", root);
        handler->_artworkImage = art->AddComponent<Engine::Image>();
        handler->_artworkAspectRatioFitter = art->AddComponent<Engine::AspectRatioFitter>();
        // The order matters: index 0 is the square frame, 1 the landscape and 2 the portrait one.
        // The tests compare sprite pointers, so `frames` keeps the same objects that the handler
        // holds.
        frames = {SpriteOf(10, 10), SpriteOf(20, 10), SpriteOf(10, 20)};
        handler->_frameSprites = frames;
    }
    PaintingOrientationHandler* handler = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
};

TEST_F(PaintingDisplay, TheFrameFollowsTheProportions) {
    struct Case {
        float w, h, sizeAddition;
        PaintingOrientation orientation;
        int frame;
    };
    // The size addition goes onto both sides before they are compared. 190 x 200 with 10 added
    // becomes 200 x 210, a ratio of about 0.952, so it stays portrait. 199.9999 / 200 differs from
    // 1 by only 0.0000005 and counts as square.
    const Case cases[] = {
        {200, 200, 0, PaintingOrientation::Square, 0},
        {190, 200, 10, PaintingOrientation::Portrait, 2},   // 200 / 210
        {300, 200, 0, PaintingOrientation::Landscape, 1},
        {200, 300, 0, PaintingOrientation::Portrait, 2},
        {199.9999f, 200, 0, PaintingOrientation::Square, 0},   // within the tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " + " << c.sizeAddition);
        auto sprite = SpriteOf(c.w, c.h);
        handler->SetMetaBackground(sprite, true, c.sizeAddition);
        EXPECT_EQ(handler->GetPaintingOrientation(), c.orientation);
        EXPECT_EQ(handler->Frame()->GetSprite(), frames[c.frame]);
        // The fitter gets the ratio with the addition included, so artwork and frame agree: 300 x
        // 200 gives 1.5, and 190 x 200 with 10 added gives 0.952 rather than 0.95.
        EXPECT_NEAR(handler->_artworkAspectRatioFitter->AspectRatio(), (c.w + c.sizeAddition) / (c.h + c.sizeAddition), 1e-4);
        EXPECT_EQ(handler->_artworkImage->GetSprite(), sprite);
    }
}

TEST_F(PaintingDisplay, ALockedPaintingKeepsItsFrameButShowsTheTintedPlaceholder) {
    auto placeholder = SpriteOf(64, 64);
    // Set before the call, because a locked painting leaves the artwork image's present sprite in
    // place. The 300 x 200 sprite passed in then decides only the orientation and the frame.
    handler->_artworkImage->SetSprite(placeholder);
    handler->SetMetaBackground(SpriteOf(300, 200), false);
    EXPECT_EQ(handler->GetPaintingOrientation(), PaintingOrientation::Landscape);
    EXPECT_EQ(handler->Frame()->GetSprite(), frames[1]);
    EXPECT_EQ(handler->_artworkImage->GetSprite(), placeholder);
    // Converted to 8-bit channels so the tint can be compared as whole numbers instead of floats.
    const Engine::Color32 tint(handler->_artworkImage->Color());
    EXPECT_EQ(int(tint.r), 163);
    EXPECT_EQ(int(tint.g), 133);
    EXPECT_EQ(int(tint.b), 108);
    EXPECT_EQ(int(tint.a), 255);
}

TEST_F(PaintingDisplay, InfoTextsKeepTheYearWhenNoneIsGiven) {
    auto* root = GameObject::Create("Info");
    auto* info = root->AddComponent<PaintingInfo>();
    info->_paintingNameText = GameObject::Create("Name", root)->AddComponent<QuenorTMP>();
    info->_artistNameText = GameObject::Create("Artist", root)->AddComponent<QuenorTMP>();
    info->_paintingYearText = GameObject::Create("Year", root)->AddComponent<QuenorTMP>();
    // The first call puts a year in the label. The second passes an empty one, which must leave
    // "2026" standing while the name is still replaced.
    info->SetTexts("Harbour at Dawn", "Lexora", "2026");
    info->SetTexts("Evening", "Lexora", "");
    EXPECT_EQ(info->_paintingNameText->GetText(), "Evening");
    EXPECT_EQ(info->_paintingYearText->GetText(), "2026");
}

TEST_F(PaintingDisplay, TheStarLabelPutsTheStarWhereTheOrientationWantsIt) {
    auto* root = GameObject::Create("Stars");
    auto* stars = root->AddComponent<RequiredStarInfo>();
    stars->_unlockText = GameObject::Create("Unlock", root)->AddComponent<QuenorTMP>();
    stars->_amountText = GameObject::Create("Amount", root)->AddComponent<QuenorTMP>();
    // Starts inactive to prove that Initialize switches the object on by itself.
    root->SetActive(false);
    stars->Initialize(true, "12");
    EXPECT_TRUE(root->ActiveSelf());
    // With true, the star and the number go into the amount label, and the unlock label holds the
    // word alone.
    EXPECT_EQ(stars->_amountText->GetText(), "<sprite index=0> 12");
    EXPECT_EQ(stars->_unlockText->GetText(), "Unlock");
    // A marker text: with false, everything goes into the unlock label, and the amount label must
    // not be written at all.
    stars->_amountText->SetText("kept");
    stars->Initialize(false, "7");
    EXPECT_EQ(stars->_unlockText->GetText(), "Unlock <sprite index=0> 7");
    EXPECT_EQ(stars->_amountText->GetText(), "kept");
}

TEST_F(PaintingDisplay, AnExhibitShowsMoreInfoOnlyWhileScrolledPartlyIn) {
    auto* root = GameObject::Create("Exhibit");
    auto* exhibit = root->AddComponent<ExhibitElement>();
    // Without a menu holder every call is accepted.
    exhibit->EnableInput();
    exhibit->DisableInput();
    exhibit->ResetExpansion();
    exhibit->SetExpansionProgress(0.5f);
    exhibit->SetBodyExpanded(true);
    exhibit->SetVisibility(0.65f);
    EXPECT_TRUE(exhibit->MoreInfoShowing()) << "(0.5)^2 = 0.25 < 0.5";
    // Only the visibility changes between the two checks. The body is still expanded and the
    // progress still 0.5, so full visibility alone hides the extra info.
    exhibit->SetVisibility(1);
    EXPECT_FALSE(exhibit->MoreInfoShowing());

    // A holder with a 340-high preview, the drag handler and the forwarder among its children.
    auto* holderObject = GameObject::Create("Holder", root);
    auto* holder = holderObject->AddComponent<CollectibleMenuHolderView>();
    auto* previewRect = Engine::RectTransform::Ensure(GameObject::Create("Preview", holderObject));
    // The full height of 340 and the collapsed height of 140 differ on purpose, so the checks
    // below can tell which of the two was used.
    previewRect->SetSizeDelta({240, 340});
    holder->_preview = previewRect->GameObject()->AddComponent<CollectiblePreview>();
    holder->_preview->_rectTransform = previewRect;
    holder->_preview->_collapsedHeight = 140;
    auto* handler = GameObject::Create("Description", holderObject)->AddComponent<ViewportDragHandler>();
    auto* forwarder = handler->GameObject()->AddComponent<BodyContentHorizontalForwarder>();
    // From here on the exhibit has a holder, so this EnableInput is the first one that can reach a
    // drag handler. The test never hands the handler or the forwarder to the holder itself.
    exhibit->_menuHolder = holder;
    exhibit->EnableInput();
    EXPECT_EQ(holder->ViewportDragHandler(), handler);
    EXPECT_EQ(holder->HorizontalForwarder(), forwarder);
    // The collapsed 140 is taken off, not the full 340, which leaves 334.
    EXPECT_FLOAT_EQ(handler->CappedExpandedHeight(), 474 - 140) << "the preview's height taken off";
    EXPECT_TRUE(handler->IsEnabled());
    // Progress 1 is fully open, where the preview shrinks to its collapsed height: 140 / 340,
    // about 0.41 of its size.
    handler->UpdateExpansionBasedOnProgress(1);
    EXPECT_NEAR(previewRect->LocalScale().y, 140.0f / 340, 1e-5f) << "the open description shrinks the picture";
    // Disabling has to undo the open state as well as stop input: progress returns to 0 and the
    // picture's scale to 1, so the next visit starts closed.
    exhibit->DisableInput();
    EXPECT_FALSE(handler->IsEnabled());
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 0);
    EXPECT_FLOAT_EQ(previewRect->LocalScale().y, 1) << "reset shows the picture whole";
}

}  // namespace
