// The daily puzzle panel in the main menu: opened by the home page's button, its month pages with one
// live statue, a day's tap, the play button with a rewarded ad for a past day, pending claims, closing,
// and the "DailyPuzzle" and "DailyPuzzleInfo" scenes drawn off-screen with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/tests/ScriptedAdNetwork.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzleInfo.h"
#include "game/daily/DailyPuzzlePagerController.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "framework/core/Localization.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/StatueController.h"
#include "game/menu/scenes/DailyPuzzleScenes.h"
#include "game/museum/StatuePopups.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using Engine::DateTime;
using Quenor::Ostrel::Testing::ScriptedAdNetwork;

// Months from October 2025; milestones at 5 (coins, rubies with heritage), 15 (hints) and 25 (coins).
constexpr const char* DailyPanelConfig =
    R"({"isActive":true,"minLevel":12,"beginningMonth":10,"beginningYear":2025,"endingMonth":12,"endingYear":2030,)"
    R"("rewards":[{"type":"coin","amount":50,"completedDaysNeeded":5,"rubyOverrideReward":{"type":"ruby","amount":5,"completedDaysNeeded":5}},)"
    R"({"type":"hint","amount":2,"completedDaysNeeded":15},{"type":"coin","amount":200,"completedDaysNeeded":25}]})";

// Puts the process in another time zone for one test.
struct ZoneOverride {
    // Changes the TZ variable for the whole process and calls tzset() so that the C library's
    // local time conversions pick it up. The change lasts as long as the object lives.
    explicit ZoneOverride(const char* tz) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable is changed.
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Puts the variable back as it was found: a former value is set again, and a variable that did
    // not exist is removed rather than left behind. The second tzset() is needed, or the C library
    // would go on using the test's zone.
    ~ZoneOverride() {
        if (saved) setenv("TZ", saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // Empty when TZ was not set at all, which the destructor must tell apart from a variable that
    // was set.
    std::optional<std::string> saved;
};

// Runs the menu and the daily puzzle scenes against a fixed clock, a faked live configuration and
// known saved values. SetUp prepares these before a test starts the project with Project() or
// Load(), so a test that needs other values must write them before that call too.
class DailyPanel : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    // A skip raised in the base SetUp only returns from that function, so it has to be looked for
    // here before going on.
    void SetUp() override {
        Screen::SetUp();
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
        // Noon on Wednesday 18 March 2026 makes the 1st to the 17th past days, the 18th today and
        // the 19th to the 31st future days. The day numbers in the tests below rest on this date.
        Engine::WallClock::Set(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        fake->live["daily_puzzle_config_parameters_v2"] = DailyPanelConfig;
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";   // the home page with its navigation bar
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        PersistentDataService::SetString("Language", "EN");
        // Above the configuration's minLevel of 12.
        PersistentDataService::SetInt("CurrentLevel", 14);
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // no introduction at menu start
        // Registered by name so that LoadScene can find them; each builder runs when its scene is
        // loaded, not here.
        Engine::SceneManager::Register(DailyPuzzleScene::Name, 10, [](Engine::Scene&) { DailyPuzzleScene::Build(); });
        Engine::SceneManager::Register(DailyPuzzleInfoScene::Name, 11, [](Engine::Scene&) { DailyPuzzleInfoScene::Build(); });
    }
    // GoogleTest also calls this when SetUp returned early or the test body left on a failed
    // ASSERT, so each step has to be harmless when nothing was started. The ad network is stopped
    // even for tests that never start it.
    void TearDown() override {
        ScriptedAdNetwork::Stop();
        Engine::Application::SetInternetReachability(std::nullopt);
        Engine::WallClock::Reset();
        Screen::TearDown();
    }
    // Gives the tests the same service the panel works with: days completed through it before the
    // panel opens show up on its pages.
    template <class T> std::shared_ptr<T> Service() { return Project()->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    // Appends a line to the trace each time an event of type T arrives. The line is captured by
    // copy because the callback outlives this call. Tests start the project first, since the
    // subscription goes through Bootstrap().
    template <class T> void Record(const std::string& line) {
        Bootstrap()->FollowEvent<T>(K::Callback<T&>([this, line](T&) { trace.push_back(line); }), nullptr);
    }
    // Starts the project before loading the scene, then runs 0.2 seconds of frames so that the
    // scene is there to be searched when the call returns.
    void Load(const char* name) {
        Project();
        Engine::SceneManager::LoadScene(name);
        Run(0.2);
    }
    // Completed days of March (1 … 6) and the whole of February.
    void CompleteSomeDays() {
        // The tests call this before opening the panel, so that the pages are built with these
        // days already done.
        auto service = Service<DailyPuzzleService>();
        for (int d = 1; d <= 6; ++d) service->CompleteDay(2026, 3, d);
        // 2026 is not a leap year, so 28 days make February complete.
        for (int d = 1; d <= 28; ++d) service->CompleteDay(2026, 2, d);
    }
    DailyPuzzlePanelView* Panel() { return Engine::SceneManager::FindObjectOfType<DailyPuzzlePanelView>(); }
    void TapOn(Engine::GameObject* go) { TapAt(Centre(go)); }
    // The menu, then its daily puzzle button tapped.
    DailyPuzzlePanelView* OpenFromTheMenu() {
        Load(MainMenuScene::Name);
        Run(1.6);
        auto* button = Engine::SceneManager::FindObjectOfType<DailyPuzzleMenuButton>();
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer. This records the failure, and the null result lets the caller stop
        // with its own ASSERT.
        EXPECT_NE(button, nullptr) << "the home page shows the daily puzzle button";
        if (!button || !button->Button()) return nullptr;
        TapOn(button->Button()->GameObject());
        Run(0.4);
        return Panel();
    }
    // Looks the page up anew on each call, so the result changes when the pager turns. Pages run
    // from the oldest month to the newest. With no pages at() throws, so this is not for a test
    // without an active configuration.
    MonthPage* CurrentPage() {
        auto pager = Service<DailyPuzzlePagerController>();
        return pager->Pages().at(static_cast<std::size_t>(pager->CurrentPage()));
    }
    // Finds a cell by the day it shows and not by its place in the grid. The result is null when
    // no cell carries that number.
    static CalendarDayNumberView* Cell(MonthPage* page, int day) {
        for (auto* cell : page->calendarBody->dayNumbers)
            if (cell->DayNumber == day) return cell;
        return nullptr;
    }
    // One log shared by the events a test records, so comparing it as a whole checks their order
    // and their number as well as their kind.
    std::vector<std::string> trace;
};

TEST_F(DailyPanel, TheMenuButtonOpensTheMonthsWithTodayFocusedAndOneLiveStatue) {
    Project();
    // Leaves March at six completed days and February full, the two states the reward bar and the
    // large statue are checked against further down.
    CompleteSomeDays();
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr) << "the button's tap opened the panel";
    auto pager = Service<DailyPuzzlePagerController>();
    auto statues = Service<StatueController>();
    // October, November, December, January, February and March make six pages, so March has index
    // 5 and February index 4. The configuration runs to the end of 2030, but the pages stop at the
    // current month.
    ASSERT_EQ(pager->Pages().size(), 6u) << "October 2025 to March 2026";
    EXPECT_EQ(pager->CurrentPage(), 5) << "the current month, the last page";
    EXPECT_EQ(statues->LivePage(), CurrentPage());
    // Six pages less the live one.
    EXPECT_EQ(statues->SnapshotCount(), 5u) << "every other page shows a snapshot";
    auto interactions = Service<InteractionManager>();
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::Menu));
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::NavigationBar));

    MonthPage* march = CurrentPage();
    EXPECT_EQ(march->calendarBody->monthText->GetText(), "March 2026");
    // 1 March 2026 is a Sunday, and with a third argument of 0 it falls on the very first cell.
    EXPECT_EQ(CalendarController::StartCell(2026, 3, 0), 0);
    struct CellCase {
        int day;
        CalendarDayType type;
        bool focused;
    };
    // One day for each state: the 3rd is among the six completed, the 10th is past but unplayed,
    // the 18th is today and the 25th is still to come. Only today has the focus on opening.
    for (const CellCase c : {CellCase{3, CalendarDayType::Completed, false}, CellCase{10, CalendarDayType::NotCompleted, false},
                             CellCase{18, CalendarDayType::Today, true}, CellCase{25, CalendarDayType::Future, false}}) {
        CalendarDayNumberView* cell = Cell(march, c.day);
        ASSERT_NE(cell, nullptr) << c.day;
        EXPECT_EQ(cell->Type, c.type) << c.day;
        EXPECT_EQ(cell->IsFocused, c.focused) << c.day;
    }
    int shown = 0;
    // Counts the cells whose root is switched on. March has 31 days, so a spare cell left visible
    // or a day left hidden would change the sum.
    for (auto* cell : march->calendarBody->dayNumbers) shown += cell->root->ActiveSelf();
    EXPECT_EQ(shown, 31);
    // Six days done: the first marker reached, the bar at 6/32, the statue waits for the 31st.
    auto rewards = Service<DailyPuzzleRewardController>();
    const auto* items = rewards->ItemsOf(march->rewardItemsParent);
    ASSERT_NE(items, nullptr);
    // The three configured rewards and the statue's own marker after them.
    ASSERT_EQ(items->size(), 4u);
    EXPECT_TRUE((*items)[0]->IsCompleted());
    // The second reward needs 15 days and only six are done, while the first needed five.
    EXPECT_FALSE((*items)[1]->IsCompleted());
    // 6/32 is 0.1875. The bar divides by 32, one more than March's 31 days, so a full count of
    // days alone is not what its scale ends on.
    EXPECT_NEAR(march->rewardProgressBar->Value(), 6.0f / 32, 1e-5);
    EXPECT_FALSE(march->CompletedLayout());
    MonthPage* february = pager->Pages()[4];
    EXPECT_TRUE(february->CompletedLayout()) << "a month with every day done shows its statue large";
    // Today plays at once.
    DailyPuzzlePlayButton* play = march->playButton;
    // Today's puzzle needs no ad, so the button is usable although this test never starts the ad
    // network.
    EXPECT_TRUE(play->Interactable());
    EXPECT_EQ(play->Icon(), DailyPuzzleButtonIcon::None);

    SavePng("daily-puzzle-panel");
    const auto playAt = Centre(play->GameObject());
    // The probe points are offsets in pixels from a control's centre. They follow the control when
    // the layout moves it, but have to be worked out again if its size or shape changes.
    Expect("the Play pill", static_cast<int>(playAt.x) - 90, static_cast<int>(playAt.y), Color32(0xD9, 0xA4, 0x41, 255));
    const auto todayAt = Centre(Cell(march, 18)->GameObject());
    Expect("today's day, focused", static_cast<int>(todayAt.x) - 8, static_cast<int>(todayAt.y) + 8, Color32(0xD9, 0xA4, 0x41, 255), 40);
    const auto doneAt = Centre(Cell(march, 3)->GameObject());
    Expect("a completed day", static_cast<int>(doneAt.x) - 9, static_cast<int>(doneAt.y) - 8, Color32(0xD9, 0xE6, 0xD4, 255), 30);
    const auto titleAt = Centre(panel->titleText->GameObject());
    // Searches a box of 120 by 20 pixels centred on the title, hence the shifts of 60 and 10,
    // since a single pixel could fall between the letters.
    ExpectInk("the title", static_cast<int>(titleAt.x) - 60, static_cast<int>(titleAt.y) - 10, 120, 20, Color32(0xF6, 0xF1, 0xE7, 255));
    const auto markerAt = Centre((*items)[1]->_rewardImage->GameObject());
    ExpectInk("the hint marker", static_cast<int>(markerAt.x) - 10, static_cast<int>(markerAt.y) - 10, 20, 20, Color32(0xFF, 0xFD, 0xF8, 255));

    // Closing frees the statues, unblocks the menu and tells the popup queue.
    Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
        K::Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { trace.push_back("closed " + s.popupId); }), nullptr);
    TapOn(panel->closeButton->GameObject());
    Run(0.5);
    // The close signal must come exactly once; a second one would lengthen the trace and fail
    // here.
    EXPECT_EQ(trace, (std::vector<std::string>{"closed DailyPuzzleCalendar"}));
    EXPECT_EQ(Panel(), nullptr);
    // The test holds its own shared pointer to the controller, so it can still be asked after the
    // panel is gone.
    EXPECT_EQ(statues->SnapshotCount(), 0u);
    EXPECT_EQ(statues->ActiveStatueView(), nullptr);
    EXPECT_FALSE(interactions->IsCategoryBlocked(ClickCategory::Menu));
    statues->Dispose();   // again, with nothing live
}

// The month's statue marker answers a tap with a tooltip wholly on the screen and clear of the statue's name.
TEST_F(DailyPanel, TheStatueMarkersTooltipStaysOnTheScreenAndOffTheStatuesName) {
    Project();
    CompleteSomeDays();
    ASSERT_NE(OpenFromTheMenu(), nullptr);
    MonthPage* march = CurrentPage();
    const auto* items = Service<DailyPuzzleRewardController>()->ItemsOf(march->rewardItemsParent);
    ASSERT_TRUE(items && !items->empty());
    // The statue's marker is the last item, behind the configured rewards.
    DailyPuzzleRewardItemView* statue = items->back();
    ASSERT_NE(statue->_rewardButton, nullptr);
    TapOn(statue->_rewardButton->GameObject());
    Run(0.6);
    // Several tooltips may exist in the loaded scenes, so the one that is open is picked out.
    InfoBoxSmall* box = nullptr;
    for (auto* found : Engine::SceneManager::FindObjectsOfType<InfoBoxSmall>())
        if (found->IsOpen()) box = found;
    ASSERT_NE(box, nullptr) << "the tap opened the tooltip";
    // Compared through the localization key, so a change of wording does not break the test.
    EXPECT_EQ(box->textHolder->GetText(), Quenor::Ostrel::Localization::GetText("DailyPuzzleProgressFinalTooltip"));
    SavePng("daily-puzzle-statue-tooltip");
    // Corner 0 is the lower left and corner 2 the upper right, so these two describe the whole
    // upright rectangle.
    const auto c = Engine::RectTransform::Of(box->GameObject())->GetWorldCorners();
    EXPECT_GE(c[0].x, 0.0f);
    EXPECT_LE(c[2].x, static_cast<float>(Engine::Application::ScreenWidth()));
    if (march->statueNameText && march->statueNameText->GameObject()->ActiveInHierarchy()) {
        const auto n = Engine::RectTransform::Of(march->statueNameText->GameObject())->GetWorldCorners();
        // Two upright rectangles are apart when one ends before the other begins on either axis.
        // Touching edges count as apart: a tooltip ending at x = 300 beside a name starting at 300
        // passes.
        const bool apart = c[2].x <= n[0].x || n[2].x <= c[0].x || c[2].y <= n[0].y || n[2].y <= c[0].y;
        EXPECT_TRUE(apart) << "the tooltip covers the statue's name";
    }
}

TEST_F(DailyPanel, PagingKeepsOneLiveStatueAndResetsTheFocusOfThePageLeft) {
    Project();
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    auto pager = Service<DailyPuzzlePagerController>();
    auto statues = Service<StatueController>();
    MonthPage* march = CurrentPage();
    // Moves the focus off today, so that the return to the default day can be seen once the page
    // is left.
    TapOn(Cell(march, 10)->GameObject());
    EXPECT_TRUE(Cell(march, 10)->IsFocused);
    EXPECT_FALSE(Cell(march, 18)->IsFocused);
    EXPECT_EQ(panel->FocusedDate(), DateTime(2026, 3, 10));
    // A weak pointer watches the texture without keeping it alive. A shared pointer held here
    // would itself stop the snapshot from being freed, and expired() could never become true.
    std::weak_ptr<Engine::Texture> replaced = statues->SnapshotOf(pager->Pages()[4]);
    ASSERT_FALSE(replaced.expired());

    TapOn(march->calendarBody->previousMonthButton->GameObject());
    Run(1.2);
    ASSERT_EQ(pager->CurrentPage(), 4);
    EXPECT_EQ(statues->LivePage(), pager->Pages()[4]);
    // The total stays at five because February gave up its snapshot on going live and March gained
    // one on being left.
    EXPECT_EQ(statues->SnapshotCount(), 5u) << "one live statue, a snapshot on each other page";
    EXPECT_NE(statues->SnapshotOf(march), nullptr);
    EXPECT_TRUE(replaced.expired()) << "the snapshot the live statue replaced is freed";
    EXPECT_TRUE(Cell(march, 18)->IsFocused) << "the page left is back on its default day";
    EXPECT_FALSE(Cell(march, 10)->IsFocused);
    // No day is completed in this test, so February falls back to its last day, the 28th.
    EXPECT_EQ(panel->FocusedDate(), DateTime(2026, 2, 28)) << "February's most recent open day";
    EXPECT_FALSE(pager->Pages()[0]->calendarBody->previousMonthButton->GameObject()->ActiveSelf()) << "no month before the first";
}

TEST_F(DailyPanel, AWonStatuesButtonAsksForItsRoom) {
    Project();
    // Done before the panel opens, so February's statue is already won when its page is built.
    Service<DailyPuzzleService>()->CompleteMonthForRedeem(2026, 2);
    std::vector<int> rooms;   // each room's first statue, as ids 0 … 11
    Bootstrap()->FollowEvent<OpenStatueRoomSignal>(K::Callback<OpenStatueRoomSignal&>([&rooms](OpenStatueRoomSignal& s) {
                                                       const StatueRoomModel* m = s.Model.get();
                                                       // A signal without a model or with an empty room is
                                                       // recorded as -1, so it fails the comparison instead
                                                       // of being read through a null pointer. Ids start at
                                                       // 0, which makes February 1.
                                                       rooms.push_back(m && !m->Entries.empty() ? m->Entries[static_cast<std::size_t>(m->StartIndex)].Month : -1);
                                                   }),
                                                   nullptr);
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    MonthPage* march = CurrentPage();
    TapOn(march->statueButton->GameObject());
    EXPECT_TRUE(rooms.empty()) << "March's statue is not won";
    TapOn(march->calendarBody->previousMonthButton->GameObject());
    Run(1.2);
    TapOn(CurrentPage()->statueButton->GameObject());
    // The whole list is compared, so the earlier tap on March must have added nothing and this tap
    // exactly one room.
    EXPECT_EQ(rooms, std::vector<int>{1}) << "February's room";
}

TEST_F(DailyPanel, ARewardedAdUnlocksAPastDayAndPlaysIt) {
    Project();
    ScriptedAdNetwork::Start();
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    Record<DailyPuzzlePlayButtonClickedSignal>("play");
    MonthPage* march = CurrentPage();
    DailyPuzzlePlayButton* play = march->playButton;
    // The 10th is past and unplayed, so it can only be opened with an ad.
    TapOn(Cell(march, 10)->GameObject());
    EXPECT_EQ(play->Icon(), DailyPuzzleButtonIcon::Ad);
    EXPECT_FALSE(play->Interactable()) << "no ad ready";

    ScriptedAdNetwork::Fill(Quenor::Ostrel::AdType::Rewarded);
    // Moving the focus to another day and back makes the button decide again, now with an ad
    // ready.
    TapOn(Cell(march, 11)->GameObject());
    Run(0.5);
    TapOn(Cell(march, 10)->GameObject());
    ASSERT_TRUE(play->Interactable()) << "an ad is ready";
    Run(0.5);
    TapOn(play->GameObject());
    // The ad is on show but not finished at this point, which lets the next checks prove that
    // showing it alone starts nothing.
    EXPECT_EQ(ScriptedAdNetwork::Shows(Quenor::Ostrel::AdType::Rewarded), 1);
    auto service = Service<DailyPuzzleService>();
    EXPECT_TRUE(trace.empty()) << "nothing plays before the ad's reward";
    ScriptedAdNetwork::Play(Quenor::Ostrel::AdType::Rewarded);
    Frame(0.02);
    // The list of unlocked days can be absent, so it is checked with a fatal ASSERT before it is
    // read through.
    ASSERT_TRUE(service->Data().temporaryUnlockedDays);
    EXPECT_EQ(service->Data().temporaryUnlockedDays->size(), 1u) << "the day is unlocked for a year";
    EXPECT_EQ(service->GetPlayStateForDate(DateTime(2026, 3, 10)), DailyPuzzlePlayState::TemporaryUnlocked);
    EXPECT_EQ(trace, (std::vector<std::string>{"play"}));
}

// A rewarded ad closed before its reward unlocks nothing; with no other ad ready the button waits for
// the next load and comes back on it.
TEST_F(DailyPanel, ARewardedAdLeftEarlyUnlocksNothingAndTheNextLoadBringsTheButtonBack) {
    Project();
    ScriptedAdNetwork::Start();
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    Record<DailyPuzzlePlayButtonClickedSignal>("play");
    MonthPage* march = CurrentPage();
    DailyPuzzlePlayButton* play = march->playButton;
    // Filled before the day is tapped, so the button comes up usable at the first focus.
    ScriptedAdNetwork::Fill(Quenor::Ostrel::AdType::Rewarded);
    TapOn(Cell(march, 10)->GameObject());
    Run(0.5);
    ASSERT_TRUE(play->Interactable()) << "an ad is ready";
    TapOn(play->GameObject());
    ASSERT_EQ(ScriptedAdNetwork::Shows(Quenor::Ostrel::AdType::Rewarded), 1);
    ScriptedAdNetwork::Leave(Quenor::Ostrel::AdType::Rewarded);
    // Leaves time for a late reward or play signal to arrive, so that the empty trace below means
    // something.
    Run(3.0);
    auto service = Service<DailyPuzzleService>();
    EXPECT_EQ(service->GetPlayStateForDate(DateTime(2026, 3, 10)), DailyPuzzlePlayState::PlayableWithAd);
    EXPECT_TRUE(trace.empty()) << "nothing plays without the reward";
    EXPECT_FALSE(play->Interactable()) << "no ad left to show";
    ScriptedAdNetwork::Fill(Quenor::Ostrel::AdType::Rewarded);
    // Nothing is tapped between the load and the check, so it is the load itself that has to wake
    // the button.
    Run(0.2);
    EXPECT_TRUE(play->Interactable()) << "the next load refreshed the button";
    EXPECT_EQ(play->Icon(), DailyPuzzleButtonIcon::Ad);
}

TEST_F(DailyPanel, PendingWinsOpenTheStatueClaimAndItsClaimButtonThenTheRewardClaim) {
    Project();
    // Pending claims are read from saved values when the panel opens, so both are written before
    // the scene is loaded. The statue is stored as month and year, the reward as type and amount.
    PersistentDataService::SetString("StatueClaimed", "2-2026");
    PersistentDataService::SetString("DailyPuzzleRewardClaimed", "coin-50");
    Record<OpenStatueClaimPopupSignal>("statue");
    Record<OpenCurrencyClaimPopupSignal>("coins");
    Record<ExitedMainMenuSignal>("exited");
    Load(DailyPuzzleScene::Name);
    Run(3.0);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "statue"})) << "the reward waits for the statue";
    // The reward's saved entry is already cleared although its popup has not opened yet: the panel
    // takes it out of storage first and keeps it until the statue has been claimed.
    EXPECT_EQ(PersistentDataService::GetString("DailyPuzzleRewardClaimed"), "");
    EXPECT_EQ(PersistentDataService::GetString("StatueClaimed"), "") << "its popup cleared it";
    EXPECT_TRUE(PersistentDataService::GetBool("IsDailyPuzzleSeen"));
    // The date is packed into one number as year * 10000 + month * 100 + day: 20260000 + 300 + 18.
    EXPECT_EQ(PersistentDataService::GetInt("DailyPuzzleSeenDay"), 20260318) << "the whole date the menu button compares";

    auto claim = MenuTesting::InScene<StatueClaimPopupViewController>();
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->isOpen());
    Run(3.0);   // the rest of the appear
    Tap(claim->view->ClaimButton());
    Run(1.0);
    EXPECT_FALSE(claim->isOpen());
    // The coins follow only once the statue's popup has been claimed and closed.
    EXPECT_EQ(trace, (std::vector<std::string>{"exited", "statue", "coins"}));
}

TEST_F(DailyPanel, TheInfoButtonReplaysTheIntroductionSeenBefore) {
    Project();
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->InfoButton(), nullptr);
    // Makes sure the view found after the tap was opened by that tap. SetUp has marked the
    // introduction as seen, which must not keep the button from showing it.
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<DailyPuzzleInfoView>(), nullptr);
    TapOn(panel->InfoButton()->GameObject());
    Run(1.0);
    EXPECT_NE(Engine::SceneManager::FindObjectOfType<DailyPuzzleInfoView>(), nullptr);
    // Opaque: none of the panel behind shows through the backdrop.
    Run(2.0);
    SavePng("daily-puzzle-info-over-panel");
    Expect("the backdrop over the panel", 10, 330, Color32(0x1E, 0x2A, 0x3A, 255), 2);
    Expect("the backdrop over the panel's top", 187, 640, Color32(0x1E, 0x2A, 0x3A, 255), 2);
}

// On the day clocks go forward the day is an hour short: a completed day's countdown ends at the real
// local midnight and the panel moves on to the new day.
TEST_F(DailyPanel, ACompletedDaysCountdownEndsAtTheLocalMidnightOfADaylightSavingDay) {
    // Declared first, because the local times set below are converted by the zone in force. The
    // rule is one hour ahead of UTC in winter and two in summer, changing on the last Sunday of
    // March, which in 2026 is the 29th.
    ZoneOverride zone("CET-1CEST,M3.5.0,M10.5.0/3");
    Engine::WallClock::Set(DateTime(2026, 3, 29, 1, 0, 0, 0, Engine::DateTimeKind::Local));
    Project();
    // Every day of the last three months played: the panel opens on today's completed day.
    auto service = Service<DailyPuzzleService>();
    // Runs from 1 December to 29 March inclusive, 31 + 31 + 28 + 29 = 119 days. October and
    // November stay unplayed.
    for (DateTime d(2025, 12, 1); d <= DateTime(2026, 3, 29); d = d.AddDays(1)) service->CompleteDay(d.Year(), d.Month(), d.Day());
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->FocusedDate().Day(), 29);
    DailyPuzzlePlayButton* play = CurrentPage()->playButton;
    ASSERT_TRUE(play->CountingDown()) << "today is done";
    // 23:59:58 summer time is 21:59:58 UTC; midnight is two seconds on.
    Engine::WallClock::Set(DateTime(2026, 3, 29, 21, 59, 58, 0, Engine::DateTimeKind::Utc));
    // The day began at 23:00 UTC on the 28th. A countdown of a fixed 24 hours would end at 23:00
    // UTC on the 29th, an hour after the real midnight at 22:00 UTC, and would still be running at
    // the last check.
    Run(1.0);
    EXPECT_TRUE(play->CountingDown());
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(2));
    Run(1.0);
    // The button is fetched again rather than through the earlier pointer, so the check also holds
    // if the change of day replaces the page.
    EXPECT_FALSE(CurrentPage()->playButton->CountingDown()) << "the new day is open to play";
    EXPECT_EQ(panel->FocusedDate().Day(), 30);
}

TEST_F(DailyPanel, WithoutAnActiveConfigurationThePanelIsAnEmptyPageThatCloses) {
    // Replaces SetUp's configuration before Load() starts the project, so the services never see
    // the active one.
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":false,"beginningMonth":10,"beginningYear":2025,"endingMonth":12,"endingYear":2030})";
    Load(DailyPuzzleScene::Name);
    Run(3.0);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Service<DailyPuzzlePagerController>()->Pages().empty());
    // The close button belongs to the panel and not to a month page, so it has to work with no
    // pages at all.
    TapOn(Panel()->closeButton->GameObject());
    Run(0.5);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(DailyPanel, TheIntroductionSceneShowsItsThreeStepsAndATapClosesIt) {
    // SetUp stored true, so this reset is what lets the later check prove that the scene marks
    // itself as seen.
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", false);
    Load(DailyPuzzleInfoScene::Name);
    Run(4.0);
    auto* info = Engine::SceneManager::FindObjectOfType<DailyPuzzleInfoView>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(PersistentDataService::GetBool("DailyPuzzleInfoSeen"));
    EXPECT_EQ(info->_firstStep->Text()->GetText(), "Play a new puzzle every day.");
    SavePng("daily-puzzle-info");
    for (auto* step : {info->_firstStep, info->_secondStep, info->_thirdStep}) {
        const auto at = Centre(step->CustomAnimationPart()->GameObject());
        Expect("a step's medallion", static_cast<int>(at.x) - 40, static_cast<int>(at.y), Color32(0xFF, 0xFD, 0xF8, 255), 30);
    }
    // Only the state after the second tap is checked, so the test does not fix which of the two
    // closes the view.
    TapAt({40, 40});
    Run(0.5);
    TapAt({40, 40});
    Run(0.5);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<DailyPuzzleInfoView>(), nullptr);
}

}  // namespace

namespace {

// Once a day, until the introduction is seen, the menu start opens the calendar by itself: its turn in
// the queue marks the stream's popup open and blocks the menu, and the calendar opens one second of
// unscaled time later (as the quests' and the mission center's do).
TEST_F(DailyPanel, AtMenuStartTheCalendarOpensASecondAfterItsTurnWithTheMenuBlocked) {
    // SetUp marks the introduction as seen, which would keep the calendar from opening by itself.
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", false);
    Project();
    Record<DailyPuzzleButtonClickedSignal>("opened");
    // Keeps the stream's address so its popup flag can be read later. The follower ends its own
    // turn at once so as not to hold up the queue.
    MenuStartStream* stream = nullptr;
    Bootstrap()->FollowStream<MenuStartStream>(K::Callback<MenuStartStream&>([&stream](MenuStartStream& s) {
                                                   stream = &s;
                                                   s.End();
                                               }),
                                               nullptr, 50);
    Project()->Resolve<ISceneManager>()->LoadMenu(false);   // as a return to the menu plays its start
    auto interactions = Service<InteractionManager>();
    double waited = 0;
    // Polls in steps of 0.02 seconds, because the calendar's second counts from the moment the
    // menu is blocked. The start is then known to within one step; the limit of 5 seconds turns a
    // turn that never comes into a failure instead of an endless loop.
    while (!interactions->IsCategoryBlocked(ClickCategory::Menu) && waited < 5) {
        Run(0.02);
        waited += 0.02;
    }
    ASSERT_TRUE(interactions->IsCategoryBlocked(ClickCategory::Menu)) << "the calendar's turn came";
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::NavigationBar));
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isPopupOpen);
    EXPECT_TRUE(trace.empty()) << "not yet: the calendar waits its second";
    EXPECT_EQ(Panel(), nullptr);

    // With the time scale at zero a scaled wait would never end, so opening now proves that the
    // wait is unscaled.
    Engine::Time::SetTimeScale(0.0f);   // the wait is unscaled
    // The checks fall at about 0.9 and 1.1 seconds, on either side of the one second, with more
    // margin than the polling step can use up.
    Run(0.9);
    EXPECT_TRUE(trace.empty());
    Run(0.2);
    // Restored before the results are checked. A fatal ASSERT placed between the two scale changes
    // would return early and skip this line.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"opened"}));
    EXPECT_TRUE(PersistentDataService::GetBool("IsDailyPuzzleSeen"));
    EXPECT_TRUE(interactions->IsCategoryBlocked(ClickCategory::Menu)) << "the open calendar keeps the menu blocked";
}

}  // namespace

namespace {

// The button asks the calendar's clock whether the months have begun: with the device's clock a day
// short of the first month and the admin's offset past it, both offer the daily puzzle.
TEST_F(DailyPanel, TheMenuButtonAndTheCalendarAgreeWhenTheMonthsBegin) {
    Quenor::Ostrel::DateTimeAPI::Reset();
    // The device says 20:00 on 30 September; the offset of one day makes it 20:00 on 1 October for
    // the calendar, which is inside the first configured month.
    Engine::WallClock::Set(DateTime(2025, 9, 30, 20, 0, 0, 0, Engine::DateTimeKind::Local));
    Quenor::Ostrel::DateTimeAPI::TimeTravel(Engine::TimeSpan::FromDays(1));
    DailyPuzzlePanelView* panel = OpenFromTheMenu();
    // Reset before the ASSERT, which returns on failure and would otherwise leave the offset in
    // place for later tests.
    Quenor::Ostrel::DateTimeAPI::Reset();
    ASSERT_NE(panel, nullptr) << "the button showed on the first day of October by the calendar's clock";
    // The pages were built while the offset was in force, so taking it away does not change their
    // number.
    EXPECT_EQ(Service<DailyPuzzlePagerController>()->Pages().size(), 1u) << "October 2025 alone";
}

}  // namespace

namespace {

// The menu button draws the month's statue in place of the star, and the statue shakes.
TEST_F(DailyPanel, TheMenuButtonShowsTheMonthsStatueAndShakesIt) {
    // Loads the menu without the longer wait of OpenFromTheMenu(), so that the shake can be
    // watched from early in its cycle. The loop below covers 80 * 0.02 = 1.6 seconds.
    Load(MainMenuScene::Name);
    auto* button = Engine::SceneManager::FindObjectOfType<DailyPuzzleMenuButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->statuePicture, nullptr);
    // The first second of the idle cycle shakes the picture the statue is drawn on.
    Engine::GameObject* icon = button->statuePicture->GameObject()->Parent();
    float swing = 0;
    for (int i = 0; i < 80; ++i) {
        Run(0.02);
        const float z = icon->LocalRotation().EulerAngles().z;
        // Angles may be reported from 0 to 360, so a tilt of -3 degrees reads as 357. Taking the
        // smaller of 357 and 360 - 357 gives 3, and the largest tilt seen is kept.
        swing = std::max(swing, std::min(std::abs(z), std::abs(360 - z)));
    }
    EXPECT_GT(swing, 0.5f) << "the statue shakes with its picture";
    EXPECT_TRUE(button->statuePicture->GameObject()->ActiveInHierarchy()) << "the statue took the star's place";
    EXPECT_FALSE(button->starIcon->Enabled());
    const auto& texture = button->statuePicture->GetTexture();
    ASSERT_NE(texture, nullptr);
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number and leaves alpha out, so pixels that differ only
    // in transparency count as one colour.
    for (const Color32 p : texture->GetPixels32()) colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 20u) << "a statue is drawn, not a flat picture";
    SavePng("daily-puzzle-menu-button");
}

}  // namespace
