// A board view of the shipped look on a 1000 x 2000 overlay canvas, with plain tiles for its cells.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/tests/UITestSupport.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardViewTemplate.h"

namespace BoardTesting {

class BoardTest : public Engine::UITesting::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::TweenManager::Reset();
    }
    void TearDown() override {
        Engine::TweenManager::Reset();
        UITest::TearDown();
    }
    // The view under the canvas; the board's middle at the screen's (500, 1000).
    BoardView* MakeView() {
        auto* boardRect = Rect("BoardView", nullptr, {540, 720});
        auto* previewHolder = Rect("PreviewHolder", nullptr, {540, 80}, {0, 400});
        view = BoardViewTemplate::BuildView(boardRect->GameObject(), previewHolder->GameObject());
        manager = view->GetBoardRenderingManager();
        return view;
    }
    // Tiles at the given cells of a board of that size, drawn and touchable.
    void MakeBoard(int width, int height, const std::vector<HexCoord>& cells) {
        if (!view) MakeView();
        auto data = std::make_shared<BoardRenderingData>(width, height, 42.5f);
        data->InitializeTilesFromCoords(cells);
        std::vector<BoardTileView*> views;
        for (const HexCoord& c : cells) {
            BoardTileView* v = BoardTileView::Create(manager->TilesHolder()->GameObject(), 42.5f);
            v->SetLetter(u'A');
            tiles.push_back(std::make_unique<HexagonTileController>(v, u'A', c.X, c.Y));
            views.push_back(v);
        }
        manager->Initialize(data, views);
        std::vector<HexagonTileController*> raw;
        for (auto& t : tiles) raw.push_back(t.get());
        view->Setup(nullptr, raw, TileSelectParameters{});
    }
    HexagonTileController* Tile(int i) { return tiles[static_cast<std::size_t>(i)].get(); }
    void Advance(float seconds, float step = 1.0f / 120) {
        for (float t = 0; t < seconds - 1e-6f; t += step) Engine::TweenManager::Update(step, step);
    }

    BoardView* view = nullptr;
    BoardRenderingManager* manager = nullptr;
    std::vector<std::unique_ptr<HexagonTileController>> tiles;
};

}  // namespace BoardTesting
