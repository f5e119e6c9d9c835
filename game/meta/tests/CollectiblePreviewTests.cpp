// The exhibit's preview as the description opens (plain scale, anchored y, the top-rise layout), and
// the description's sideways drags handed to the gallery under real pointer input.
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// A preview 240 wide and 340 high at (80, 40). Visibility 1 is the closed description with the
// exhibit at full size, 0 the fully open one.
class Preview : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        rect = Rect("Preview", canvas, {80, 40}, {240, 340});
        preview = rect->GameObject()->AddComponent<CollectiblePreview>();
        preview->_rectTransform = rect;
    }
    Engine::RectTransform* rect = nullptr;
    CollectiblePreview* preview = nullptr;
};

TEST_F(Preview, ShrinksToItsCollapsedHeightAsTheDescriptionOpens) {
    preview->SetVisibility(1);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1);
    preview->SetVisibility(0);
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 170.0f / 340) << "170 / 340";
    // The scale runs in a straight line between its two ends: half way from 0.5 to 1 is 0.75.
    preview->SetVisibility(0.5f);
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 0.75f);
    // An explicit range replaces both ends, the one taken from the collapsed height and the full
    // scale of 1.
    preview->SetScaleRange(0.3f, 0.9f);
    preview->SetVisibility(0);
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 0.3f) << "the override";
    preview->SetAnchoredYFollowsScroll(true);
    // The second value belongs to visibility 1, so the fully shown preview sits at y 30.
    preview->SetYRange(-20, 30);
    preview->SetVisibility(1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(rect->LocalScale().y, 0.9f);
}

// At visibility 0 the preview is 340 * 0.5 = 170 high. With its top at 300 its bottom is at 130, a
// rise of 90 from 40. The caption's top goes 8 below that, to 122, so its y is 102.
TEST_F(Preview, TopRiseMovesTheTopEdgeAndTheFollowersKeepTheirGap) {
    // Pivot at the bottom: the preview spans 40 … 380; a caption 20 below it, the body below that.
    auto* caption = Rect("Caption", canvas, {80, 0}, {240, 20});
    auto* body = Rect("Body", canvas, {80, -200}, {240, 180});
    preview->_topRiseFollowsScroll = true;
    preview->_topMargin = 300;
    preview->_expandedTopFollowerGap = 8;
    preview->_infoFollowers = {caption};
    preview->_expandingFollower = body;
    preview->SetVisibility(1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 40) << "fully shown: as laid out";
    EXPECT_FLOAT_EQ(caption->AnchoredPosition().y, 0);
    preview->SetVisibility(0);
    const float scale = 0.5f;
    EXPECT_FLOAT_EQ(rect->LocalScale().y, scale);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y + 340 * scale, 300) << "the top edge at the margin";
    const float bottom = rect->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(bottom - (caption->AnchoredPosition().y + 20), 8) << "the gap narrowed to 8";
    EXPECT_FLOAT_EQ(body->AnchoredPosition().y, -200) << "the body's bottom stays";
    // The body grows upwards by what the caption rose: 90 from the preview's bottom and 12 from
    // the gap narrowing from 20 to 8. Its height becomes 282 and its top 82, which is 20 below the
    // caption's bottom at 102, the same distance as at the start (0 to -20).
    EXPECT_FLOAT_EQ(body->SizeDelta().y, 180 + (bottom - 40) + (20 - 8));
}

// A horizontal gallery with a description (vertical scroll) inside it.
class Forwarder : public ScrollTesting::ScrollTest {
protected:
    // The description is both the viewport of its own scroll and a child of the gallery's content,
    // so a drag on it could belong to either. The text is 600 high in a 200 high viewport, which
    // leaves it room to scroll.
    void SetUp() override {
        ScrollTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        const Gallery g = HorizontalGallery();
        room = g.scroll;
        content = g.content;
        auto* description = TapTarget("Description", content->GameObject(), {50, 50}, {300, 200});
        auto* text = Rect("Text", description->GameObject(), {0, 0}, {300, 600});
        local = description->GameObject()->AddComponent<Engine::ScrollRect>();
        local->SetViewport(description);
        local->SetContent(text);
        // The inner scroll moves vertically only, so a sideways drag has no effect on the text
        // itself and has to reach the gallery through the forwarder.
        local->SetHorizontal(false);
        local->SetInertia(false);
        forwarder = description->GameObject()->AddComponent<BodyContentHorizontalForwarder>();
        forwarder->_localScrollRect = local;
        // Enabled once its scroll rect is assigned.
        forwarder->Enable();
        Engine::Canvas::ForceUpdateCanvases();
    }
    // Down, a first step of `first` (which decides the direction), a second of the same, up.
    void Drag(Vector2 first) {
        const Vector2 p{200, 150};
        Input::QueueTouch(0, PointerPhase::Down, p);
        Frame();
        // Positions are counted from the point of touch, not from the previous step: a first of
        // {-12, 3} leads to {-24, 6} and {-36, 9}.
        for (int step = 1; step <= 3; ++step) {
            Input::QueueTouch(0, PointerPhase::Move, p + first * static_cast<float>(step));
            Frame();
            // Sampled while the finger is still down, because forwarding has ended by the time
            // Drag returns.
            if (step == 2) forwardingMidway = forwarder->IsForwarding();
        }
        Input::QueueTouch(0, PointerPhase::Up, p + first * 3.0f);
        Frame();
    }
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* room = nullptr;
    Engine::ScrollRect* local = nullptr;
    BodyContentHorizontalForwarder* forwarder = nullptr;
    bool forwardingMidway = false;
};

TEST_F(Forwarder, MostlySidewaysGoesToTheGalleryMostlyUpStaysWithTheText) {
    Drag({-12, 3});
    EXPECT_TRUE(forwardingMidway) << "12 across, 3 up: the gallery's";
    // A bound and not an exact distance: the finger travels 36 to the left in all, and the gallery
    // has to follow clearly.
    EXPECT_LT(content->AnchoredPosition().x, -10);
    EXPECT_TRUE(local->Enabled()) << "the description scrolls again afterwards";
    EXPECT_FALSE(forwarder->IsForwarding());

    // The first drag has already moved the gallery, so the second is compared with where that left
    // it.
    const float x = content->AnchoredPosition().x;
    Drag({3, 12});
    EXPECT_FALSE(forwardingMidway) << "3 across, 12 up: the description's";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, x);
}

TEST_F(Forwarder, ADisabledForwarderLeavesEveryDragAlone) {
    forwarder->Disable();
    Drag({-12, 3});
    EXPECT_FALSE(forwardingMidway);
}

TEST_F(Preview, TheHolderShowsTheFullDescriptionFromATenthOpen) {
    auto* holder = GameObject::Create("Holder", canvas)->AddComponent<CollectibleMenuHolderView>();
    holder->_infoSection = holder->GameObject()->AddComponent<CollectibleInfoSection>();
    holder->_infoSection->_bodyText = Rect("Body", holder->GameObject(), {0, 0}, {200, 100})->GameObject()->AddComponent<QuenorTMP>();
    holder->_infoSection->SetBody("Full", "Short");
    // The holder's threshold is 0.1, well below the 0.5 at which the section switches when it is
    // driven directly. The pair 0.1 and 0.09 pins the boundary from both sides.
    holder->SetExpansionProgress(0.1f);
    EXPECT_EQ(holder->_infoSection->BodyText()->GetText(), "Full");
    holder->SetExpansionProgress(0.09f);
    EXPECT_EQ(holder->_infoSection->BodyText()->GetText(), "Short");
}

}  // namespace
