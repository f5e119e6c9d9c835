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
#include "engine/ui/InputField.h"
#include "framework/core/Initializer.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/platform/GeoLocation.h"
#include "framework/user/UserData.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/menu/scenes/MenuSceneOpener.h"
#include "game/meta/MenuPaintingView.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/events/MenuProgressiveMissionButton.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterPanel.h"
#include "game/events/ProgressiveMissionPanel.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudView.h"
#include "game/tutorial/TutorialView.h"
#include "framework/user/UserIdentification.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/InfoView.h"

namespace {

using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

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

// A returning player past the tutorial levels, English at `level`, with the framework's record of
// progress (which the ads' level gates read) as a won level sets it.
void SeedReturningPlayer(const std::filesystem::path& data, int level, std::function<void()> more = {}) {
    ASSERT_TRUE(Lexora::EndToEnd::SeedReturningPlayer(data, "EN", level, {}, [&] {
        Quenor::Ostrel::UserData::SetProgress(level);
        if (more) more();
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
            if (auto* opener = Engine::SceneManager::FindObjectOfType<MenuSceneOpener>())
                EXPECT_TRUE(p.StepUntil([&] { return opener->Sent(); }, 200, 0.05)) << "the screen over the menu opens";
            p.StepFor(1.0);
            EXPECT_FALSE(log.Contains("sooner than expected"));
            EXPECT_FALSE(log.Contains("request ignored"));
        }));
    }
}

// The menu at rest, run as `lexora` runs it (frames drawn only when the picture changed, the loop
// waiting in between; here the wait moves the manual clock): once its opening has played out nothing
// asks for frames at the full rate and nothing is drawn, so the loop wakes only at its idle interval
// (and for a timer's end).
TEST_F(EndToEnd, TheMenuAtRestAsksForNoFrameAndDrawsNothing) {
    DataFolder data;
    SeedReturningPlayer(data.Path(), 5);
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        auto& loop = Engine::FrameLoop::Instance();
        loop.SetRedrawPolicy(Engine::RedrawPolicy::WhenChanged);
        p.StepFor(5.0, 0.1);   // the opening, its popups' checks and the last drawn frame's linger
        const long long drawn = p.Session().Backend().DrawnFrames();
        const double start = Engine::Time::RealtimeSinceStartup();
        constexpr int Frames = 50;
        ASSERT_EQ(loop.Run(Frames), Frames);
        const double waited = Engine::Time::RealtimeSinceStartup() - start;
        EXPECT_GE(waited, Frames * loop.IdleInterval() * 0.9) << "frames were asked for at rest";
        EXPECT_EQ(p.Session().Backend().DrawnFrames(), drawn) << "the menu at rest drew";
    }));
}

// Menu → play → the board, taking a finger.
void PlayFromTheMenu(Player& p) {
    ASSERT_TRUE(p.WaitForScene("MainMenu"));
    ASSERT_TRUE(p.TapObject("PlayButton"));
    ASSERT_TRUE(p.WaitForScene("Gameplay"));
    ASSERT_TRUE(p.WaitForInteractableBoard());
}

// A level won, its page continued to the menu, the next level played from there: every HUD tab of the
// new board opens its panel and closes again, and the board still takes a word.
TEST_F(EndToEnd, AfterAWinAndTheMenuEveryHudTabOfTheNextBoardOpensAndCloses) {
    DataFolder data;
    // Levels 5 and 6: no menu popup comes due at either.
    SeedReturningPlayer(data.Path(), 5);
    auto run = [&] {
        Player p(data.Path());
        PlayFromTheMenu(p);
        if (::testing::Test::HasFailure()) return;
        p.TraceUntilWon();
        ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), 6);
        // The level-end interstitial may come with the page's opening or after continue.
        ASSERT_TRUE(p.StepUntil([&] {
            if (Quenor::Ostrel::Monetization::Internal::TestAdPage::Current()) p.PassTestAd();
            return Player::CentreOf("ContinueButton").has_value();
        }, 1200, 0.05)) << "the win page of level 5";
        ASSERT_TRUE(p.TapObject("ContinueButton", 1200)) << "the win page of level 5";
        p.PassTestAd();
        PlayFromTheMenu(p);
        if (::testing::Test::HasFailure()) return;
        const struct {
            const char* tab;
            const char* panel;
        } tabs[] = {{"CurrencyTab", "CurrencyContent"}, {"FoundWordsTab", "FoundWordsContent"}, {"SettingsTab", "GameplaySettingsContent"}};
        for (const auto& t : tabs) {
            ASSERT_TRUE(p.TapObject(t.tab)) << t.tab;
            p.StepFor(1.0);
            EXPECT_TRUE(Player::CentreOf(t.panel)) << t.tab << " opens its panel";
            ASSERT_TRUE(p.TapObject(t.tab)) << t.tab << " again";
            p.StepFor(1.0);
            EXPECT_FALSE(Player::CentreOf(t.panel)) << t.tab << " closes its panel";
        }
        const std::string word = Player::Board()->LiveLevelModel()->placedWords.front();
        ASSERT_TRUE(p.TraceWord(word));
        EXPECT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{word}));
    };
    ASSERT_TRUE(RunProcess(run));
}

// Super-user mode drawn on the start screen in one run; in the next, the admin panel's library tab
// holds the QA utility (a service made at start declares its hooks only when the mode is on then). In
// the menu a capped target level and a win do nothing; a target level opens its board, where a win
// from the tab wins the level.
TEST_F(EndToEnd, TheLibraryTabAfterGestureEntryJumpsToALevelAndWinsItButNotTheMenu) {
    using namespace Quenor::Ostrel;
    DataFolder data;
    const float w = Lexora::EndToEnd::ScreenWidth, h = Lexora::EndToEnd::ScreenHeight;
    // The remote key a fetch would bring ("12": the upper-left, then the upper-middle keypad cell).
    const auto serveKey = [] {
        Engine::Application::SetDebugBuild(false);
        RemoteConfigPanel::ModifiedParametersDict["DEZ_admin_key"] = "12";
    };
    ASSERT_TRUE(RunProcess([&] {
        serveKey();
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << Player::SceneName();
        p.Tap({w / 6, h * 0.93f});
        p.Tap({w / 2, h * 0.93f});
        p.Step();
        ASSERT_TRUE(SuperUser::IsActive());
        // A returning player at level 5, as SeedReturningPlayer leaves one.
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 5);
        UserData::SetProgress(5);
        PersistentDataService::SetBool("IsDailyQuestSeen", true);
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    }));
    ASSERT_TRUE(RunProcess([&] {
        serveKey();
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("MainMenu")) << Player::SceneName();
        ASSERT_TRUE(SuperUser::IsActive());
        // The strip along the top edge opens the panel; its LIBRARY tab, then a root folder, then a typed value.
        const auto setValue = [&](const std::string& folder, const std::string& field, const std::string& text) {
            if (!UIElements::AdminPanel()->ActiveSelf()) {
                p.Tap({w / 2, h - 4});
                p.StepFor(0.2);
            }
            // Any context change closes the library page (the first opening makes one): open it again.
            Quenor::Kelvar::KelvarAdminPanel* library = nullptr;
            for (int attempt = 0; attempt < 3 && !library; ++attempt) {
                ASSERT_TRUE(p.TapObject("LibraryTab", 20));
                p.StepFor(0.2);
                library = UIElements::AdminPanel()->GetComponentInChildren<Quenor::Kelvar::KelvarAdminPanel>(false);
            }
            ASSERT_NE(library, nullptr);
            // By name under the given root only: the menu has objects of such names too.
            const auto tapInLibrary = [&](const std::string& name, Engine::GameObject* root) -> bool {
                std::function<Engine::GameObject*(Engine::GameObject*)> find = [&](Engine::GameObject* go) -> Engine::GameObject* {
                    if (!go->ActiveInHierarchy()) return nullptr;
                    if (go->Name() == name) return go;
                    for (Engine::GameObject* child : go->Children())
                        if (Engine::GameObject* found = find(child)) return found;
                    return nullptr;
                };
                Engine::GameObject* target = find(root);
                auto at = target ? Player::CentreOf(target) : std::nullopt;
                if (!at) return false;
                p.Tap(*at);
                p.StepFor(0.2);
                return true;
            };
            if (library->SelectedPath() != folder) {
                // A reopened page may show the root list already.
                if (!library->SelectedPath().empty()) tapInLibrary("Back", UIElements::AdminPanel());
                ASSERT_TRUE(tapInLibrary(folder, library->GameObject())) << folder;
            }
            ASSERT_EQ(library->SelectedPath(), folder);
            Engine::InputField* input = library->Fields().at(field).input;
            ASSERT_NE(input, nullptr) << field;
            auto at = Player::CentreOf(input->GameObject());
            ASSERT_TRUE(at) << field;
            p.Tap(*at);
            // The edited field keeps what was last typed into it.
            for (int left = 12; left > 0 && !input->GetText().empty(); --left) {
                Engine::Input::QueueKey(Engine::KeyCode::Backspace, true);
                p.Step();
                Engine::Input::QueueKey(Engine::KeyCode::Backspace, false);
                p.Step();
            }
            Engine::Input::QueueText(text);
            p.Step();
            Engine::Input::QueueKey(Engine::KeyCode::Return, true);
            p.Step();
            Engine::Input::QueueKey(Engine::KeyCode::Return, false);
            p.StepFor(0.5);
        };
        setValue("Level", "TargetLevel", "99999");
        EXPECT_EQ(Player::SceneName(), "MainMenu") << "past the level cap nothing loads";
        setValue("Win Level", "Win", "1");
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(Player::SceneName(), "MainMenu");
        EXPECT_TRUE(UIElements::AdminPanel()->ActiveSelf()) << "a win in the menu does nothing, and leaves the panel open";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 5);
        p.KeepScreenshot("e2e-admin-library");

        setValue("Level", "TargetLevel", "6");
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 6);
        setValue("Win Level", "Win", "1");
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf()) << "the win closes the panel";
        ASSERT_TRUE(p.StepUntil([&] {
            if (Monetization::Internal::TestAdPage::Current()) p.PassTestAd();
            return Player::CentreOf("ContinueButton").has_value();
        }, 1200, 0.05)) << "the win page of level 6";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 7);
    }));
}

// From level 10 the board shows the test network's banner in the strip at the bottom, below every
// tile; the win page takes it away.
TEST_F(EndToEnd, FromLevelTenTheBoardShowsTheTestBannerBelowItsTilesUntilTheWinPage) {
    using Quenor::Ostrel::Monetization::Internal::TestBannerView;
    DataFolder data;
    SeedReturningPlayer(data.Path(), 10);
    auto run = [&] {
        Player p(data.Path());
        PlayFromTheMenu(p);
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(p.StepUntil([] { return TestBannerView::Current() != nullptr; }, 300)) << "no banner on the board of level 10";
        p.StepFor(0.5);
        const auto corners = TestBannerView::Current()->GameObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const float bannerTop = Engine::RectTransformUtility::WorldToScreenPoint(corners[1]).y;
        EXPECT_GT(bannerTop, 0.0f);
        for (HexagonTileController* tile : Player::Driver()->Tiles())
            EXPECT_GT(Player::TileCentre(tile).y - 30, bannerTop) << "a tile reaches into the banner";
        for (const char* button : {"RewardedButton", "HintButton"}) {
            Engine::GameObject* go = Engine::GameObject::Find(button);
            ASSERT_TRUE(go) << button;
            const auto c = go->GetComponent<Engine::RectTransform>()->GetWorldCorners();
            EXPECT_GE(Engine::RectTransformUtility::WorldToScreenPoint(c[0]).y, bannerTop - 0.5f) << button << " reaches into the banner";
        }
        EXPECT_TRUE(p.PixelNear("test banner", Engine::Vector2(Lexora::EndToEnd::ScreenWidth * 0.1f, bannerTop * 0.5f), "#2F7F86"));
        p.KeepScreenshot("e2e-banner-level10");
        p.TraceUntilWon();
        ASSERT_TRUE(p.StepUntil([] { return TestBannerView::Current() == nullptr; }, 600, 0.05)) << "the win page keeps the banner";
    };
    ASSERT_TRUE(RunProcess(run));
}

// The daily panel's month page on screen.
MonthPage* DailyPageOnScreen() {
    for (auto* page : Engine::SceneManager::FindObjectsOfType<MonthPage>())
        if (page->calendarBody && Player::OnScreenCentreOf(page->calendarBody->GameObject())) return page;
    return nullptr;
}

// Pages the daily panel to the month by its arrows; that page, or none when it never came.
MonthPage* PageTheDailyPanelTo(Player& p, int year, int month) {
    for (int taps = 0; taps < 4; ++taps) {
        MonthPage* page = DailyPageOnScreen();
        if (!page) return nullptr;
        DailyPuzzleCalendarBody* body = page->calendarBody;
        const int shown = body->CalendarYear * 12 + body->CalendarMonth, wanted = year * 12 + month;
        if (shown == wanted) return page;
        BaseButtonView* arrow = shown < wanted ? body->nextMonthButton : body->previousMonthButton;
        if (!arrow || !Player::CentreOf(arrow->GameObject())) return nullptr;
        p.Tap(*Player::CentreOf(arrow->GameObject()));
        p.StepFor(1.0);
    }
    return nullptr;
}

CalendarDayNumberView* DayCell(MonthPage* page, int day) {
    for (auto* cell : page->calendarBody->dayNumbers)
        if (cell->DayNumber == day) return cell;
    return nullptr;
}

// The menu's daily puzzle button tapped, the panel paged to March 2026: that page.
MonthPage* OpenTheDailyPanelOnMarch(Player& p) {
    EXPECT_TRUE(p.WaitForScene("MainMenu"));
    DailyPuzzleMenuButton* button = nullptr;
    p.StepUntil([&] {
        button = Engine::SceneManager::FindObjectOfType<DailyPuzzleMenuButton>();
        return button && button->Button() && Player::OnScreenCentreOf(button->Button()->GameObject());
    }, 200, 0.05);
    if (!button || !button->Button()) {
        ADD_FAILURE() << "no daily puzzle button on the menu";
        return nullptr;
    }
    p.StepFor(1.5);   // the menu's opening plays out
    p.Tap(*Player::CentreOf(button->Button()->GameObject()));
    if (!p.StepUntil([] { return DailyPageOnScreen() != nullptr; }, 200, 0.05)) {
        ADD_FAILURE() << "the daily button opened no panel";
        return nullptr;
    }
    p.StepFor(1.0);   // the panel's opening plays out
    MonthPage* page = PageTheDailyPanelTo(p, 2026, 3);
    EXPECT_TRUE(page) << "the panel never showed March 2026";
    return page;
}

// The first menu start of a day opens the daily panel by itself, from the daily puzzle's level, within
// its months and until its introduction has been seen.
TEST_F(EndToEnd, TheMenuStartOpensTheDailyPanelByItselfOnlyWhenEveryGateIsOpen) {
    const Engine::DateTime march1(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local);
    struct GateCase {
        const char* what;
        int level;
        bool introductionSeen;
        bool openedToday;
        Engine::DateTime at;
        bool opens;
    };
    const GateCase cases[] = {
        {"every gate open", 12, false, false, march1, true},
        {"below the level", 11, false, false, march1, false},
        {"introduction seen", 14, true, false, march1, false},
        {"opened by itself today", 14, false, true, march1, false},
        {"before the first month", 14, false, false, Engine::DateTime(2024, 12, 20, 12, 0, 0, 0, Engine::DateTimeKind::Local), false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        ASSERT_TRUE(RunProcess([&] {
            Player p(data.Path(), false, {}, c.at);
            PersistentDataService::SetString("Language", "EN");
            PersistentDataService::SetInt("CurrentLevel", c.level);
            Quenor::Ostrel::UserData::SetProgress(c.level);
            PersistentDataService::SetBool("DailyPuzzleInfoSeen", c.introductionSeen);
            PersistentDataService::SetBool("IsDailyPuzzleSeen", c.openedToday);
            if (c.openedToday) PersistentDataService::SetInt("DailyPuzzleSeenDay", c.at.Year() * 10000 + c.at.Month() * 100 + c.at.Day());
            std::raise(SIGTERM);
            ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
        }));
        ASSERT_TRUE(RunProcess([&] {
            Player p(data.Path(), false, {}, c.at);
            ASSERT_TRUE(p.WaitForScene("MainMenu"));
            EXPECT_EQ(p.StepUntil([] { return DailyPageOnScreen() != nullptr; }, 200, 0.05), c.opens);
        }));
    }
}

::testing::AssertionResult BoardInsideSafeArea();

// Every tile of the board under the HUD's pill and above the bottom buttons, as the player sees them.
::testing::AssertionResult BoardClearOfTheHudAndTheButtons() {
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    auto* buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    if (!hud || !buttons) return ::testing::AssertionFailure() << "no HUD or bottom buttons";
    auto screenY = [](Engine::RectTransform* rect, int corner) {
        return Engine::RectTransformUtility::WorldToScreenPoint(rect->GetWorldCorners()[corner]).y;
    };
    float hudBottom = screenY(hud->carrier->contentHolder, 0);
    for (Engine::GameObject* holder : {hud->levelContent->normalHolder, hud->levelContent->dailyHolder})
        hudBottom = std::min(hudBottom, screenY(Engine::RectTransform::Of(holder), 0));
    float buttonsTop = 0;
    for (GameplayBoosterButton* b : {buttons->_gameplayHintButton, buttons->_gameplayRewardedButton}) buttonsTop = std::max(buttonsTop, screenY(b->rect, 1));
    BoardView* view = Player::Driver()->boardView;
    const float r = view->GetBoardRenderingManager()->boardRenderingData->tilesRadius * 0.8660254f;
    const float scale = view->RectTransform()->GameObject()->LossyScale().y;
    for (HexagonTileController* t : Player::Driver()->Tiles()) {
        const Engine::Vector2 c = Player::TileCentre(t);
        if (c.y + r * scale > hudBottom + 0.5f || c.y - r * scale < buttonsTop - 0.5f)
            return ::testing::AssertionFailure() << "tile at (" << c.x << ", " << c.y << ") outside " << buttonsTop << " .. " << hudBottom;
    }
    return ::testing::AssertionSuccess();
}

// The daily tutorial's first tooltip stands under the category's pill, not over its text.
::testing::AssertionResult TooltipUnderTheCategory() {
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
    if (!hud || !tutorial || !tutorial->InfoBox()) return ::testing::AssertionFailure() << "no HUD or tutorial tooltip";
    Engine::GameObject* box = tutorial->InfoBox()->GameObject();
    if (!box->ActiveInHierarchy()) return ::testing::AssertionFailure() << "the tooltip is not open";
    auto screenY = [](Engine::GameObject* go, int corner) {
        return Engine::RectTransformUtility::WorldToScreenPoint(Engine::RectTransform::Of(go)->GetWorldCorners()[corner]).y;
    };
    const float pillBottom = screenY(hud->levelContent->dailyHolder, 0), boxTop = screenY(box, 1);
    if (boxTop > pillBottom + 0.5f) return ::testing::AssertionFailure() << "the tooltip's top " << boxTop << " above the pill's bottom " << pillBottom;
    return ::testing::AssertionSuccess();
}

// The daily puzzle played from the menu: its button, the panel's Play, every placed word traced on
// the daily board, the win page counting the day; the panel then shows the day completed, and after a
// restart so do the panel and the menu button.
TEST_F(EndToEnd, TheDailyPuzzleIsPlayedFromTheMenuAndStaysCompletedAfterARestart) {
    DataFolder data;
    // The daily puzzle's introduction was seen.
    SeedReturningPlayer(data.Path(), 14, [] { PersistentDataService::SetBool("DailyPuzzleInfoSeen", true); });
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path(), true);   // the window's mouse, where a window opens
        MonthPage* march = OpenTheDailyPanelOnMarch(p);
        ASSERT_TRUE(march);
        EXPECT_EQ(DayCell(march, 1)->Type, CalendarDayType::Today);
        ASSERT_TRUE(march->playButton && Player::OnScreenCentreOf(march->playButton->GameObject())) << "the month's Play button";
        p.Tap(*Player::OnScreenCentreOf(march->playButton->GameObject()));
        ASSERT_TRUE(p.StepUntil([] { return Player::SceneName() == "Gameplay"; }, 900));
        // The tutorial's tooltip opens while the HUD may still come in: under the category's pill from
        // its first frame on.
        ASSERT_TRUE(p.StepUntil([] {
            auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
            return tutorial && tutorial->InfoBoxOpen();
        }, 300)) << "the daily tutorial's tooltip";
        for (int frame = 0; frame < 60; ++frame) {
            ASSERT_TRUE(TooltipUnderTheCategory()) << "frame " << frame;
            p.Step();
        }
        ASSERT_TRUE(p.WaitForInteractableBoard()) << "the daily board never took a finger";
        ASSERT_TRUE(std::dynamic_pointer_cast<DailyPuzzleGameBoardController>(Player::AnyBoard())) << "the daily puzzle's board";
        p.StepFor(1.0);
        EXPECT_TRUE(BoardInsideSafeArea()) << "the daily board in the window";
        EXPECT_TRUE(BoardClearOfTheHudAndTheButtons()) << "the daily board";
        p.KeepScreenshot("e2e-daily-board");
        p.TraceUntilWon();
        ASSERT_TRUE(p.StepUntil([] {
            auto* count = Engine::GameObject::Find("LevelCountText");
            return count && Player::CentreOf(count) && count->GetComponent<QuenorTMP>()->GetText() == "1";
        }, 600, 0.05)) << "the daily win page counts the first completed day";
        // Continue, tapped again while a tap only skips the page's replay of the found words.
        using Quenor::Ostrel::Monetization::Internal::TestAdPage;
        for (int taps = 0; taps < 4 && Player::SceneName() == "Gameplay" && !TestAdPage::Current(); ++taps) {
            if (!p.TapObject("ContinueButton", 100)) break;
            p.StepFor(2.0, 0.1);
        }
        ASSERT_TRUE(p.StepUntil([&] {
            if (TestAdPage::Current()) p.PassTestAd();   // the level-end interstitial
            return Player::SceneName() == "MainMenu" && !Engine::SceneManager::IsLoading();
        }, 1200, 0.05)) << "continue leads back to the menu";
        MonthPage* done = OpenTheDailyPanelOnMarch(p);
        ASSERT_TRUE(done);
        EXPECT_EQ(DayCell(done, 1)->Type, CalendarDayType::Completed);
        std::raise(SIGTERM);
        p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3);
    }));
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        p.StepFor(2.0);
        auto* button = Engine::SceneManager::FindObjectOfType<DailyPuzzleMenuButton>();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->completedImage && button->completedImage->ActiveInHierarchy()) << "the menu button shows the day done";
        MonthPage* done = OpenTheDailyPanelOnMarch(p);
        ASSERT_TRUE(done);
        EXPECT_EQ(DayCell(done, 1)->Type, CalendarDayType::Completed);
        p.KeepScreenshot("e2e-daily-completed");
    }));
}

// Started from the daily-puzzle notification (`--notification-intent`): the menu opens today's
// puzzle at once, ahead of its other popups.
TEST_F(EndToEnd, StartedFromTheDailyPuzzleNotificationTheGameOpensTodaysPuzzle) {
    DataFolder data;
    // The daily puzzle's introduction was seen.
    SeedReturningPlayer(data.Path(), 14, [] { PersistentDataService::SetBool("DailyPuzzleInfoSeen", true); });
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path(), false, {}, {}, "DailyPuzzleNotification");
        // The menu routes the tap as it starts, before it has settled.
        ASSERT_TRUE(p.WaitForScene("Gameplay")) << "the tap leads through the menu on to today's board";
        ASSERT_TRUE(p.WaitForInteractableBoard()) << "the daily board never took a finger";
        EXPECT_TRUE(std::dynamic_pointer_cast<DailyPuzzleGameBoardController>(Player::AnyBoard())) << "the daily puzzle's board";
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

// Half the distance between the nearest two tile centres.
float TileRadius() {
    const auto& tiles = Player::Driver()->Tiles();
    float nearest = 1e9f;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            nearest = std::min(nearest, Engine::Vector2::Distance(Player::TileCentre(tiles[i]), Player::TileCentre(tiles[j])));
    return nearest / 2;
}

// Every tile of the board lies inside the safe area, a tile's radius from its edges.
::testing::AssertionResult BoardInsideSafeArea() {
    const Engine::Rect safe = Engine::Application::SafeArea();
    const float radius = TileRadius();
    for (HexagonTileController* t : Player::Driver()->Tiles()) {
        const Engine::Vector2 c = Player::TileCentre(t);
        if (c.x - radius < safe.x - 0.5f || c.x + radius > safe.x + safe.width + 0.5f || c.y - radius < safe.y - 0.5f ||
            c.y + radius > safe.y + safe.height + 0.5f)
            return ::testing::AssertionFailure() << "tile at (" << c.x << ", " << c.y << ") radius " << radius << " outside "
                                                 << safe.width << " x " << safe.height;
    }
    return ::testing::AssertionSuccess();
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

// Level 19 won on a Friday: back on the menu the features that open at level 20 show themselves and
// their first info pages one after another; a tap on each page's backdrop lets the player on, and the
// menu's play button takes a finger at the end.
// Taps the menu free, as a player does: an info page's backdrop, else the open panel's close, until
// the play button takes a finger. Gives the info pages met on the way; false in `freed` when the
// play button never took a finger.
std::vector<std::string> ClearTheMenu(Player& p, bool& freed) {
    std::vector<std::string> infos;
    freed = false;
    for (int round = 0; round < 14 && !freed; ++round) {
        p.StepFor(4.0, 0.05);
        // One feature at a time: a page under another would take the taps meant for the one on top.
        int pages = 0;
        for (InfoView* page : Engine::SceneManager::FindObjectsOfType<InfoView>()) pages += page->GameObject()->ActiveInHierarchy();
        EXPECT_LE(pages, 1) << "info pages over each other, round " << round;
        auto* event = Engine::SceneManager::FindObjectOfType<ProgressiveMissionPanelView>();
        auto* missions = Engine::SceneManager::FindObjectOfType<MissionCenterPanelView>();
        EXPECT_FALSE(event && missions && event->GameObject()->ActiveInHierarchy() && missions->GameObject()->ActiveInHierarchy())
            << "the weekend event's and the mission center's panels open at once, round " << round;
        Engine::GameObject* play = Engine::GameObject::Find("PlayButton");
        if (auto at = Player::CentreOf(play); at && Player::Reaches(play, *at)) {
            freed = true;
            break;
        }
        const Engine::Vector2 bottom{270, 810};   // where an info page says "Tap to continue"
        const auto hits = Engine::EventSystem::RaycastAll(bottom);
        std::string info;
        for (Engine::GameObject* g = hits.empty() ? nullptr : hits.front().gameObject; g; g = g->Parent())
            if (g->Name().ends_with("InfoView")) info = g->Name().substr(g->Name().rfind('/') + 1);
        if (!info.empty()) {
            if (infos.empty() || infos.back() != info) infos.push_back(info);
            p.Tap(bottom);
        } else if (auto close = Player::CentreOf("CloseButton")) {
            p.Tap(*close);
        } else {
            p.Tap(bottom);
        }
    }
    return infos;
}

// Level 19 won on a Friday: back on the menu the two features that open at level 20 (the weekend's
// progressive event and the mission center) show themselves one after the other with their first info
// pages; a tap on a page's backdrop and the panel's close let the player on to the play button.
TEST_F(EndToEnd, TheFeaturesThatOpenAtLevelTwentyShowOneAfterTheOtherAndLetThePlayerBackToTheMenu) {
    DataFolder data;
    SeedReturningPlayer(data.Path(), 19);
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path(), false, {}, Engine::DateTime(2027, 1, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        bool freed = false;
        EXPECT_EQ(ClearTheMenu(p, freed), std::vector<std::string>{"DailyPuzzleInfoView"}) << "level 19: the daily puzzle's introduction";
        ASSERT_TRUE(freed);
        PlayFromTheMenu(p);
        if (::testing::Test::HasFailure()) return;
        p.TraceUntilWon();
        ASSERT_TRUE(p.StepUntil([&] {
            if (Quenor::Ostrel::Monetization::Internal::TestAdPage::Current()) p.PassTestAd();
            return Player::CentreOf("ContinueButton").has_value();
        }, 1200, 0.05)) << "the win page of level 19";
        ASSERT_TRUE(p.TapObject("ContinueButton", 1200));
        p.PassTestAd();
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        EXPECT_EQ(ClearTheMenu(p, freed), (std::vector<std::string>{"ProgressiveMissionInfoView", "MissionCenterInfoView"}));
        EXPECT_TRUE(freed) << "the play button never took a finger";
        p.KeepScreenshot("e2e-level20-menu");
        // The event's button stands between the painting card and the play button, over neither.
        auto* event = Engine::SceneManager::FindObjectOfType<MenuProgressiveMissionButton>();
        auto* painting = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
        ASSERT_TRUE(event && painting);
        auto screenY = [](Engine::GameObject* go, int corner) {
            return Engine::RectTransformUtility::WorldToScreenPoint(Engine::RectTransform::Of(go)->GetWorldCorners()[corner]).y;
        };
        EXPECT_LE(screenY(event->GameObject(), 1), screenY(painting->GameObject(), 0) + 0.5f) << "under the painting card";
        EXPECT_GE(screenY(event->GameObject(), 0), screenY(Engine::GameObject::Find("PlayButton"), 1) - 0.5f) << "above the play button";
    }));
}

// A menu start during the weekend event, its first panel seen before: the event's button opens
// widening to its size, its card and icons inside its frame, the menu beside it untouched.
TEST_F(EndToEnd, TheWeekendEventsButtonOpensInsideItsFrameOnALaterMenuStart) {
    DataFolder data;
    SeedReturningPlayer(data.Path(), 20, [] {
        for (const char* seen : {"ProgressiveMissionPushSeen", "DailyPuzzleInfoSeen", MissionCenterInfoViewController::SeenKey,
                                 MissionCenterPanelViewController::SeenKey})
            PersistentDataService::SetBool(seen, true);
    });
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path(), false, {}, Engine::DateTime(2027, 1, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        p.StepFor(6.0);
        p.KeepScreenshot("e2e-weekend-button");
        auto* button = Engine::SceneManager::FindObjectOfType<MenuProgressiveMissionButton>();
        ASSERT_TRUE(button && button->GameObject()->ActiveInHierarchy());
        const auto frame = Engine::RectTransform::Of(button->GameObject())->GetWorldCorners();
        for (Engine::GameObject* part : {button->button->GameObject(), button->_eventIcon->GameObject(), button->_rewardIcon->GameObject()}) {
            const auto at = Engine::RectTransform::Of(part)->GetWorldCorners();
            EXPECT_TRUE(at[0].x >= frame[0].x - 1 && at[2].x <= frame[2].x + 1) << part->Name() << " from " << at[0].x << " to " << at[2].x;
        }
        // Beside the button the menu's own background, as under it.
        const float middle = Engine::RectTransformUtility::WorldToScreenPoint((frame[0] + frame[2]) * 0.5f).y;
        const float below = Engine::RectTransformUtility::WorldToScreenPoint(frame[0]).y - 40;
        const Engine::Color32 side = p.Pixel({8, middle}), under = p.Pixel({8, below});
        EXPECT_TRUE(std::abs(side.r - under.r) < 8 && std::abs(side.g - under.g) < 8 && std::abs(side.b - under.b) < 8)
            << "beside the button " << int(side.r) << "," << int(side.g) << "," << int(side.b) << "; under it " << int(under.r) << ","
            << int(under.g) << "," << int(under.b);
    }));
}
