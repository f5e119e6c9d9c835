// The game played from a returning player's menu, as a player plays it: the real composition of
// `lexora --headless`, synthetic pointer input only, the manual clock; the HUD tabs after a win, the
// library tab, the banner from level 10, the daily puzzle and its notification, the features of level 20.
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
#include "game/menukit/MenuButtonWidgets.h"
#include "game/menukit/MenuFeatureButton.h"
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
using Lexora::EndToEnd::PlayFromTheMenu;
using Lexora::EndToEnd::RunProcess;
using Lexora::EndToEnd::BoardInsideSafeArea;
using Lexora::EndToEnd::SeedReturningEnglishPlayer;

class MenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { Lexora::EndToEnd::RequireOwnProcess(); }
};

// A level won, its page continued to the menu, the next level played from there: every HUD tab of the
// new board opens its panel and closes again, and the board still takes a word.
TEST_F(MenuEndToEnd, AfterAWinAndTheMenuEveryHudTabOfTheNextBoardOpensAndCloses) {
    DataFolder data;
    // Levels 5 and 6: no menu popup comes due at either.
    SeedReturningEnglishPlayer(data.Path(), 5);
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
TEST_F(MenuEndToEnd, TheLibraryTabAfterGestureEntryJumpsToALevelAndWinsItButNotTheMenu) {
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
TEST_F(MenuEndToEnd, FromLevelTenTheBoardShowsTheTestBannerBelowItsTilesUntilTheWinPage) {
    using Quenor::Ostrel::Monetization::Internal::TestBannerView;
    DataFolder data;
    SeedReturningEnglishPlayer(data.Path(), 10);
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
TEST_F(MenuEndToEnd, TheMenuStartOpensTheDailyPanelByItselfOnlyWhenEveryGateIsOpen) {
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
TEST_F(MenuEndToEnd, TheDailyPuzzleIsPlayedFromTheMenuAndStaysCompletedAfterARestart) {
    DataFolder data;
    // The daily puzzle's introduction was seen.
    SeedReturningEnglishPlayer(data.Path(), 14, [] { PersistentDataService::SetBool("DailyPuzzleInfoSeen", true); });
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
TEST_F(MenuEndToEnd, StartedFromTheDailyPuzzleNotificationTheGameOpensTodaysPuzzle) {
    DataFolder data;
    // The daily puzzle's introduction was seen.
    SeedReturningEnglishPlayer(data.Path(), 14, [] { PersistentDataService::SetBool("DailyPuzzleInfoSeen", true); });
    ASSERT_TRUE(RunProcess([&] {
        Player p(data.Path(), false, {}, {}, "DailyPuzzleNotification");
        // The menu routes the tap as it starts, before it has settled.
        ASSERT_TRUE(p.WaitForScene("Gameplay")) << "the tap leads through the menu on to today's board";
        ASSERT_TRUE(p.WaitForInteractableBoard()) << "the daily board never took a finger";
        EXPECT_TRUE(std::dynamic_pointer_cast<DailyPuzzleGameBoardController>(Player::AnyBoard())) << "the daily puzzle's board";
    }));
}

// Level 19 won on a Friday: back on the menu the features that open at level 20 show themselves and
// their first info pages one after another; a tap on each page's backdrop lets the player on, and the
// menu's play button takes a finger at the end.
// Taps the menu free, as a player does: an info page's backdrop, else the open panel's close, until
// the play button takes a finger. Gives the info pages met on the way; false in `freed` when the
// play button never took a finger.
// With `claim`, a mission the mission center's panel offers is claimed before the panel is closed.
std::vector<std::string> ClearTheMenu(Player& p, bool& freed, bool claim = false) {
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
            if (claim && missions && missions->GameObject()->ActiveInHierarchy()) {
                for (MissionItemView* row : missions->MissionItemViews()) {
                    if (!row || !row->ShowsClaimable() || !row->ClaimButton()) continue;
                    if (auto at = Player::CentreOf(row->ClaimButton()->GameObject())) {
                        p.Tap(*at);
                        p.StepFor(3.0, 0.05);
                        infos.push_back("claimed");
                        claim = false;
                    }
                    break;
                }
                if (!claim) close = Player::CentreOf("CloseButton");
                if (!close) continue;
            }
            p.Tap(*close);
        } else {
            p.Tap(bottom);
        }
    }
    return infos;
}

// Level 19 won on a Friday: back on the menu the two features that open at level 20 (the weekend's
// progressive event and the mission center) show themselves one after the other with their first info
// pages; a tap on a page's backdrop, a mission claimed and the panel's close let the player on to the
// play button, which starts the level.
TEST_F(MenuEndToEnd, TheFeaturesThatOpenAtLevelTwentyShowOneAfterTheOtherAndLetThePlayerBackToTheMenu) {
    DataFolder data;
    SeedReturningEnglishPlayer(data.Path(), 19);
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
        EXPECT_EQ(ClearTheMenu(p, freed, true),
                  (std::vector<std::string>{"ProgressiveMissionInfoView", "MissionCenterInfoView", "claimed"}));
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
        // The side columns' tiles and the countdowns under them cover neither each other nor the
        // navigation bar.
        struct Box {
            std::string what;
            Engine::Vector2 lo, hi;
        };
        auto box = [](const std::string& what, Engine::GameObject* go) {
            const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
            return Box{what, Engine::RectTransformUtility::WorldToScreenPoint(c[0]), Engine::RectTransformUtility::WorldToScreenPoint(c[2])};
        };
        std::vector<Box> boxes;
        for (MenuFeatureButton* button : Engine::SceneManager::FindObjectsOfType<MenuFeatureButton>()) {
            if (button == event) continue;
            boxes.push_back(box(button->GameObject()->Name(), button->GameObject()));
            if (Engine::GameObject* countdown = button->GameObject()->FindChild("CountDown"); countdown && countdown->ActiveInHierarchy())
                boxes.push_back(box(button->GameObject()->Name() + " countdown", countdown));
        }
        ASSERT_GE(boxes.size(), 5u) << "the daily puzzle, the daily quests and the mission center with their countdowns";
        float navigationTop = 1e9f;
        for (auto* tab : Engine::SceneManager::FindObjectsOfType<NavigationBarButtonView>())
            navigationTop = std::min(navigationTop, box("tab", tab->GameObject()).hi.y);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].lo.y, navigationTop - 0.5f) << boxes[i].what << " over the navigation bar";
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[j].what.rfind(boxes[i].what, 0) == 0 || boxes[i].what.rfind(boxes[j].what, 0) == 0) continue;   // a tile and its own countdown
                const bool apart = boxes[i].hi.x <= boxes[j].lo.x + 0.5f || boxes[j].hi.x <= boxes[i].lo.x + 0.5f ||
                                   boxes[i].hi.y <= boxes[j].lo.y + 0.5f || boxes[j].hi.y <= boxes[i].lo.y + 0.5f;
                EXPECT_TRUE(apart) << boxes[i].what << " over " << boxes[j].what;
            }
        }
        // And the play button takes the tap: level 20 starts.
        PlayFromTheMenu(p);
    }));
}

// A menu start during the weekend event, its first panel seen before: the event's button opens
// widening to its size, its card and icons inside its frame, the menu beside it untouched.
TEST_F(MenuEndToEnd, TheWeekendEventsButtonOpensInsideItsFrameOnALaterMenuStart) {
    DataFolder data;
    SeedReturningEnglishPlayer(data.Path(), 20, [] {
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

}  // namespace
