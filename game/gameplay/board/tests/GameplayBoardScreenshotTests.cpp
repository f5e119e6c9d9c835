// Level 1 of the shipped data drawn headless with a word traced by a finger: probed at tile centres,
// on the joined edge between two traced tiles and in the preview bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/tests/BoardScreenshotSupport.h"
#include "game/core/data/PersistentDataService.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

using GameplayBoardScreenshot = BoardTesting::BoardScreenshot;

TEST_F(GameplayBoardScreenshot, LevelOneWithATracedWord) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of EN did not load";
    // A path of three tiles going up one column, and a tile beside it that stays plain.
    HexagonTileController *a = nullptr, *b = nullptr, *c = nullptr;
    for (HexagonTileController* t : driver->Tiles()) {
        const auto p = t->Coordinate();
        if (driver->TileAt(p.x, p.y + 1) && driver->TileAt(p.x, p.y + 2)) {
            a = t;
            b = driver->TileAt(p.x, p.y + 1);
            c = driver->TileAt(p.x, p.y + 2);
            break;
        }
    }
    ASSERT_NE(c, nullptr);
    HexagonTileController* plain = nullptr;
    for (HexagonTileController* t : driver->Tiles())
        if (t != a && t != b && t != c) plain = t;

    Engine::Input::QueueMouseButton(0, true, CentreOf(a));
    Frame();
    for (HexagonTileController* t : {b, c}) {
        Engine::Input::QueueMouseMove(CentreOf(t));
        Frame();
        Frame();
    }
    for (int i = 0; i < 30; ++i) Frame();
    const std::u16string word{a->Letter(), b->Letter(), c->Letter()};
    EXPECT_EQ(driver->Selection().CurrentWord(), word);
    EXPECT_EQ(boardView->GetBoardRenderingManager()->SelectedRenderer()->RenderedTileIndices().size(), 3u);
    Engine::Canvas::ForceUpdateCanvases();
    Draw();
    Shoot("gameplay-board");

    // Beside the letters, inside the faces: the traced tiles gold, a plain tile ivory.
    const Vector2 aside(24, -14);
    Expect("first traced tile", CentreOf(a) + aside, "#D9A441");
    Expect("second traced tile", CentreOf(b) + aside, "#D9A441");
    Expect("plain tile", CentreOf(plain) + aside, "#F6F1E7", 18);
    // The joined edge between the first two traced tiles is filled, not the gap between plain tiles.
    const Vector2 edge = (CentreOf(a) + CentreOf(b)) * 0.5f;
    Expect("joined edge", edge, "#D9A441", 18);
    Expect("backdrop", {6, 6}, "#1E2A3A", 4);
    // The preview above the board: the bubble's panel and its gold point badge.
    const auto* preview = boardView->Preview()->RectTransform();
    const float halfWidth = preview->SizeDelta().x * 0.5f;
    EXPECT_GT(halfWidth, 40);
    const Engine::Vector3 middle = preview->GameObject()->TransformPoint({0, 0, 0});
    Expect("preview bubble", {middle.x - halfWidth + 10, middle.y}, "#FFFDF8", 10);
    Expect("preview badge", {middle.x + halfWidth + 10, middle.y + 17}, "#F2C14E", 20);
    Expect("above the preview", {middle.x, middle.y + 50}, "#1E2A3A", 4);
    Expect("between the preview and the board", {middle.x, middle.y - 45}, "#1E2A3A", 4);

    // The release returns the path to the board.
    Engine::Input::QueueMouseButton(0, false, CentreOf(c));
    Frame();
    Frame();
    EXPECT_TRUE(driver->Selection().SelectedTiles().empty());
    EXPECT_EQ(boardView->GetBoardRenderingManager()->NormalRenderer()->RenderedTilesCount(), static_cast<int>(driver->Tiles().size()));
}

TEST_F(GameplayBoardScreenshot, OutlineHintWithItsPointer) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty());
    HexagonTileController *a = nullptr, *b = nullptr;
    for (HexagonTileController* t : driver->Tiles()) {
        const auto p = t->Coordinate();
        if (driver->TileAt(p.x, p.y + 1) && driver->TileAt(p.x, p.y + 2)) {
            a = t;
            b = driver->TileAt(p.x, p.y + 1);
            break;
        }
    }
    ASSERT_NE(b, nullptr);
    driver->Animator().AnimateHintedTiles({{a, b}, HexNeighbourDirection::Top});
    for (int i = 0; i < 60; ++i) Frame();
    Engine::Canvas::ForceUpdateCanvases();
    Draw();
    Keep("gameplay-board-hint");
    // The outline runs just inside the hinted tiles' shape; their faces stay ivory.
    const float apothem = (42.5f * 0.8660254f - 2.5f) * 1.3f;
    Expect("outline below the first hinted tile", CentreOf(a) + Vector2(0, -apothem + 4), "#2F7F86", 30);
    Expect("hinted face", CentreOf(a) + Vector2(24, -14), "#F6F1E7", 18);
    // The pointer stands on the last hinted tile's edge, 32 units above its centre, pointing on.
    Expect("hint pointer", CentreOf(b) + Vector2(0, 37 * 1.3f), "#2F7F86", 40);
}

// The traced path takes its state's overlay texture: a dark texture under a full white tint darkens the
// gold faces half way; a style without a texture shows the tint alone, lightening them.
TEST_F(GameplayBoardScreenshot, TheTracedPathSamplesItsStateOverlayTexture) {
    Frame();
    ASSERT_GE(driver->Tiles().size(), 2u);
    HexagonTileController* a = driver->Tiles()[0];
    HexagonTileController* b = nullptr;
    for (HexagonTileController* t : driver->Tiles())
        if (HexCoord(a->Coordinate()).GetNeighbourDirection(HexCoord(t->Coordinate())) != HexNeighbourDirection::None) b = t;
    ASSERT_NE(b, nullptr);
    BoardRenderingManager* manager = boardView->GetBoardRenderingManager();
    HexStateStyle::BoardStyle& look = manager->_stateStyle.stateStyleSelected.boardStyle;
    look.OverlayTexture = Engine::Texture::Create(4, 4, Color32(20, 20, 20, 255));
    look.OverlayColor = Engine::Color(1, 1, 1, 1);
    Engine::Input::QueueMouseButton(0, true, CentreOf(a));
    Frame();
    Engine::Input::QueueMouseMove(CentreOf(b));
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(manager->SelectedRenderer()->RenderedTilesCount(), 2);
    Draw();
    Keep("gameplay-board-overlay");
    const Vector2 aside(24, -14);
    // Half way from gold to the texture's near black.
    Expect("traced tile under the dark overlay", CentreOf(a) + aside, "#7C6331", 24);
    look.OverlayTexture = nullptr;
    manager->SetStyle(SubmitState::Selected);
    Draw();
    Expect("traced tile under the tint alone", CentreOf(a) + aside, "#ECD2A0", 24);
    Engine::Input::QueueMouseButton(0, false, CentreOf(b));
    Frame();
}

class GameplayBoardLoadScreenshot : public GameplayBoardScreenshot {
protected:
    bool PlayLoad() const override { return true; }
};

// Mid-load the top rows have risen in while the lowest row is still clear, and a finger on the board
// selects nothing; at the end every tile stands in place and the board takes the trace.
TEST_F(GameplayBoardLoadScreenshot, TilesRiseRowByRowAndTheBoardOpensAtTheEnd) {
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of EN did not load";
    int minRow = 1 << 20, maxRow = -1;
    for (HexagonTileController* t : driver->Tiles()) {
        minRow = std::min(minRow, t->Coordinate().y);
        maxRow = std::max(maxRow, t->Coordinate().y);
    }
    ASSERT_LT(minRow, maxRow);
    HexagonTileController *top = nullptr, *bottom = nullptr;
    for (HexagonTileController* t : driver->Tiles()) {
        if (!top && t->Coordinate().y == maxRow) top = t;
        if (!bottom && t->Coordinate().y == minRow) bottom = t;
    }
    ASSERT_TRUE(top && bottom);
    for (int i = 0; i < 9; ++i) Frame();   // 0.15 s
    EXPECT_FALSE(driver->TilesAppeared());
    Engine::Input::QueueMouseButton(0, true, CentreOf(top));
    Frame();
    EXPECT_TRUE(driver->Selection().SelectedTiles().empty()) << "no tile is entered while the tiles appear";
    Engine::Input::QueueMouseButton(0, false, CentreOf(top));
    Frame();
    Draw();
    Keep("gameplay-board-loading");
    const Vector2 aside(24, -14);
    // The top row is on its way in (lighter than the backdrop), the lowest row not yet drawn.
    const Color32 rising = At(CentreOf(top) + aside + Vector2(0, -10));
    EXPECT_GT(rising.r, 0x1E + 40) << "top-row tile at 0.17 s";
    Expect("lowest row before its turn", CentreOf(bottom) + aside, "#1E2A3A", 6);
    Expect("no shadow under a tile not yet shown", CentreOf(bottom), "#1E2A3A", 6);

    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(driver->TilesAppeared());
    Draw();
    Keep("gameplay-board-loaded");
    Expect("top-row tile in place", CentreOf(top) + aside, "#F6F1E7", 18);
    Expect("lowest-row tile in place", CentreOf(bottom) + aside, "#F6F1E7", 18);
    Engine::Input::QueueMouseButton(0, true, CentreOf(top));
    Frame();
    EXPECT_EQ(driver->Selection().SelectedTiles().size(), 1u) << "the board takes touches once the tiles have appeared";
    Engine::Input::QueueMouseButton(0, false, CentreOf(top));
    Frame();
}

// A restored outline comes in after the tiles, and its pointer with it, as a fresh one shows it.
class RestoredHintLoadScreenshot : public GameplayBoardScreenshot {
protected:
    bool PlayLoad() const override { return true; }
    void Prepare(BoardTesting::TraceBoard& trace) override {
        // The longest placed word found on the board, its first tiles outlined.
        for (const std::string& word : trace.LiveLevelModel()->placedWords) {
            const auto& tiles = trace.FindTilesForWord(word);
            if (tiles && tiles->size() >= 3 && (hinted.empty() || tiles->size() > wordTiles.size())) {
                hinted = word;
                wordTiles = *tiles;
            }
        }
        if (hinted.empty()) return;
        count = wordTiles.size() >= 4 ? 2 : 1;
        trace.RestoreOutlineHint(hinted, count);
    }
    std::string hinted;
    std::vector<HexagonTileController*> wordTiles;
    int count = 0;
};

TEST_F(RestoredHintLoadScreenshot, TheOutlineAndItsPointerComeInAfterTheTiles) {
    ASSERT_FALSE(hinted.empty()) << "level 1 of EN has no placed word of three letters on its board";
    BoardRenderingManager* manager = boardView->GetBoardRenderingManager();
    LevelLoadGameplayAnimator* load = driver->LoadAnimator();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->tilesToFillWithHint.size(), static_cast<std::size_t>(count));
    const HexNeighbourDirection toNext = HexCoord(wordTiles[count - 1]->Coordinate()).GetNeighbourDirection(HexCoord(wordTiles[count]->Coordinate()));
    EXPECT_EQ(load->lastTileHintedDirection, toNext);
    for (int i = 0; i < 30; ++i) Frame();   // 0.5 s: the tiles still rise
    EXPECT_TRUE(manager->HintedRenderer()->RenderedTileIndices().empty()) << "the outline waits for the tiles";
    EXPECT_LT(manager->HintTriangle()->size.SqrMagnitude(), 1e-6f) << "no pointer before its outline";
    for (int i = 0; i < 90; ++i) Frame();   // 2 s: the outline filled, the pointer grown
    EXPECT_EQ(manager->HintedRenderer()->RenderedTilesCount(), count);
    EXPECT_NEAR(manager->HintTriangle()->size.x, BoardRendererAnimator::HINT_TRIANGLE_DEFAULT_SIZE.x, 1e-3f);
    float angle = 0;
    Vector2 tip;
    std::shared_ptr<BoardRenderingHexTile> last;
    ASSERT_TRUE(manager->TryGetTile(HexCoord(wordTiles[count - 1]->Coordinate()), last));
    BoardHintTriangle::GetTargetTransform(*last, toNext, angle, tip);
    EXPECT_NEAR(manager->HintTriangle()->position.x, tip.x, 1e-3f);
    EXPECT_NEAR(manager->HintTriangle()->position.y, tip.y, 1e-3f);
    Draw();
    Keep("gameplay-board-restored-hint");
    // On the edge toward the next tile, pointing on to it.
    const Vector2 onward = tip + (tip - last->position) * (5.0f / 32.0f);
    Expect("restored pointer", Screen(onward), "#2F7F86", 40);
    // The pointer itself, not the outline under it: the same frame without it has less teal there.
    auto teal = [&] {
        int n = 0;
        const Vector2 c = Screen(onward);
        for (const Color32& p : s_renderer->ReadPixels(static_cast<int>(c.x) - 14, static_cast<int>(c.y) - 14, 28, 28))
            n += std::abs(p.r - 0x2F) < 40 && std::abs(p.g - 0x7F) < 40 && std::abs(p.b - 0x86) < 40;
        return n;
    };
    const int withPointer = teal();
    manager->HintTriangle()->size = {0, 0};
    manager->UpdateHintTriangleMaterialSettings();
    Draw();
    EXPECT_GT(withPointer, teal() + 30) << "the pointer's teal at the last outlined tile";
    const float apothem = (42.5f * 0.8660254f - 2.5f) * 1.3f;
    Expect("restored outline", CentreOf(wordTiles[0]) + Vector2(0, -apothem + 4), "#2F7F86", 30);
}

// A Greek board draws its letters with the Greek letter material, whose heavier strokes put more ink
// on the tiles than the Latin material does on the same letters.
class GreekBoardScreenshot : public GameplayBoardScreenshot {
protected:
    const char* Language() const override { return "GR"; }
};

TEST_F(GreekBoardScreenshot, LettersUseTheGreekLetterMaterial) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of GR did not load";
    const auto greek = BoardLook::LetterMaterial(true), latin = BoardLook::LetterMaterial(false);
    ASSERT_NE(greek, latin);
    for (HexagonTileController* t : driver->Tiles())
        EXPECT_EQ(static_cast<BoardTileView*>(t->view)->LetterText()->GetMaterial(), greek) << "tile " << t->Coordinate().x << ", " << t->Coordinate().y;
    for (int i = 0; i < 5; ++i) Frame();
    Draw();
    Draw();   // the glyph atlas grew in the first pass
    Keep("gameplay-board-greek");
    int greekInk = 0;
    for (HexagonTileController* t : driver->Tiles()) {
        EXPECT_GT(InkAround(CentreOf(t), 14), 20) << "a letter on the tile at " << t->Coordinate().x << ", " << t->Coordinate().y;
        Expect("tile face beside its letter", CentreOf(t) + Vector2(24, -14), "#F6F1E7", 18);
        greekInk += InkAround(CentreOf(t), 20);
    }
    // The same letters in the Latin material.
    PersistentDataService::SetString("Language", "EN");
    for (HexagonTileController* t : driver->Tiles()) static_cast<BoardTileView*>(t->view)->SetStyle(SubmitState::Default);
    EXPECT_EQ(static_cast<BoardTileView*>(driver->Tiles().front()->view)->LetterText()->GetMaterial(), latin);
    Draw();
    int latinInk = 0;
    for (HexagonTileController* t : driver->Tiles()) latinInk += InkAround(CentreOf(t), 20);
    EXPECT_GT(greekInk, latinInk);
}

}  // namespace
