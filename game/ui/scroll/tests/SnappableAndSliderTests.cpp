// The snappable row's layout and nearest-to-centre choice, and the clipping slider's clip-or-slice
// switch, clamping, notifications and value tween.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "game/ui/scroll/ClippingSlider.h"
#include "game/ui/scroll/SnappableScrollRect.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::Vector2;

// A 200 x 100 view whose content is pinned to the left edge and stretched to the full height. The
// content's anchored x is therefore the offset of the row's left edge, and its size delta x is the
// row's width.
class Snappable : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        auto* view = Rect("ScrollView", canvas, {0, 0}, {200, 100});
        scrollRect = view->GameObject()->AddComponent<Engine::ScrollRect>();
        content = Engine::RectTransform::Ensure(Engine::GameObject::Create("Content", view->GameObject()));
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        scrollRect->SetContent(content);
        snappable = view->GameObject()->AddComponent<SnappableScrollRect>();
        snappable->SetScrollRect(scrollRect);
    }
    // The centred pivot makes the positions the tests read the elements' centres. Each call adds n
    // new children to the content and leaves earlier ones in place.
    std::vector<SnappableScrollElement*> Elements(int n) {
        std::vector<SnappableScrollElement*> out;
        for (int i = 0; i < n; ++i) {
            auto* rect = Rect("Element", content->GameObject(), {0, 0}, {100, 80});
            rect->SetPivot({0.5f, 0.5f});
            out.push_back(rect->GameObject()->AddComponent<SnappableScrollElement>());
        }
        return out;
    }
    Engine::ScrollRect* scrollRect = nullptr;
    Engine::RectTransform* content = nullptr;
    SnappableScrollRect* snappable = nullptr;
};

// Each element brings 10 on both sides, so neighbours stand 20 apart, but the row's outer ends get
// only the padding. Counting whole elements: first centre 20 + 50 = 70, second 70 + 50 + 20 + 50 =
// 190, total 190 + 50 + 30 = 270. Without the edge halves the first centre sits right at the
// padding, 20, the second at 140, and the total is 140 + 30 = 170.
TEST_F(Snappable, LaysOutWithSpacingOnBothSidesAndMargins) {
    struct Case { bool edges; float first, second, total; };
    for (Case c : {Case{true, 70, 190, 270}, Case{false, 20, 140, 170}}) {
        for (auto* child : content->GameObject()->Children()) Engine::DestroyImmediate(child);
        snappable->SetSpacing(10);
        snappable->SetPadding({20, 30});
        snappable->SetAccountForElementSizeAtEdges(c.edges);
        auto elements = Elements(2);
        snappable->Initialize(elements);
        EXPECT_FLOAT_EQ(snappable->TotalSize(), c.total);
        EXPECT_FLOAT_EQ(snappable->GetElementAnchorRelativeToStart(*elements[0], 0), c.first);
        EXPECT_FLOAT_EQ(snappable->GetElementAnchorRelativeToStart(*elements[1], 0), c.second);
        EXPECT_FLOAT_EQ(content->Size().x, c.total) << "the content fits the row";
    }
}

// The anchor that centres an element is half the viewport, 100, minus the element's distance from
// the row's start, so it is -90 for the second and 30 for the first.
TEST_F(Snappable, CentringAndTheNearestElement) {
    snappable->SetSpacing(10);
    snappable->SetPadding({20, 30});
    snappable->SetAccountForElementSizeAtEdges(true);
    snappable->Initialize(Elements(2));
    // Centring the second element (pivot 190 from the start) in a 200-wide viewport.
    EXPECT_FLOAT_EQ(snappable->GetAnchorToCenterElement(1).x, 100 - 190);
    EXPECT_FLOAT_EQ(snappable->GetAnchorToCenterElement(0).x, 100 - 70);
    // The viewport's middle is now at 100 + 60 = 160 in the row: 30 from the second centre at 190,
    // 90 from the first at 70. At -30 it is at 130, 60 from both.
    content->SetAnchoredPosition({-60, 0});
    EXPECT_EQ(snappable->GetClosestElementIndex(), 1);
    content->SetAnchoredPosition({-30, 0});   // exactly halfway: the lower index
    EXPECT_EQ(snappable->GetClosestElementIndex(), 0);
}

// An empty row has no size at all, not even its padding of 20 + 30, and -1 stands for no nearest
// element.
TEST_F(Snappable, NoElements) {
    snappable->SetPadding({20, 30});
    snappable->Initialize({});
    EXPECT_FLOAT_EQ(snappable->TotalSize(), 0.0f);
    EXPECT_FLOAT_EQ(content->SizeDelta().x, 0.0f) << "anchored share of the viewport is 0 here";
    EXPECT_EQ(snappable->GetClosestElementIndex(), -1);
}

class ClippingSliderBar : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        auto* bar = Rect("Bar", canvas, {0, 0}, {400, 40});
        auto* area = Rect("FillArea", bar->GameObject(), {0, 0}, {400, 40});
        fill = Engine::RectTransform::Ensure(Engine::GameObject::Create("Fill", area->GameObject()));
        // With no size delta the fill is exactly as large as the span of its anchors, so
        // AnchorMax().x can be read as the share of the bar it covers.
        fill->SetSizeDelta({0, 0});
        image = fill->GameObject()->AddComponent<Engine::Image>();
        // The sprite is twice as wide as high. At the bar's height of 40 it would be 80 wide, a
        // fifth of the 400-wide bar, and this is the 0.2 at which the slider changes mode.
        image->SetSprite(Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, {12, 12, 12, 12}));
        slider = bar->GameObject()->AddComponent<ClippingSlider>();
        slider->SetFillRect(fill);
        // Added last, so that the list holds only what the tests themselves cause.
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
    }
    Engine::RectTransform* fill = nullptr;
    Engine::Image* image = nullptr;
    ClippingSlider* slider = nullptr;
    std::vector<float> values;
};

// Below 0.2 the fill keeps that minimum width and the image is cut instead: 0.1 / 0.2 = 0.5 of it
// shows. From there up the anchor follows the value and the sprite is sliced.
TEST_F(ClippingSliderBar, ClipsBelowTheSpritesOwnWidthAndSlicesAbove) {
    slider->SetValue(0.1f);   // m = 2 x 40 / 400 = 0.2
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.2f);
    EXPECT_EQ(image->GetType(), Engine::Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), Engine::Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.5f);
    EXPECT_EQ(image->GetType(), Engine::Image::Type::Sliced);
    // Comes to 0.8, the sprite's 32 over the bar's 40.
    EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), 100.0f * 32 / (100.0f * 40)) << "the sprite's height fills the bar";
}

// The value starts at 0 in a range of 0 to 1. Setting 2 is clamped to 1 and reported as 1. Raising
// the maximum to 4 leaves the value at 1 and reports nothing, while a minimum of 3 pushes it to 3.
TEST_F(ClippingSliderBar, ClampsAndNotifiesOnlyOnChange) {
    slider->SetValue(0);
    EXPECT_TRUE(values.empty()) << "the same value again";
    slider->SetValue(2);
    EXPECT_EQ(values, std::vector<float>({1}));
    slider->SetMaxValue(4);
    slider->SetMinValue(3);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_EQ(values, std::vector<float>({1, 3})) << "raising the minimum moves the value up";
    // Minimum and maximum are now both 3. An empty range must give a normalized value of 0 and not
    // a division by zero.
    slider->SetMaxValue(3);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.2f) << "at the left, clipped to the minimum width";
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(ClippingSliderBar, DOValueNotifiesOnEveryStep) {
    ClippingSliderExtensions::DOValue(*slider, 1, 1).SetEase(Engine::Ease::Linear);
    RunFrames(10, 0.1);
    // An assertion that stops the test, since back() on an empty vector is undefined. Nine rather
    // than ten allows for one frame that brings no change.
    ASSERT_GE(values.size(), 9u);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
}

}  // namespace
