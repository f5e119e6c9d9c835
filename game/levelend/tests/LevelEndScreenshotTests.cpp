// The daily and the unfound-words win pages drawn headless with a word replay under way, probed
// where the backdrop, the small board's plain and traced tiles and the buttons must be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/UIRenderer.h"
#include "framework/ads/AdsStandIns.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/shell/composition/GameSignals.h"
#include "game/shell/composition/GameStreams.h"
#include "game/shell/composition/tests/ShellTestSupport.h"
#include "game/shell/data/PersistentDataService.h"
#include "game/shell/data/RCService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"

namespace {

namespace K = Quenor::Kelvar;
namespace Ads = Quenor::Ostrel::Ads;
constexpr int W = 540, H = 960;

class LevelEndScreenshot : public ShellTesting::ShellFixture {
protected:
    static void SetUpTestSuite() { s_renderer = Engine::Renderer::CreateHeadless(W, H, &s_error).release(); }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
    }
    void SetUp() override {
        ShellFixture::SetUp();
        if (!s_renderer) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless): " << s_error;
        s_renderer->SetScreenSize(W, H);
        Engine::Application::SetScreenSize(W, H);
        Engine::Sprites::Reset();
        Engine::FontFaces::Load();
        if (!Engine::SceneManager::FindObjectOfType<FontController>()) Engine::GameObject::Create("Fonts")->AddComponent<FontController>();
        RCService::Reset();
        fake = std::make_shared<Quenor::Ostrel::Testing::FakeRemoteConfigBackend>();
        Quenor::Ostrel::RemoteConfigManager::UseInstance(fake);
        fake->SetStatus(true);
        Ads::Interstitial::Reset();
        int index = 0;
        for (const char* name : {"LanguageSelection", "MainMenu", "Gameplay"}) Engine::SceneManager::Register(name, index++, [](Engine::Scene&) {});
    }
    void TearDown() override {
        Ads::Interstitial::Reset();
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        Engine::Sprites::Reset();
        ShellFixture::TearDown();
    }
    void OpenScene() {
        project = Project();
        auto* holder = Engine::GameObject::Create("GameplayScene");
        holder->SetActive(false);
        auto* creator = holder->AddComponent<K::SceneContextCreator>();
        creator->contextPrefab = Engine::Templates::Get(GameContextTemplates::GameplayScene);
        holder->SetActive(true);
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
        Bootstrap()->FollowEvent<LoadMenuSignal>(K::Callback<LoadMenuSignal&>([this](LoadMenuSignal&) { trace.push_back("menu"); }), nullptr);
    }
    static std::shared_ptr<LevelModel> Rows(std::vector<std::string> found) {
        auto model = std::make_shared<LevelModel>();
        model->width = 6;
        model->height = 3;
        const char* rows[] = {"ABCDEF", "GHIJK", "LMNO"};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; rows[y][x]; ++x) model->tilesModels.emplace_back(std::string(1, rows[y][x]), x, y);
        model->placedWords = {"ABCDEF", "LMNO", "GHIJK"};
        model->foundWords = std::move(found);
        return model;
    }
    void EndLevel(GameMode mode, int currentLevel, std::shared_ptr<LevelModel> model) {
        project->Resolve<IGameModeManager>()->SetGameMode(mode);
        PersistentDataService::SetInt("CurrentLevel", currentLevel);
        auto stream = std::make_shared<LevelEndStream>(true, mode);
        stream->finishedLevel = std::move(model);
        Bootstrap()->PlayStream(stream, nullptr);
    }
    void Run(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }
    void Draw(const std::string& name) {
        for (int pass = 0; pass < 2; ++pass) {   // a text laid out in a pass that grows the glyph atlas draws on the next
            Engine::Canvas::ForceUpdateCanvases();
            Engine::DrawList list;
            list.clearColor = BoardLook::Hex("#000000");
            Engine::UIRenderer::BuildDrawList(list);
            s_renderer->Draw(list);
        }
        if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR")) s_renderer->SaveScreenshot(std::string(keep) + "/" + name + ".png");
    }
    void Expect(const char* what, Engine::Vector2 p, const char* hex, int tol = 26) {
        auto px = s_renderer->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1);
        ASSERT_FALSE(px.empty());
        const Engine::Color32 got = px[0], want(BoardLook::Hex(hex));
        EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
            << what << " at (" << p.x << ", " << p.y << "): " << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << " instead of " << hex;
    }
    // A point of the tile's face beside its letter, on the screen.
    static Engine::Vector2 TileFace(BoardRenderingManager* m, int x, int y) {
        std::shared_ptr<BoardRenderingHexTile> tile;
        EXPECT_TRUE(m->TryGetTile(HexCoord(x, y), tile));
        if (!tile) return {};
        const Engine::Vector3 p = m->GameObject()->TransformPoint({tile->position.x + 24, tile->position.y - 16, 0});
        return {p.x, p.y};
    }
    int InkPixels(Engine::Component* c) {
        const Engine::Rect r = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject()));
        int n = 0;
        for (const auto& px : s_renderer->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)))
            n += px.r < 90 && px.g < 90 && px.b < 90;
        return n;
    }

    static inline Engine::Renderer* s_renderer = nullptr;
    static inline std::string s_error;
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    K::Context* project = nullptr;
    K::Context* scene = nullptr;
    std::vector<std::string> trace;
};

TEST_F(LevelEndScreenshot, TheDailyPageReplaysTheFirstFoundWord) {
    OpenScene();
    auto daily = scene->Resolve<DailyLevelWinViewController>();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO", "GHIJK", "ABCDEF"}));
    Run(1.0);
    daily->OnDailyTapToContinueClicked();   // the opening jumps to its end, the replays begin
    Run(2.5 * 3.5 / 15);                    // the third letter of LMNO is being selected
    DailyLevelWinView* page = daily->Page();
    Draw("daily-win-page-replay");
    BoardRenderingManager* m = page->boardRenderingManager;
    Expect("backdrop", {12, 12}, "#1E2A3A");
    Expect("a word still to come", TileFace(m, 2, 0), "#F6F1E7");
    Expect("the word being replayed", TileFace(m, 0, 2), "#D9A441", 40);
    Expect("its second letter", TileFace(m, 1, 2), "#D9A441", 40);
    const Engine::Rect button = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(page->continueButton->GameObject()));
    Expect("continue", {button.x + 24, button.y + button.height / 2}, "#D9A441", 30);
    EXPECT_GT(InkPixels(page->continueButton), 80) << "its label";
}

TEST_F(LevelEndScreenshot, TheUnfoundWordsPageTracesTheLongestUnfoundWord) {
    fake->live["level_end_unfound_words_parameters"] = R"({"isActive":true,"minLevel":5})";
    PersistentDataService::SetInt("CurrentLevel", 9);
    OpenScene();
    auto win = scene->Resolve<LevelWinViewController>();
    EndLevel(GameMode::Normal, 10, Rows({"GHIJK"}));
    auto* page = dynamic_cast<LevelWinUnfoundWords*>(win->Page());
    ASSERT_NE(page, nullptr) << "the configuration is active from level 5";
    LevelEndUnfoundWords* words = page->levelEndUnfoundWords;
    EXPECT_FALSE(words->UnfoundWordsHolder()->GameObject()->ActiveSelf()) << "hidden until the reveal";
    // The opening ends at 2.1 + 1.9 s; the interstitial is attempted, then the reveal traces ABCDEF.
    Run(4.1);
    EXPECT_EQ(Ads::Interstitial::ShowCount(), 1);
    ASSERT_NE(win->UnfoundWordsAppearAnimator(), nullptr);
    Run(0.5);
    EXPECT_TRUE(words->UnfoundWordsHolder()->GameObject()->ActiveSelf());
    ASSERT_EQ(words->UnfoundWordButtons().size(), 3u);
    EXPECT_EQ(words->UnfoundWordButtons()[0]->buttonText->GetText(), "ABCDEF");
    EXPECT_EQ(words->UnfoundWordButtons()[1]->buttonText->GetText(), "LMNO");
    EXPECT_FALSE(words->UnfoundWordButtons()[2]->GameObject()->ActiveSelf());
    EXPECT_FALSE(words->UnfoundWordButtons()[0]->IsInteractable()) << "until the reveal ends";
    Draw("unfound-words-win-page-replay");
    BoardRenderingManager* m = words->GetBoardRenderingManager();
    Expect("backdrop", {12, 12}, "#1E2A3A");
    Expect("the traced word's first letter", TileFace(m, 0, 0), "#D9A441", 40);
    Expect("a found word's tile", TileFace(m, 1, 1), "#F6F1E7");
    EXPECT_GT(InkPixels(words->UnfoundWordButtons()[0]), 60) << "the first word's label";

    // After the reveal a word button traces its word again; continue goes to the menu with no second ad.
    Run(0.4);
    ASSERT_TRUE(words->UnfoundWordButtons()[1]->IsInteractable());
    words->OnPressButton(1);
    Run(0.45);
    Draw("unfound-words-win-page-second-word");
    Expect("LMNO traced", TileFace(m, 3, 2), "#D9A441", 40);
    Expect("ABCDEF back to plain", TileFace(m, 0, 0), "#F6F1E7");
    win->OnUnfoundContinueButtonClicked();
    win->OnUnfoundContinueButtonClicked();
    EXPECT_EQ(trace, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(Ads::Interstitial::ShowCount(), 1);
}

}  // namespace
