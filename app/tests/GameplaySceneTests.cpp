// The "Gameplay" scene opened by name, as `lexora --scene Gameplay` does: once the project context
// exists, the board context shows the current level's board.
#include <gtest/gtest.h>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "app/Scenes.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "architecture/ContextExtensions.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/composition/GameplayScene.h"
#include "framework/core/Initializer.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameStreams.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/SavedLevel.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/HudView.h"
#include "game/gameplay/Utf.h"
#include "game/hud/CongratsView.h"
#include "game/gameplay/rewarded/RewardedHintButtonViewController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "framework/core/Localization.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/ads/mediation/max/MaxControllers.h"
#include "game/core/data/RCService.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Lexora::AppTesting::GameplaySceneTest;

TEST_F(GameplaySceneTest, OpensByNameWithTheCurrentLevelsBoard) {
    Engine::Testing::TemporaryPersistentData store;
    Lexora::App::RegisterScenes();
    GameContextTemplates::Register();
    Quenor::Kelvar::RootContextCreator::LoadContexts();
    ASSERT_TRUE(Engine::SceneManager::Exists("Gameplay"));
    Engine::SceneManager::LoadScene("Gameplay");
    Step();
    // The scene waits while the start-up hold lasts.
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>(), nullptr);
    Quenor::Ostrel::Initializer::StartLoadingProcess();
    for (int i = 0; i < 200 && Quenor::Ostrel::Initializer::LoaderHoldRequired(); ++i) Step();
    ASSERT_FALSE(Quenor::Ostrel::Initializer::LoaderHoldRequired());
    Step();
    Step();
    auto* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->Tiles().empty());
    ASSERT_NE(driver->boardView, nullptr);
    EXPECT_EQ(driver->boardView->GetBoardRenderingManager()->TilesCount(), static_cast<int>(driver->Tiles().size()));
}

// A word traced with the pointer on level 1 is checked against the word graph, scored, recorded and
// saved by the board controller and shown found; tracing the level's words wins it through the streams.
TEST_F(GameplaySceneTest, TracedWordsAreCheckedScoredSavedAndWinTheLevel) {
    constexpr int W = 540, H = 960;
    std::string error;
    auto renderer = Engine::Renderer::CreateHeadless(W, H, &error);
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Application::SetScreenSize(W, H);
    Engine::Testing::TemporaryPersistentData store;
    PersistentDataService::SetString("Language", "EN");
    auto* driver = Open();
    ASSERT_NE(driver, nullptr);
    auto board = std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller());
    ASSERT_TRUE(board) << "the board context's controller drives the scene";
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of EN did not load";
    auto dictionary = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
    ASSERT_TRUE(dictionary->CurrentLoad());
    dictionary->CurrentLoad()->WaitUntilRead();
    Step();
    // The tiles rise in row by row; the board opens to touches when they have appeared.
    ASSERT_NE(driver->LoadAnimator(), nullptr);
    EXPECT_FALSE(board->IsBoardInteractable());
    EXPECT_FALSE(driver->boardView->IsInteractable());
    StepFor(1.2);
    ASSERT_TRUE(driver->TilesAppeared());
    ASSERT_TRUE(board->IsBoardInteractable());
    ASSERT_TRUE(driver->boardView->IsInteractable());

    BoardView* view = driver->boardView;
    // The tutorial word of level 1.
    const auto& cat = board->FindTilesForWord("CAT");
    ASSERT_TRUE(cat) << "CAT is not on level 1's board";
    const std::vector<HexagonTileController*> catTiles = *cat;
    Trace(view, catTiles);
    EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(board->Score(), 1);
    auto saved = SavedLevel::Read(GameMode::Normal);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->foundWords, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(saved->currentPoints, 1);
    EXPECT_TRUE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(driver->ShownSubmitState(), SubmitState::CorrectWord);

    // The word's run is over, the tiles still show the word's style until it is cleared.
    for (int i = 0; i < 24; ++i) Step(1.0 / 60);
    Engine::Canvas::ForceUpdateCanvases();
    Engine::DrawList list;
    list.clearColor = BoardLook::Hex("#1E2A3A");
    Engine::UIRenderer::BuildDrawList(list);
    renderer->Draw(list);
    if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) renderer->SaveScreenshot(std::string(keep) + "/gameplay-found-word.png");
    const std::string path = (std::filesystem::temp_directory_path() / ("lexora-found-" + std::to_string(getpid()) + ".png")).string();
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    std::filesystem::remove(path);
    auto expect = [&](const char* what, Engine::Vector2 p, const char* hex, int tol) {
        const auto px = renderer->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
        ASSERT_FALSE(px.empty());
        const Engine::Color32 got = px[0], want(BoardLook::Hex(hex));
        EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
            << what << " at (" << p.x << ", " << p.y << "): " << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << " instead of "
            << hex;
    };
    const Engine::Vector2 aside(24, -14);
    for (HexagonTileController* t : catTiles) expect("found tile", TileCentre(view, t) + aside, "#5FA36A", 18);
    for (HexagonTileController* t : driver->Tiles())
        if (std::find(catTiles.begin(), catTiles.end(), t) == catTiles.end()) {
            expect("plain tile", TileCentre(view, t) + aside, "#F6F1E7", 18);
            break;
        }

    // The same word again is already found: no points, shown slate; a new trace takes it off.
    Trace(view, catTiles);
    EXPECT_EQ(board->Score(), 1);
    EXPECT_EQ(driver->ShownSubmitState(), SubmitState::AlreadyFound);

    // The level's placed words until the points are reached: the level ends and the next one is current.
    const int level = PersistentDataService::GetInt("CurrentLevel");
    const auto placed = board->LiveLevelModel()->placedWords;
    for (const std::string& word : placed) {
        if (board->GetCompletionPercent() >= 1.0f) break;
        if (std::find(board->FoundWords().begin(), board->FoundWords().end(), word) != board->FoundWords().end()) continue;
        const auto& tiles = board->FindTilesForWord(word);
        ASSERT_TRUE(tiles) << word;
        const std::vector<HexagonTileController*> copy = *tiles;
        Trace(view, copy);
    }
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), std::max(1, level) + 1);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
}

// A refused word stays in the preview as its path clears, then the preview rises and fades out in a
// quarter of a second: the player sees the word was not taken.
TEST_F(GameplaySceneTest, ARefusedWordRisesAndFadesInThePreview) {
    Engine::Testing::TemporaryPersistentData store;
    GameplayBoardDriver* driver = nullptr;
    auto board = OpenLevel(1, driver);
    ASSERT_TRUE(board) << "level 1 of EN did not load";
    // The longest placed word traced backwards: a path of the board that spells no word.
    std::string longest;
    for (const std::string& w : board->LiveLevelModel()->placedWords)
        if (w.size() > longest.size()) longest = w;
    const std::string backwards(longest.rbegin(), longest.rend());
    ASSERT_TRUE(board->FindTilesForWord(longest));
    std::vector<HexagonTileController*> tiles = *board->FindTilesForWord(longest);
    std::reverse(tiles.begin(), tiles.end());
    BoardPreview* preview = driver->boardView->Preview();
    ASSERT_NE(preview, nullptr);
    const float restY = preview->RectTransform()->AnchoredPosition().y;
    const float restX = preview->RectTransform()->AnchoredPosition().x;
    Trace(driver->boardView, tiles);
    EXPECT_TRUE(board->FoundWords().empty());
    ASSERT_TRUE(preview->GameObject()->ActiveInHierarchy()) << "the refused word is shown";
    EXPECT_EQ(preview->GetText(), "<b>" + backwards + "</b>");
    // It turns red and shakes side to side while it rises.
    float widest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Step(1.0 / 60);
        widest = std::max(widest, std::abs(preview->RectTransform()->AnchoredPosition().x - restX));
    }
    const Engine::Color red = preview->Background()->Color();
    EXPECT_GT(red.r, red.g + 0.3f) << "red, not the traced word's colour";
    EXPECT_GT(widest, 5.0f) << "it shakes";
    Step(0.1 - 6.0 / 60);
    EXPECT_GT(preview->RectTransform()->AnchoredPosition().y, restY) << "it rises";
    EXPECT_LT(preview->CanvasGroup()->Alpha(), 1.0f) << "and fades";
    EXPECT_GT(preview->CanvasGroup()->Alpha(), 0.0f);
    StepFor(0.3, 1.0 / 60);
    EXPECT_FALSE(preview->GameObject()->ActiveSelf()) << "gone after a quarter of a second";
}

// The hint button tapped on level 3 with no hint owned buys one with coins and the board outlines
// the best word.
TEST_F(GameplaySceneTest, TheHintButtonsTapOutlinesTheBestWord) {
    constexpr int W = 540, H = 960;
    std::string error;
    auto renderer = Engine::Renderer::CreateHeadless(W, H, &error);
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Application::SetScreenSize(W, H);
    Engine::Testing::TemporaryPersistentData store;
    GameplayBoardDriver* driver = nullptr;
    auto board = OpenLevel(3, driver);
    ASSERT_TRUE(board) << "level 3 of EN did not load";
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    auto* buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    ASSERT_TRUE(hud && buttons);
    EXPECT_EQ(hud->levelContent->numberTitle->GetText(), "3") << "the HUD shows the level being played";
    auto inventory = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<PlayerInventory>();
    // A player with coins and no hint.
    inventory->AddCurrency<Hint>(-inventory->Get<Hint>(), "test");
    inventory->AddCurrency<Coin>(250, "test");
    const int coins = inventory->Get<Coin>();
    const int price = RCService::GetHintCoinParityConfig()->GetHintCoinParity(0);
    ASSERT_GE(coins, price);
    TapOn(buttons->_gameplayHintButton->rect);
    for (int i = 0; i < 30; ++i) Step(1.0 / 60);
    EXPECT_TRUE(board->OutlineHint().IsValid()) << "the board took the hint";
    EXPECT_EQ(board->OutlineHint().UsageCount(), 1);
    EXPECT_EQ(inventory->Get<Coin>(), coins - price);
    EXPECT_EQ(hud->coinText->GetText(), std::to_string(coins - price)) << "the HUD shows what the inventory holds";
    EXPECT_EQ(driver->boardView->GetBoardRenderingManager()->HintedRenderer()->RenderedTilesCount(), 1);
}

// A long word on a level past the tutorials: once its points have flown, the HUD's level box gives way
// to a praise for its length, in the player's language, with its haptic pulse; the screen shows it.
TEST_F(GameplaySceneTest, ALongWordShowsItsPraiseWithItsPulse) {
    constexpr int W = 540, H = 960;
    std::string error;
    auto renderer = Engine::Renderer::CreateHeadless(W, H, &error);
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Application::SetScreenSize(W, H);
    Engine::Testing::TemporaryPersistentData store;
    Quenor::Ostrel::PersistentData::Set<bool>("Vibration", true);
    HapticsTesting::Reset();
    GameplayBoardDriver* driver = nullptr;
    auto board = OpenLevel(6, driver);
    ASSERT_TRUE(board) << "level 6 of EN did not load";
    ASSERT_TRUE(board->IsBoardInteractable());
    // The praise sits in the HUD's level box.
    auto* congrats = Engine::SceneManager::FindObjectOfType<CongratsView>();
    ASSERT_TRUE(congrats && congrats->GameObject()->Parent()) << "the level box carries no praise";
    Engine::CanvasGroup* levelBox = congrats->GameObject()->Parent()->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(levelBox, nullptr);
    CongratsText* praise = congrats->_congratsText;
    ASSERT_NE(praise, nullptr);
    EXPECT_FALSE(praise->GameObject()->ActiveSelf());

    // The longest placed word of five letters or more that does not end the level.
    std::string word;
    for (const std::string& w : board->LiveLevelModel()->placedWords) {
        const auto length = Utf::ToUtf16(w).size();
        if (length < 5 || length <= Utf::ToUtf16(word).size()) continue;
        if (board->Score() + board->GetScoreOfWord(w) >= board->MaxScore()) continue;
        if (board->FindTilesForWord(w)) word = w;
    }
    ASSERT_FALSE(word.empty()) << "level 6 has no long word short of its points";
    const int length = static_cast<int>(Utf::ToUtf16(word).size());
    const std::vector<HexagonTileController*> tiles = *board->FindTilesForWord(word);
    HapticsTesting::ClearPlayedPulses();
    Trace(driver->boardView, tiles);
    ASSERT_NE(std::find(board->FoundWords().begin(), board->FoundWords().end(), word), board->FoundWords().end());

    // The praise follows the points' flight; it is on screen once it has faded in.
    bool shown = false;
    for (int i = 0; i < 240 && !shown; ++i) {
        Step(1.0 / 60);
        shown = praise->GameObject()->ActiveInHierarchy() && praise->canvasGroup->Alpha() > 0.98f &&
                std::abs(praise->GameObject()->LocalScale().x - 1.0f) < 0.01f;
    }
    ASSERT_TRUE(shown) << "no praise for " << word;
    const std::string text = praise->_text->GetText();
    std::vector<std::string> allowed;
    const int listLength = std::min(length, 9);
    for (int n = 1; n <= (listLength == 9 ? 1 : 2); ++n)
        allowed.push_back(Quenor::Ostrel::Localization::GetText(std::to_string(listLength) + "LetterCongrats" + std::to_string(n)));
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), text), allowed.end()) << "\"" << text << "\" for " << length << " letters";
    const auto& pulses = HapticsTesting::PlayedPulses();
    const auto pulse = CongratsView::PraisePulse(length, Engine::Application::Platform());
    EXPECT_NE(std::find(pulses.begin(), pulses.end(), pulse), pulses.end()) << "the praise's haptic was not sent";
    EXPECT_LT(levelBox->Alpha(), 0.05f) << "the level box gives way to the praise";

    Engine::Canvas::ForceUpdateCanvases();
    Engine::DrawList list;
    list.clearColor = BoardLook::Hex("#1E2A3A");
    Engine::UIRenderer::BuildDrawList(list);
    renderer->Draw(list);
    if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) renderer->SaveScreenshot(std::string(keep) + "/gameplay-praise.png");
    auto pixel = [&](Engine::Vector2 p) {
        const auto px = renderer->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
        return px.empty() ? Engine::Color32() : px[0];
    };
    auto near = [](Engine::Color32 got, const char* hex, int tol) {
        const Engine::Color32 want(BoardLook::Hex(hex));
        return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
    };
    const Engine::Vector3 c3 = praise->GameObject()->TransformPoint({0, 0, 0});
    const Engine::Vector2 centre(c3.x, c3.y);
    const float half = praise->rect->SizeDelta().x / 2;
    // The gold pill near its ends, the ink of its text across its middle.
    for (float dx : {-half + 16, half - 16}) {
        const auto got = pixel(centre + Engine::Vector2(dx, 0));
        EXPECT_TRUE(near(got, "#D9A441", 24)) << "pill at " << dx << ": " << int(got.r) << ", " << int(got.g) << ", " << int(got.b);
    }
    int ink = 0;
    for (float dx = -half + 30; dx < half - 30; dx += 2) ink += near(pixel(centre + Engine::Vector2(dx, 0)), "#2B2B2B", 60);
    EXPECT_GT(ink, 3) << "no text drawn on the praise";
}

// While a word is traced the preview animator writes each added letter in and shows a valid word's
// points.
TEST_F(GameplaySceneTest, TheTracedWordIsWrittenIntoThePreviewWithItsPoints) {
    Engine::Testing::TemporaryPersistentData store;
    GameplayBoardDriver* driver = nullptr;
    auto board = OpenLevel(6, driver);
    ASSERT_TRUE(board) << "level 6 of EN did not load";
    std::string word;
    for (const std::string& w : board->LiveLevelModel()->placedWords)
        if (Utf::ToUtf16(w).size() >= 4 && board->FindTilesForWord(w)) { word = w; break; }
    ASSERT_FALSE(word.empty()) << "level 6 has no word of four letters";
    const std::vector<HexagonTileController*> tiles = *board->FindTilesForWord(word);
    BoardPreview* preview = driver->boardView->Preview();
    ASSERT_TRUE(preview && preview->TextFader() && preview->Point());

    Engine::Input::QueueMouseButton(0, true, TileCentre(driver->boardView, tiles[0]));
    Step(1.0 / 60);
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        Engine::Input::QueueMouseMove(TileCentre(driver->boardView, tiles[i]));
        Step(1.0 / 60);
        const std::string prefix = Utf::ToUtf8(Utf::ToUtf16(word).substr(0, i + 1));
        EXPECT_EQ(preview->GetText(), "<b>" + prefix + "</b>");
        EXPECT_LT(preview->TextFader()->Value(), 1.0f) << "the added letter of " << prefix << " is written in";
        StepFor(0.3);
        EXPECT_FLOAT_EQ(preview->TextFader()->Value(), 1.0f) << prefix;
    }
    // The whole word is a placed one: its points show beside it.
    EXPECT_TRUE(preview->Point()->GameObject()->ActiveSelf());
    EXPECT_EQ(preview->Point()->Text()->GetText(), std::to_string(board->GetScoreOfWord(word)));
    Engine::Input::QueueMouseButton(0, false, TileCentre(driver->boardView, tiles.back()));
    Step(1.0 / 60);
}

// A level whose rewarded hint is offered: other words traced until the best one left would win it.
class RewardedHintSceneTest : public GameplaySceneTest {
protected:
    struct Offered {
        std::shared_ptr<NormalGameBoardController> board;
        std::string best;
        std::vector<HexagonTileController*> tiles;
        std::shared_ptr<RewardedHintButtonViewController> controller;
    };
    // The level of EN with the rewarded hint switched on and offered; its button tapped, the ad
    // starting.
    std::optional<Offered> TapTheOfferedRewardedHint(GameplayBoardDriver*& driver, int level = 6) {
        Offered o;
        o.board = OpenLevel(level, driver);
        if (!o.board) return Fail("level " + std::to_string(level) + " of EN did not load");
        // The rewarded hint switched on (a save of a switched-off one drops its traces).
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict["last_word_hint_parameters_v2"] =
            R"({"isActive":true,"minLevel":1,"delaySeconds":0,"placement":0,"variant":0})";
        RCService::Reset();
        const auto best = o.board->GetPossibleHintedWord();
        if (!best) return Fail("no word to hint");
        o.best = *best;
        o.tiles = *o.board->FindTilesForWord(*best);
        o.controller = std::dynamic_pointer_cast<RewardedHintButtonViewController>(
            Quenor::Kelvar::SceneContextCreator::sceneContext()->Resolve<IRewardedHintButtonViewController>());
        if (!o.controller) return Fail("no rewarded hint button");
        // No other word scores more than the best, so none of them wins the level first.
        WaitForAdFill();
        for (const std::string& w : std::vector<std::string>(o.board->LiveLevelModel()->placedWords)) {
            if (o.controller->Visible()) break;
            if (w == *best) continue;
            if (const auto path = o.board->FindTilesForWord(w)) Trace(driver->boardView, *path);
            StepFor(0.5, 1.0 / 30);
        }
        if (!o.controller->Visible() || !o.controller->View())
            return Fail(std::string("the rewarded hint was never offered; rewarded ad ready: ") +
                        (Quenor::Ostrel::Ads::RewardedVideo().IsReady() ? "yes" : "no"));
        // The player's tap on the button starts the network's ad, which pays at the end of its watch.
        TapOn(o.controller->View()->ButtonTransform());
        return o;
    }
    static std::optional<Offered> Fail(const std::string& why) {
        ADD_FAILURE() << why;
        return std::nullopt;
    }
};

// The rewarded ad watched to its end: the best unfound word is outlined on the board for the rest of
// the level, the normal hint locks, and the saved level keeps the reveal for a restart.
TEST_F(RewardedHintSceneTest, AWatchedRewardedVideoRevealsTheBestWordAndSavesIt) {
    Engine::Testing::TemporaryPersistentData store;
    GameplayBoardDriver* driver = nullptr;
    const auto offered = TapTheOfferedRewardedHint(driver);
    ASSERT_TRUE(offered);
    const auto& [board, best_, tiles, controller] = *offered;
    const std::optional<std::string> best = best_;
    StepFor(TestAdSdk::COUNTDOWN_SECONDS / 2);
    EXPECT_FALSE(board->LiveLevelModel()->rewardedHintWasUsed) << "nothing before the ad ends";
    WatchAdPage();
    EXPECT_TRUE(controller->Consumed());
    const LevelModel& live = *board->LiveLevelModel();
    EXPECT_TRUE(live.rewardedHintWasUsed);
    EXPECT_EQ(live.rewardedHintWord, *best);
    EXPECT_EQ(live.rewardedHintVariant, RewardedHintVariant::OutlineWord);
    for (HexagonTileController* t : tiles) EXPECT_TRUE(t->IsHinted());
    EXPECT_EQ(driver->boardView->GetBoardRenderingManager()->HintedRenderer()->RenderedTilesCount(), static_cast<int>(tiles.size()));

    // The outline locks the normal hint: a hint tap takes nothing.
    auto inventory = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<PlayerInventory>();
    auto* buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    ASSERT_NE(buttons, nullptr);
    inventory->AddCurrency<Coin>(250, "test");   // the coins would pay for it
    const int coins = inventory->Get<Coin>(), hints = inventory->Get<Hint>();
    StepFor(0.5, 1.0 / 30);
    EXPECT_FALSE(buttons->_gameplayHintButton->Interactable()) << "the outline locks the hint button";
    TapOn(buttons->_gameplayHintButton->rect);
    EXPECT_EQ(inventory->Get<Coin>(), coins);
    EXPECT_EQ(inventory->Get<Hint>(), hints);

    auto saved = SavedLevel::Read(GameMode::Normal);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->rewardedHintWasUsed);
    EXPECT_EQ(saved->rewardedHintWord, *best);
    for (HexagonTileController* t : tiles) {
        const auto c = t->Coordinate();
        const auto it = std::find_if(saved->tilesModels.begin(), saved->tilesModels.end(),
                                     [&](const HexagonTileModel& m) { return m.x == c.x && m.y == c.y; });
        ASSERT_NE(it, saved->tilesModels.end());
        EXPECT_TRUE(it->isHinted) << "tile " << c.x << "," << c.y;
    }

    // The same level started again from its save: the outline is back, the hint stays locked and the
    // button offers nothing more.
    board->CleanupBoardForReload();
    Quenor::Kelvar::ContextExtensions::PlayStream(board.get(), std::make_shared<LevelStartStream>(6, 6, GameMode::Normal));
    StepFor(1.5);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_TRUE(board->LiveLevelModel()->rewardedHintWasUsed);
    const auto& again = board->FindTilesForWord(*best);
    ASSERT_TRUE(again);
    for (HexagonTileController* t : *again) EXPECT_TRUE(t->IsHinted());
    EXPECT_TRUE(controller->Consumed());
    StepFor(1.0, 1.0 / 30);
    buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    TapOn(buttons->_gameplayHintButton->rect);
    EXPECT_EQ(inventory->Get<Coin>(), coins) << "the restored outline keeps the normal hint locked";
    EXPECT_EQ(inventory->Get<Hint>(), hints);
}

// Rules naming the default network: its desktop layer fills the rewarded ad and plays it on the
// test-ad page, and the ad watched to its end grants the hint.
TEST_F(RewardedHintSceneTest, RulesNamingMaxPlayTheRewardedHintThroughTheTestAdPage) {
    Engine::Testing::TemporaryPersistentData store;
    adNetwork = "max";
    GameplayBoardDriver* driver = nullptr;
    // Another level than the other test's, whose save the process may still hold.
    const auto offered = TapTheOfferedRewardedHint(driver, 7);
    ASSERT_TRUE(offered);
    EXPECT_NE(dynamic_cast<Quenor::Ostrel::Monetization::Internal::MaxRewardedController*>(&Quenor::Ostrel::Ads::RewardedVideo()), nullptr);
    ASSERT_NE(TestAdPage::Current(), nullptr) << "the ad plays on the test-ad page";
    StepFor(TestAdSdk::COUNTDOWN_SECONDS / 2);
    EXPECT_FALSE(offered->board->LiveLevelModel()->rewardedHintWasUsed) << "nothing before the ad ends";
    WatchAdPage();
    EXPECT_TRUE(offered->controller->Consumed());
    EXPECT_TRUE(offered->board->LiveLevelModel()->rewardedHintWasUsed);
    EXPECT_EQ(offered->board->LiveLevelModel()->rewardedHintWord, offered->best);
}

}  // namespace
