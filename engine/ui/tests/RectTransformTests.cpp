/*
 * Checks the arithmetic that turns anchors, pivot, position and size into a local rectangle and
 * world corners, and back again. Two tables drive parameterised tests, one for geometry and one
 * for offsets, and single tests cover resizing, a new parent, insets, screen points and the lookup
 * of an object's rectangle. Many cases hang a child under a 200 x 100 parent whose edges lie at x
 * 400 and 600 and y 950 and 1050, so expected values follow by hand. The single tests use the
 * fixture for its canvas only and take no parameter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

// The parent is 200 x 100, centred at world (500, 1000) on the overlay canvas (world = screen pixels).
struct GeometryCase {
    const char* name;
    // The size is added to the span between the anchors. With equal anchors it is the whole size,
    // and with stretched ones 0 means flush with them.
    Vector2 amin, amax, pivot, pos, size;
    Engine::Rect rect;          // local, relative to the pivot
    Vector2 worldBottomLeft;    // first world corner
    Vector2 worldTopRight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes, not by name.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class RectGeometry : public UITest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(RectGeometry, AnchorsPivotAndOffsetsGiveTheRectAndWorldCorners) {
    const auto& c = GetParam();
    auto* parent = Rect("Parent", nullptr, {200, 100});
    // The helper takes size and position before the anchors and pivot, unlike the order of the
    // fields in the table.
    auto* child = Rect("Child", parent->GameObject(), c.size, c.pos, c.amin, c.amax, c.pivot);
    ExpectRect(child->GetRect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    auto corners = child->GetWorldCorners();
    // Corner 0 is bottom-left and corner 2 top-right. Nothing is rotated here, so these two fix
    // the other corners.
    EXPECT_NEAR(corners[0].x, c.worldBottomLeft.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.worldBottomLeft.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.worldTopRight.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.worldTopRight.y, 1e-3f);
}

// For the insets case the anchors span 200 x 100, so the size is 200 - 20 = 180 by 100 - 30 = 70.
// The pivot lies at (500 + 5, 1000 - 5) = (505, 995), and half the size to each side gives corners
// (415, 960) and (595, 1030).
INSTANTIATE_TEST_SUITE_P(Table, RectGeometry, ::testing::Values(
    GeometryCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20},
                 {-20, -10, 40, 20}, {480, 990}, {520, 1010}},
    GeometryCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                 {-100, -50, 200, 100}, {400, 950}, {600, 1050}},
    GeometryCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-20, -30},
                 {-90, -35, 180, 70}, {415, 960}, {595, 1030}},
    GeometryCase{"bottom-left pivot at top-right anchor", {1, 1}, {1, 1}, {0, 0}, {-30, -20}, {30, 20},
                 {0, 0, 30, 20}, {570, 1030}, {600, 1050}},
    GeometryCase{"left edge strip", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {50, 0},
                 {0, -50, 50, 100}, {410, 950}, {460, 1050}},
    GeometryCase{"top half", {0, 0.5f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0},
                 {-100, -50, 200, 50}, {400, 1000}, {600, 1050}}));

struct OffsetCase {
    const char* name;
    // Each offset runs from an anchor corner to the matching corner of the rectangle, so a
    // positive minimum and a negative maximum both pull inward.
    Vector2 pivot, offsetMin, offsetMax;
    Vector2 sizeDelta, anchoredPosition;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class RectOffsets : public UITest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(RectOffsets, OffsetsSetSizeDeltaAndAnchoredPositionAndReadBack) {
    const auto& c = GetParam();
    auto* parent = Rect("Parent", nullptr, {200, 100});
    auto* child = Rect("Child", parent->GameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1}, c.pivot);
    // Each setter must keep the opposite corner where it is. If setting the maximum disturbed the
    // minimum, the values read back would not match.
    child->SetOffsetMin(c.offsetMin);
    child->SetOffsetMax(c.offsetMax);
    EXPECT_EQ(child->SizeDelta(), c.sizeDelta);
    EXPECT_EQ(child->AnchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(child->OffsetMin(), c.offsetMin);
    EXPECT_EQ(child->OffsetMax(), c.offsetMax);
}

// The size delta is maximum minus minimum: -30 - 10 = -40 and -40 - 20 = -60. The position is the
// minimum plus the pivot's share of that: 10 - 20 = -10 and 20 - 30 = -10 for the centre, but just
// (10, 20) for the lower-left corner.
INSTANTIATE_TEST_SUITE_P(Table, RectOffsets, ::testing::Values(
    OffsetCase{"centre pivot", {0.5f, 0.5f}, {10, 20}, {-30, -40}, {-40, -60}, {-10, -10}},
    OffsetCase{"corner pivot", {0, 0}, {10, 20}, {-30, -40}, {-40, -60}, {10, 20}},
    OffsetCase{"flush", {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));

// Records size changes of its object.
class SizeWatcher : public Component {
public:
    void OnRectTransformDimensionsChange() override { ++count; }
    int count = 0;
};

TEST_F(RectGeometry, ParentResizeReachesStretchedChildrenOnlyAndMovesAnchoredOnes) {
    auto* parent = Rect("Parent", nullptr, {200, 100});
    auto* stretched = Rect("Stretched", parent->GameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* corner = Rect("Corner", parent->GameObject(), {10, 10}, {0, 0}, {1, 1}, {1, 1});
    // The watchers come after the rectangles have their first size, so the counts cover only the
    // resize below.
    auto* sw = stretched->GameObject()->AddComponent<SizeWatcher>();
    auto* cw = corner->GameObject()->AddComponent<SizeWatcher>();
    parent->SetSizeDelta({300, 100});
    EXPECT_EQ(sw->count, 1);
    // The corner child keeps its 10 x 10 whatever the parent does. It moves, but a move is not a
    // size change.
    EXPECT_EQ(cw->count, 0);
    EXPECT_NEAR(stretched->GetRect().width, 300, 1e-4f);
    EXPECT_NEAR(corner->LocalPosition().x, 150, 1e-4f);   // stays on the right edge
    // The first resize has already moved this child, so the flag is cleared to let the second one
    // set it.
    corner->SetHasChanged(false);
    parent->SetSizeDelta({320, 100});
    EXPECT_TRUE(corner->HasChanged());   // moved with the parent's edge
}

TEST_F(RectGeometry, NewParentKeepsTheWorldPlaceAndDerivesTheAnchoredPosition) {
    auto* a = Rect("A", nullptr, {200, 100}, {-100, 0});
    auto* b = Rect("B", nullptr, {200, 100}, {100, 0});
    auto* child = Rect("Child", a->GameObject(), {10, 10}, {20, 0});
    const Vector3 world = child->Position();
    // The second argument asks for the world position to be kept, so the anchored position has to
    // change instead.
    child->GameObject()->SetParent(b->GameObject(), true);
    EXPECT_EQ(child->Position(), world);
    // The child lies at -100 + 20 = -80 from the canvas centre, and the new parent at 100: -80 -
    // 100 = -180.
    EXPECT_NEAR(child->AnchoredPosition().x, -180, 1e-3f);
}

TEST_F(RectGeometry, InsetFromParentEdgeAndSizeWithCurrentAnchors) {
    auto* parent = Rect("Parent", nullptr, {200, 100});
    auto* child = Rect("Child", parent->GameObject());
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    auto c = child->GetWorldCorners();
    // The inset runs down from the parent's top edge, and the size runs on from there.
    EXPECT_NEAR(c[1].y, 1050 - 10, 1e-3f);
    EXPECT_NEAR(c[0].y, 1050 - 40, 1e-3f);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(child->GetRect().width, 50, 1e-4f);
    // With the anchors 200 apart, a width of 50 needs a size delta of 50 - 200.
    EXPECT_NEAR(child->SizeDelta().x, -150, 1e-4f);
}

TEST_F(RectGeometry, ScreenPointsMapThroughScaleAndRotation) {
    canvas->SetScaleFactor(2);   // canvas units are 2 screen pixels
    auto* r = Rect("R", nullptr, {100, 50});
    // A quarter turn counter-clockwise makes the rectangle's own up direction point left on the
    // screen.
    r->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Vector2 local;
    // 20 units up in the rotated frame is 40 pixels to the left of the centre.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {500 - 40, 1000}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {500 - 40, 1000}));
    // The side of 50 now lies across the screen, 100 pixels at scale 2. The edge is therefore 50
    // pixels from the centre, with 40 inside and 60 outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {500 - 60, 1000}));
    const Vector2 back = RectTransformUtility::LocalPointToScreenPoint(*r, {0, 20});
    EXPECT_NEAR(back.x, 460, 1e-3f);
    // The canvas scale reaches the object although its own local scale was left alone.
    EXPECT_NEAR(r->LossyScale().x, 2, 1e-5f);
}

}  // namespace
}  // namespace Engine::UITesting

namespace Engine::UITesting {
namespace {

// The rectangle an object is looked up by: none until one comes, then that one until it is destroyed.
TEST_F(RectGeometry, AnObjectsRectangleIsFoundAfterItComesAndForgottenWhenItGoes) {
    auto* go = GameObject::Create("Plain", canvasObject);
    EXPECT_EQ(RectTransform::Of(go), nullptr);
    // Asked twice on purpose: an answer of none that had been kept must not outlive the arrival of
    // a rectangle.
    EXPECT_EQ(RectTransform::Of(go), nullptr);
    auto* first = go->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(go), first);
    auto* second = go->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(go), first);
    // Only the component goes, not its object, so the lookup has to move on to the second
    // rectangle.
    DestroyImmediate(first);
    EXPECT_EQ(RectTransform::Of(go), second);
    DestroyImmediate(second);
    EXPECT_EQ(RectTransform::Of(go), nullptr);
}

}  // namespace
}  // namespace Engine::UITesting
