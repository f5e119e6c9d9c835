/*
 * Builds small trees of rectangles, runs the layout groups and fitters over them, and compares the
 * resulting edges and sizes with sums that can be worked out by hand. Most tests force a rebuild
 * and read the result at once, while the content size fitter and invalidation tests let a canvas
 * update or a whole frame apply the pending layout. The invalidation tests share a list of rows
 * that is built anew for each case: one thing changes, one frame runs, and the boxes are compared
 * with a stacking recomputed from their current preferred sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Text.h"

#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class LayoutTest : public UITest {
protected:
    // Children with preferred sizes; answers their rectangles.
    std::vector<RectTransform*> Kids(RectTransform* parent, const std::vector<Vector2>& preferred) {
        // The answer keeps the order of the sizes passed in, which is also the sibling order the
        // groups place by.
        std::vector<RectTransform*> out;
        for (std::size_t i = 0; i < preferred.size(); ++i) {
            // The starting 10 x 10 differs from the widths and heights the tests mostly expect, so
            // a child the group left unsized shows up in the checks.
            auto* r = Rect("Kid" + std::to_string(i), parent->GameObject(), {10, 10});
            auto* e = r->GameObject()->AddComponent<LayoutElement>();
            e->SetPreferredWidth(preferred[i].x);
            e->SetPreferredHeight(preferred[i].y);
            out.push_back(r);
        }
        return out;
    }
    // Left and top edges of a child relative to the parent's top-left corner.
    static Vector2 TopLeft(RectTransform* parent, RectTransform* child) {
        auto pc = parent->GetWorldCorners();
        auto cc = child->GetWorldCorners();
        // Corner 1 is the top-left one. World y grows upward, so the y difference is taken parent
        // minus child to give a distance down: a parent top at 1050 and a child top at 1042 answer
        // 8.
        return {cc[1].x - pc[1].x, pc[1].y - cc[1].y};
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesPreferredSizesWithSpacingPaddingAndAlignment) {
    auto* row = Rect("Row", nullptr, {400, 100});
    auto* g = row->GameObject()->AddComponent<HorizontalLayoutGroup>();
    // Forced expansion would hand the free width to the children, and the alignment would have
    // nothing left to centre.
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    g->SetSpacing(10);
    // The order is left, right, top, bottom: 5 + 5 across, and 8 above.
    g->SetPadding({5, 5, 8, 0});
    g->SetChildAlignment(TextAnchor::UpperCenter);
    auto kids = Kids(row, {{50, 20}, {60, 30}, {70, 40}});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Content: 50 + 60 + 70 + 2 × 10 = 200; padding 10; surplus 190 centred → starts at 5 + 95.
    EXPECT_NEAR(TopLeft(row, kids[0]).x, 100, 1e-3f);
    // Each child starts where the one before ends plus the spacing: 100 + 50 + 10 = 160, then 160
    // + 60 + 10 = 230.
    EXPECT_NEAR(TopLeft(row, kids[1]).x, 160, 1e-3f);
    EXPECT_NEAR(TopLeft(row, kids[2]).x, 230, 1e-3f);
    // The heights differ (20, 30, 40), so equal tops at the padding show that the children hang
    // from the upper edge and are not centred on each other.
    for (auto* k : kids) EXPECT_NEAR(TopLeft(row, k).y, 8, 1e-3f);
    EXPECT_NEAR(kids[2]->GetRect().width, 70, 1e-3f);
    EXPECT_NEAR(kids[2]->GetRect().height, 40, 1e-3f);
    // The preferred width is content plus padding, 200 + 10, and does not depend on the 400 the
    // row really has.
    EXPECT_NEAR(g->PreferredWidth(), 210, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupShareSurplusAmongFlexibleChildren) {
    auto* col = Rect("Col", nullptr, {100, 300});
    auto* g = col->GameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetChildForceExpandHeight(false);
    // The preferred widths are 0, so the full width checked at the end can only come from the
    // expansion across the column.
    auto kids = Kids(col, {{0, 50}, {0, 50}});
    // The surplus is 300 - 50 - 50 = 200. Only this child has a flexible share, so it takes all of
    // it: 50 + 200 = 250.
    kids[1]->GameObject()->GetComponent<LayoutElement>()->SetFlexibleHeight(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    EXPECT_NEAR(kids[0]->GetRect().height, 50, 1e-3f);
    EXPECT_NEAR(kids[1]->GetRect().height, 250, 1e-3f);
    EXPECT_NEAR(TopLeft(col, kids[1]).y, 50, 1e-3f);
    EXPECT_NEAR(kids[0]->GetRect().width, 100, 1e-3f);   // force-expanded across
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenTakeNoPlace) {
    auto* row = Rect("Row", nullptr, {400, 100});
    auto* g = row->GameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetChildForceExpandWidth(false);
    auto kids = Kids(row, {{50, 10}, {60, 10}, {70, 10}});
    // The first child drops out by being inactive, the second by its own flag while it stays
    // active. If either still counted, the third would start at least 50 to the right of the edge.
    kids[0]->GameObject()->SetActive(false);
    kids[1]->GameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(TopLeft(row, kids[2]).x, 0, 1e-3f);
}

TEST_F(LayoutTest, ScaledChildrenTakeTheirScaledSize) {
    auto* row = Rect("Row", nullptr, {400, 100});
    auto* g = row->GameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetChildForceExpandWidth(false);
    // With this on, a child takes its width times its local scale: 100 × 0.5 = 50. Otherwise the
    // second child would start at 100.
    g->SetChildScaleWidth(true);
    auto kids = Kids(row, {{100, 10}, {100, 10}});
    kids[0]->SetLocalScale({0.5f, 0.5f, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Measured between world corners because they include the local scale, while the rectangle
    // itself is given before scaling.
    EXPECT_NEAR(kids[0]->GetWorldCorners()[2].x - kids[0]->GetWorldCorners()[0].x, 50, 1e-3f);
    EXPECT_NEAR(TopLeft(row, kids[1]).x, 50, 1e-3f);
    // The group's own preferred width counts the scale too: 50 + 100.
    EXPECT_NEAR(g->PreferredWidth(), 150, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = Rect("Grid", nullptr, {400, 400});
    auto* g = grid->GameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Three columns take 3 × 100 + 2 × 10 = 320 of the 400 units.
    g->SetConstraintCount(3);
    // The start corner only turns the filling order round. The block of cells still sits at the
    // left, which is why the third child lands at x 0.
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    auto kids = Kids(grid, {{}, {}, {}, {}, {}});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three columns from the right: x 220, 110, 0; the second row holds two.
    EXPECT_NEAR(TopLeft(grid, kids[0]).x, 220, 1e-3f);
    EXPECT_NEAR(TopLeft(grid, kids[2]).x, 0, 1e-3f);
    EXPECT_NEAR(TopLeft(grid, kids[3]).x, 220, 1e-3f);
    // The fourth child opens the second row, one cell and one gap down: 50 + 5.
    EXPECT_NEAR(TopLeft(grid, kids[3]).y, 55, 1e-3f);
    EXPECT_NEAR(kids[4]->GetRect().width, 100, 1e-3f);
    // Five children in three columns need two rows: 2 × 50 + 5 = 105.
    EXPECT_NEAR(g->PreferredHeight(), 105, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOnTheNextCanvasUpdate) {
    // Anchors and pivot at the top centre keep the top edge still, so a change of height moves
    // only the bottom edge.
    auto* col = Rect("Col", nullptr, {100, 10}, {}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto* g = col->GameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetSpacing(4);
    col->GameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Kids(col, {{0, 30}, {0, 40}});
    Canvas::ForceUpdateCanvases();
    // 30 + 40 with one gap of 4.
    EXPECT_NEAR(col->GetRect().height, 74, 1e-3f);
    // A new child marks the layout; the frame's canvas update applies it.
    Kids(col, {{0, 26}});
    Frame();
    // The third child adds its height and another gap: 74 + 4 + 26.
    EXPECT_NEAR(col->GetRect().height, 104, 1e-3f);
}

// A list of rows (icon, label, badge, and a stretching filler in the last row) relaid by the frame's
// canvas update after each kind of change; every box must end where plain stacking of the current
// preferred sizes puts it, so no change may be missed by what the rebuild takes to be dirty.
class LayoutInvalidationTest : public LayoutTest {
protected:
    // The gaps down the list and along a row differ, so a layout that mixed them up would not
    // pass.
    static constexpr float Spacing = 4, Gap = 8;
    void SetUp() override {
        LayoutTest::SetUp();
        // SetUp runs again for each case on the same fixture object. Without clearing, the indexes
        // would still lead to the rows and labels of the previous case.
        rows.clear();
        labels.clear();
        // The height of 10 is only a start, which the fitter replaces. The width of 800 stays,
        // because the fitter acts on the vertical axis alone.
        list = Rect("List", nullptr, {800, 10}, {}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        auto* v = list->GameObject()->AddComponent<VerticalLayoutGroup>();
        v->SetSpacing(Spacing);
        v->SetChildForceExpandHeight(false);
        list->GameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) AddRow("Row " + std::to_string(i));
        filler = Box(rows.back(), "Filler", 10, 10);
        // The only flexible box in its row, so it takes the whole width left after the others. It
        // is added last and must stay last, because ExpectStacked computes its width as all that
        // remains from its left edge.
        filler->GameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
        // Settles the first layout, so that each test starts from finished positions and its next
        // frame shows only its own change.
        Frame();
    }

public:
    // Public because the change functions reach it through a reference to LayoutInvalidationTest,
    // which protected access from a derived test class does not allow.
    RectTransform* Box(RectTransform* row, const std::string& name, float width, float height) {
        auto* r = Rect(name, row->GameObject(), {10, 10});
        auto* e = r->GameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(width);
        e->SetPreferredHeight(height);
        return r;
    }
    // The order icon, label, badge gives the child indexes 0, 1 and 2 that the change cases use.
    // Rows and labels grow together, so the same index means the same row in both.
    void AddRow(const std::string& label) {
        auto* row = Rect("Row", list->GameObject(), {10, 10});
        auto* h = row->GameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(Gap);
        h->SetChildForceExpandWidth(false);
        Box(row, "Icon", 40, 30);
        auto* t = Rect("Label", row->GameObject(), {10, 10})->GameObject()->AddComponent<Text>();
        t->SetFontSize(32);
        // Without wrapping a longer label asks for more width instead of more lines, and so pushes
        // the badge aside.
        t->SetEnableWordWrapping(false);
        t->SetText(label);
        labels.push_back(t);
        Box(row, "Badge", 20, 20);
        rows.push_back(row);
    }
    // Each active row's boxes side by side at their preferred widths (the filler takes what is left),
    // the rows stacked at their tallest box, the list as tall as its rows.
    void ExpectStacked() {
        float y = 0;
        int shown = 0;
        // Walks the children as they stand now and not the stored rows, so added, hidden and
        // reordered rows are expected in their present order.
        for (auto* rowObject : list->GameObject()->Children()) {
            if (!rowObject->ActiveSelf()) continue;
            auto* row = RectTransform::Of(rowObject);
            SCOPED_TRACE(shown);
            // The gap goes before every shown row but the first. Counting shown rows only means
            // that a hidden one leaves no doubled gap behind.
            if (shown++ > 0) y += Spacing;
            EXPECT_NEAR(TopLeft(list, row).y, y, 1e-3f);
            EXPECT_NEAR(row->GetRect().width, list->GetRect().width, 1e-3f);
            float x = 0, height = 0;
            int placed = 0;
            for (auto* boxObject : rowObject->Children()) {
                if (!boxObject->ActiveSelf()) continue;
                auto* box = RectTransform::Of(boxObject);
                if (placed++ > 0) x += Gap;
                EXPECT_NEAR(TopLeft(row, box).x, x, 1e-3f) << boxObject->Name();
                // The preferred size is asked for afresh, so the expectation follows the change
                // under test. The filler is the exception: its preferred width of 10 gives way to
                // the rest of the row.
                const float width = box == filler ? row->GetRect().width - x : LayoutUtility::GetPreferredSize(*box, 0);
                EXPECT_NEAR(box->GetRect().width, width, 1e-3f) << boxObject->Name();
                x += width;
                // The tallest box sets the row height: an added box 70 high makes its row at least
                // 70 and shifts the rows under it.
                height = std::max(height, LayoutUtility::GetPreferredSize(*box, 1));
            }
            EXPECT_NEAR(row->GetRect().height, height, 1e-3f);
            y += height;
        }
        EXPECT_NEAR(list->GetRect().height, y, 1e-3f);
    }
    // Where every box is, to show that a change moved something.
    std::vector<Vector3> Corners() {
        std::vector<Vector3> out;
        for (auto* r : list->GameObject()->GetComponentsInChildren<RectTransform>())
            for (const Vector3& c : r->GetWorldCorners()) out.push_back(c);
        return out;
    }
    RectTransform* list = nullptr;
    RectTransform* filler = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<Text*> labels;
};

TEST_F(LayoutInvalidationTest, TheFramesUpdateFollowsEveryChangeThatMovesABox) {
    // Each change names the one thing it alters and works on the fixture it is given, since the
    // objects are new in each round.
    const struct {
        const char* name;
        std::function<void(LayoutInvalidationTest&)> change;
    } cases[] = {
        {"text changed", [](LayoutInvalidationTest& t) { t.labels[0]->SetText("A much longer label"); }},
        {"text size changed", [](LayoutInvalidationTest& t) { t.labels[1]->SetFontSize(48); }},
        {"preferred size changed", [](LayoutInvalidationTest& t) { t.rows[0]->GameObject()->GetChild(0)->GetComponent<LayoutElement>()->SetPreferredWidth(90); }},
        {"child added", [](LayoutInvalidationTest& t) { t.Box(t.rows[1], "Extra", 30, 70); }},
        {"row added", [](LayoutInvalidationTest& t) { t.AddRow("Row 3"); }},
        {"child removed", [](LayoutInvalidationTest& t) { DestroyImmediate(t.rows[0]->GameObject()->GetChild(1)); }},
        {"child reordered", [](LayoutInvalidationTest& t) { t.rows[2]->GameObject()->GetChild(2)->SetAsFirstSibling(); }},
        {"row reordered", [](LayoutInvalidationTest& t) { t.rows[2]->GameObject()->SetAsFirstSibling(); }},
        {"child hidden", [](LayoutInvalidationTest& t) { t.rows[0]->GameObject()->GetChild(0)->SetActive(false); }},
        {"row hidden", [](LayoutInvalidationTest& t) { t.rows[1]->GameObject()->SetActive(false); }},
        {"parent resized", [](LayoutInvalidationTest& t) { t.list->SetSizeDelta({900, t.list->SizeDelta().y}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp before this body, so each round first tears that
        // down. The SetUp of the last round is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        ExpectStacked();
        const auto before = Corners();
        c.change(*this);
        Frame();
        // Proves that the change moved something. Otherwise the stacking check would also pass on
        // a layout that had never been run again.
        EXPECT_NE(Corners(), before);
        ExpectStacked();
    }
}

TEST_F(LayoutInvalidationTest, AHiddenBoxShownAgainTakesItsPlaceBack) {
    auto* icon = rows[0]->GameObject()->GetChild(0);
    const auto before = Corners();
    icon->SetActive(false);
    // The frame in between lays the row out without the icon. Without it, hiding and showing could
    // cancel out before any layout had run.
    Frame();
    icon->SetActive(true);
    Frame();
    EXPECT_EQ(Corners(), before);
    ExpectStacked();
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    auto* parent = Rect("Parent", nullptr, {400, 200});
    auto* r = Rect("R", parent->GameObject(), {100, 100});
    auto* f = r->GameObject()->AddComponent<AspectRatioFitter>();
    // The ratio is width over height, so a width of 100 gives a height of 50. The sizes are read
    // with no rebuild or frame in between, so the setters must apply at once.
    f->SetAspectRatio(2);
    f->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    EXPECT_NEAR(r->GetRect().height, 50, 1e-3f);
    f->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    // Fitting inside 400 x 200 at ratio 1 is limited by the height: 200 x 200.
    f->SetAspectRatio(1);
    EXPECT_NEAR(r->GetRect().width, 200, 1e-3f);
    EXPECT_NEAR(r->GetRect().height, 200, 1e-3f);
    // Covering the parent takes the larger side instead: 400 wide, hence 400 high, which overhangs
    // the parent vertically.
    f->SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    EXPECT_NEAR(r->GetRect().width, 400, 1e-3f);
    EXPECT_NEAR(r->GetRect().height, 400, 1e-3f);
}

}  // namespace
}  // namespace Engine::UITesting
