// The gallery's page dots for few and many pages, the ring's weighted fill, and the scroll relay's
// click under real pointer input.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/museum/MuseumWidgets.h"
#include "game/museum/ScrollRectEventRelay.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// Shared setup for the cases below: an event system, a dot template built by code and a dots
// holder ready for Initialize. The holder is left without pages, so a test picks its own count and
// starting page.
class MuseumWidgets : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        Engine::Templates::Reset();
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        // Registered after the reset, since the holder's dotTemplate is looked up by this name
        // further down. The dot's rect and image are wired by hand here because no prefab supplies
        // them.
        Engine::Templates::Register("Test/Dot", [](GameObject& root) {
            auto* dot = root.AddComponent<NavigationDot>();
            dot->_selfRectTransform = Engine::RectTransform::Ensure(&root);
            dot->_selfRectTransform->SetSizeDelta({8, 8});
            dot->graphic = root.AddComponent<Engine::Image>();
        });
        // A row 160 wide centred at (200, 50): dot places 20 apart.
        auto* row = Rect("Dots", canvas, {120, 40}, {160, 20});
        dots = row->GameObject()->AddComponent<NavigationDotsHolder>();
        dots->selfRectTransform = row;
        dots->dotTemplate = Engine::Templates::Get("Test/Dot")->GetComponent<NavigationDot>();
        dots->selectedColor = Engine::Color(1, 0, 0, 1);
    }
    // Per dot: shown, anchored x (from the row's centre), scale.
    struct Shown {
        bool active;
        float x;
        float scale;
    };
    // Reads the dots back in page order, hidden ones included, so an index into the result is a
    // page index. Anchored x counts from the row's left edge; taking off 80, half the row's width
    // of 160, makes the middle 0.
    std::vector<Shown> Row() const {
        std::vector<Shown> out;
        for (NavigationDot* d : dots->Dots())
            out.push_back({d->GameObject()->ActiveSelf(), d->RectTransform()->AnchoredPosition().x - 80, d->RectTransform()->LocalScale().x});
        return out;
    }
    NavigationDotsHolder* dots = nullptr;
};

TEST_F(MuseumWidgets, FivePagesSitCentredAtFullSize) {
    dots->Initialize(5, 1);
    EXPECT_FALSE(dots->HasScroll());
    const auto row = Row();
    ASSERT_EQ(row.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(row[i].active);
        // Page 2 is the middle of five, so the expected places are -40, -20, 0, 20 and 40.
        EXPECT_FLOAT_EQ(row[i].x, 20.0f * static_cast<float>(i - 2)) << i;
        EXPECT_FLOAT_EQ(row[i].scale, 1) << i;
    }
    EXPECT_EQ(dots->Dots()[1]->Graphic()->Color(), dots->selectedColor);
    EXPECT_EQ(dots->Dots()[0]->Graphic()->Color(), dots->defaultColor);
    dots->SetElement(7);   // out of range: ignored
    EXPECT_EQ(dots->SelectedIndex(), 1);
}

TEST_F(MuseumWidgets, TwelvePagesScrollAndShrinkTowardsTheEnds) {
    dots->Initialize(12, 0);
    ASSERT_TRUE(dots->HasScroll());
    // Sizes belong to places, not to pages: nine places 20 apart, with place 4 in the middle at x
    // 0. A dot takes the size of the place it currently stands on.
    const std::vector<float> sizes{0.2f, 0.6f, 1, 1, 1, 1, 1, 0.6f, 0.2f};
    ASSERT_EQ(dots->Placement().size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(dots->Placement()[i].Size, sizes[i], 1e-5f) << i;
    // First page: the row starts two places in, seven dots shown.
    auto row = Row();
    // Page 0 stands on place 2, hence (2 - 4) * 20 = -40. Page 6 then lands on place 8, the last
    // and smallest, and page 7 has no place left.
    EXPECT_FLOAT_EQ(row[0].x, -40);
    EXPECT_FLOAT_EQ(row[0].scale, 1);
    EXPECT_FLOAT_EQ(row[6].scale, 0.2f);
    EXPECT_FALSE(row[7].active);
    // Last page: the row ends two places early.
    dots->SetElement(11);
    row = Row();
    // Page 11 stands on place 6, (6 - 4) * 20 = 40. Counting back, page 5 falls on place 0 at
    // scale 0.2 and page 4 drops off the row.
    EXPECT_FLOAT_EQ(row[11].x, 40);
    EXPECT_FALSE(row[4].active);
    EXPECT_TRUE(row[5].active);
    EXPECT_FLOAT_EQ(row[5].scale, 0.2f);
    // From the first page, a step into the shrinking end shifts the row under an animation: the new
    // selection takes the old one's place, and the first dot leaves.
    dots->SetElement(0);
    // With page 0 selected, page 5 stands on place 7, where the scale is 0.6. The shift brings it
    // to place 2, which pushes page 0 to place -3 and so hides it.
    dots->AnimateToElement(5);
    // The position is only final once the animation has run out, so frames are played before
    // reading the row.
    for (int i = 0; i < 20; ++i) Frame();
    row = Row();
    EXPECT_EQ(dots->SelectedIndex(), 5);
    EXPECT_EQ(dots->Dots()[5]->Graphic()->Color(), dots->selectedColor);
    EXPECT_NEAR(row[5].x, -40, 1e-3f);
    EXPECT_FALSE(row[0].active);
}

TEST_F(MuseumWidgets, TheRingKeepsFractionsOffItsEnds) {
    auto* image = Rect("Ring", canvas, {0, 0}, {50, 50})->GameObject()->AddComponent<Engine::Image>();
    image->SetType(Engine::Image::Type::Filled);
    auto* ring = image->GameObject()->AddComponent<RadialFill>();
    // A clamp of 0.2 keeps 0.1 free at both ends, so the values between follow 0.1 + v * 0.8: 0.01
    // gives 0.108 and 0.99 gives 0.892. Values within a hair of 0 or 1 snap to exactly empty or
    // full.
    ring->SetClampAmount(0.2f);
    for (auto [v, want] : std::vector<std::pair<float, float>>{
             {0, 0}, {0.00005f, 0}, {0.01f, 0.108f}, {0.5f, 0.5f}, {0.99f, 0.892f}, {0.99995f, 1}, {1, 1}})
        EXPECT_NEAR(ring->GetWeightedValue(v), want, 1e-5f) << v;
    // The image receives the weighted value, 0.1 + 0.25 * 0.8 = 0.3, whereas FillAmount on the
    // ring reports the plain one, limited to 1.
    ring->SetFillAmount(0.25f);
    EXPECT_NEAR(image->FillAmount(), 0.3f, 1e-5f) << "its own image, found on first use";
    ring->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);
    ring->SetClampAmount(3);
    EXPECT_FLOAT_EQ(ring->ClampAmount(), 1);
}

TEST_F(MuseumWidgets, TheRelayClicksOnlyWithinTheDragThreshold) {
    auto* viewport = Rect("Gallery", canvas, {0, 100}, {400, 200});
    // Fully transparent, yet it gives the viewport a graphic for the pointer to hit.
    viewport->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
    auto* relay = viewport->GameObject()->AddComponent<ScrollRectEventRelay>();
    int clicks = 0;
    relay->OnClickEvent().Subscribe([&](Engine::PointerEventData&) { ++clicks; });
    Engine::Canvas::ForceUpdateCanvases();
    // Read from the live event system rather than written as a number, so the two cases stay on
    // either side of the limit: travel equal to the threshold still clicks, one unit more does
    // not.
    const int threshold = Engine::EventSystem::Current()->PixelDragThreshold();
    for (auto [travel, want] : std::vector<std::pair<float, int>>{{static_cast<float>(threshold), 1}, {threshold + 1.0f, 0}}) {
        clicks = 0;
        Input::QueueTouch(0, PointerPhase::Down, {100, 200});
        // Press and release are processed in separate frames, so the travel is measured between
        // two distinct pointer positions.
        Frame();
        Input::QueueTouch(0, PointerPhase::Up, {100 + travel, 200});
        Frame();
        EXPECT_EQ(clicks, want) << travel;
    }
}

}  // namespace
