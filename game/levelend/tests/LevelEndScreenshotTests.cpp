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
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "framework/core/Localization.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/levelend/tests/LevelEndTestSupport.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

namespace K = Quenor::Kelvar;
// The offscreen window in pixels, which also bounds the feedback answers below.
constexpr int W = 540, H = 960;
using LevelEndTesting::Rows;

// Adds pixel probes to the level-end fixture: a test runs the page to a chosen moment, calls Draw,
// then checks colours at points worked out from the live layout.
class LevelEndScreenshot : public ScreenshotTesting::Offscreen<LevelEndTesting::LevelEndFixture, W, H> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before fonts and sprites are touched.
        if (IsSkipped()) return;
        // Reset before and after each test, so that sprites do not carry over from one to the
        // next.
        Engine::Sprites::Reset();
        Engine::FontFaces::Load();
        // Created only when the scene has none, to avoid a second controller.
        if (!Engine::SceneManager::FindObjectOfType<FontController>()) Engine::GameObject::Create("Fonts")->AddComponent<FontController>();
    }
    void TearDown() override {
        Engine::Sprites::Reset();
        LevelEndFixture::TearDown();
    }
    void Draw(const std::string& name) {
        for (int pass = 0; pass < 2; ++pass) {   // a text laid out in a pass that grows the glyph atlas draws on the next
            Engine::Canvas::ForceUpdateCanvases();
            DrawCanvases(BoardLook::Hex("#000000"));
        }
        Keep(name);
    }
    // The one-pixel read comes first, so a failed read is reported as such and not as a wrong
    // colour. The assertion ends only this helper; the test goes on.
    void Expect(const char* what, Engine::Vector2 p, const char* hex, int tol = 26) {
        ASSERT_FALSE(s_renderer->ReadPixels(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1).empty());
        ExpectPixel(what, p, BoardLook::Hex(hex), hex, tol);
    }
    // A point of the tile's face beside its letter, on the screen.
    static Engine::Vector2 TileFace(BoardRenderingManager* m, int x, int y) {
        std::shared_ptr<BoardRenderingHexTile> tile;
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A
        // missing tile yields the origin.
        EXPECT_TRUE(m->TryGetTile(HexCoord(x, y), tile));
        if (!tile) return {};
        // The offset is in the board's own units and goes through the transform, so the probe
        // follows the board's fitted scale and position.
        const Engine::Vector3 p = m->GameObject()->TransformPoint({tile->position.x + 24, tile->position.y - 16, 0});
        return {p.x, p.y};
    }
    // Counts dark pixels in the component's rect, which shows that a label was drawn but not what
    // it says. The button colour #D9A441 is 217, 164, 65, so its red and green keep it out of the
    // count.
    int InkPixels(Engine::Component* c) {
        const Engine::Rect r = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject()));
        int n = 0;
        for (const auto& px : s_renderer->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)))
            n += px.r < 90 && px.g < 90 && px.b < 90;
        return n;
    }

};

TEST_F(LevelEndScreenshot, TheDailyPageReplaysTheFirstFoundWord) {
    OpenScene();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO", "GHIJK", "ABCDEF"}));
    Run(1.0);
    daily->OnDailyTapToContinueClicked();   // the opening jumps to its end, the replays begin
    Run(2.5 * 3.5 / 15);                    // the third letter of LMNO is being selected
    DailyLevelWinView* page = daily->Page();
    Draw("daily-win-page-replay");
    BoardRenderingManager* m = page->boardRenderingManager;
    Expect("backdrop", {12, 12}, "#1E2A3A");
    // This tile belongs to ABCDEF, the last of the three words, so it must still look plain.
    Expect("a word still to come", TileFace(m, 2, 0), "#F6F1E7");
    // The letters already traced are probed, not the one under way, whose fill is still changing.
    // The wider tolerance leaves room for the glow.
    Expect("the word being replayed", TileFace(m, 0, 2), "#D9A441", 40);
    Expect("its second letter", TileFace(m, 1, 2), "#D9A441", 40);
    const Engine::Rect button = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(page->continueButton->GameObject()));
    // Near the left edge at half height, to hit the button's face and not its label.
    Expect("continue", {button.x + 24, button.y + button.height / 2}, "#D9A441", 30);
    EXPECT_GT(InkPixels(page->continueButton), 80) << "its label";
}

// The feedback row asks its question beside two labelled answers, all inside the window.
TEST_F(LevelEndScreenshot, TheDailyPagesFeedbackRowAsksAndLabelsItsAnswers) {
    OpenScene();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO"}));
    DailyLevelWinView* page = daily->Page();
    // No tap skips the opening here, so it is given time to play out.
    Run(6.0);
    Draw("daily-win-page-feedback");
    // An ASSERT, since the lines below dereference the text.
    ASSERT_NE(page->likeQuestionText, nullptr);
    EXPECT_EQ(page->likeQuestionText->GetText(), Quenor::Ostrel::Localization::GetText("DailyFeedbackQuestion"));
    EXPECT_EQ(page->likeButton->buttonText->GetText(), Quenor::Ostrel::Localization::GetText("FeedbackYes"));
    EXPECT_EQ(page->dislikeButton->buttonText->GetText(), Quenor::Ostrel::Localization::GetText("FeedbackNo"));
    const Engine::Rect question = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(page->likeQuestionText->GameObject()));
    // Counts light pixels, as the question is drawn light on dark; the backdrop's 30, 42, 58 stays
    // far below these limits.
    int ivory = 0;
    for (const auto& px : s_renderer->ReadPixels(static_cast<int>(question.x), static_cast<int>(question.y), static_cast<int>(question.width),
                                                 static_cast<int>(question.height)))
        ivory += px.r > 200 && px.g > 190 && px.b > 170;
    EXPECT_GT(ivory, 60) << "the question is drawn";
    // Each answer must keep clear of the question, lie between the window's left and right edges
    // and show some label ink.
    for (BaseButtonView* answer : {page->likeButton, page->dislikeButton}) {
        const Engine::Rect r = RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(answer->GameObject()));
        EXPECT_FALSE(r.Overlaps(question)) << answer->GameObject()->Name();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(W));
        EXPECT_GT(InkPixels(answer), 20) << answer->GameObject()->Name() << "'s label";
    }
    Tap(page->likeButton);
    Run(0.8);
    EXPECT_LT(page->likeQuestionText->Color().a, 0.01f) << "answered: the thanks takes the row";
}

TEST_F(LevelEndScreenshot, TheUnfoundWordsPageTracesTheLongestUnfoundWord) {
    // Set before the scene opens, together with the stored level, so that both are in place when
    // the page is chosen.
    fake->live["level_end_unfound_words_parameters"] = R"({"isActive":true,"minLevel":5})";
    PersistentDataService::SetInt("CurrentLevel", 9);
    OpenScene();
    FillInter(true);
    // Only GHIJK is found, which leaves ABCDEF and LMNO for the page to reveal.
    EndLevel(GameMode::Normal, 10, Rows({"GHIJK"}));
    auto* page = dynamic_cast<LevelWinUnfoundWords*>(win->Page());
    ASSERT_NE(page, nullptr) << "the configuration is active from level 5";
    LevelEndUnfoundWords* words = page->levelEndUnfoundWords;
    EXPECT_FALSE(words->UnfoundWordsHolder()->GameObject()->ActiveSelf()) << "hidden until the reveal";
    // The opening ends at 2.1 + 1.9 s; the reveal then traces ABCDEF, with no interstitial before the
    // page has shown its words.
    Run(4.1);
    // The interstitial was filled before the level ended, so a count of zero means it was held
    // back.
    EXPECT_EQ(InterShows(), 0);
    ASSERT_NE(win->UnfoundWordsAppearAnimator(), nullptr);
    Run(0.5);
    EXPECT_TRUE(words->UnfoundWordsHolder()->GameObject()->ActiveSelf());
    // There are three buttons for two unfound words: the longer word comes first and the spare
    // button is inactive.
    ASSERT_EQ(words->UnfoundWordButtons().size(), 3u);
    EXPECT_EQ(words->UnfoundWordButtons()[0]->buttonText->GetText(), "ABCDEF");
    EXPECT_EQ(words->UnfoundWordButtons()[1]->buttonText->GetText(), "LMNO");
    EXPECT_FALSE(words->UnfoundWordButtons()[2]->GameObject()->ActiveSelf());
    EXPECT_FALSE(words->UnfoundWordButtons()[0]->IsInteractable()) << "until the reveal ends";
    Draw("unfound-words-win-page-replay");
    BoardRenderingManager* m = words->GetBoardRenderingManager();
    Expect("backdrop", {12, 12}, "#1E2A3A");
    Expect("the traced word's first letter", TileFace(m, 0, 0), "#D9A441", 40);
    // A tile of GHIJK, which is found and so not part of the trace.
    Expect("a found word's tile", TileFace(m, 1, 1), "#F6F1E7");
    EXPECT_GT(InkPixels(words->UnfoundWordButtons()[0]), 60) << "the first word's label";

    // After the reveal a word button traces its word again; continue shows the interstitial once, then
    // goes to the menu.
    Run(0.4);
    ASSERT_TRUE(words->UnfoundWordButtons()[1]->IsInteractable());
    // Index 1 is LMNO, the second word on the buttons.
    words->OnPressButton(1);
    Run(0.45);
    Draw("unfound-words-win-page-second-word");
    // The word's last cell, so the trace must have got all the way through LMNO.
    Expect("LMNO traced", TileFace(m, 3, 2), "#D9A441", 40);
    // A new trace starts from a clean board, so the earlier word must have lost its selected
    // colour.
    Expect("ABCDEF back to plain", TileFace(m, 0, 0), "#F6F1E7");
    win->OnUnfoundContinueButtonClicked();
    // The second press checks that a double tap leads to one interstitial and, further down, to
    // one entry in the trace.
    win->OnUnfoundContinueButtonClicked();
    EXPECT_EQ(InterShows(), 1);
    EXPECT_TRUE(trace.empty()) << "the menu waits for the ad's close";
    EndInter(true);
    // Comparing the whole list proves that the menu was opened exactly once and that nothing else
    // was recorded.
    EXPECT_EQ(trace, (std::vector<std::string>{"menu"}));
    EXPECT_EQ(InterShows(), 1);
}

}  // namespace
