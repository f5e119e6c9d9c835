// The HUD over level 2 of the shipped data, drawn headless: the level tab at rest with the hint
// button and its price badge, then each panel open over the faded board, probed where its parts are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "architecture/view/Button.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/Localization.h"
#include "framework/core/VibrationManager.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/gameplay/board/tests/TraceBoard.h"
#include "game/ui/tests/ScreenshotTestSupport.h"
#include "game/gameplay/submit/CorrectWordSubmitAnimator.h"
#include "engine/ui/Particles.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/hud/HudSeam.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudTemplate.h"
#include "game/hud/HudView.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

constexpr int W = 540, H = 960;   // the HUD's reference size: one pixel per unit

class HudScreenshot : public ScreenshotTesting::Offscreen<BoardTesting::BoardTest, W, H> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        store.emplace();
        PersistentDataService::DeleteAll();   // the service caches what it read in an earlier test
        HudSeam::Reset();
        Engine::Sprites::Reset();
        PersistentDataService::SetInt("CurrentLevel", 2);
        HudSeam::Wallet().coins = 120;
        Engine::Input::InstallFrameHook();
        Engine::Destroy(canvasObject);
        auto* boardRoot = Engine::GameObject::Create("BoardContext");
        BoardViewTemplate::Build(*boardRoot);
        driver = boardRoot->GetComponent<GameplayBoardDriver>();
        if (auto level = BoardTesting::ShippedLevel("EN", 2)) {
            board = BoardTesting::TraceBoard::Of(*level);
            driver->Attach(board);
        }
        hudRoot = Engine::GameObject::Create("HUDContext");
        built = HudTemplate::Build(*hudRoot);
    }
    void TearDown() override {
        HudSeam::Reset();
        PersistentDataService::DeleteAll();
        Quenor::Ostrel::VibrationManager::Reset();
        Engine::Sprites::Reset();
        BoardTest::TearDown();
        store.reset();
    }
    void Expect(const char* what, Vector2 p, const char* hex, int tol = 24) { ExpectPixel(what, p, BoardLook::Hex(hex), hex, tol); }
    // Pixels in a box darker (ink) or lighter (ink on dark) than `level`.
    int Pixels(int x0, int y0, int x1, int y1, bool dark) {
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(x0, y0, x1 - x0, y1 - y0))
            n += dark ? (p.r < 90 && p.g < 90 && p.b < 90) : (p.r > 225 && p.g > 215 && p.b > 200);
        return n;
    }
    void Draw(const std::string& name, int framesFirst = 30) {
        for (int i = 0; i < framesFirst; ++i) Frame();
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(name);
    }
    // The lowest tile's centre on the screen: below the open panels.
    Vector2 LowestTile() {
        BoardView* view = driver->boardView;
        Vector2 best(0, 1e9f);
        for (const auto& t : driver->Tiles()) {
            const auto c = BoardRendererUtility::CalculateTileCenter(HexCoord(t->Coordinate()), *view->GetBoardRenderingManager()->boardRenderingData);
            const Engine::Vector3 p = view->GameObject()->TransformPoint({c.x, c.y, 0});
            if (p.y < best.y) best = {p.x, p.y};
        }
        return best;
    }

    std::optional<Engine::Testing::TemporaryPersistentData> store;
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<BoardTesting::TraceBoard> board;
    Engine::GameObject* hudRoot = nullptr;
    HudTemplate::Built built;
};

TEST_F(HudScreenshot, EachTabOverTheBoard) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 2 of EN did not load";
    ASSERT_EQ(HudSeam::Level().levelNumber, 2);
    built.buttonsController->SetUpButtons();   // the level is known now
    const Vector2 tile = LowestTile() + Vector2(24, -14);
    ASSERT_LT(tile.y, 300);

    // At rest: the level tab teal with its texts, the shop tab's coin count, the hint button gold
    // with its terracotta price badge, the board's tiles ivory.
    Draw("hud-level");
    Expect("level tab", {200, 886}, "#2F7F86");
    EXPECT_GT(Pixels(170, 894, 370, 930, false), 20) << "level title and number";
    EXPECT_GT(Pixels(175, 835, 305, 868, false), 20) << "remaining score label";
    Expect("carrier's box under the level tab", {270, 824}, "#2F7F86", 24);
    Expect("beside the box", {150, 840}, "#1E2A3A", 24);
    EXPECT_GT(Pixels(70, 896, 125, 928, false), 10) << "coin count";
    Expect("resting tab", {468, 912}, "#2A3B52");
    Expect("hint button", {400, 72}, "#2F7F86", 30);
    Expect("hint badge", {486, 131}, "#C8553D", 30);
    EXPECT_GT(Pixels(486, 137, 512, 158, false), 8) << "hint price";
    EXPECT_EQ(built.buttons->_hintBadge->coinAmountTextBox->GetText(), "90");
    Expect("board tile", tile, "#F6F1E7", 24);

    // The shop: the panel and its offers, the board and the buttons faded out.
    built.hud->tabs[HUDView::CURRENCY_TAB]->button->Press();
    Draw("hud-shop");
    Expect("shop panel", {30, 400}, "#FFFDF8", 12);
    Expect("shop tab joined to the panel", {25, 890}, "#FFFDF8", 20);
    // The carrier is one SDF shape: the body's corners are rounded, not cut square.
    ASSERT_TRUE(built.hud->carrier->compositeRenderer->ElementsAreValid());
    Expect("panel body near its corner", {20, 330}, "#FFFDF8", 12);
    Expect("panel corner rounded off", {12, 319}, "#1E2A3A", 30);
    Expect("panel corner rounded off, right", {527, 319}, "#1E2A3A", 30);
    // The connector melts into the body: a fillet right of the shop tab where it meets the panel.
    Expect("fillet beside the shop tab", {134, 887}, "#FFFDF8", 30);
    Expect("gap between the tabs above it", {150, 905}, "#1E2A3A", 30);
    EXPECT_GT(Pixels(70, 896, 125, 928, true), 10) << "coin count in ink";
    Expect("offer price button", {410, 700}, "#D9A441", 36);
    EXPECT_GT(Pixels(150, 500, 390, 940, true), 100) << "shop title and amounts";
    Expect("board faded", tile, "#1E2A3A", 8);
    Expect("hint faded", {400, 72}, "#1E2A3A", 8);

    // Found words, longest first, in ink on the panel.
    HudSeam::Level().foundWords = {"CAT", "STAR", "ARTS"};
    built.hud->tabs[HUDView::FOUND_WORDS_TAB]->button->Press();
    Draw("hud-found-words");
    Expect("found-words panel", {30, 400}, "#FFFDF8", 12);
    EXPECT_GT(Pixels(60, 768, 260, 806, true), 20) << "first line";
    EXPECT_GT(Pixels(60, 690, 260, 728, true), 10) << "third line";
    EXPECT_EQ(built.hud->foundWordsContent->ShownWords(), (std::vector<std::string>{"ARTS", "STAR", "CAT"}));

    // Settings with vibration switched off: gold and slate tracks, the terracotta quit button.
    built.hud->tabs[HUDView::SETTINGS_TAB]->button->Press();
    built.hud->settingsContent->_vibration.button->Press();
    Draw("hud-settings");
    Expect("settings tab", {468, 912}, "#FFFDF8", 30);
    Expect("music switch on", {404, 742}, "#D9A441", 24);
    Expect("vibration switch off", {452, 552}, "#8A94A6", 24);
    Expect("quit button", {360, 400}, "#C8553D", 24);
    EXPECT_GT(Pixels(180, 720, 330, 765, true), 20) << "music label";
    EXPECT_EQ(built.hud->settingsContent->_music.label->GetText(), "Music");

    // Back to the board.
    built.hud->tabs[HUDView::SETTINGS_TAB]->button->Press();
    Draw("hud-back");
    Expect("board again", tile, "#F6F1E7", 24);
    Expect("hint again", {400, 72}, "#2F7F86", 30);

    // The rewarded hint offered in the HUD's place under the level box.
    RewardedHintButtonView* rewarded = built.hud->RewardedHintButton;
    rewarded->SetLabel(Quenor::Ostrel::Localization::GetText("LastWordHintButton"));
    rewarded->Show(false, RewardedHintPlacement::Hud);
    Draw("hud-rewarded-hint");
    Expect("rewarded hint button", {360, 766}, "#D9A441", 40);
    EXPECT_GT(Pixels(200, 755, 370, 790, true), 20) << "its label";
}

// Points on their way from the preview to the HUD's counter: the badge in flight with its particle
// trail behind, back in its pool once it lands, and the same trail objects flying the next word.
TEST_F(HudScreenshot, PointsFlyWithTheirTrailFromThePreviewToTheCounter) {
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 2 of EN did not load";
    for (int i = 0; i < 30; ++i) Frame();
    BoardViewTemplate::RegisterTemplates();
    Quenor::Kelvar::ObjectPoolModel<PreviewPointTrail> model;
    model.MinimumCount = 2;
    model.ParentTransform = Engine::GameObject::Create("Trails");
    model.PrefabGetter = [] { return Engine::Templates::Get(PreviewPointTrail::Template)->GetComponent<PreviewPointTrail>(); };
    PreviewPointTrailPool pool;
    pool.Build(model);
    ASSERT_EQ(pool.InactiveCount(), 2u);

    BoardView* view = driver->boardView;
    const std::vector<HexagonTileController*> word(driver->Tiles().begin(), driver->Tiles().begin() + 3);
    CorrectWordSubmitAnimator animator;
    animator.AnimationComponentHelper = {&driver->Animator(), view, view->GetGameplayHint(), built.hud};
    animator.PointTrailPool = &pool;
    animator.Word = "ABC";
    animator.SelectedTiles = word;
    animator.PointScore = 30;
    animator.remainingScoreValue = {40, 10};
    animator.Animate();
    EXPECT_EQ(pool.InactiveCount(), 1u) << "the flight takes one trail from the pool";
    auto flying = [&] {
        for (PreviewPointTrail* t : built.hud->GameObject()->GetComponentsInChildren<PreviewPointTrail>(false)) return t;
        return static_cast<PreviewPointTrail*>(nullptr);
    };
    for (int i = 0; i < 24; ++i) Frame();   // 0.4 s: on its way, 0.2 s into the 0.35 s flight
    PreviewPointTrail* trail = flying();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->ParticleSystem()->IsEmitting());
    EXPECT_GT(trail->ParticleSystem()->ParticleCount(), 5);
    const Engine::Vector3 from = view->Preview()->Point()->GameObject()->Position();
    const Engine::Vector3 to = built.hud->levelContent->counterText->GameObject()->Position();
    const Engine::Vector3 at = trail->GameObject()->Position();
    EXPECT_GT(at.y, from.y + 10) << "on its way up";
    EXPECT_LT(at.y, to.y - 10) << "not there yet";
    Draw("gameplay-points-trail", 0);
    const Engine::Color badge = trail->BackgroundRenderer()->Color();
    const Color32 centre = At({at.x, at.y});
    EXPECT_NEAR(centre.r, badge.r * 255, 30);
    EXPECT_NEAR(centre.g, badge.g * 255, 30);
    EXPECT_NEAR(centre.b, badge.b * 255, 30);
    // Behind the badge, where it came from, its particles light the backdrop.
    const Vector2 dir = Vector2(from.x - at.x, from.y - at.y).Normalized();
    const Vector2 behind = Vector2(at.x, at.y) + dir * 30.0f;
    auto lit = [&] {
        int n = 0;
        for (const Color32& c : s_renderer->ReadPixels(static_cast<int>(behind.x) - 12, static_cast<int>(behind.y) - 12, 24, 24))
            n += std::abs(c.r - 0x1E) + std::abs(c.g - 0x2A) + std::abs(c.b - 0x3A) > 40;
        return n;
    };
    const int withParticles = lit();
    trail->ParticleSystem()->StopEmittingAndClear();
    Draw("gameplay-points-trail-without-particles", 0);
    EXPECT_GT(withParticles, lit() + 20) << "the trail behind the flying points";

    for (int i = 0; i < 60; ++i) Frame();   // 1.4 s: landed
    EXPECT_EQ(pool.InactiveCount(), 2u) << "back in its pool once it lands";
    EXPECT_FALSE(trail->GameObject()->ActiveSelf());
    EXPECT_EQ(trail->ParticleSystem()->ParticleCount(), 0);
    EXPECT_EQ(built.hud->levelContent->counterText->GetText(), "10");

    // The next word flies one of the same two trails: nothing new is made.
    animator.Animate();
    for (int i = 0; i < 24; ++i) Frame();
    PreviewPointTrail* next = flying();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GameObject()->Parent(), built.hud->GameObject());
    std::size_t trails = 0;
    for (Engine::GameObject* root : {built.hud->GameObject(), model.ParentTransform})
        trails += root->GetComponentsInChildren<PreviewPointTrail>(true).size();
    EXPECT_EQ(trails, 2u);
    EXPECT_GT(next->ParticleSystem()->ParticleCount(), 5) << "a reused trail plays its particles again";
}

}  // namespace
