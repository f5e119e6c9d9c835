// The gallery's page dots for few and many pages, the ring's weighted fill, the scroll relay's
// click under real pointer input, the drag shared by a strip and the scroll around it, and the
// developer's field that tunes that drag's bias.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/museumkit/ScrollBiasTunerDevTool.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// Supplies a row of page dots whose places are 20 apart, along with an event system for the tests
// that use touches. The holder is wired but not initialized, so a test chooses its own page count.
class MuseumWidgets : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        Engine::Templates::Reset();
        // Queued touches reach the widgets through the event system, so the pointer tests need one
        // in the scene.
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        // The template has to be registered before Get is called further down. The builder wires
        // the dot's own rect and image, which the holder later moves, scales and colours.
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
    // Takes 80, half the row's width of 160, from each anchored x so that 0 is the row's centre. A
    // dot at anchored x 40 is reported as -40.
    std::vector<Shown> Row() const {
        std::vector<Shown> out;
        for (NavigationDot* d : dots->Dots())
            out.push_back({d->GameObject()->ActiveSelf(), d->RectTransform()->AnchoredPosition().x - 80, d->RectTransform()->LocalScale().x});
        return out;
    }
    NavigationDotsHolder* dots = nullptr;
};

// With five pages each dot has its own fixed place at full size, so there is no scrolling, and
// selecting a page changes colours alone.
TEST_F(MuseumWidgets, FivePagesSitCentredAtFullSize) {
    dots->Initialize(5, 1);
    EXPECT_FALSE(dots->HasScroll());
    const auto row = Row();
    ASSERT_EQ(row.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(row[i].active);
        // The middle dot, index 2, sits at 0, which gives -40, -20, 0, 20 and 40.
        EXPECT_FLOAT_EQ(row[i].x, 20.0f * static_cast<float>(i - 2)) << i;
        EXPECT_FLOAT_EQ(row[i].scale, 1) << i;
    }
    EXPECT_EQ(dots->Dots()[1]->Graphic()->Color(), dots->selectedColor);
    EXPECT_EQ(dots->Dots()[0]->Graphic()->Color(), dots->defaultColor);
    dots->SetElement(7);   // out of range: ignored
    // Index 7 does not exist among five pages, so the earlier selection stays.
    EXPECT_EQ(dots->SelectedIndex(), 1);
}

// Twelve dots share nine places, and place p lies at 20 * (p - 4). On the first page dot 0 stands
// in place 2, at -40, so dot 6 gets place 8 with scale 0.2 and dot 7 has no place and is hidden.
TEST_F(MuseumWidgets, TwelvePagesScrollAndShrinkTowardsTheEnds) {
    dots->Initialize(12, 0);
    ASSERT_TRUE(dots->HasScroll());
    const std::vector<float> sizes{0.2f, 0.6f, 1, 1, 1, 1, 1, 0.6f, 0.2f};
    ASSERT_EQ(dots->Placement().size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(dots->Placement()[i].Size, sizes[i], 1e-5f) << i;
    // First page: the row starts two places in, seven dots shown.
    auto row = Row();
    EXPECT_FLOAT_EQ(row[0].x, -40);
    EXPECT_FLOAT_EQ(row[0].scale, 1);
    EXPECT_FLOAT_EQ(row[6].scale, 0.2f);
    EXPECT_FALSE(row[7].active);
    // Last page: the row ends two places early.
    dots->SetElement(11);
    row = Row();
    EXPECT_FLOAT_EQ(row[11].x, 40);
    EXPECT_FALSE(row[4].active);
    EXPECT_TRUE(row[5].active);
    EXPECT_FLOAT_EQ(row[5].scale, 0.2f);
    // From the first page, a step into the shrinking end shifts the row under an animation: the new
    // selection takes the old one's place, and the first dot leaves.
    dots->SetElement(0);
    dots->AnimateToElement(5);
    // Twenty frames carry the shift to its end. Dot 5 has moved from the shrinking place 7 to
    // place 2, which puts dot 0 three places off the row's start.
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
    ring->SetClampAmount(0.2f);
    // Values within a hair of 0 or 1 snap to the exact end: 0.00005 draws nothing and 0.99995 a
    // full ring, where the formula would leave about a tenth filled or open.
    for (auto [v, want] : std::vector<std::pair<float, float>>{
             {0, 0}, {0.00005f, 0}, {0.01f, 0.108f}, {0.5f, 0.5f}, {0.99f, 0.892f}, {0.99995f, 1}, {1, 1}})
        EXPECT_NEAR(ring->GetWeightedValue(v), want, 1e-5f) << v;
    // The image gets the weighted amount, 0.1 + 0.25 * 0.8 = 0.3.
    ring->SetFillAmount(0.25f);
    EXPECT_NEAR(image->FillAmount(), 0.3f, 1e-5f) << "its own image, found on first use";
    // Amounts and clamps beyond 1 are cut to 1, so 1.5 fills the ring and a clamp of 3 is kept as
    // 1.
    ring->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);
    ring->SetClampAmount(3);
    EXPECT_FLOAT_EQ(ring->ClampAmount(), 1);
}

// A lift exactly at the threshold is still a click, and one pixel more makes it a drag. The limit
// is read from the event system, so the test follows a change of that setting.
TEST_F(MuseumWidgets, TheRelayClicksOnlyWithinTheDragThreshold) {
    auto* viewport = Rect("Gallery", canvas, {0, 100}, {400, 200});
    // The image is invisible but still gives the pointer something to hit.
    viewport->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
    auto* relay = viewport->GameObject()->AddComponent<ScrollRectEventRelay>();
    int clicks = 0;
    relay->OnClickEvent().Subscribe([&](Engine::PointerEventData&) { ++clicks; });
    // Brings the layout up to date, so the touches below are tested against the final rectangles.
    Engine::Canvas::ForceUpdateCanvases();
    const int threshold = Engine::EventSystem::Current()->PixelDragThreshold();
    for (auto [travel, want] : std::vector<std::pair<float, int>>{{static_cast<float>(threshold), 1}, {threshold + 1.0f, 0}}) {
        clicks = 0;
        // Down and up are queued in separate frames, and both points lie inside the gallery, which
        // spans y from 100 to 300.
        Input::QueueTouch(0, PointerPhase::Down, {100, 200});
        Frame();
        Input::QueueTouch(0, PointerPhase::Up, {100 + travel, 200});
        Frame();
        EXPECT_EQ(clicks, want) << travel;
    }
}

// A strip of 1,200 x 150 that scrolls sideways inside a page that scrolls up and down, dragged by a
// finger: once the drag has begun, the first movement past 10 pixels chooses which of the two follows it.
TEST_F(MuseumWidgets, ADragGoesToTheScrollItsFirstMovementPointsAlong) {
    // When a row is not decided, its vertical flag has no meaning and is not compared.
    struct Case {
        const char* what;
        Vector2 move;   // each of the drag's two steps after it has begun
        float bias;
        bool decided, vertical;
    };
    // At 45 degrees both distances are 20: with bias 1 the tie goes to the strip, and with 1.1 the
    // vertical distance weighs more and the page wins. The steep row, 30 against 4, is vertical
    // without any help.
    const Case cases[] = {
        {"9 pixels: undecided", {-9, 0}, 1, false, false},
        {"45 degrees, bias 1: sideways", {-20, 20}, 1, true, false},
        {"45 degrees, bias 1.1: up and down", {-20, 20}, 1.1f, true, true},
        {"steep: up and down", {-4, 30}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* page = Rect("Page", canvas, {0, 0}, {400, 400});
        page->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
        // The content is 1200 high in a page of 400, so it has 800 to scroll. Starting at -800
        // lines up its top with the page's, and the strip at 900 inside it then spans y 100 to 250
        // on the canvas, where the finger lands.
        auto* pageContent = Rect("PageContent", page->GameObject(), {0, -800}, {400, 1200});
        auto* vertical = page->GameObject()->AddComponent<Engine::ScrollRect>();
        vertical->SetViewport(page);
        vertical->SetContent(pageContent);
        vertical->SetHorizontal(false);
        // Inertia is off in both scrolls, so any movement measured later comes from the drag and
        // not from coasting.
        vertical->SetInertia(false);
        auto* strip = Rect("Strip", pageContent->GameObject(), {0, 900}, {400, 150});
        strip->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
        auto* row = Rect("Row", strip->GameObject(), {0, 0}, {1200, 150});
        row->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
        auto* sideways = strip->GameObject()->AddComponent<Engine::ScrollRect>();
        sideways->SetViewport(strip);
        sideways->SetContent(row);
        sideways->SetVertical(false);
        sideways->SetInertia(false);
        // The forwarder sits on the row, the topmost object under the finger, and from there
        // passes the drag to one of the two scrolls.
        auto* forward = row->GameObject()->AddComponent<ForwardVerticalScroll>();
        forward->verticalScroll = vertical;
        forward->horizontalScroll = sideways;
        forward->SetVerticalBias(c.bias);
        Engine::Canvas::ForceUpdateCanvases();
        // Read after the canvas update, so a shift made by the layout is not taken for scrolling.
        const Vector2 pageStart = pageContent->AnchoredPosition(), rowStart = row->AnchoredPosition();

        // Down, a first movement that begins the drag, then the two steps.
        Vector2 at{300, 160};
        Input::QueueTouch(0, PointerPhase::Down, at);
        Frame();
        // Twelve pixels straight down are enough to begin the drag but do not count towards its
        // direction: otherwise the first row would already be past 10 pixels and vertical.
        at = {at.x, at.y - 12};
        Input::QueueTouch(0, PointerPhase::Move, at);
        Frame();
        EXPECT_FALSE(sideways->Enabled()) << "the strip waits for the direction";
        for (int step = 0; step < 2; ++step) {
            at = {at.x + c.move.x, at.y + c.move.y};
            Input::QueueTouch(0, PointerPhase::Move, at);
            Frame();
            // The first step settles the direction, and the second gives the chosen scroll a
            // movement to follow.
            if (step == 0) {
                EXPECT_EQ(forward->DirectionDecided(), c.decided);
            }
        }
        if (c.decided) {
            EXPECT_EQ(forward->IsVerticalDrag(), c.vertical);
        }
        const bool pageMoved = pageContent->AnchoredPosition().y != pageStart.y;
        const bool rowMoved = row->AnchoredPosition().x != rowStart.x;
        // The two checks together allow one of the scrolls to move, or neither while undecided,
        // but never both.
        EXPECT_EQ(pageMoved, c.decided && c.vertical);
        EXPECT_EQ(rowMoved, c.decided && !c.vertical);
        Input::QueueTouch(0, PointerPhase::Up, at);
        Frame();
        // The lift must switch the strip back on and forget the direction, or the next drag would
        // start with the old choice.
        EXPECT_TRUE(sideways->Enabled());
        EXPECT_FALSE(forward->DirectionDecided());
        // Takes the whole page away, so the next row's touches cannot land on this one.
        Engine::DestroyImmediate(page->GameObject());
    }
}

// The developer's bias field: tapped, typed into and ended with Return.
TEST_F(MuseumWidgets, TheBiasFieldTakesNumbersOfAtLeastATenthAndRefusesTheRest) {
    auto* holder = Rect("Strip", canvas, {0, 300}, {400, 100});
    auto* forward = holder->GameObject()->AddComponent<ForwardVerticalScroll>();
    auto* tool = holder->GameObject()->AddComponent<ScrollBiasTunerDevTool>();
    // The target is set before the frame in which the tool builds its overlay, and the field then
    // shows the target's bias of 1.00.
    tool->target = forward;
    Frame();
    ASSERT_NE(tool->Overlay(), nullptr);
    EXPECT_EQ(tool->Overlay()->Name(), "ScrollBiasTuner_DevCanvas");
    EXPECT_EQ(tool->Overlay()->GetComponent<Engine::Canvas>()->SortingOrder(), 9999);
    EXPECT_EQ(tool->FieldText(), "1.00");
    struct Case {
        const char* typed;
        float bias;
        const char* shown;
    };
    // The rows run one after another on the same field, so the refused "1.2.3" and "" expect the
    // 1.35 left by the first row. 0.05 is a valid number below the minimum and is raised to 0.1.
    const Case cases[] = {{"1.35", 1.35f, "1.35"}, {"1.2.3", 1.35f, "1.35"}, {"", 1.35f, "1.35"}, {"0.05", 0.1f, "0.10"}, {"2", 2, "2.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto corners = Engine::RectTransform::Of(tool->Field())->GetWorldCorners();
        // Corners 0 and 2 are opposite each other, so their mean is the middle of the field.
        const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Input::QueueTouch(0, PointerPhase::Down, centre);
        Frame();
        Input::QueueTouch(0, PointerPhase::Up, centre);
        Frame();
        ASSERT_TRUE(tool->Editing());
        // The typed text replaces what the field showed: "2" after "0.10" ends as 2.00.
        Input::QueueText(std::string(c.typed) + "x");   // letters are not taken
        Frame();
        Input::QueueKey(Engine::KeyCode::Return, true);
        Frame();
        // The key is released again, so the next row's Return counts as a new press.
        Input::QueueKey(Engine::KeyCode::Return, false);
        Frame();
        EXPECT_FALSE(tool->Editing());
        EXPECT_FLOAT_EQ(forward->VerticalBias(), c.bias);
        EXPECT_EQ(tool->FieldText(), c.shown);
    }
    Engine::DestroyImmediate(holder->GameObject());
    // Gives the overlay, which is a separate object and not a child of the holder, a frame to go
    // as well.
    Frame();
    EXPECT_EQ(Engine::GameObject::Find("ScrollBiasTuner_DevCanvas"), nullptr) << "the overlay goes with the tool";
}

}  // namespace
