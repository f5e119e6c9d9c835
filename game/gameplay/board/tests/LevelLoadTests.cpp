// The level-load animation on the manual clock: the row stagger, the board's reveal and the hint part.
#include <gtest/gtest.h>

#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/LevelLoadGameplayAnimator.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudTemplate.h"
#include "game/hud/HudView.h"

namespace {

using Engine::Vector2;

// Pins the row stagger. The expected delays fit (maxRow - row) / (maxRow - minRow) * 0.2 s, so row
// 4 of 2..6 waits 2 / 4 * 0.2 = 0.1 s.
TEST(LevelLoadStagger, TheHighestRowStartsFirstAndTheLowestAFifthOfASecondLater) {
    struct Case {
        int row, minRow, maxRow;
        float delay;
    };
    // Two cases start above row 0, so the delay has to depend on the board's own row range and not
    // on the bare row number. In the last case minRow equals maxRow: the span is zero and the
    // delay must still come out as 0.
    for (const Case& c : std::vector<Case>{{5, 0, 5, 0.0f}, {0, 0, 5, 0.2f}, {2, 0, 4, 0.1f}, {4, 2, 6, 0.1f}, {3, 3, 3, 0.0f}})
        EXPECT_NEAR(LevelLoadGameplayAnimator::TileStartDelay(c.row, c.minRow, c.maxRow), c.delay, 1e-6f)
            << "row " << c.row << " of " << c.minRow << ".." << c.maxRow;
}

// Counts the animator's two callbacks instead of flagging them, so a test can tell a second call
// from the first.
class LevelLoadTest : public BoardTesting::BoardTest {
protected:
    // Each call replaces the animator, so a reference from an earlier call dangles. The counters
    // are not reset here; a test that loads more than once zeroes them itself.
    LevelLoadGameplayAnimator& Make() {
        load = std::make_unique<LevelLoadGameplayAnimator>();
        load->boardRenderingManager = manager;
        load->onTilesAppear = [this] { ++appeared; };
        load->onHintComplete = [this] { ++hintDone; };
        return *load;
    }
    // Gives the live rendering tile, so a value read after Advance() is the animated one. The
    // index follows the order of the coordinates given to MakeBoard().
    const BoardRenderingHexTile& Rendered(int i) { return *(*manager->Tiles())[static_cast<std::size_t>(i)]; }

    std::unique_ptr<LevelLoadGameplayAnimator> load;
    int appeared = 0;
    int hintDone = 0;
};

// Row 0 starts at 0.2 s and moves for 0.7 s, so the load ends at 0.9 s. The checks fall at 0.1,
// 0.25, 0.85 and 0.95 s, on both sides of the last start and of the end.
TEST_F(LevelLoadTest, TilesRiseRowByRowFromTheTopAndTheBoardOpensAtTheEnd) {
    // A column of four rows: row 3 starts at once, row 0 0.2 s later.
    MakeBoard(1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    // The resting places have to be copied before Animate(), which moves every tile down at once.
    std::vector<Vector2> places;
    for (int i = 0; i < 4; ++i) places.push_back(Rendered(i).position);
    LevelLoadGameplayAnimator& animator = Make();
    animator.Animate();
    // Built: the board hidden, every tile clear, small and 25 below its place.
    EXPECT_FALSE(manager->GameObject()->ActiveSelf());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Rendered(i).opacity, 0.0f);
        EXPECT_NEAR(Rendered(i).scale, 0.5f, 1e-6f);
        EXPECT_NEAR(Rendered(i).position.y, places[i].y - 25, 1e-4f);
    }
    // The first call comes from within Animate(). A second one arrives with the end of the load
    // below, so whatever listens to onHintComplete has to accept being told twice.
    EXPECT_EQ(hintDone, 1) << "without a hint the hint button is ready from the start";
    // At 0.1 s row 2 is already under way, since its delay is 1 / 3 * 0.2, about 0.067 s, while
    // row 0 still has 0.1 s to wait.
    Advance(0.1f);
    EXPECT_TRUE(manager->GameObject()->ActiveSelf());
    EXPECT_GT(Rendered(3).opacity, 0.3f);
    EXPECT_GT(Rendered(2).opacity, 0.0f);
    EXPECT_EQ(Rendered(0).opacity, 0.0f) << "the lowest row waits 0.2 s";
    // The views follow their rendering tiles on every update.
    EXPECT_NEAR(Tile(3)->view ? dynamic_cast<BoardTileView*>(Tile(3)->view)->CanvasGroup()->Alpha() : -1, Rendered(3).opacity, 1e-5f);
    Advance(0.15f);
    EXPECT_GT(Rendered(0).opacity, 0.0f);
    EXPECT_LT(Rendered(0).opacity, Rendered(3).opacity);
    Advance(0.6f);   // 0.85 s: the lowest row's move (0.2 + 0.7) is not done
    EXPECT_EQ(appeared, 0);
    // 0.95 s in total, just past the 0.9 s at which the lowest row lands.
    Advance(0.1f);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(hintDone, 2);
    for (int i = 0; i < 4; ++i) {
        // Opacity and scale are compared exactly: the animation has to finish on its end values,
        // not merely close to them.
        EXPECT_EQ(Rendered(i).opacity, 1.0f);
        EXPECT_EQ(Rendered(i).scale, 1.0f);
        EXPECT_NEAR(Rendered(i).position.y, places[i].y, 1e-4f);
    }
}

// With a single row nobody waits, so both tiles must show the same progress at any moment; 0.05 s
// is early enough to catch them still moving.
TEST_F(LevelLoadTest, ABoardInOneRowStartsEveryTileAtOnce) {
    MakeBoard(3, 1, {{0, 0}, {2, 0}});
    Make().Animate();
    Advance(0.05f);
    EXPECT_GT(Rendered(0).opacity, 0.0f);
    EXPECT_FLOAT_EQ(Rendered(0).opacity, Rendered(1).opacity);
    EXPECT_FLOAT_EQ(Rendered(0).scale, Rendered(1).scale);
}

// Both rounds share one timeline: the tiles land at 0.9 s, the outline is filled by 1.45 s and,
// with a direction, the pointer is grown by 1.7 s. onHintComplete marks the end of whichever part
// comes last.
TEST_F(LevelLoadTest, ARestoredOutlineIsFilledAfterTheTilesWithItsPointerWhenItHasADirection) {
    struct Case {
        HexNeighbourDirection direction;
        bool pointer;
    };
    for (const Case& c : {Case{HexNeighbourDirection::None, false}, Case{HexNeighbourDirection::Top, true}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        MakeBoard(2, 3, {{0, 0}, {0, 1}, {1, 1}});
        LevelLoadGameplayAnimator& animator = Make();
        // The hint fields are set before Animate(), which already decides there whether to report
        // the hint as done. Tile 1 stands above tile 0, so Top carries the outlined path onward.
        animator.tilesToFillWithHint = {Tile(0), Tile(1)};
        animator.lastTileHintedDirection = c.direction;
        const Vector2 sizeBefore = manager->HintTriangle()->size;
        animator.Animate();
        EXPECT_EQ(hintDone, 0) << "a hint to show keeps the button waiting";
        Advance(0.85f);
        EXPECT_EQ(appeared, 0);
        EXPECT_TRUE(manager->HintedRenderer()->RenderedTileIndices().empty()) << "the outline waits for the tiles";
        Advance(0.15f);
        EXPECT_EQ(appeared, 1);
        EXPECT_EQ(manager->HintedRenderer()->RenderedTileIndices().size(), 2u);
        EXPECT_EQ(manager->HintedRenderer()->ConnectionType(), BoardConnectedRenderer::ConnectionAnimateType::Complete);
        EXPECT_EQ(hintDone, 0);
        Advance(0.45f);   // 1.45 s: the outline is filled
        EXPECT_EQ(manager->HintedRenderer()->ConnectionType(), BoardConnectedRenderer::ConnectionAnimateType::Linear);
        // The fill is counted in tiles, not from 0 to 1: two outlined tiles are full at 2.0. The
        // third tile is the one left to the normal renderer.
        EXPECT_FLOAT_EQ(manager->HintedRenderer()->FillAmount(), 2.0f);
        EXPECT_EQ(manager->NormalRenderer()->RenderedTilesCount(), 1);
        if (c.pointer) {
            EXPECT_EQ(hintDone, 0) << "the pointer is still growing";
            Advance(0.25f);
            EXPECT_EQ(hintDone, 1);
            const Vector2 size = manager->HintTriangle()->size;
            EXPECT_NEAR(size.x, BoardRendererAnimator::HINT_TRIANGLE_DEFAULT_SIZE.x, 1e-3f);
            EXPECT_NEAR(size.y, BoardRendererAnimator::HINT_TRIANGLE_DEFAULT_SIZE.y, 1e-3f);
            // The pointer belongs to the last outlined tile, 32 units from its centre toward the
            // hinted direction; for Top that is straight up, with an angle of 180.
            const Vector2 above = Rendered(1).position + Vector2(0, 32);
            EXPECT_NEAR(manager->HintTriangle()->position.x, above.x, 1e-3f);
            EXPECT_NEAR(manager->HintTriangle()->position.y, above.y, 1e-3f);
            EXPECT_NEAR(manager->HintTriangle()->angle, 180.0f, 1e-3f);
        } else {
            EXPECT_EQ(hintDone, 1);
            EXPECT_EQ(manager->HintTriangle()->size.x, sizeBefore.x) << "no pointer without a direction";
            EXPECT_EQ(manager->HintTriangle()->size.y, sizeBefore.y);
        }
        // The animator goes first, because it still refers to the manager and tiles torn down
        // after it. The next round then builds on an empty board with both counters at zero.
        load.reset();
        manager->ResetForReload();
        tiles.clear();
        for (auto* child : manager->TilesHolder()->GameObject()->Children()) Engine::Destroy(child);
        appeared = hintDone = 0;
    }
}

// The HUD slides down and fades in, the booster buttons rise and fade in and the carrier's box widens,
// all together with the tiles' stagger; the level tab's background waits for the HUD's fade to end.
TEST_F(LevelLoadTest, TheHudAndTheButtonsComeInWithTheTiles) {
    MakeBoard(1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    HUDView* hud = HudTemplate::BuildHudView(*Engine::GameObject::Create("HUDView"));
    UIButtonView* buttons = HudTemplate::BuildUIButtonView(*Engine::GameObject::Create("UIButtonView"));
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    Engine::RectTransform* box = hud->carrier->contentHolder;
    Engine::Graphic* tab = hud->tabs[HUDView::LEVEL_TAB]->background;
    // Resting positions and the box size are read before Animate() displaces them; the loop below
    // checks offsets from these values.
    const float hudY = hud->rect->AnchoredPosition().y, hintY = hint->rect->AnchoredPosition().y;
    const Vector2 boxSize = box->SizeDelta();
    LevelLoadGameplayAnimator& animator = Make();
    animator.uiTargets = LevelLoadUiTargets::Of(hud, buttons);
    ASSERT_EQ(animator.uiTargets.boosterButtons.size(), 2u);
    animator.Animate();

    struct Sample {
        float at;   // seconds since the start
        bool moving;
    };
    float now = 0;
    for (const Sample& c : {Sample{0.05f, true}, Sample{0.4f, true}, Sample{1.05f, false}}) {
        SCOPED_TRACE(c.at);
        // Advance() takes a step, while the samples hold absolute times: 0.05, 0.4 and 1.05 s
        // become steps of 0.05, 0.35 and 0.65 s.
        Advance(c.at - now);
        now = c.at;
        const float hudOffset = hud->rect->AnchoredPosition().y - hudY;
        const float hintOffset = hint->rect->AnchoredPosition().y - hintY;
        // The bounds on both sides show that a part has left its starting offset but has not yet
        // arrived, which a check of the end state alone would miss.
        if (c.moving) {
            EXPECT_GT(hudOffset, 0.0f) << "the HUD comes down from above";
            EXPECT_LT(hudOffset, LevelLoadGameplayAnimator::HUD_DROP);
            EXPECT_LT(hintOffset, 0.0f) << "the buttons rise from below";
            EXPECT_GT(hintOffset, -LevelLoadGameplayAnimator::BUTTON_RISE);
            EXPECT_GT(hud->canvasGroup->Alpha(), 0.0f);
            EXPECT_LT(hud->canvasGroup->Alpha(), 1.0f);
            EXPECT_LT(hint->canvasGroup->Alpha(), 1.0f);
            EXPECT_LT(box->SizeDelta().x, boxSize.x) << "the carrier's box grows into its width";
            EXPECT_GT(box->SizeDelta().x, boxSize.x - LevelLoadGameplayAnimator::CARRIER_NARROWER);
            EXPECT_FLOAT_EQ(box->SizeDelta().y, boxSize.y);
            EXPECT_EQ(tab->Color().a, 0.0f) << "the level tab's background waits for the fade";
            EXPECT_EQ(appeared, 0);
        } else {
            EXPECT_NEAR(hudOffset, 0.0f, 1e-3f);
            EXPECT_NEAR(hintOffset, 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(hud->canvasGroup->Alpha(), 1.0f);
            EXPECT_FLOAT_EQ(hint->canvasGroup->Alpha(), 1.0f);
            EXPECT_NEAR(box->SizeDelta().x, boxSize.x, 1e-3f);
            EXPECT_EQ(tab->Color().a, 1.0f);
            EXPECT_EQ(appeared, 1);
        }
    }
}

}  // namespace
