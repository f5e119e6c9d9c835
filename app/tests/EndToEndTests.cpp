// The game played from a fresh data folder as a player plays it: the real composition of `lexora
// --headless`, synthetic pointer input only, the manual clock; screens checked by pixel probes and
// by the stored progress.
#include "app/tests/EndToEndSupport.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "architecture/admin/KelvarAdminPanel.h"
#include "engine/core/Resources.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "framework/core/Initializer.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/platform/GeoLocation.h"
#include "framework/user/UserData.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/economy/CountDownText.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterPanel.h"
#include "game/menu/scenes/MenuSceneOpener.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudView.h"
#include "game/tutorial/TutorialView.h"
#include "framework/user/UserIdentification.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::PlayFromTheMenu;
using Lexora::EndToEnd::RunProcess;
using Lexora::EndToEnd::SeedReturningEnglishPlayer;
using Lexora::EndToEnd::TileRadius;
using Lexora::EndToEnd::BoardInsideSafeArea;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        Lexora::EndToEnd::RequireOwnProcess();
    }
};

// A child that ends with this status skipped the rest of its road (printed why).
constexpr int SkippedStatus = 77;

// The first start: the loader, the language panel, the chosen language, play, the first board.
void FirstStartInto(Player& p, const std::string& languageId) {
    ASSERT_TRUE(p.WaitForScene("Loader", 20)) << Player::SceneName();
    ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << "no stored language: the loader opens the language choice";
    const std::string button = "Language Button " + languageId;
    if (!p.StepUntil([&] { return Player::CentreOf(button).has_value(); }, 100)) {
        ASSERT_TRUE(p.TapObject("Other Languages Button"));
    }
    ASSERT_TRUE(p.ScrollIntoView(button, "Viewport")) << button;
    ASSERT_TRUE(p.TapObject(button)) << button;
    p.StepFor(0.5);
    auto at = Player::CentreOf(button);
    ASSERT_TRUE(at);
    EXPECT_TRUE(p.PixelNear("chosen language", *at + Engine::Vector2(-120, 0), "#D9A441")) << "the chosen row is gold";
    p.KeepScreenshot("e2e-language-" + languageId);
    ASSERT_TRUE(p.TapObject("PlayButton"));
    ASSERT_TRUE(p.WaitForScene("Gameplay"));
    ASSERT_TRUE(p.WaitForInteractableBoard()) << "level 1's board never took a finger";
    EXPECT_EQ(PersistentDataService::GetString("Language"), languageId);
}

// The tutorial word of the language's level 1, the word the first tutorial asks for.
std::string TutorialWord(const std::string& languageId) {
    auto text = Engine::Resources::LoadText("spgamedata/" + languageId + "/tutorial_word");
    std::string word = text ? *text : std::string();
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r' || word.back() == ' ')) word.pop_back();
    return word;
}

// Letters and cells of the board, one tile a line, for comparing two starts.
std::string BoardText() {
    std::vector<std::string> lines;
    for (HexagonTileController* t : Player::Driver()->Tiles())
        lines.push_back(std::to_string(t->Coordinate().x) + ',' + std::to_string(t->Coordinate().y) + ' ' +
                        std::to_string(static_cast<int>(t->Letter())) + '\n');
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line;
    return out;
}

// Level 1 of the first English start: the tutorial word, then the level's words to its win.
void PlayLevelOne(Player& p) {
    FirstStartInto(p, "EN");
    if (::testing::Test::HasFailure()) return;
    auto board = Player::Board();
    ASSERT_TRUE(p.TraceWord("CAT")) << "the tutorial word of level 1";
    EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(board->Score(), 1);
    const auto& cat = board->FindTilesForWord("CAT");
    ASSERT_TRUE(cat);
    EXPECT_TRUE(p.PixelNear("found tile", Player::TileCentre(cat->front()) + Engine::Vector2(24, -14), "#5FA36A"));
    p.KeepScreenshot("e2e-level1-found");
    p.TraceUntilWon();
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 2) << "a won level raises the current level";
}

// After a win: the next level's board in place, or the win page whose Continue is tapped; the
// level now current is then either on the board or the road has reached the menu.
void GoOnAfterTheWin(Player& p, int wonLevel) {
    bool continued = false;
    const bool next = p.StepUntil([&] {
        if (Player::SceneName() == "MainMenu" && !Engine::SceneManager::IsLoading()) return true;
        if (Quenor::Ostrel::Monetization::Internal::TestAdPage::Current()) {   // a level-end interstitial
            p.PassTestAd();
            return false;
        }
        if (!continued && Player::CentreOf("ContinueButton")) {
            p.StepFor(6.0, 0.1);   // the page's opening plays out
            if (auto at = Player::CentreOf("ContinueButton")) {
                EXPECT_TRUE(p.PixelNear("continue button", *at + Engine::Vector2(-130, 0), "#D9A441")) << "win page of level " << wonLevel;
            }
            p.KeepScreenshot("e2e-win-page-" + std::to_string(wonLevel));
            if (!p.TapObject("ContinueButton")) return false;
            p.PassTestAd();   // the level-end interstitial, from level 5 on
            continued = true;
            return false;
        }
        auto board = Player::Board();
        return board && board->LiveLevelModel() && board->FoundWords().empty() && board->IsBoardInteractable() &&
               Player::SceneName() == "Gameplay";
    }, 1200, 0.05);
    ASSERT_TRUE(next) << "after the win of level " << wonLevel << " the road stopped in " << Player::SceneName();
}

// The whole first road: level 1, the tutorial levels as the shipped defaults route them, the menu,
// play, level 5 with one word found, the process stopped and started again, menu → play, level 5 as
// it was left.
TEST_F(EndToEnd, FirstStartInEnglishPlaysThroughTheTutorialLevelsToTheMenuAndLevelFiveComesBack) {
    DataFolder data;
    const std::filesystem::path expected = data.Path() / "expected-board.txt";
    auto firstRun = [&] {
        Player p(data.Path());
        PlayLevelOne(p);
        if (::testing::Test::HasFailure()) return;
        GoOnAfterTheWin(p, 1);
        if (::testing::Test::HasFailure()) return;
        for (int level = 2; level < 5 && Player::SceneName() == "Gameplay"; ++level) {
            ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), level);
            ASSERT_TRUE(p.WaitForInteractableBoard());
            p.TraceUntilWon();
            ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), level + 1);
            GoOnAfterTheWin(p, level);
            if (::testing::Test::HasFailure()) return;
        }
        ASSERT_EQ(Player::SceneName(), "MainMenu") << "level 5 starts from the menu";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 5);
        p.StepFor(1.0);
        p.KeepScreenshot("e2e-menu");
        auto play = Player::CentreOf("PlayButton");
        ASSERT_TRUE(play);
        EXPECT_TRUE(p.PixelNear("menu play button", *play + Engine::Vector2(-110, 0), "#D9A441"));
        EXPECT_TRUE(p.PixelNear("menu background", {20, 400}, "#F6F1E7"));
        ASSERT_TRUE(p.TapObject("PlayButton"));
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        auto board = Player::Board();
        const std::string word = board->LiveLevelModel()->placedWords.front();
        ASSERT_TRUE(p.TraceWord(word));
        ASSERT_EQ(board->FoundWords(), (std::vector<std::string>{word}));
        std::ofstream(expected) << BoardText() << "points " << board->Score() << "\nword " << word << '\n';
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    };
    ASSERT_TRUE(RunProcess(firstRun));
    auto secondRun = [&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("MainMenu")) << "from level 5 on the loader opens the menu";
        ASSERT_TRUE(p.TapObject("PlayButton"));
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 5);
        auto board = Player::Board();
        std::ifstream in(expected);
        std::stringstream want;
        want << in.rdbuf();
        const std::string found = board->FoundWords().empty() ? std::string() : board->FoundWords().front();
        EXPECT_EQ(BoardText() + "points " + std::to_string(board->Score()) + "\nword " + found + "\n", want.str())
            << "level 5 as it was left";
        p.KeepScreenshot("e2e-level5-restored");
    };
    ASSERT_TRUE(RunProcess(secondRun));
}

// The first start is stopped on level 1 before its tutorial word is traced: the next start opens level
// 1 with the tutorial's line again, not a bare board.
TEST_F(EndToEnd, StoppedBeforeTheTutorialWordLevelOneOpensWithTheTutorialLineAgain) {
    DataFolder data;
    auto tutorialLine = [](Player& p) -> std::string {
        p.StepFor(2.0, 0.05);   // the line fades in after the board rises
        auto* view = Engine::SceneManager::FindObjectOfType<TutorialView>();
        QuenorTMP* text = view ? view->InfoText() : nullptr;
        if (!text || !Player::CentreOf(text->GameObject()) || text->Color().a < 0.5f) return {};
        return text->GetText();
    };
    auto firstRun = [&] {
        Player p(data.Path());
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        const std::string line = tutorialLine(p);
        EXPECT_NE(line.find("CAT"), std::string::npos) << "[" << line << "]";
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    };
    ASSERT_TRUE(RunProcess(firstRun));
    auto secondRun = [&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 1);
        const std::string line = tutorialLine(p);
        EXPECT_NE(line.find("CAT"), std::string::npos) << "the tutorial's line is back: [" << line << "]";
        p.KeepScreenshot("e2e-level1-restarted");
        ASSERT_TRUE(p.TraceWord("CAT"));
    };
    ASSERT_TRUE(RunProcess(secondRun));
}

// One level-end interstitial: after which won level, at which real second of the run.
struct ShownAd {
    int level;
    double at;
};

// From a won level's end to the next board: the page (its opening played out, Continue tapped), the
// interstitial it may bring, the menu and its Play. An ad that comes before Continue has been tapped
// is a failure: a page shows what it is for first.
// `toTheMenu`: the road ends on the menu instead.
void ContinueToTheNextBoard(Player& p, int wonLevel, std::vector<ShownAd>& ads, bool toTheMenu = false) {
    using Quenor::Ostrel::Monetization::Internal::TestAdPage;
    bool continued = false;
    auto onNextBoard = [&] {
        if (toTheMenu) return continued && Player::SceneName() == "MainMenu" && !Engine::SceneManager::IsLoading();
        auto board = Player::Board();
        return board && board->LiveLevelModel() && board->FoundWords().empty() && board->IsBoardInteractable() &&
               Player::SceneName() == "Gameplay" && !Engine::SceneManager::IsLoading() &&
               PersistentDataService::GetInt("CurrentLevel") == wonLevel + 1;
    };
    // Each round one thing a player does, then a little time; at most some minutes of play.
    for (int round = 0; round < 300 && !onNextBoard(); ++round) {
        if (TestAdPage::Current()) {
            EXPECT_TRUE(continued) << "an interstitial over the page of level " << wonLevel << " before its Continue";
            ads.push_back({wonLevel, Engine::Time::RealtimeSinceStartup()});
            p.PassTestAd();
            continue;
        }
        if (!continued && Player::SceneName() == "Gameplay" && Player::CentreOf("ContinueButton")) {
            p.StepFor(6.0, 0.1);   // the page's opening and its words play out
            if (!TestAdPage::Current()) continued = p.TapObject("ContinueButton", 20);
            continue;
        }
        if (Player::SceneName() == "MainMenu" && !Engine::SceneManager::IsLoading()) {
            p.StepFor(1.0, 0.1);   // the menu's opening and the popups of its start
            // A popup of the menu's start is answered as a player does; under one, Play takes no tap.
            bool answered = false;
            for (const char* button : {"ClaimButton", "ChooseForMeButton", "CloseButton"})
                if (!answered && Player::CentreOf(button)) answered = p.TapObject(button, 20);
            if (!answered) p.TapObject("PlayButton", 20);
            continue;
        }
        p.StepFor(0.25);
    }
    if (!onNextBoard()) p.KeepScreenshot("e2e-stuck-after-" + std::to_string(wonLevel));
    ASSERT_TRUE(onNextBoard()) << "after the win of level " << wonLevel << " the road stopped in " << Player::SceneName();
}

// Levels 1 to 20 of a first start played through the flow at a quick player's pace (half a minute a
// level): the shipped pacing shows no interstitial before the end of level 8, at least three won levels
// and four minutes between two, and none before a page has shown what it is for.
TEST_F(EndToEnd, LevelsOneToTwentyShowAFewPacedInterstitialsEachAfterItsPage) {
    DataFolder data;
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        std::vector<ShownAd> ads;
        for (int level = 1; level <= 20; ++level) {
            ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), level);
            ASSERT_TRUE(p.WaitForInteractableBoard()) << "level " << level;
            p.StepFor(30.0, 1.0);   // the player reads the board
            p.TraceUntilWon();
            if (::testing::Test::HasFailure()) return;
            ContinueToTheNextBoard(p, level, ads, level == 20);
            if (::testing::Test::HasFailure()) return;
        }
        std::string shown;
        for (const ShownAd& ad : ads) shown += " " + std::to_string(ad.level);
        SCOPED_TRACE("interstitials after levels" + shown);
        ASSERT_FALSE(ads.empty()) << "twenty levels without an interstitial";
        EXPECT_LE(ads.size(), 4u);
        EXPECT_GE(ads.front().level, 8) << "no interstitial before level 8";
        for (std::size_t i = 1; i < ads.size(); ++i) {
            EXPECT_GE(ads[i].level - ads[i - 1].level, 3) << "three won levels between two";
            EXPECT_GE(ads[i].at - ads[i - 1].at, 240.0) << "four minutes between two";
        }
    }));
}

// The first frame shows the loader without waiting for the project context and its services: they
// are made when the loading hold ends, in a frame after it, and the loader then routes on.
TEST_F(EndToEnd, TheFirstFrameIsDrawnBeforeTheProjectContextIsMade) {
    DataFolder data;
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        p.Step();
        EXPECT_EQ(p.Session().Backend().DrawnFrames(), 1);
        EXPECT_EQ(Player::SceneName(), "Loader");
        EXPECT_TRUE(Quenor::Ostrel::Initializer::LoaderHoldRequired());
        EXPECT_EQ(Engine::GameObject::Find("ProjectContext"), nullptr);
        ASSERT_TRUE(p.StepUntil([] { return Engine::GameObject::Find("ProjectContext") != nullptr; }, 10));
        EXPECT_FALSE(Quenor::Ostrel::Initializer::LoaderHoldRequired());
        EXPECT_TRUE(p.WaitForScene("LanguageSelection")) << "no stored language: the loader opens the language choice";
    }));
}

// `--scene NAME` starts as the player's start does: the loader's look while the hold is on, no scene
// context before the project context, then the screen (over the menu, or with no context at all).
TEST_F(EndToEnd, ANamedScreenOpensOnceTheLoadingHoldIsOver) {
    for (const char* screen : {"Museum", "Settings", "Faq"}) {
        SCOPED_TRACE(screen);
        DataFolder data;
        ASSERT_TRUE(RunProcess([&] {
            Engine::Debug::Capture log;
            Player p(data.Path(), false, {}, {}, {}, screen);
            p.Step();
            EXPECT_NE(Player::SceneName(), screen);
            EXPECT_TRUE(Quenor::Ostrel::Initializer::LoaderHoldRequired());
            EXPECT_NE(Engine::GameObject::Find("LoaderBackgroundView"), nullptr) << "the loader's look while the start holds";
            EXPECT_FALSE(p.Session().SceneOpened());
            ASSERT_TRUE(p.WaitForScene(screen)) << Player::SceneName();
            EXPECT_TRUE(p.Session().SceneOpened());
            EXPECT_NE(Engine::GameObject::Find("ProjectContext"), nullptr);
            if (auto* opener = Engine::SceneManager::FindObjectOfType<MenuSceneOpener>()) {
                EXPECT_TRUE(p.StepUntil([&] { return opener->Sent(); }, 200, 0.05)) << "the screen over the menu opens";
            }
            p.StepFor(1.0);
            EXPECT_FALSE(log.Contains("sooner than expected"));
            EXPECT_FALSE(log.Contains("request ignored"));
        }));
    }
}

// The session's backend, with the wall clock kept on the manual clock through waits and frames: the
// menu's clocks run while the loop sleeps, as they do for a player.
class WallClockWaits final : public Engine::IFrameBackend {
public:
    explicit WallClockWaits(Engine::IFrameBackend& inner) : _inner(inner), _synced(Engine::Time::Clock()->Now()) {}
    void PollEvents() override { _inner.PollEvents(); }
    void Present() override {
        Sync();
        _inner.Present();
    }
    bool Headless() const override { return _inner.Headless(); }
    bool WaitForEvents(double seconds) override {
        const bool woken = _inner.WaitForEvents(seconds);
        Sync();
        return woken;
    }

private:
    void Sync() {
        const double now = Engine::Time::Clock()->Now();
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(now - _synced));
        _synced = now;
    }
    Engine::IFrameBackend& _inner;
    double _synced;
};

// A minute at rest under the game's own policy (frames drawn only when the picture changed, the loop
// waiting in between; here the wait moves the manual and the wall clock): the frames run, the frames
// drawn, how often each of `labels` changed, and what frames at full rate at the minute's end draw
// (nothing: the picture drawn at rest was not missing a later step).
struct Rest {
    int frames = 0;
    long long drawn = 0;
    std::vector<int> turns;   // per label
    long long drawnAfter = 0;
};
Rest AMinuteAtRest(Player& p, const std::vector<const QuenorTMP*>& labels = {}) {
    auto& loop = Engine::FrameLoop::Instance();
    auto& backend = p.Session().Backend();
    const long long drawn = backend.DrawnFrames();
    loop.SetBackend(std::make_shared<WallClockWaits>(backend));
    const double start = Engine::Time::RealtimeSinceStartup();
    std::vector<std::string> shown;
    for (const auto* label : labels) shown.push_back(label->GetText());
    Rest rest;
    rest.turns.assign(labels.size(), 0);
    for (; Engine::Time::RealtimeSinceStartup() - start < 60 && rest.frames < 10000; ++rest.frames) {
        loop.Run(1);
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i]->GetText() != shown[i]) {
                shown[i] = labels[i]->GetText();
                ++rest.turns[i];
            }
    }
    rest.drawn = backend.DrawnFrames() - drawn;
    p.Step(0);   // what the last wait waited for
    const long long settled = backend.DrawnFrames();
    for (int i = 0; i < 3; ++i) p.Step(0);   // the same moment, at the full rate
    rest.drawnAfter = backend.DrawnFrames() - settled;
    return rest;
}

// What frames drawn in parts (only where their lists changed) left on the screen: the whole frame.
void ExpectTheWholeFrameOnScreen(Player& p) {
    auto& loop = Engine::FrameLoop::Instance();
    auto& backend = p.Session().Backend();
    std::vector<Engine::Color32> partly, whole;
    auto read = [](std::vector<Engine::Color32>& into) {
        return [&into](Engine::Renderer* r) {
            if (r) into = r->ReadPixels(0, 0, r->ScreenWidth(), r->ScreenHeight());
        };
    };
    backend.RequestFrameRead(read(partly));
    p.Step(0);
    const auto policy = loop.GetRedrawPolicy();
    loop.SetRedrawPolicy(Engine::RedrawPolicy::Always);   // drawn whole
    backend.RequestFrameRead(read(whole));
    p.Step(0);
    loop.SetRedrawPolicy(policy);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(partly == whole) << "the screen drawn in parts differs from the whole frame";
}

// The menu at rest, once its opening has played out: nothing asks for frames at the full rate. Over
// a minute the loop wakes only for what falls due (the reengagement check's network-clock retry every
// 4 s, offline here; the services' 5-s timers), and a countdown that shows seconds turns each second
// in one frame of its own: a frame run for a due time alone does not keep the full rate after it draws.
// Animations that play at rest still have the full rate, and what they draw is whole.
TEST_F(EndToEnd, TheMenuAtRestAsksForNoFrameAndDrawsNothing) {
    const struct {
        const char* what;
        int level;
        int secondsCountdowns;   // the daily quests' button from level 8 (hours, minutes and seconds to midnight)
    } cases[] = {{"no countdown", 5, 0}, {"a countdown in seconds", 10, 1}, {"the level-20 menu's countdowns", 20, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        // The events' first panels seen before: the menu itself, not a panel over it, stays open.
        SeedReturningEnglishPlayer(data.Path(), c.level, [] {
            for (const char* seen : {"ProgressiveMissionPushSeen", "DailyPuzzleInfoSeen", MissionCenterInfoViewController::SeenKey,
                                     MissionCenterPanelViewController::SeenKey})
                PersistentDataService::SetBool(seen, true);
        });
        ASSERT_TRUE(RunProcess([&] {
            Player p(data.Path());
            ASSERT_TRUE(p.WaitForScene("MainMenu"));
            auto& loop = Engine::FrameLoop::Instance();
            loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
            p.StepFor(5.0, 0.1);   // the opening, its popups' checks and the last drawn frame's linger
            std::vector<const QuenorTMP*> labels;   // the countdowns that show seconds
            for (auto* countdown : Engine::SceneManager::FindObjectsOfType<CountDownText>())
                if (countdown->Running() && countdown->textHolder && countdown->textHolder->GetText().find(':') != std::string::npos)
                    labels.push_back(countdown->textHolder);
            if (c.secondsCountdowns == 0) {
                ASSERT_TRUE(labels.empty());
            }
            ASSERT_GE(labels.size(), static_cast<std::size_t>(c.secondsCountdowns));
            const Rest rest = AMinuteAtRest(p, labels);
            EXPECT_EQ(rest.drawnAfter, 0) << "the picture drawn at rest missed a step";
            if (labels.empty()) {
                EXPECT_LE(rest.frames, 60) << "frames in a minute at rest";
                EXPECT_EQ(rest.drawn, 0) << "the menu at rest drew";
                return;
            }
            ExpectTheWholeFrameOnScreen(p);
            // With the menu's idle animations (a shine, the statue's shake): each of their drawn frames
            // keeps the full rate for the loop's linger time; beyond those the loop sleeps.
            EXPECT_LE(rest.frames, rest.drawn * (loop.LingerTime() * 60 + 2) + 60) << "frames in a minute at rest";
            // Without them, what is left is the countdowns: a draw a second, and beyond it no more
            // frames than the menu without a countdown runs.
            Engine::Tweens::KillAll();
            p.StepFor(0.5, 0.1);
            const Rest still = AMinuteAtRest(p, labels);
            for (const Rest* minute : {&rest, &still})
                for (std::size_t i = 0; i < labels.size(); ++i)
                    EXPECT_GE(minute->turns[i], 59) << "a countdown's seconds stood still; it shows " << labels[i]->GetText();
            EXPECT_LE(still.drawn, 62) << "frames drawn in a minute of countdowns";
            EXPECT_LE(still.frames, still.drawn + 60) << "frames in a minute of countdowns";
            EXPECT_EQ(still.drawnAfter, 0) << "the picture drawn at rest missed a step";
        }));
    }
}

// The board at rest, likewise: the loop sleeps but for what falls due, the hint button's periodic
// tilt (drawn, with its linger) and the services' timers.
TEST_F(EndToEnd, TheBoardAtRestWakesOnlyForWhatFallsDue) {
    DataFolder data;
    SeedReturningEnglishPlayer(data.Path(), 5);
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        PlayFromTheMenu(p);
        if (::testing::Test::HasFatalFailure()) return;
        auto& loop = Engine::FrameLoop::Instance();
        loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
        p.StepFor(5.0, 0.1);
        const Rest rest = AMinuteAtRest(p);
        EXPECT_LE(rest.frames, rest.drawn * (loop.LingerTime() * 60 + 2) + 60) << "frames in a minute at rest";
        EXPECT_EQ(rest.drawnAfter, 0) << "the picture drawn at rest missed a step";
    }));
}

// Stopping in the middle of a level with SIGTERM and starting again: the loader's route leads back
// to the same board with the same words and points. (The window's close is played below.)
TEST_F(EndToEnd, SigtermInTheMiddleOfALevelKeepsTheUnfinishedLevelForTheNextStart) {
    DataFolder data;
    const std::filesystem::path expected = data.Path() / "expected-board.txt";
    auto firstRun = [&] {
        Player p(data.Path());
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(p.TraceWord("CAT"));
        ASSERT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{"CAT"}));
        std::ofstream(expected) << BoardText() << "points " << Player::Board()->Score() << '\n';
        std::raise(SIGTERM);
        // The quit lands at the start of the next frame, on the main thread.
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    };
    ASSERT_TRUE(RunProcess(firstRun));
    auto secondRun = [&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("Loader", 20));
        ASSERT_TRUE(p.WaitForScene("Gameplay")) << "a stored language and level 1: the loader opens the level";
        ASSERT_TRUE(p.WaitForInteractableBoard());
        auto board = Player::Board();
        EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
        std::ifstream in(expected);
        std::stringstream want;
        want << in.rdbuf();
        EXPECT_EQ(BoardText() + "points " + std::to_string(board->Score()) + "\n", want.str()) << "same tiles, same points";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 1);
        // The restored word counts as found: tracing it again scores nothing.
        ASSERT_TRUE(p.TraceWord("CAT"));
        EXPECT_EQ(board->Score(), 1);
        EXPECT_EQ(Player::Driver()->ShownSubmitState(), SubmitState::AlreadyFound);
    };
    ASSERT_TRUE(RunProcess(secondRun));
}

// Resizes the screen to landscape, narrow and square: the board stays inside the safe area and a
// trace of the found word lands on its tiles again (already found, shown slate when `probe`).
void ResizeAndTraceAgain(Player& p, const std::function<void(int, int)>& resize, bool probe) {
    const struct {
        int width, height;
    } sizes[] = {{960, 540}, {420, 900}, {700, 700}};
    for (const auto& size : sizes) {
        resize(size.width, size.height);
        p.StepFor(0.5);
        ASSERT_EQ(Engine::Application::ScreenWidth(), size.width);
        ASSERT_EQ(Engine::Application::ScreenHeight(), size.height);
        EXPECT_TRUE(BoardInsideSafeArea()) << size.width << " x " << size.height;
        ASSERT_TRUE(p.TraceWord("CAT"));
        EXPECT_EQ(Player::Driver()->ShownSubmitState(), SubmitState::AlreadyFound) << size.width << " x " << size.height;
        EXPECT_EQ(Player::Board()->Score(), 1);
        const auto& path = Player::Board()->FindTilesForWord("CAT");
        ASSERT_TRUE(path);
        const float r = TileRadius();
        if (probe) {
            for (HexagonTileController* t : *path)
                EXPECT_TRUE(p.PixelNear("already found tile", Player::TileCentre(t) + Engine::Vector2(0.6f * r, -0.3f * r), "#8A94A6"))
                    << size.width << " x " << size.height;
        }
        p.KeepScreenshot(std::string(p.InWindow() ? "e2e-window-" : "e2e-resized-") + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
    }
}

// The headless screen resized (as a phone turns or a window is dragged): the board follows, drawn
// where the finger finds it.
TEST_F(EndToEnd, AResizedScreenKeepsTheBoardInsideTheSafeAreaAndUnderTheFinger) {
    DataFolder data;
    auto run = [&] {
        Player p(data.Path());
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(p.TraceWord("CAT"));
        ResizeAndTraceAgain(p, [](int w, int h) { Engine::Application::SetScreenSize(w, h); }, true);
    };
    ASSERT_TRUE(RunProcess(run));
}

// In the desktop window the mouse plays as a finger (the window's own mouse events), a resize keeps
// the board inside the safe area and a trace still lands on the tiles, and the window's close keeps
// the unfinished level for the next start. No pixels are probed after a resize here: SDL's offscreen
// video driver keeps the surface it made first.
TEST_F(EndToEnd, InTheWindowTheMousePlaysAResizeKeepsTheBoardInsideAndCloseKeepsTheLevel) {
    DataFolder data;
    auto firstRun = [&] {
        Player p(data.Path(), true);
        if (!p.InWindow()) {
            std::printf("[  SKIPPED ] no window could be opened\n");
            std::fflush(stdout);
            _exit(SkippedStatus);
        }
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(p.TraceWord("CAT"));
        EXPECT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{"CAT"}));
        EXPECT_TRUE(BoardInsideSafeArea());
        ResizeAndTraceAgain(p, [&](int w, int h) { p.ResizeWindow(w, h); }, false);
        p.CloseWindow();
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    };
    const auto first = RunProcess(firstRun);
    if (!first && std::string(first.message()).find("status 77") != std::string::npos) GTEST_SKIP() << "no window";
    ASSERT_TRUE(first);
    auto secondRun = [&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{"CAT"})) << "the word found in the window";
        EXPECT_EQ(Player::Board()->Score(), 1);
    };
    ASSERT_TRUE(RunProcess(secondRun));
}

// The first start makes the player's identifier and keeps it in the saved games; a reinstall (a new,
// empty data folder) finds it there.
TEST_F(EndToEnd, ThePlayersIdentifierOutlivesAReinstall) {
    DataFolder first, reinstalled, saves;
    auto start = [&](const std::filesystem::path& data, const std::string& expected) {
        Player p(data, false, saves.Path());
        ASSERT_TRUE(p.StepUntil([] { return Quenor::Ostrel::UserIdentification::IsVerified(); }, 600));
        EXPECT_FALSE(Quenor::Ostrel::UserIdentification::IsRequesting());
        if (!expected.empty()) {
            EXPECT_EQ(Quenor::Ostrel::UserIdentification::GetID(), expected);
        }
    };
    ASSERT_TRUE(RunProcess([&] { start(first.Path(), ""); }));
    std::ifstream record(saves.Path() / Quenor::Ostrel::BaseUserIdentification::USER_ID_KEY);
    std::string id((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(Quenor::Ostrel::BaseUserIdentification::IsValidIdFormat(id)) << id;
    ASSERT_TRUE(RunProcess([&] { start(reinstalled.Path(), id); }));
}

// The desktop's locale as a player's session sets it, in this (child) process only.
void UseDesktopLocale(const char* lang) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", lang, 1);
}

// A first start on a German desktop with no country known (the default "US" is no IP lookup): the
// language choice opens with German first and chosen, its texts in German; Play starts level 1 in German.
TEST_F(EndToEnd, AFirstStartOnAGermanDesktopOpensTheLanguageChoiceWithGermanFirst) {
    DataFolder data;
    ASSERT_TRUE(RunProcess([&] {
        UseDesktopLocale("de_DE.UTF-8");
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << Player::SceneName();
        ASSERT_TRUE(p.StepUntil([] { return Player::CentreOf("Language Button DE").has_value(); }, 200)) << "the panel never opened";
        p.StepFor(0.5);
        const auto de = Player::CentreOf("Language Button DE");
        for (const char* other : {"Language Button EN", "Other Languages Button"}) {
            if (auto at = Player::CentreOf(other)) {
                EXPECT_GT(de->y, at->y) << "German above " << other;
            }
        }
        EXPECT_TRUE(p.PixelNear("German chosen", *de + Engine::Vector2(-120, 0), "#D9A441")) << "the chosen row is gold";
        auto* play = Engine::GameObject::Find("PlayButton");
        ASSERT_TRUE(play);
        EXPECT_EQ(play->GetComponentInChildren<QuenorTMP>()->GetText(), "Spielen") << "the panel speaks German";
        p.KeepScreenshot("e2e-language-german-desktop");
        ASSERT_TRUE(p.TapObject("PlayButton"));
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(PersistentDataService::GetString("Language"), "DE");
    }));
}

// A German desktop in Austria (a country lookup of the last days): the two agree, so German is
// chosen without the panel and the first start goes straight to level 1.
TEST_F(EndToEnd, AFirstStartWhereTheCountryAndTheDesktopAgreeChoosesTheLanguageSilently) {
    DataFolder data;
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        Quenor::Ostrel::GeoLocation::AddGeoLocation("AT", "");
        Quenor::Ostrel::GeoLocation::SetLastRefreshTime();
        Engine::PlayerPrefs::Save();
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    }));
    ASSERT_TRUE(RunProcess([&] {
        UseDesktopLocale("de_AT.UTF-8");
        Player p(data.Path());
        bool panel = false;
        ASSERT_TRUE(p.StepUntil([&] {
            panel = panel || (Player::CentreOf("PlayButton").has_value() && Player::SceneName() == "LanguageSelection");
            return Player::SceneName() == "Gameplay" && !Engine::SceneManager::IsLoading();
        }, 900, 0.05)) << Player::SceneName();
        EXPECT_FALSE(panel) << "the language panel opened";
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(PersistentDataService::GetString("Language"), "DE");
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 1);
    }));
}

// Turkish and Greek first starts up to the first traced word: their letters on the board and, in
// Greek, the Greek tile letters.
class FirstStartInLanguage : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Lexora::EndToEnd::RequireOwnProcess();
    }
};

TEST_P(FirstStartInLanguage, ChoosesTheLanguageAndTracesTheTutorialWord) {
    DataFolder data;
    const std::string id = GetParam();
    auto run = [&] {
        Player p(data.Path());
        FirstStartInto(p, id);
        if (::testing::Test::HasFailure()) return;
        const std::string word = TutorialWord(id);
        ASSERT_FALSE(word.empty());
        // The board is in the language's letters.
        const char16_t first = id == "GR" ? u'\u0391' : u'A', last = id == "GR" ? u'\u03A9' : u'\u015F';
        for (HexagonTileController* t : Player::Driver()->Tiles())
            EXPECT_TRUE(t->Letter() >= first && t->Letter() <= last) << "letter U+" << std::hex << static_cast<int>(t->Letter());
        // In Greek the gameplay texts leave the first and third font assets for the Greek ones.
        if (id == "GR") {
            FontController* fonts = FontController::Instance();
            ASSERT_NE(fonts, nullptr) << "the gameplay scene has no font controller";
            int texts = 0;
            for (QuenorTMP* text : Engine::SceneManager::FindObjectsOfType<QuenorTMP>()) {
                if (text->GetText().empty()) continue;
                ++texts;
                EXPECT_NE(text->FontSlot(), fonts->FontAsset(1)) << text->GetText();
                EXPECT_NE(text->FontSlot(), fonts->FontAsset(3)) << text->GetText();
            }
            EXPECT_GT(texts, 0);
        }
        ASSERT_TRUE(p.TraceWord(word)) << word;
        EXPECT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{word}));
        EXPECT_GT(Player::Board()->Score(), 0);
        p.KeepScreenshot("e2e-level1-" + id);
    };
    ASSERT_TRUE(RunProcess(run));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, FirstStartInLanguage, ::testing::Values("TR", "GR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
