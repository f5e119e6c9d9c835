// Level 1's first tutorial step over the shipped board, drawn headless: the text naming the tutorial
// word above the board with the word in gold, the word's tiles outlined, the HUD and the board below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/gameplay/board/tests/TraceBoard.h"
#include "game/ui/tests/ScreenshotTestSupport.h"
#include "game/hud/HudTemplate.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/tutorial/FirstOpenTutorialManager.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

constexpr int W = 540, H = 960;

class TutorialScreenshot : public ScreenshotTesting::Offscreen<BoardTesting::BoardTest, W, H> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        store.emplace();
        PersistentDataService::DeleteAll();
        Engine::Sprites::Reset();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        fake->live["tutorial_levels_word_highlight_parameter"] = R"({"isActive":true})";
        PersistentDataService::SetInt("CurrentLevel", 1);
        Engine::Input::InstallFrameHook();
        Engine::Destroy(canvasObject);
        auto* boardRoot = Engine::GameObject::Create("BoardContext");
        BoardViewTemplate::Build(*boardRoot);
        driver = boardRoot->GetComponent<GameplayBoardDriver>();
        if (auto level = BoardTesting::ShippedLevel("EN", 1)) {
            board = BoardTesting::TraceBoard::Of(*level);
            driver->Attach(board);
        }
        // The HUD's view on its own viewer's overlay, under the tutorial's.
        auto* hudLayer = Engine::GameObject::Create("HUDCanvas");
        hudLayer->AddComponent<Engine::Canvas>()->SetSortingOrder(2);
        auto* hudScaler = hudLayer->AddComponent<Engine::CanvasScaler>();
        hudScaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        hudScaler->SetReferenceResolution({540, 960});
        HudTemplate::BuildHudView(*Engine::GameObject::Create("HUDView", hudLayer));
        // The tutorial context's viewer: an overlay of the HUD's reference above board and HUD.
        auto* layer = Engine::GameObject::Create("TutorialCanvas");
        auto* canvas = layer->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(5);
        auto* scaler = layer->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540, 960});
        auto* viewObject = Engine::GameObject::Create("TutorialView", layer);
        TutorialViewTemplate::Build(*viewObject);
        view = viewObject->GetComponent<TutorialView>();
    }
    void TearDown() override {
        if (flow) flow->EndFlow(false);
        flow.reset();
        PersistentDataService::DeleteAll();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        Engine::Sprites::Reset();
        BoardTest::TearDown();
        store.reset();
    }
    // Pixels in the box near the colour.
    int Near(int x0, int y0, int x1, int y1, Color32 want, int tol) {
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(x0, y0, x1 - x0, y1 - y0))
            n += std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol;
        return n;
    }
    void Draw(const std::string& name) {
        for (int i = 0; i < 6; ++i) Frame();
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(name);
    }
    Vector2 ScreenOf(const HexagonTileController* t) {
        BoardView* bv = driver->boardView;
        const auto c = BoardRendererUtility::CalculateTileCenter(HexCoord(t->Coordinate()), *bv->GetBoardRenderingManager()->boardRenderingData);
        const Engine::Vector3 p = bv->GameObject()->TransformPoint({c.x, c.y, 0});
        return {p.x, p.y};
    }

    std::optional<Engine::Testing::TemporaryPersistentData> store;
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<BoardTesting::TraceBoard> board;
    TutorialView* view = nullptr;
    std::shared_ptr<FirstOpenTutorialManager> flow;
};

TEST_F(TutorialScreenshot, TheFirstStepNamesTheWordAndOutlinesItsTiles) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of EN did not load";
    const auto& found = board->FindTilesForWord("CAT");
    ASSERT_TRUE(found && found->size() == 3) << "the tutorial word is not on level 1";
    flow = std::make_shared<FirstOpenTutorialManager>();
    flow->Board = driver->boardView;
    flow->TutorialView = view;
    flow->TilesToFillWithHint = *found;
    flow->StartFlow(0);
    Advance(1.2f);   // the text's fade, the 0.4 s pause and the outline's 0.5 s fill
    EXPECT_EQ(flow->CurrentStepIndex(), 1);
    Draw("tutorial-first-step");

    EXPECT_EQ(view->InfoText()->GetText(), "Swipe across the letters to make <color=#D9A441>CAT</color>");
    // The text line at 70 % of the screen + 87, above the board: ivory letters, the word in gold.
    EXPECT_GT(Near(40, 715, 500, 805, Color32(0xF6, 0xF1, 0xE7, 255), 30), 150) << "tutorial text";
    EXPECT_GT(Near(40, 715, 500, 805, Color32(0xD9, 0xA4, 0x41, 255), 40), 30) << "the word in gold";
    // Every tile of the word still takes the finger; another does not.
    for (const HexagonTileController* t : *found) EXPECT_TRUE(BoardView::IsTileInteractable(t));
    int gated = 0;
    for (const HexagonTileController* t : driver->Tiles()) gated += !BoardView::IsTileInteractable(t);
    EXPECT_EQ(gated, static_cast<int>(driver->Tiles().size()) - 3);
    // The word's tiles are outlined in teal around their ivory faces.
    for (const HexagonTileController* t : *found) {
        const Vector2 c = ScreenOf(t);
        EXPECT_GT(Near(static_cast<int>(c.x) - 40, static_cast<int>(c.y) - 40, static_cast<int>(c.x) + 40, static_cast<int>(c.y) + 40,
                       Color32(0x2F, 0x7F, 0x86, 255), 50),
                  20)
            << "outline near (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
