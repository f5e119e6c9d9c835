// The win pages in the gameplay scene's real context, driven through the level-end stream on the
// manual clock: the normal page's routes and skips, the unfound-words page and its reveal, the daily
// page's word replays, timings and feedback; headless screenshots of the daily and unfound pages
// with a replay under way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/platform/Sharing.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/levelend/tests/LevelEndTestSupport.h"
#include "game/ui/widgets/Fade.h"

namespace {

namespace K = Quenor::Kelvar;

class LevelEndTest : public LevelEndTesting::LevelEndFixture {};
using LevelEndTesting::Rows;

struct Route {
    const char* what;
    int currentLevel;
    bool filled, plays;   // the test network has an interstitial; it plays to its close
    const char* label;
    int shows;
    const char* next;
};

TEST_F(LevelEndTest, ContinueOnThePlainPageTakesItsRouteOnce) {
    const Route routes[] = {
        {"won level 4: the interstitial, then the menu", 5, true, true, "Continue", 1, "menu"},
        {"no interstitial ready: the menu at once", 10, false, true, "Continue", 0, "menu"},
        {"the interstitial fails to play: the menu all the same", 10, true, false, "Continue", 1, "menu"},
        // Last: the gameplay reload it asks for replaces the scene.
        {"won level 3: the next tutorial level, no ad", 4, true, true, "Level 4", 0, "play"},
    };
    OpenScene();
    for (const Route& r : routes) {
        SCOPED_TRACE(r.what);
        trace.clear();
        FillInter(r.filled);
        const int shows = InterShows();
        EndLevel(GameMode::Normal, r.currentLevel, Rows({"ABCDEF"}));
        ASSERT_TRUE(win->isOpen()) << r.what;
        auto* page = dynamic_cast<NormalLevelWinView*>(win->Page());
        ASSERT_NE(page, nullptr) << "the plain page while the unfound-words configuration is absent";
        EXPECT_EQ(page->_continueButton->buttonText->GetText(), r.label);
        EXPECT_EQ(page->_levelCountText->GetText(), std::to_string(r.currentLevel - 1));
        Run(6.0);
        ASSERT_TRUE(win->LevelCompleteAnimator()->CurrentIsLoopingAnimation());
        Tap(page->_continueButton);
        win->OnNormalTapToContinueClicked();   // a second, quick tap (the backdrop's)
        EXPECT_EQ(InterShows() - shows, r.shows);
        if (r.shows) {
            EXPECT_TRUE(trace.empty()) << "the route waits for the ad";
            EndInter(r.plays);
        }
        EXPECT_EQ(trace, (std::vector<std::string>{r.next}));
        win->CloseImmediately();
        Run(0.1);
    }
}

TEST_F(LevelEndTest, ATapSkipsTheOpeningOnlyWhileItIsSkippable) {
    OpenScene();
    // 1.0 s after the win the opening cannot be skipped yet: the tap acts.
    EndLevel(GameMode::Normal, 8, Rows({}));
    Run(1.0);
    win->OnNormalTapToContinueClicked();
    EXPECT_EQ(trace, (std::vector<std::string>{"menu"}));
    win->CloseImmediately();
    Run(0.1);

    // At 2.5 s the tap completes the opening (texts in place) and starts the loop; the next one acts.
    trace.clear();
    EndLevel(GameMode::Normal, 8, Rows({}));
    auto* page = dynamic_cast<NormalLevelWinView*>(win->Page());
    Run(2.5);
    EXPECT_LT(page->_levelCountText->Color().a, 0.5f);
    win->OnNormalTapToContinueClicked();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(win->LevelCompleteAnimator()->CurrentIsLoopingAnimation());
    EXPECT_FLOAT_EQ(page->_levelCountText->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(page->_continueButton->SelfCanvasGroup()->Alpha(), 1.0f);
    Run(0.5);
    win->OnNormalTapToContinueClicked();
    EXPECT_EQ(trace, (std::vector<std::string>{"menu"}));
}

TEST_F(LevelEndTest, TheDailyPageAndTheNormalPageEachLeaveTheOthersModeAlone) {
    OpenScene();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO"}));
    EXPECT_FALSE(win->isOpen());
    EXPECT_TRUE(daily->isOpen());
    daily->CloseImmediately();
    Run(0.1);
    EndLevel(GameMode::Normal, 3, Rows({}));
    EXPECT_TRUE(win->isOpen());
    EXPECT_FALSE(daily->isOpen());
    // An unsuccessful end leaves both closed.
    win->CloseImmediately();
    Run(0.1);
    auto failed = std::make_shared<LevelEndStream>(false, GameMode::Normal);
    Bootstrap()->PlayStream(failed, nullptr);
    EXPECT_FALSE(win->isOpen());
}

TEST_F(LevelEndTest, UnfoundWordsAreTheLongestThreeInPlacedOrderAmongEqualLengths) {
    auto model = Rows({});
    model->placedWords = {"LMNO", "ABCD", "GHIJK", "BCDE", "ABCDEF"};
    model->foundWords = {"BCDE"};
    const auto words = LevelWinViewController::GetUnfoundWords(*model);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].Word, "ABCDEF");
    EXPECT_EQ(words[1].Word, "GHIJK");
    EXPECT_EQ(words[2].Word, "LMNO") << "LMNO comes before ABCD among the four-letter words";
    EXPECT_EQ(words[2].Coordinates, (CellPath{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

TEST_F(LevelEndTest, DailyReplaysAreTimedByTheirTilesAndEachTapMovesOnOneStep) {
    OpenScene();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO", "GHIJK", "ABCDEF"}));
    ASSERT_TRUE(daily->isOpen());
    DailyLevelCompleteGameplayAnimator* animator = daily->LevelCompleteAnimator();
    ASSERT_NE(animator, nullptr);
    DailyLevelWinView* page = daily->Page();
    EXPECT_EQ(page->levelCountText->GetText(), "1");
    EXPECT_EQ(page->levelCompletedText->GetText(), Quenor::Ostrel::Localization::GetText("DailyPuzzleLevelEnd1"));
    // 15 tiles: steps of 3.5 s / 15; the replays last 2.33, 2.80 and 3.27 s.
    const float expected[] = {2.0f * 5 * 3.5f / 15, 2.0f * 6 * 3.5f / 15, 2.0f * 7 * 3.5f / 15};
    ASSERT_EQ(animator->FoundWordTiles.size(), 3u);
    const auto durations = animator->ReplayDurations();
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Sequence replay = animator->GetWordTilesSubmitAnimation(*page->boardRenderingManager, animator->FoundWordTiles[i], durations[i]);
        EXPECT_NEAR(replay.Duration(), expected[i], 1e-4f) << "word " << i;
        replay.Kill();
    }
    EXPECT_NEAR(expected[0], 2.333f, 1e-3f);
    ASSERT_EQ(animator->Animations().size(), 3u);
    EXPECT_NEAR(animator->Animations()[0]->GetDuration(), 5.5f, 1e-4f);
    EXPECT_NEAR(animator->Animations()[1]->GetDuration(), 8.4f + 1.7f, 1e-3f);

    // Tap 1 during the opening: the replays start; sampled on the clock from there.
    Run(1.0);
    daily->OnDailyTapToContinueClicked();
    EXPECT_EQ(animator->CurrentAnimationIndex(), DailyLevelCompleteGameplayAnimator::DAILY_BOARD_CLEAR);
    EXPECT_TRUE(trace.empty());
    const auto& tiles = daily->CreatedTiles();
    ASSERT_EQ(tiles.size(), 15u);
    auto tileOf = [&](int x, int y) {
        for (BoardTileView* t : tiles)
            if (t->GameObject()->Name() == "Cell: " + std::string(1, "ABCDEFGHIJKLMNO"[y == 0 ? x : y == 1 ? 6 + x : 11 + x]) + ", (" +
                                              std::to_string(x) + ", " + std::to_string(y) + ")")
                return t;
        return static_cast<BoardTileView*>(nullptr);
    };
    const float s = 3.5f / 15;   // the step of every replay
    // LMNO (row 2), P = 4s: its first letter pops from 4s, shrinks from 5s and is gone at 6s, its last
    // at 9s; the replay ends at 10s.
    Run(4.5 * s);
    EXPECT_TRUE(tileOf(0, 2)->GameObject()->ActiveSelf());
    EXPECT_GT(tileOf(0, 2)->LetterText()->GameObject()->LocalScale().x, 1.0f) << "the first letter pops";
    Run(2.0 * s);
    EXPECT_FALSE(tileOf(0, 2)->GameObject()->ActiveSelf());
    EXPECT_TRUE(tileOf(1, 2)->GameObject()->ActiveSelf());
    Run(3.0 * s);
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(tileOf(x, 2)->GameObject()->ActiveSelf()) << x;
    EXPECT_TRUE(tileOf(0, 1)->GameObject()->ActiveSelf()) << "GHIJK is next";
    EXPECT_LT(page->levelCountText->Color().a, 0.01f) << "the count waits for the empty board";

    // Tap 2 during the replays: the board empties at once and the count shows; tap 3 leaves.
    daily->OnDailyTapToContinueClicked();
    EXPECT_EQ(animator->CurrentAnimationIndex(), DailyLevelCompleteGameplayAnimator::LOOPING_ANIMATION);
    EXPECT_TRUE(daily->CreatedTiles().empty()) << "the tile views went back";
    EXPECT_FLOAT_EQ(page->levelCountText->Color().a, 1.0f);
    EXPECT_TRUE(trace.empty());
    daily->OnDailyTapToContinueClicked();
    daily->OnDailyTapToContinueClicked();
    EXPECT_EQ(trace, (std::vector<std::string>{"menu daily"}));
    EXPECT_EQ(InterShows(), 0) << "nothing was filled";
}

// The daily puzzle completes the day before the page opens: the page counts the month's days with it.
TEST_F(LevelEndTest, TheDailyPageCountsTheMonthsDaysWithTheOneJustWon) {
    OpenScene();
    auto calendar = project->Resolve<DailyPuzzleService>();
    const Engine::DateTime today = calendar->GetCurrentDate();
    calendar->SetSelectedPuzzleDate(today);
    const int before = calendar->GetHowManyDaysCompleted();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO"}));
    ASSERT_TRUE(daily->isOpen());
    EXPECT_TRUE(calendar->IsDayCompleted(today));
    EXPECT_EQ(daily->Page()->levelCountText->GetText(), std::to_string(before + 1));
}

TEST_F(LevelEndTest, FeedbackTakesOneAnswerAndThanksThePlayer) {
    OpenScene();
    EndLevel(GameMode::DailyPuzzle, 3, Rows({"LMNO"}));
    DailyLevelWinView* page = daily->Page();
    Run(6.0);
    Tap(page->likeButton);
    EXPECT_FALSE(page->likeButton->IsInteractable());
    EXPECT_FALSE(page->dislikeButton->IsInteractable()) << "one answer per puzzle";
    Run(0.8);
    EXPECT_TRUE(page->likeText->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(page->likeText->Color().a, 1.0f);
    EXPECT_LT(page->likeButton->SelfCanvasGroup()->Alpha(), 0.01f);
    EXPECT_EQ(page->likeText->GetText(), Quenor::Ostrel::Localization::GetText("FeedbackThankYou"));
}

}  // namespace

namespace {

// The share button of the plain page, where the share site is set: it shows, and a tap shares the
// level just won with the site's short link (the site is a server of the test's own).
TEST_F(LevelEndTest, TheShareButtonSendsTheWonLevelAsALink) {
    Engine::NetTesting::LoopbackServer site([](const Engine::NetTesting::ReceivedRequest& r) -> std::optional<Engine::NetTesting::Reply> {
        if (r.path != "/l/shorten") return Engine::NetTesting::Reply{404, ""};
        return Engine::NetTesting::Reply{200, R"({"short":"https://s.example/4","code":"4"})"};
    });
    RCService::UseLevelShareSiteForTests(site.Url("/l"));
    fake->live["level_share_parameters"] = R"({"isActive":true,"baseURL":""})";
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    PersistentDataService::SetString("Language", "EN");
    Quenor::Ostrel::DesktopShare::Reset();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    OpenScene();
    EndLevel(GameMode::Normal, 5, Rows({"ABCDEF"}));
    auto* page = dynamic_cast<NormalLevelWinView*>(win->Page());
    ASSERT_NE(page, nullptr);
    Run(6.0);
    ASSERT_TRUE(page->_sendToFriendButton->GameObject()->ActiveInHierarchy());
    auto analytics = EconomyTesting::AnalyticsRecorder::Install();
    Tap(page->_sendToFriendButton);
    for (const auto& failed : analytics->Named("level_share_failed")) ADD_FAILURE() << ::testing::PrintToString(failed.params);
    for (int i = 0; i < 60 && Quenor::Ostrel::DesktopShare::History().empty(); ++i) {
        Engine::Http::WaitIdle(std::chrono::seconds(2));
        Pump(1.0 / 60);
    }
    ASSERT_EQ(Quenor::Ostrel::DesktopShare::History().size(), 1u);
    EXPECT_EQ(Quenor::Ostrel::DesktopShare::History()[0].text, "Your friend sent you a puzzle. Can you solve it?\nhttps://s.example/4");
    EXPECT_EQ(site.Requests(), 1);
    RCService::UseLevelShareSiteForTests(std::nullopt);
    EconomyTesting::AnalyticsRecorder::Remove();
    win->CloseImmediately();
    Run(0.1);
}

}  // namespace
