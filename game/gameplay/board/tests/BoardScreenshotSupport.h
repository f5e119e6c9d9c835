// Level 1 of the shipped data on the board view drawn off-screen at 540 x 960, with the probes of the
// board's screenshot tests.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "game/core/data/PersistentDataService.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/gameplay/board/tests/TraceBoard.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace BoardTesting {

class BoardScreenshot : public ScreenshotTesting::Offscreen<BoardTest, 540, 960> {
protected:
    using Vector2 = Engine::Vector2;

    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
        Engine::Destroy(canvasObject);
        root = Engine::GameObject::Create("BoardContext");
        boardView = BoardViewTemplate::Build(*root);
        driver = root->GetComponent<GameplayBoardDriver>();
        driver->levelLoadAnimation = PlayLoad();
        PersistentDataService::SetString("Language", Language());
        if (auto level = ShippedLevel(Language(), 1)) {
            board = TraceBoard::Of(*level);
            Prepare(*board);
            driver->Attach(board);
        }
    }
    void TearDown() override {
        PersistentDataService::SetString("Language", "EN");
        BoardTest::TearDown();
    }
    virtual bool PlayLoad() const { return false; }
    virtual const char* Language() const { return "EN"; }
    // Before the board is built from the level.
    virtual void Prepare(TraceBoard&) {}
    // Dark ink pixels in a square of `half` around a screen point.
    int InkAround(Vector2 p, int half) {
        int n = 0;
        for (const Color32& c : s_renderer->ReadPixels(static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, 2 * half, 2 * half))
            n += c.r < 110 && c.g < 110 && c.b < 110;
        return n;
    }
    void Expect(const char* what, Vector2 p, const char* hex, int tol = 14) { ExpectPixel(what, p, BoardLook::Hex(hex), hex, tol); }
    // A board-local point on the screen (the overlay canvas's world units are pixels).
    Vector2 Screen(Vector2 local) {
        const Engine::Vector3 p = boardView->GameObject()->TransformPoint({local.x, local.y, 0});
        return {p.x, p.y};
    }
    Vector2 CentreOf(HexagonTileController* t) {
        return Screen(BoardRendererUtility::CalculateTileCenter(HexCoord(t->Coordinate()), *boardView->GetBoardRenderingManager()->boardRenderingData));
    }
    void Draw() {
        Engine::Canvas::ForceUpdateCanvases();
        DrawCanvases(BoardLook::Hex("#1E2A3A"));
    }

    Engine::GameObject* root = nullptr;
    BoardView* boardView = nullptr;
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<TraceBoard> board;
};

}  // namespace BoardTesting
