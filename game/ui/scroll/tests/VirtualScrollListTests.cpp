// The recycling list: content size from the grid, views only for the visible lines plus the buffer,
// views given back and re-bound when scrolled away and back, and the odd inputs.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/scroll/VirtualScrollList.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::Vector2;

// Remembers the index it was last bound to; -1 means not bound yet.
class Cell : public Engine::Component {
public:
    int index = -1;
};

// Runs the list with callbacks that record each bound item and count the views given back, so the
// tests can check how much work a scroll causes as well as what is shown. By default a line is 40
// high plus 10 spacing, one every 50 units.
class VirtualList : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        // 190 units tall: with 50-unit lines a scroll of 250 shows lines 5 to 8.
        view = MakeScroller(canvas, QuenorScroll::Axis::Vertical, {50, 50}, {200, 190}, {200, 0});
        for (int i = 0; i < 100; ++i) data.push_back(i);
    }
    void Configure(int perp = 1, int buffer = 2, VirtualScrollAxis axis = VirtualScrollAxis::Vertical,
                   Vector2 cell = {200, 40}, Vector2 spacing = {0, 10}, Engine::Vector4 padding = {}) {
        list.Configure(
            view.scroll, view.content, cell, spacing, padding, perp, axis,
            [this](Engine::RectTransform* parent) -> Cell* {
                ++spawned;
                // Fails a single spawn and then clears itself, so that the next try succeeds.
                if (failNextSpawn) {
                    failNextSpawn = false;
                    return nullptr;
                }
                auto* go = Engine::GameObject::Create("Cell", parent->GameObject());
                Engine::RectTransform::Ensure(go);
                return go->AddComponent<Cell>();
            },
            [this](Cell* cell) {
                ++despawned;
                Engine::DestroyImmediate(cell->GameObject());
            },
            [this](Cell* cell, const int& item, int index) {
                cell->index = index;
                bound.push_back(item);
            },
            buffer);
    }
    // Asks for every index in the data, so a view left active far outside the visible range is
    // found too.
    std::set<int> Shown() const {
        std::set<int> shown;
        for (int i = 0; i < static_cast<int>(data.size()); ++i)
            if (list.ActiveView(i)) shown.insert(i);
        return shown;
    }
    // Moves the content directly and then refreshes by hand, so the result doesn't depend on the
    // scroller's events.
    void ScrollTo(float y) {
        view.content->SetAnchoredPosition({0, y});
        list.ForceRefresh();
    }

    Scroller view{};
    VirtualScrollList<Cell, int> list;
    std::vector<int> data;
    std::vector<int> bound;
    int spawned = 0, despawned = 0;
    bool failNextSpawn = false;
};

// Both ends are included.
std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

// Ten items at three per line need four lines, the last with one item. Height is 7 + 9 for the
// margins, 160 for cells and 30 for the three gaps, 206 in all; without items no gap is counted.
TEST_F(VirtualList, ContentSizeFollowsTheGrid) {
    Configure(3, 2, VirtualScrollAxis::Vertical, {60, 40}, {4, 10}, {5, 7, 5, 9});
    std::vector<int> ten(data.begin(), data.begin() + 10);
    list.SetData(&ten);
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 7 + 9 + 4 * 40 + 3 * 10);   // 4 lines

    std::vector<int> none;
    list.SetData(&none);
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 16.0f) << "only the margins";
    EXPECT_EQ(list.ActiveCount(), 0u);
}

TEST_F(VirtualList, ShowsTheVisibleLinesPlusTheBuffer) {
    Configure();
    list.SetData(&data);
    EXPECT_EQ(Shown(), Range(0, 5)) << "lines 0 to 3 visible, two more below";
    ScrollTo(250);
    EXPECT_EQ(Shown(), Range(3, 10));
    const Vector2 placed = Engine::RectTransform::Of(list.ActiveView(5)->GameObject())->AnchoredPosition();
    EXPECT_FLOAT_EQ(placed.x, 0.0f);
    EXPECT_FLOAT_EQ(placed.y, -250.0f);
    EXPECT_EQ(list.ActiveView(5)->index, 5);
    ScrollTo(50 * 98);
    EXPECT_EQ(Shown(), Range(96, 99)) << "clamped to the data";
}

TEST_F(VirtualList, ViewsLeavingTheRangeGoBackAndReturningOnesAreBoundAgain) {
    Configure();
    list.SetData(&data);
    ScrollTo(250);
    const int boundBefore = static_cast<int>(bound.size());
    const int despawnedBefore = despawned;
    ScrollTo(2500);
    EXPECT_EQ(despawned - despawnedBefore, 8) << "lines 3 to 10 given back";
    EXPECT_EQ(Shown(), Range(48, 55));
    ScrollTo(250);
    EXPECT_EQ(Shown(), Range(3, 10));
    EXPECT_EQ(static_cast<int>(bound.size()) - boundBefore, 16) << "eight new views there, eight back here";

    // The scroller's own value event drives the refresh.
    view.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Shown(), Range(94, 99)) << "lines 96 to 99 visible, two more above";
}

// A count across of 0 is raised to 1 and a negative buffer to 0, so only the visible lines get
// views. An index whose spawn gave null stays without a view, and the next refresh tries it again.
TEST_F(VirtualList, OddCountsAndMissingFunctions) {
    Configure(0, -3);
    EXPECT_EQ(list.PerpCount(), 1);
    EXPECT_EQ(list.Buffer(), 0);
    list.SetData(&data);
    EXPECT_EQ(Shown(), Range(0, 3));

    failNextSpawn = true;
    ScrollTo(500);   // lines 10 to 13; the first spawn yields nothing
    EXPECT_EQ(Shown(), Range(11, 13));
    list.ForceRefresh();
    EXPECT_EQ(Shown(), Range(10, 13)) << "the empty cell is tried again";

    list.Configure(view.scroll, view.content, {200, 40}, {0, 10}, {}, 1, VirtualScrollAxis::Vertical, nullptr, nullptr,
                   nullptr, 2);
    list.SetData(&data);
    EXPECT_EQ(list.ActiveCount(), 0u) << "nothing without a spawn function";
}

// A hundred items in two rows make 50 columns: 8 of margin, 2500 of cells and 490 of gaps. Clear
// sets the width to 0, margins included, but leaves the height of 123 alone. A second Dispose must
// have no effect.
TEST_F(VirtualList, ClearingAHorizontalListKeepsItsHeight) {
    Configure(2, 1, VirtualScrollAxis::Horizontal, {50, 50}, {10, 10}, {4, 4, 4, 4});
    view.content->SetSizeDelta({0, 123});
    list.SetData(&data);
    EXPECT_FLOAT_EQ(view.content->SizeDelta().x, 8 + 50 * 50 + 10 * 49);
    list.Clear();
    EXPECT_FLOAT_EQ(view.content->SizeDelta().x, 0.0f);
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 123.0f);
    EXPECT_EQ(list.ActiveCount(), 0u);
    list.Dispose();
    list.Dispose();
}

}  // namespace
