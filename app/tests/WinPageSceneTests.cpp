// The win page in the headless "Gameplay" scene, reached as a player reaches it: the level's words
// traced with the pointer; the page drawn and probed, its continue button tapped by the pointer; the
// tutorial levels of the new flow moving on in place without the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/Scenes.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/Initializer.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/hud/CongratsView.h"
#include "game/hud/HudView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/core/language/Language.h"
#include "game/hud/HudView.h"
#include "game/ui/tests/LabelFitSupport.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"

namespace {

namespace K = Quenor::Kelvar;
constexpr int WinPageW = 540, WinPageH = 960;

class WinPageSceneTest : public Lexora::AppTesting::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        renderer = Engine::Renderer::CreateHeadless(WinPageW, WinPageH, &error);
        Engine::Application::SetScreenSize(WinPageW, WinPageH);
        // Interstitials from the first level, with no pause between them.
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict["DEZ_inter_config"] = R"({"min_level":0,"default":0,"change":0,"minimum":0})";
    }
    void TearDown() override {
        GameplaySceneTest::TearDown();
    }
    // Opens the scene by name on `level` and waits for the board and the word graph.
    void Open(int level, const char* language = "EN") {
        PersistentDataService::SetString("Language", language);
        PersistentDataService::SetInt("CurrentLevel", level);
        driver = GameplaySceneTest::Open();
        ASSERT_NE(driver, nullptr);
        board = std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller());
        ASSERT_TRUE(board);
        auto dictionary = K::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
        ASSERT_TRUE(dictionary->CurrentLoad());
        dictionary->CurrentLoad()->WaitUntilRead();
        Step();
        // The tiles rise in row by row before the board takes a finger.
        for (int i = 0; i < 300 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
        ASSERT_TRUE(board->IsBoardInteractable());
        win = K::SceneContextCreator::sceneContext()->Resolve<LevelWinViewController>();
        K::RootContextCreator::BootstrapContext()->FollowEvent<LoadMenuSignal>(
            K::Callback<LoadMenuSignal&>([this](LoadMenuSignal& s) { menuLoads.push_back(s.isDaily); }), nullptr);
        K::RootContextCreator::BootstrapContext()->FollowEvent<PlayButtonClickSignal>(
            K::Callback<PlayButtonClickSignal&>([this](PlayButtonClickSignal&) { ++gameplayLoads; }), nullptr);
    }
    void Trace(const std::vector<HexagonTileController*>& tiles) { GameplaySceneTest::Trace(driver->boardView, tiles); }
    // The level's placed words until its points are reached.
    void TraceToWin() {
        const auto placed = board->LiveLevelModel()->placedWords;
        for (const std::string& word : placed) {
            if (board->GetCompletionPercent() >= 1.0f) break;
            const auto& tiles = board->FindTilesForWord(word);
            ASSERT_TRUE(tiles) << word;
            const std::vector<HexagonTileController*> copy = *tiles;
            Trace(copy);
        }
        ASSERT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    }
    void Draw(const char* name) {
        Engine::Canvas::ForceUpdateCanvases();
        for (int pass = 0; pass < 2; ++pass) {   // a text laid out in a pass that grows the glyph atlas draws on the next
            Engine::DrawList list;
            list.clearColor = BoardLook::Hex("#1E2A3A");
            Engine::UIRenderer::BuildDrawList(list);
            renderer->Draw(list);
        }
        if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) renderer->SaveScreenshot(std::string(keep) + "/" + name + ".png");
    }
    Engine::Color32 At(Engine::Vector2 p) {
        auto px = renderer->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
        return px.empty() ? Engine::Color32() : px[0];
    }
    void Expect(const char* what, Engine::Vector2 p, const char* hex, int tol = 20) {
        const Engine::Color32 got = At(p), want(BoardLook::Hex(hex));
        EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
            << what << " at (" << p.x << ", " << p.y << "): " << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << " instead of " << hex;
    }
    // Pixels brighter than `level` in every channel inside the element's screen rect.
    int LightPixelsIn(Engine::Component* c, int level = 200) {
        const Engine::Rect r = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject()));
        int n = 0;
        for (const auto& px : renderer->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)))
            n += px.r > level && px.g > level && px.b > level;
        return n;
    }
    static Engine::Vector2 CentreOf(Engine::Component* c) {
        const Engine::Rect r = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject()));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void TapAt(Engine::Vector2 p) {
        Engine::Input::QueueMouseButton(0, true, p);
        Step(1.0 / 30);
        Engine::Input::QueueMouseButton(0, false, p);
        Step(1.0 / 30);
    }

    std::string error;
    std::unique_ptr<Engine::Renderer> renderer;
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<NormalGameBoardController> board;
    std::shared_ptr<LevelWinViewController> win;
    std::vector<bool> menuLoads;
    int gameplayLoads = 0;
};

TEST_F(WinPageSceneTest, WinningLevelFourShowsThePageAndContinueTappedByThePointerGoesToTheMenu) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    Open(4);
    ASSERT_NE(win, nullptr);
    TraceToWin();
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 5);
    ASSERT_TRUE(win->isOpen()) << "the win page opens at the level end";
    auto* page = dynamic_cast<NormalLevelWinView*>(win->Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_levelCountText->GetText(), "4");
    EXPECT_EQ(page->_continueButton->buttonText->GetText(), "Continue") << "past the third level the button says continue";

    // The opening plays out (2.1 s + 3.5 s) and the loop starts.
    StepFor(6.0, 1.0 / 30);
    ASSERT_TRUE(win->LevelCompleteAnimator()->CurrentIsLoopingAnimation());
    Draw("win-page-level-4");
    Expect("backdrop", {20, 20}, "#1E2A3A");
    const Engine::Vector2 button = CentreOf(page->_continueButton);
    Expect("continue button", {button.x - 130, button.y}, "#D9A441", 24);
    EXPECT_GT(LightPixelsIn(page->_levelCountText), 300) << "the level number";
    EXPECT_GT(LightPixelsIn(page->_levelText), 60) << "the caption above it";
    EXPECT_FALSE(page->_sendToFriendButton->GameObject()->ActiveSelf()) << "no sharing without the platform services";

    // A pointer tap on continue: the test network's interstitial, and once the player closed it the menu.
    TapAt(button);
    EXPECT_EQ(TestAdSdk::Instance().Shows(Quenor::Ostrel::AdType::Inter), 1);
    ASSERT_NE(TestAdPage::Current(), nullptr);
    EXPECT_TRUE(menuLoads.empty());
    CloseAdPage();
    EXPECT_NE(TestAdPage::Current(), nullptr) << "an interstitial closes only once its countdown ended";
    WatchAdPage();
    EXPECT_EQ(TestAdPage::Current(), nullptr);
    EXPECT_EQ(menuLoads, (std::vector<bool>{false}));
    EXPECT_EQ(gameplayLoads, 0);
}

// The last word's praise pill and the page's "Level N" on the phone, a large phone and a tablet: the
// praise never stands over the page's titles nor the HUD's "Level N" under it.
TEST_F(WinPageSceneTest, TheLastWordsPraiseStaysOffTheLevelTitle) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    Open(4);
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    ASSERT_TRUE(hud && hud->levelContent && hud->levelContent->congratsView);
    CongratsView* praise = hud->levelContent->congratsView;
    TraceToWin();
    auto* page = dynamic_cast<NormalLevelWinView*>(win->Page());
    ASSERT_NE(page, nullptr);
    auto boxOf = [](Engine::Component* c) { return RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject())); };
    auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // A praise counts while it is drawn: active and not faded out.
    auto shown = [](CongratsText* p) {
        return p && p->GameObject()->ActiveInHierarchy() && (!p->canvasGroup || p->canvasGroup->Alpha() > 0.01f);
    };
    const struct {
        int width, height;
    } screens[] = {{540, 960}, {1080, 1920}, {1536, 2048}};
    // Through the opening (the praise plays as the page comes) and into its loop.
    for (double t = 0; t < 6.0; t += 0.25) {
        StepFor(0.25, 1.0 / 30);
        for (const auto& screen : screens) {
            Engine::Application::SetScreenSize(screen.width, screen.height);
            Engine::Canvas::ForceUpdateCanvases();
            for (CongratsText* p : {praise->_congratsText, praise->_specialCongratsText}) {
                if (!shown(p) || !win->isOpen()) continue;
                // The page's heading, "Level" and number, and the HUD's "Level N" it plays over.
                for (Engine::Component* title : std::initializer_list<Engine::Component*>{page->_levelEndText, page->_levelText, page->_levelCountText,
                                                                                         hud->levelContent->title, hud->levelContent->numberTitle})
                    EXPECT_FALSE(overlap(boxOf(p), boxOf(title)))
                        << p->GameObject()->Name() << " over " << title->GameObject()->Name() << " at " << screen.width << "x" << screen.height
                        << ", " << t << " s into the page";
            }
        }
        Engine::Application::SetScreenSize(WinPageW, WinPageH);
    }
    ASSERT_TRUE(win->isOpen());
    Draw("win-page-praise");
    // The caption's and the number's rects hold their light letters, no gold pill over them.
    EXPECT_GT(LightPixelsIn(page->_levelText), 60) << "the caption";
    EXPECT_GT(LightPixelsIn(page->_levelCountText), 300) << "the number";
}

// Levels 3 and 4 won in a row as a new player wins them (continue on the third page loads the fourth
// board): both pages draw their heading and button in the same faces.
TEST_F(WinPageSceneTest, TheThirdAndFourthPagesUseTheSameHeadingAndButtonFonts) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    struct Faces {
        int heading, caption, button;
        bool buttonBold;
        bool operator==(const Faces&) const = default;
    };
    auto facesOf = [](NormalLevelWinView* page) {
        return Faces{page->_levelEndText->FontSlot(), page->_levelText->FontSlot(), page->_continueButton->buttonText->FontSlot(),
                     page->_continueButton->buttonText->Bold()};
    };
    Open(3);
    TraceToWin();
    StepFor(6.0, 1.0 / 30);
    ASSERT_TRUE(win->isOpen());
    auto* third = dynamic_cast<NormalLevelWinView*>(win->Page());
    ASSERT_NE(third, nullptr);
    const Faces before = facesOf(third);
    TapAt(CentreOf(third->_continueButton));
    ASSERT_EQ(gameplayLoads, 1) << "continue on the third page plays on";
    // The next board as the scene switch builds it, its tiles risen.
    GameplayBoardDriver* next = nullptr;
    for (int i = 0; i < 300; ++i) {
        Step(1.0 / 30);
        next = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
        board = next ? std::dynamic_pointer_cast<NormalGameBoardController>(next->Controller()) : nullptr;
        if (next && next != driver && board && board->IsBoardInteractable()) break;
    }
    ASSERT_TRUE(next && next != driver && board && board->IsBoardInteractable()) << "the fourth board";
    driver = next;
    win = K::SceneContextCreator::sceneContext()->Resolve<LevelWinViewController>();
    ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), 4);
    EXPECT_NE(FontController::Instance(), nullptr) << "the new scene's fonts (Greek texts move faces through them)";
    TraceToWin();
    StepFor(6.0, 1.0 / 30);
    ASSERT_TRUE(win->isOpen());
    auto* fourth = dynamic_cast<NormalLevelWinView*>(win->Page());
    ASSERT_NE(fourth, nullptr);
    const Faces after = facesOf(fourth);
    EXPECT_TRUE(before == after) << "heading " << before.heading << "/" << after.heading << ", caption " << before.caption << "/"
                                 << after.caption << ", button " << before.button << "/" << after.button << ", bold "
                                 << before.buttonBold << "/" << after.buttonBold;
    // The faces the page asks for: the titles' serif and the buttons' bold sans.
    EXPECT_EQ(after.heading, 3);
    EXPECT_EQ(after.button, 2);
}

// The HUD, the bottom buttons and the win page in each of the twenty languages: every label fits its
// box (a long translation shrinks or wraps by words, never splits a word or runs past its box).
class WinPageLanguage : public WinPageSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WinPageLanguage, EveryLabelOfTheHudAndTheWinPageFitsItsBox) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    const std::string id = GetParam();
    Open(4, id.c_str());
    std::vector<std::string> misfits;
    auto collect = [&](const Engine::Component* root) {
        ASSERT_NE(root, nullptr);
        for (const std::string& label : LabelFit::NotFitting(root->GameObject())) misfits.push_back(label);
    };
    collect(Engine::SceneManager::FindObjectOfType<HUDView>());
    collect(Engine::SceneManager::FindObjectOfType<UIButtonView>());
    TraceToWin();
    StepFor(6.0, 1.0 / 30);
    ASSERT_TRUE(win->isOpen());
    if (id == "GR" || id == "RU") Draw(("win-page-" + id).c_str());
    collect(win->Page());
    EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}

std::vector<std::string> LanguageIds() {
    std::vector<std::string> ids;
    for (const LanguageInfo& language : LanguageHandler::Table()) ids.emplace_back(language.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Languages, WinPageLanguage, ::testing::ValuesIn(LanguageIds()), [](const auto& info) { return info.param; });

TEST_F(WinPageSceneTest, TheFirstTutorialLevelMovesOnInPlaceWithoutThePage) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    Open(1);
    const auto firstWords = board->LiveLevelModel()->placedWords;
    TraceToWin();
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 2);
    EXPECT_FALSE(win->isOpen());
    ASSERT_NE(win->LevelPassAnimator(), nullptr);
    // The last word's praise shows until the board changes; the next level starts with its level box.
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    ASSERT_TRUE(hud && hud->levelContent && hud->levelContent->congratsView);
    Engine::GameObject* special = hud->levelContent->congratsView->_specialCongratsText->GameObject();
    bool praised = false;
    for (int i = 0; i < 90 && board->LiveLevelModel() && board->LiveLevelModel()->placedWords == firstWords; ++i) {
        Step(1.0 / 30);
        praised = praised || special->ActiveSelf();
    }
    EXPECT_TRUE(praised) << "the level's last word earns the special praise";
    // 1 s pause, the slide out, the board change, the slide in.
    StepFor(2.2, 1.0 / 30);
    ASSERT_TRUE(board->LiveLevelModel());
    EXPECT_NE(board->LiveLevelModel()->placedWords, firstWords) << "the next level's board";
    EXPECT_FALSE(special->ActiveSelf()) << "the last level's praise is gone";
    EXPECT_FLOAT_EQ(hud->levelContent->canvasGroup->Alpha(), 1.0f) << "the level box shows again";
    // The last word faded the points to go: the new level shows them whole, with its own number.
    LevelContent* level = hud->levelContent;
    EXPECT_FLOAT_EQ(level->counterText->Color().a, 1.0f) << "the points to go";
    EXPECT_FLOAT_EQ(level->remainingScore->Color().a, 1.0f) << "their label";
    EXPECT_FLOAT_EQ(level->counterText->GameObject()->LocalScale().x, 1.0f);
    EXPECT_FALSE(level->remainingScore->GetText().empty());
    EXPECT_EQ(level->counterText->GetText(), std::to_string(board->LiveLevelModel()->requiredPoints));
    EXPECT_EQ(level->numberTitle->GetText(), "2");
    EXPECT_FALSE(driver->Tiles().empty());
    EXPECT_TRUE(board->FoundWords().empty());
    // The new board's tiles rise in before it takes a finger.
    for (int i = 0; i < 150 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
    EXPECT_TRUE(board->IsBoardInteractable());
    EXPECT_TRUE(menuLoads.empty());
    EXPECT_EQ(gameplayLoads, 0);
}

// The second tutorial level won in the run: the third moves in with the HUD set up for it (its number,
// its points to go, the hint button it is the first to show, open).
TEST_F(WinPageSceneTest, TheLevelAfterAnInRunWinShowsItsHudWhole) {
    if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << error;
    Engine::Testing::TemporaryPersistentData store;
    const int won = 2;
    Open(won);
    auto* buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->_gameplayHintButton->GameObject()->ActiveSelf()) << "the hint button from the third level";
    const auto firstWords = board->LiveLevelModel()->placedWords;
    TraceToWin();
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), won + 1);
    EXPECT_FALSE(win->isOpen()) << "a tutorial level moves on in place";
    for (int i = 0; i < 150 && board->LiveLevelModel() && board->LiveLevelModel()->placedWords == firstWords; ++i) Step(1.0 / 30);
    StepFor(2.2, 1.0 / 30);
    for (int i = 0; i < 150 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
    ASSERT_TRUE(board->IsBoardInteractable());
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    ASSERT_TRUE(hud && hud->levelContent);
    EXPECT_EQ(hud->levelContent->numberTitle->GetText(), std::to_string(won + 1));
    EXPECT_FLOAT_EQ(hud->levelContent->counterText->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(hud->levelContent->remainingScore->Color().a, 1.0f);
    EXPECT_EQ(hud->levelContent->counterText->GetText(), std::to_string(board->LiveLevelModel()->requiredPoints));
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    EXPECT_TRUE(hint->GameObject()->ActiveInHierarchy());
    EXPECT_TRUE(hint->Interactable());
    EXPECT_FLOAT_EQ(buttons->canvasGroup->Alpha(), 1.0f);
    Draw(("win-in-run-level-" + std::to_string(won + 1)).c_str());
    Expect("level tab", {200, 886}, "#2F7F86");
    Expect("hint button", {400, 72}, "#2F7F86", 30);
}

}  // namespace
