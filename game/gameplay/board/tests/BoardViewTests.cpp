// The finger's reports from synthetic pointer input, the animator's timelines on the manual tween
// clock, and the preview bubble's mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Input.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"

namespace {

using Engine::Vector2;
using Engine::Vector4;

// Turns pointer steps into a readable log: tiles appear as A, B and C in creation order, and the
// end of a touch as "up". Comparing the whole log checks order and repeats as well as content.
class BoardTouchTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // (2, 2) at (0, -36.81), its Top neighbour (2, 3) at (0, 36.81), (3, 2) RightTop at (63.75, 0).
        MakeBoard(5, 6, {{2, 2}, {2, 3}, {3, 2}});
        view->OnPointerEnterCell = [this](HexagonTileController* t) { reports.push_back(Name(t)); };
        // Drags are only counted, because their number depends on the frames and would clutter the
        // log.
        view->OnPointerDrag = [this](Vector2) { ++drags; };
        view->OnPointerUpCell = [this] { reports.push_back("up"); };
    }
    std::string Name(HexagonTileController* t) {
        for (int i = 0; i < 3; ++i)
            if (Tile(i) == t) return std::string(1, static_cast<char>('A' + i));
        return "?";
    }
    // A board-local point to the screen (board middle at (500, 1000)).
    void Pointer(bool down, bool up, Vector2 local) {
        // The canvas is an overlay without scaling here, so a local point needs only the board
        // middle added: (0, -36.81) becomes (500, 963.19).
        const Vector2 screen(500 + local.x, 1000 + local.y);
        if (down) Engine::Input::QueueMouseButton(0, true, screen);
        else if (up) Engine::Input::QueueMouseButton(0, false, screen);
        else Engine::Input::QueueMouseMove(screen);
        // The event must be queued before BeginFrame, and the view polled after it. Each call is
        // therefore exactly one frame with one event.
        Engine::Input::BeginFrame();
        view->CheckTouchUpdates();
    }
    void Press(Vector2 p) { Pointer(true, false, p); }
    void Move(Vector2 p) { Pointer(false, false, p); }
    void Release(Vector2 p) { Pointer(false, true, p); }

    std::vector<std::string> reports;
    int drags = 0;
};

TEST_F(BoardTouchTest, FirstTileCaughtGenerouslyLaterOnesNearTheirCentres) {
    // The point lies 50 below A's centre, outside the hexagon itself, yet the first tile of a
    // touch is still caught.
    Press({0, -36.81f - 50});   // 50 from A's centre
    EXPECT_EQ(reports, (std::vector<std::string>{"A"}));
    Move({63.75f - 40, 0});     // 40 from C: beyond the default radius once a tile is entered
    EXPECT_EQ(reports, (std::vector<std::string>{"A"}));
    // At 20 units from its centre C is entered, which puts the limit for later tiles between 20
    // and 40.
    Move({63.75f - 20, 0});
    Release({63.75f - 20, 0});
    EXPECT_EQ(reports, (std::vector<std::string>{"A", "C", "up"}));
    // A lower bound only, so the test doesn't fix whether the release frame counts as a drag.
    EXPECT_GE(drags, 3);
}

TEST_F(BoardTouchTest, BackAndForthReportsEachVisitWobbleReportsOnce) {
    Press({0, -36.81f});
    // Both wobbles stay within about 3 units of A's centre and must not report it again.
    Move({2, -34});
    Move({-2, -38});
    Move({0, 36.81f});
    Move({0, 50});   // off B (beyond 30 from its centre? 13 units: still B)
    // Returning to A is a new visit: only consecutive repeats are dropped, not tiles entered
    // earlier in the same touch.
    Move({0, -36.81f});
    Release({0, -36.81f});
    EXPECT_EQ(reports, (std::vector<std::string>{"A", "B", "A", "up"}));
}

TEST_F(BoardTouchTest, NotInteractableIgnoresEverythingAndBlockingEndsTheDrag) {
    view->SetInteractable(false);
    Press({0, -36.81f});
    // Even the release stays silent, since the press was ignored.
    Release({0, -36.81f});
    EXPECT_TRUE(reports.empty());

    view->SetInteractable(true);
    Press({0, -36.81f});
    // Blocking during a touch must produce a single "up" in total, so the release that follows
    // can't add a second one.
    view->OnInteractionChanged(false);
    Release({0, -36.81f});
    EXPECT_EQ(reports, (std::vector<std::string>{"A", "up"}));
}

TEST_F(BoardTouchTest, ReleaseWithoutTileAndHiddenOrLockedTilesAreNeverEntered) {
    Press({400, 400});
    Release({400, 400});
    // The end of a touch is reported even when no tile was entered.
    EXPECT_EQ(reports, (std::vector<std::string>{"up"}));
    reports.clear();
    Tile(0)->view->SetInteractable(false);
    Tile(1)->view->SetShown(false);
    // A can't be interacted with and B isn't shown. Both points lie 73.6 from C, a whole tile
    // spacing, so C is reported only once the finger reaches its own centre.
    Press({0, -36.81f});
    Move({0, 36.81f});
    Move({63.75f, 0});
    EXPECT_EQ(reports, (std::vector<std::string>{"C"}));
}

// Tiles 0, 1 and 2 form an unbroken upward column, while tile 3 at (4, 0) touches none of them and
// serves as the jump. Time moves only when a test advances the tween clock.
class BoardAnimatorTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(5, 6, {{2, 2}, {2, 3}, {2, 4}, {4, 0}});
        animator.SetBoardRenderer(manager);
    }
    BoardConnectedRenderer* Selected() { return manager->SelectedRenderer(); }
    // A reference to the live list, so each call sees what the animator has changed since.
    const std::vector<int>& Normal() { return manager->NormalRenderer()->RenderedTileIndices(); }
    Vector4 Sphere() { return manager->SelectedTilesMaterial()->GetVector("_SphereData"); }
    BoardRendererAnimator animator;
};

TEST_F(BoardAnimatorTest, FirstTileGrowsTheSphereWithOvershootThenTheSecondCompletesIt) {
    animator.AnimateTileAdd(Tile(0));
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0}));
    EXPECT_TRUE(animator.TouchAnimated());
    EXPECT_NEAR(Sphere().y, -36.806f, 1e-3f);
    // The sphere starts at radius 0 on the tile's centre and has to grow from there.
    EXPECT_EQ(Sphere().z, 0);
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        Engine::TweenManager::Update(0.01f, 0.01f);
        // The overshoot lies between the start and the end, so the peak is sampled every 0.01 s;
        // the final radius of 28 alone wouldn't show it.
        peak = std::max(peak, manager->TouchSphere()->radius);
    }
    EXPECT_GT(peak, 28.5f);   // the overshoot
    EXPECT_NEAR(manager->TouchSphere()->radius, 28, 1e-3f);
    EXPECT_NEAR(Selected()->FillAmount(), 1, 1e-3f);
    EXPECT_EQ(Normal(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(animator.TouchAnimated());

    // A second tile while the first's animation still runs completes it first.
    manager->TouchSphere()->radius = 0;
    animator.ClearSelectedWords();
    Selected()->RenderedTileIndices().clear();
    // The lists are put back by hand to the state before any selection, so the second half starts
    // with all four tiles drawn as normal.
    manager->NormalRenderer()->RenderedTileIndices() = {0, 1, 2, 3};
    animator.AnimateTileAdd(Tile(0));
    Engine::TweenManager::Update(0.02f, 0.02f);
    animator.AnimateTileAdd(Tile(1));
    // No time passes between the second add and this check, so the first animation must have been
    // brought to its end inside the call, including the removal of tile 0 from the normal list.
    EXPECT_NEAR(manager->TouchSphere()->radius, 28, 1e-3f);
    EXPECT_EQ(Normal(), (std::vector<int>{1, 2, 3}));
    Advance(0.06f);
    EXPECT_EQ(Normal(), (std::vector<int>{2, 3}));
    EXPECT_NEAR(Selected()->FillAmount(), 2, 1e-3f);
    EXPECT_NEAR(manager->TouchSphere()->position.y, 36.81f, 0.01f);
}

TEST_F(BoardAnimatorTest, DragsAreIgnoredWhileAnimatedThenCatchUpThenFollow) {
    animator.AnimateTileAdd(Tile(0));
    animator.SetTouchPosition({0, 0});
    // The position sent during the animation is dropped: the sphere stays on the tile instead of
    // going to y = 0.
    EXPECT_NEAR(manager->TouchSphere()->position.y, -36.806f, 1e-3f);
    Advance(0.2f);
    // The animation has ended, so this position starts a catch-up. The sphere moves only 16.22
    // toward a finger 100 units away.
    animator.SetTouchPosition({0, -36.81f + 100});   // lag 16.22 at 100 units
    EXPECT_TRUE(animator.TouchAnimated());
    Advance(0.25f);
    EXPECT_TRUE(animator.TouchInputSynced());
    EXPECT_NEAR(manager->TouchSphere()->position.y, -36.81f + 16.22f, 0.02f);
    // Following the finger writes the sphere only: no mesh is rebuilt for it.
    for (BaseBoardRenderer* r : {static_cast<BaseBoardRenderer*>(manager->NormalRenderer()), static_cast<BaseBoardRenderer*>(Selected())})
        r->GetMesh();
    animator.SetTouchPosition({0, -36.81f + 10});
    EXPECT_FALSE(manager->NormalRenderer()->VerticesDirty());
    EXPECT_FALSE(Selected()->VerticesDirty());
    EXPECT_NEAR(manager->TouchSphere()->position.y, -36.81f + 1.54f, 0.02f);
    EXPECT_NEAR(Sphere().y, -36.81f + 1.54f, 0.02f);
}

TEST_F(BoardAnimatorTest, BacktrackRetractsTheOldEndOrDropsAJumpAtOnce) {
    animator.AnimateTilesAdd({Tile(0), Tile(1), Tile(2)});
    Advance(0.1f);
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(animator.SelectedTilesCount(), 3);
    // The first argument holds the tiles to drop, the second the tile that becomes the new end.
    animator.AnimateTileBacktrack({Tile(2)}, Tile(1));
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0, 1, 2}));   // the old end stays drawn
    EXPECT_NEAR(Selected()->FillAmount(), 3, 1e-4f);
    Advance(0.05f);
    EXPECT_NEAR(Selected()->FillAmount(), 2, 1e-3f);
    Advance(0.11f);
    // The old end leaves the list only after the fill has shrunk from 3 to 2; removing it earlier
    // would cut off the retraction.
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(manager->TouchSphere()->position.y, 36.81f, 0.01f);
    EXPECT_FALSE(animator.TouchAnimated());

    // A path that jumped to (4, 0): backtracking from it to (2, 3) drops it at once.
    Selected()->RenderedTileIndices().push_back(3);
    animator.AnimateTileBacktrack({Tile(3)}, Tile(1));
    // The clock isn't advanced after the call, so the list must already be right when it returns.
    // Tile 3 must also be back among the normal tiles, or it would vanish from the board.
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0, 1}));
    EXPECT_NE(std::find(Normal().begin(), Normal().end(), 3), Normal().end());
}

TEST_F(BoardAnimatorTest, OutlineFillsTileByTileThenThePointerGrows) {
    animator.AnimateHintedTiles({{Tile(0), Tile(1)}, HexNeighbourDirection::Top});
    auto* hinted = manager->HintedRenderer();
    EXPECT_EQ(hinted->RenderedTileIndices(), (std::vector<int>{0, 1}));
    // The outline takes 0.2 s per tile and the pointer follows for another 0.2 s; the extra 0.01 s
    // allows for step rounding.
    Advance(0.2f);
    EXPECT_NEAR(hinted->FillAmount(), 1, 1e-3f);
    Advance(0.2f);
    EXPECT_NEAR(hinted->FillAmount(), 2, 1e-3f);
    Advance(0.21f);
    EXPECT_NEAR(manager->HintTriangle()->size.x, 26, 1e-3f);
    EXPECT_NEAR(manager->HintTriangle()->angle, 180, 1e-3f);
    // The pointer sits 32 above the centre of the last tile, (2, 3), and is turned by 180 degrees
    // for Top.
    EXPECT_NEAR(manager->HintTriangle()->position.y, 36.81f + 32, 0.01f);
    EXPECT_GT(manager->HintedTilesMaterial()->GetVector("_TriangleData").x, 0);

    // The next outline shrinks the pointer first.
    animator.AnimateHintedTiles({{Tile(2)}, HexNeighbourDirection::None});
    Advance(0.2f);
    EXPECT_NEAR(manager->HintTriangle()->size.x, 0, 1e-3f);
    Advance(0.2f);
    // The fill goes on from 2 to 3, so the new tile is added to the two already outlined.
    EXPECT_NEAR(hinted->FillAmount(), 3, 1e-3f);
    animator.ClearHintedTiles();
    EXPECT_TRUE(hinted->RenderedTileIndices().empty());
    // Hinted tiles are still drawn as normal ones, so clearing the hint leaves all four in that
    // list.
    EXPECT_EQ(Normal().size(), 4u);

    Engine::Sequence none;
    // An empty tile list is a plain "nothing to animate", while a missing manager is a caller's
    // error and throws.
    EXPECT_FALSE(BoardRendererAnimator::GetHintTilesAppearAnimation(manager, {}, none));
    EXPECT_THROW(BoardRendererAnimator::GetHintTilesAppearAnimation(nullptr, {Tile(0)}, none), std::invalid_argument);
}

TEST_F(BoardAnimatorTest, AutomaticSelectionHopsOneTilePerTenthOfASecond) {
    bool done = false;
    animator.AnimateTilesSelect({Tile(0), Tile(1), Tile(2)}, [&] { done = true; });
    // The whole path is listed at once; only the fill advances, one tile per 0.1 s, and the
    // callback waits for the last one.
    EXPECT_EQ(Selected()->RenderedTileIndices(), (std::vector<int>{0, 1, 2}));
    Advance(0.1f);
    EXPECT_NEAR(Selected()->FillAmount(), 1, 1e-3f);
    Advance(0.1f);
    EXPECT_NEAR(Selected()->FillAmount(), 2, 1e-3f);
    EXPECT_FALSE(done);
    Advance(0.11f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Normal(), (std::vector<int>{3}));
}

class PreviewMeshTest : public BoardTesting::BoardTest {};

TEST_F(PreviewMeshTest, OneQuadWithBadgeOffsetsPaddingAndStrokeFloors) {
    MakeView();
    BoardPreview* preview = view->Preview();
    preview->RectTransform()->SetSizeDelta({200, 64});
    PreviewRenderer* r = preview->Renderer();
    r->SetPadding(3);
    r->PointStrokes().StrokeBlendSmoothness = 0;
    r->Rebuild();
    auto mesh = r->GetMesh();
    ASSERT_EQ(mesh->vertices.size(), 4u);
    ASSERT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    // Box 200 x 64 centred; badge 46 x 46 centred on x = 110: bounds x -100..133, y -32..32.
    const auto& v0 = mesh->vertices[0];
    // The right bound is the badge's edge, 110 + 23 = 133, and the margin adds 6.
    EXPECT_NEAR(v0.position.x, 133 + 6, 1e-3f);
    EXPECT_NEAR(v0.position.y, 32 + 6, 1e-3f);
    EXPECT_NEAR(v0.uv0.x, -139, 1e-3f);
    // uv0 holds offsets from the vertex to a centre: the box gives 0 - 139 in x, the badge 110 -
    // 139 = -29. uv1 holds the half sizes of both.
    EXPECT_NEAR(v0.uv0.z, 110 - 139, 1e-3f);
    EXPECT_EQ(v0.uv1, Vector4(100, 32, 23, 23));

    preview->Point()->GameObject()->SetActive(false);
    r->Rebuild();
    mesh = r->GetMesh();
    for (const auto& v : mesh->vertices) {
        // With the badge hidden, its offset becomes the constant 32767 and its half size 0 on
        // every vertex, while the quad keeps its extent.
        EXPECT_EQ(v.uv0.z, 32767);
        EXPECT_EQ(v.uv1.z, 0);
    }
    EXPECT_NEAR(mesh->vertices[0].position.x, 139, 1e-3f);   // the hidden badge still counts

    r->PointStrokes().TextBoxBlendSmoothness = -2;
    r->UpdatePreviewPointStrokeMaterialSettings();
    // The negative setting reaches the material as 0.001. The floor applies to the written value
    // only, so the stored setting remains -2.
    EXPECT_EQ(r->GetMaterial()->GetVector("_PointStrokeBlendParams"), Vector4(0, 0.001f, 0, 0.001f));
    EXPECT_EQ(r->PointStrokes().TextBoxBlendSmoothness, -2);
}

}  // namespace
