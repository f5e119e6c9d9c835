/*
 * Tests the hidden admin mode against a fake remote config: when a stored or environment code
 * counts, how log levels, forced ads and other tool settings are kept, and how the key is drawn on
 * the screen as strokes. Two fixtures carry this: the first clears the stored data and static
 * state around each test, and the second adds a fixed screen size, queued mouse input and a record
 * of analytics events. The mode lives in static state and persistent data, so a test that replays
 * several cases must clear what the case before it left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/Initializer.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Starts each test with nothing stored, the mode reset and a fake backend whose values the test
// sets through fake->live.
class SuperUserTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        PersistentData::Reset();
        SuperUser::Reset();
        fake = UseFake();
        fake->SetStatus(true);
    }
    void TearDown() override {
        // The mode and its stored data go first, while what the base fixture set up still stands;
        // SetUp builds in the opposite order.
        SuperUser::Reset();
        PersistentData::Reset();
        RemoteConfigTest::TearDown();
    }
    std::shared_ptr<FakeRemoteConfigBackend> fake;
};

// Active only when the stored code equals the remote key; no key (none is shipped) matches nothing.
TEST_F(SuperUserTest, StoredCodeMustEqualTheRemoteAdminKey) {
    struct Case {
        const char* name;
        // nullopt leaves the entry absent, while an empty string writes an entry without
        // characters. Both are tried because two equal empty strings must not count as a match.
        std::optional<std::string> code, key;
        bool active;
    };
    const Case cases[] = {
        {"matching", "s3cret", "s3cret", true},
        {"different", "s3cret", "other", false},
        {"no key fetched", "s3cret", std::nullopt, false},
        {"empty code and empty key", "", "", false},
        {"no code stored", std::nullopt, "s3cret", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are cleared for every row; otherwise a nullopt row would run with the value
        // of the row before it and test nothing of its own.
        fake->live.clear();
        if (c.key) fake->live["DEZ_admin_key"] = *c.key;
        PersistentData::Delete(SuperUser::CODE_KEY, SuperUser::DOMAIN);
        if (c.code) PersistentData::Set(SuperUser::CODE_KEY, *c.code, SuperUser::DOMAIN);
        EXPECT_EQ(SuperUser::IsActive(), c.active);
    }
    // The last row left no code stored, so only the debug flag can turn the mode on here.
    Initializer::IsDebug = true;
    EXPECT_TRUE(SuperUser::IsActive());
}

TEST_F(SuperUserTest, SetLogLevelStoresTheVerboseFlag) {
    EXPECT_FALSE(SuperUser::VerboseModeActive());
    // The capture has to exist before the call whose message it checks.
    Engine::Debug::Capture capture;
    SuperUser::SetLogLevel(LogLevel::Verbose);
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
    EXPECT_TRUE(PersistentData::Get(SuperUser::VERBOSE_KEY, false, SuperUser::DOMAIN));
    EXPECT_TRUE(SuperUser::VerboseModeActive());
    EXPECT_TRUE(capture.Contains("Verbose mode activated"));

    SuperUser::SetLogLevel(LogLevel::Warning);   // not active: suppressed
    // Leaving Verbose removes the entry instead of storing false, so the check is on its presence
    // and not on its value.
    EXPECT_FALSE(PersistentData::Has(SuperUser::VERBOSE_KEY, SuperUser::DOMAIN));
    EXPECT_FALSE(SuperUser::VerboseModeActive());
    EXPECT_EQ(Log::Level(), LogLevel::Suppress);

    fake->live["DEZ_admin_key"] = "k";
    // A stored code equal to the key makes the mode active, and that changes what a lower level
    // gives: Error ends as Info here, where Warning ended as Suppress above.
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    SuperUser::SetLogLevel(LogLevel::Error);     // active: Info
    EXPECT_EQ(Log::Level(), LogLevel::Info);
}

// Init of a mode active at start-up sets its log level and components; the listeners run only when
// the user switches the mode on during the run.
TEST_F(SuperUserTest, InitOfAnActiveModeAndTheActivatedListeners) {
    // Starting from Suppress means that the Verbose level found after Init can only come from the
    // stored flag.
    Log::SetLogRate(LogLevel::Suppress);
    fake->live["DEZ_admin_key"] = "k";
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    PersistentData::Set(SuperUser::VERBOSE_KEY, true, SuperUser::DOMAIN);
    int calls = 0;
    // Kept in a variable because the removal further down needs the same listener again; the
    // second one is passed as a temporary and stays registered.
    Listener<> counter([&] { ++calls; }, "Count");
    SuperUser::AddAdminActivatedListener(counter);
    SuperUser::AddAdminActivatedListener(Listener<>([&] { calls += 10; }, "Ten"));
    SuperUser::Init();
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
    EXPECT_EQ(calls, 0) << "already active at start-up";
    EXPECT_FALSE(SuperUser::IsListening());
    SuperUser::NotifyAdminActivated();
    // The first listener adds 1 and the second 10. Once the first is removed, another notification
    // adds only 10, which gives 21.
    EXPECT_EQ(calls, 11);
    SuperUser::RemoveAdminActivatedListener(counter);
    SuperUser::NotifyAdminActivated();
    EXPECT_EQ(calls, 21);
}

// The default code is an environment setting; none is built in, and an empty one is none.
TEST_F(SuperUserTest, TheDefaultCodeComesFromTheEnvironment) {
    fake->live["DEZ_admin_key"] = "fromenv";
    const struct {
        const char* setting;
        // nullptr stands for an unset variable. The matching value comes last on purpose of the
        // check after the loop, which needs it still set.
        bool active;
    } cases[] = {{nullptr, false}, {"", false}, {"other", false}, {"fromenv", true}};
    for (const auto& c : cases) {
        if (c.setting) setenv(SuperUser::DEFAULT_CODE_SETTING, c.setting, 1);
        else unsetenv(SuperUser::DEFAULT_CODE_SETTING);
        EXPECT_EQ(SuperUser::IsActive(), c.active) << (c.setting ? c.setting : "unset");
    }
    // The environment still holds the matching "fromenv", so a false result shows that the stored
    // code replaces the default and is not merely tried before it.
    PersistentData::Set(SuperUser::CODE_KEY, std::string("stored"), SuperUser::DOMAIN);
    EXPECT_FALSE(SuperUser::IsActive()) << "a stored code wins over the default";
    // The variable belongs to the process and not to the fixture, so a value left here could reach
    // later tests.
    unsetenv(SuperUser::DEFAULT_CODE_SETTING);
}

// Gesture entry on a 900 x 1800 screen: keypad cells of 300 x 600 pixels.
class GestureEntryTest : public SuperUserTest {
protected:
    // One press and its release, in pixels. A tap is a stroke whose two points are equal.
    struct Stroke {
        Engine::Vector2 down, up;
    };
    void SetUp() override {
        SuperUserTest::SetUp();
        Engine::Input::InstallFrameHook();
        // These numbers must agree with the ones in At, which turns view fractions into pixels;
        // with another size the strokes would land in the wrong cells.
        Engine::Application::SetScreenSize(900, 1800);
        // In a debug build the mode is active whatever is drawn, so the flag must be off for a
        // drawn key to prove anything.
        Initializer::IsDebug = false;
        Log::SetLogRate(LogLevel::Suppress);
        AnalyticsReport::Hooks hooks;
        // Records only the event name. The lambda holds a pointer to the fixture, which is why
        // TearDown uninstalls the hooks before the fixture is gone.
        hooks.logEvent = [this](std::string_view name, const AnalyticsReport::Params&) { events.emplace_back(name); };
        AnalyticsReport::Install(std::move(hooks));
    }
    void TearDown() override {
        AnalyticsReport::Uninstall();
        SuperUserTest::TearDown();
    }
    // Begins a run in which the given key has to be drawn: the stored code is deleted and the new
    // key is in place before Init reads it. Other stored settings survive, and the test of the
    // overrides relies on that by writing them before it calls this.
    void Start(const std::string& key) {
        SuperUser::Reset();
        // Drops fetch subscribers that an earlier run in the same test may have left, so a later
        // fetch reaches only the current run.
        BaseRemoteConfigManager::OnFetchSucceeded.Clear();
        PersistentData::Delete(SuperUser::CODE_KEY, SuperUser::DOMAIN);
        fake->live["DEZ_admin_key"] = key;
        SuperUser::Init();
        Frame();
    }
    // A view point in pixels.
    static Engine::Vector2 At(float x, float y) { return {900 * x, 1800 * y}; }
    // Centre of the cell for '1' to '9', three to a row, with '1' in the row of the largest y. For
    // '1', d is 0 and the point is (150, 1500); for '6', d is 5, so column 2 and row 1 give (750,
    // 900). A '0' would make d negative and put the point off the screen.
    static Engine::Vector2 Cell(char digit) {
        const int d = digit - '1';
        return At((0.5f + static_cast<float>(d % 3)) / 3, (0.5f + static_cast<float>(2 - d / 3)) / 3);
    }
    static Stroke Tap(char digit) { return {Cell(digit), Cell(digit)}; }
    // Plays each stroke over three frames: press, move, release. The frames must stay apart,
    // because a release is looked for only from the frame after its press.
    void Draw(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) {
            Engine::Input::QueueMouseButton(0, true, s.down);
            Frame();
            Engine::Input::QueueMouseMove(s.up);
            Frame();
            Engine::Input::QueueMouseButton(0, false, s.up);
            Frame();
        }
    }
    // Centres of the four quarters of the screen, well away from the middle lines, where a point
    // counts for neither side; UL is pixel (225, 1350). Cross copies these points when it is
    // initialised, so it must stay below them.
    static inline const Engine::Vector2 UL = At(0.25f, 0.75f), UR = At(0.75f, 0.75f), LL = At(0.25f, 0.25f), LR = At(0.75f, 0.25f);
    static inline const std::vector<Stroke> Cross = {{UL, LR}, {UR, LL}};
    // Names of the logged analytics events in order of arrival. Start does not clear it, so it
    // gathers over all the runs of a test.
    std::vector<std::string> events;
};

TEST_F(GestureEntryTest, EveryCharacterIsDrawnByItsStrokes) {
    // Which half a stroke runs in does not matter for the plus: "+" goes down the left side and
    // then across the bottom, "k" goes down the right side and then across the top, and both are
    // accepted.
    const struct Case {
        const char* key;
        std::vector<Stroke> strokes;
    } cases[] = {
        {"-", {{UL, UR}}},
        {"+", {{UL, LL}, {LL, LR}}},
        {"X", {{UL, LL}, {LL, LR}}},   // upper case is no cross: the plus
        {"k", {{UR, LR}, {UL, UR}}},   // any letter: the plus
        {"x", {{UL, LR}, {UR, LL}}},
        {"=", {{UL, UR}, {LL, LR}}},
        {"!", {{UR, LR}, {LL, LL}}},
        {"19", {Tap('1'), Tap('9')}},
        {"5-3", {Tap('5'), {LL, LR}, Tap('3')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Start(c.key);
        ASSERT_TRUE(SuperUser::IsListening());
        // Each key is first drawn one stroke short and must not activate, which proves that the
        // last stroke is needed. Every row therefore needs at least one stroke.
        std::vector<Stroke> allButLast(c.strokes.begin(), c.strokes.end() - 1);
        Draw(allButLast);
        EXPECT_FALSE(SuperUser::IsActive());
        Draw({c.strokes.back()});
        EXPECT_TRUE(SuperUser::IsActive());
        // The key's own text is stored, not the sign that was drawn: "k" drawn as a plus is still
        // stored as "k", so it equals the remote key afterwards.
        EXPECT_EQ(PersistentData::Get(SuperUser::CODE_KEY, std::string(), SuperUser::DOMAIN), c.key);
    }
    // One event for each row, so neither the incomplete drawing nor the strokes of a longer key
    // log an extra one.
    EXPECT_EQ(events, std::vector<std::string>(std::size(cases), "admin_activated"));
}

TEST_F(GestureEntryTest, ATwoDigitKeyActivatesOnItsSecondReleaseAndTheCrossTurnsVerboseOn) {
    int activated = 0;
    Start("12");
    SuperUser::AddAdminActivatedListener(Listener<>([&] { ++activated; }, "Count"));
    // Eight fits one condition for each press and each release: two digits give four, and the two
    // strokes of the trailing cross give four more.
    EXPECT_EQ(SuperUser::BuildConditions("12").size(), 8u);
    Draw({Tap('1'), Tap('2')});
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(Log::Level(), LogLevel::Info);
    EXPECT_TRUE(SuperUser::IsListening()) << "waiting for the trailing cross";
    Draw(Cross);
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
    EXPECT_TRUE(PersistentData::Get(SuperUser::VERBOSE_KEY, false, SuperUser::DOMAIN));
    EXPECT_FALSE(SuperUser::IsListening());
    // The cross changes only the log level; it does not count as a second activation.
    EXPECT_EQ(activated, 1);
}

TEST_F(GestureEntryTest, AMissAtPressOrAtReleaseStartsTheKeyAgain) {
    // A miss goes back to the start of the key, not to the last good digit. With "123", the taps
    // 1, 5, 2, 3 fail because 2 and 3 are then held against the first digit, while 1, 5, 1, 2, 3
    // succeed.
    const struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        bool active;
    } cases[] = {
        {"clean", {Tap('1'), Tap('2'), Tap('3')}, true},
        {"miss at press mid-key", {Tap('1'), Tap('5'), Tap('2'), Tap('3')}, false},
        {"miss at press, then the key", {Tap('1'), Tap('5'), Tap('1'), Tap('2'), Tap('3')}, true},
        {"miss at release", {Tap('1'), {Cell('2'), Cell('5')}, Tap('3')}, false},
        {"miss at release, then the key", {{Cell('1'), Cell('5')}, Tap('1'), Tap('2'), Tap('3')}, true},
        {"a point on the middle line is on neither side", {{At(0.5f, 0.75f), UR}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first letter of the name picks the key: only the middle-line row begins with 'a' and
        // gets "-". Its press at x = 450 is not on the left half, so the stroke does not count.
        // Another row whose name begins with 'a' would get that key too.
        Start(c.name[0] == 'a' ? "-" : "123");
        Draw(c.strokes);
        EXPECT_EQ(SuperUser::IsActive(), c.active);
    }
}

// The release routine starts looking in the frame after the press: a release in the same frame is
// not seen, and the next release counts.
TEST_F(GestureEntryTest, APressAndReleaseInOneFrameLeaveTheReleaseUnseen) {
    Start("1");
    Engine::Input::QueueMouseButton(0, true, Cell('1'));
    Engine::Input::QueueMouseButton(0, false, Cell('1'));
    // This frame delivers both button changes; the next one is the first in which the release is
    // looked for, and by then it has passed.
    Frame();
    Frame();
    EXPECT_FALSE(SuperUser::IsActive());
    Draw({Tap('1')});
    EXPECT_TRUE(SuperUser::IsActive());
}

TEST_F(GestureEntryTest, NoKeyTheBlockingKeyAndAKeyWithAZeroListenToNothing) {
    for (const char* key : {"", SuperUser::BLOCKING_KEY}) {
        Start(key);
        EXPECT_FALSE(SuperUser::IsListening()) << key;
    }
    // SetUp suppresses the log, so the level is raised before the run whose warning is counted.
    Log::SetLogRate(LogLevel::Verbose);
    Engine::Debug::Capture capture;
    Start("40");
    EXPECT_FALSE(SuperUser::IsListening());
    // The count below covers this call as well as Start, so asking again for the same key must not
    // warn a second time.
    SuperUser::ListenForTaps();
    int warnings = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("cannot be drawn") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.text.find("ADMIN"), std::string::npos) << line.text;
            // The message, not the time line after it (which holds a "40" now and then).
            EXPECT_EQ(line.text.substr(0, line.text.find('\n')).find("40"), std::string::npos) << "names no code: " << line.text;
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(GestureEntryTest, AFetchWhileDrawingStartsTheKeyAgain) {
    Start("12");
    Draw({Tap('1')});
    // Stands for a finished fetch that brings the same key. The drawn 1 is forgotten, so the 2
    // that follows is a miss and the whole key has to be drawn again.
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
    Frame();
    Draw({Tap('2')});
    EXPECT_FALSE(SuperUser::IsActive());
    Draw({Tap('1'), Tap('2')});
    EXPECT_TRUE(SuperUser::IsActive());
}

// The key-change check of a mode entered by code: a new key throws the user out (blocked for good
// only when the new key is the blocking value) and listens for the new key.
TEST_F(GestureEntryTest, KeyChangesDeactivateAndBlockOnlyForTheBlockingValue) {
    const struct Case {
        const char* newKey;
        bool blocked, listening;
    } cases[] = {{"34", false, true}, {SuperUser::BLOCKING_KEY, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newKey);
        SuperUser::Reset();
        BaseRemoteConfigManager::OnFetchSucceeded.Clear();
        // A mark from an earlier run would hide what this row's key change does, so each row
        // starts without one.
        PersistentData::Delete(SuperUser::FULLY_BLOCKED_KEY, SuperUser::DOMAIN);
        fake->live["DEZ_admin_key"] = "12";
        // The code is stored before Init, so the mode is already on at start-up and no drawing is
        // needed.
        PersistentData::Set(SuperUser::CODE_KEY, std::string("12"), SuperUser::DOMAIN);
        SuperUser::Init();
        ASSERT_TRUE(SuperUser::IsActive());
        ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
        EXPECT_TRUE(SuperUser::IsActive()) << "the same key changes nothing";

        // Only the remote side changes here. The stored "12" no longer equals it, and the next
        // fetch event is what makes the mode notice.
        fake->live["DEZ_admin_key"] = c.newKey;
        ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
        Frame();
        EXPECT_FALSE(PersistentData::Has(SuperUser::CODE_KEY, SuperUser::DOMAIN));
        EXPECT_EQ(PersistentData::Has(SuperUser::FULLY_BLOCKED_KEY, SuperUser::DOMAIN), c.blocked);
        EXPECT_EQ(SuperUser::IsListening(), c.listening);
    }
    // Blocked for good: the old key drawn again is refused, yet its cross still turns verbose on.
    SuperUser::Reset();
    // The blocked mark written by the last row is still stored, and this part depends on it; the
    // blocking row must therefore stay last in the table.
    fake->live["DEZ_admin_key"] = "12";
    SuperUser::Init();
    Frame();
    Draw({Tap('1'), Tap('2')});
    EXPECT_FALSE(SuperUser::IsActive());
    Draw(Cross);
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
}

TEST_F(GestureEntryTest, ActivationLoadsTheOverridesAndShowsTheAdminObjects) {
    int consoles = 0;
    SuperUser::SetDeveloperConsoleStarter([&] { ++consoles; });
    fake->live["some_key"] = "remote";
    fake->live["equal_key"] = "same";
    // U+222B parts a name from its value and a line break parts the entries. "some_key" differs
    // from the remote value and wins over it, while "equal_key" repeats the remote value and is
    // left out of the dictionary.
    SuperUser::SetModifiedRemoteConfigString("some_key\u222Boverridden\nequal_key\u222Bsame");
    SuperUser::SetScreenshotActive(false);
    // The button starts visible, so finding it hidden later shows that activation applied the
    // switched-off screenshot setting.
    UIElements::ScreenShotButton()->SetActive(true);
    Start("-");
    Draw({{UL, UR}});
    ASSERT_TRUE(SuperUser::IsActive());
    EXPECT_EQ(RemoteConfigManager::GetStringValue("some_key"), "overridden");
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.count("equal_key"), 0u) << "equal to the resolved value";
    EXPECT_TRUE(UIElements::AdminPanelButton()->ActiveSelf());
    EXPECT_TRUE(UIElements::HeaderArea()->ActiveSelf());
    EXPECT_FALSE(UIElements::ScreenShotButton()->ActiveSelf());
    // Activation shows the button that leads to the panel but leaves the panel itself closed.
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
    EXPECT_EQ(consoles, 1);
    EXPECT_EQ(events, std::vector<std::string>{"admin_activated"});
    // The starter outlives the Reset inside Start, as the count of 1 shows, and it refers to a
    // local variable, so it must be removed before the test returns.
    SuperUser::SetDeveloperConsoleStarter(nullptr);
}

// A stored "ForcedAds" overrides the player's grants: 9999 forces ads on, any other value off.
TEST_F(SuperUserTest, ForcedAdsAreStoredAndEveryChangeReloadsTheAdComponents) {
    int reloads = 0;
    SuperUser::SetAdComponentsReloader([&] { ++reloads; });
    struct Case {
        std::optional<int> stored;
        // "has" tells whether a choice is stored at all and "on" what it is: a stored 0 is a
        // choice against ads, not the absence of one.
        bool has, on;
    } cases[] = {{std::nullopt, false, false}, {9999, true, true}, {0, true, false}, {5, true, false}};
    for (const Case& c : cases) {
        PersistentData::Delete(SuperUser::FORCED_ADS_KEY, SuperUser::DOMAIN);
        if (c.stored) PersistentData::Set(SuperUser::FORCED_ADS_KEY, *c.stored, SuperUser::DOMAIN);
        EXPECT_EQ(SuperUser::HasForcedAdsStatus(), c.has) << c.stored.value_or(-1);
        EXPECT_EQ(SuperUser::GetForcedAds(), c.on) << c.stored.value_or(-1);
    }
    SuperUser::ForceAds(true);
    // The default of -1 lies outside the two values that ForceAds writes, so an absent entry
    // cannot pass for a stored 0.
    EXPECT_EQ(PersistentData::Get(SuperUser::FORCED_ADS_KEY, -1, SuperUser::DOMAIN), 9999);
    SuperUser::ForceAds(false);
    EXPECT_EQ(PersistentData::Get(SuperUser::FORCED_ADS_KEY, -1, SuperUser::DOMAIN), 0);
    SuperUser::RevokeForcedAdsStatus();
    EXPECT_FALSE(SuperUser::HasForcedAdsStatus());
    // One reload each for the two ForceAds calls and the revoke; the direct writes in the loop
    // above cause none.
    EXPECT_EQ(reloads, 3);
    // The callback refers to the local counter, so it is removed before that goes out of scope.
    SuperUser::SetAdComponentsReloader(nullptr);
}

TEST_F(SuperUserTest, SettingsOfTheAdminTools) {
    SuperUser::SetForcedMediation("Admob");
    EXPECT_TRUE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetForcedMediation(), "Admob");
    // An empty name takes the choice back, so there is no separate call for it here.
    SuperUser::SetForcedMediation("");
    EXPECT_FALSE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetForcedMediation(), "");
    EXPECT_FALSE(SuperUser::GetScreenshotActive());
    SuperUser::SetScreenshotActive(true);
    EXPECT_TRUE(SuperUser::GetScreenshotActive());
    SuperUser::SetModifiedRemoteConfigString("k\u222Bv");
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "k\u222Bv");
    EXPECT_EQ(SuperUser::PurchaseResult, 1);
    // Raised first, so that the 0 after Reset cannot simply be the untouched starting value.
    ++SuperUser::InterStats.CooldownCount;
    SuperUser::Reset();
    EXPECT_EQ(SuperUser::InterStats.CooldownCount, 0);
}

// A debug build stays in super-user mode whatever is stored; deactivating still blocks gesture entry
// and clears what the tester set up, but keeps forced ads and the screenshot switch.
TEST_F(SuperUserTest, DeactivateInADebugBuild) {
    Initializer::IsDebug = true;
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    SuperUser::SetForcedMediation("Max");
    SuperUser::SetModifiedRemoteConfigString("key\u222Bvalue");
    SuperUser::SetLogLevel(LogLevel::Verbose);
    SuperUser::ForceAds(true);
    SuperUser::SetScreenshotActive(true);
    // All three objects are made visible, so finding them hidden afterwards is the work of
    // Deactivate.
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()}) go->SetActive(true);

    SuperUser::Deactivate();
    EXPECT_FALSE(PersistentData::Has(SuperUser::CODE_KEY, SuperUser::DOMAIN));
    // The mark is read once as text and once as a boolean, and both readings have to agree.
    EXPECT_EQ(PersistentData::Get(SuperUser::FULLY_BLOCKED_KEY, std::string(), SuperUser::DOMAIN), "true");
    EXPECT_TRUE(PersistentData::Get(SuperUser::FULLY_BLOCKED_KEY, false, SuperUser::DOMAIN));
    EXPECT_FALSE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
    // The overrides are emptied but their entry stays, whereas the verbose entry is deleted; code
    // that tests for presence sees the two differently.
    EXPECT_TRUE(PersistentData::Has(SuperUser::MODIFIED_REMOTE_CONFIG_KEY, SuperUser::DOMAIN));
    EXPECT_FALSE(PersistentData::Has(SuperUser::VERBOSE_KEY, SuperUser::DOMAIN));
    // Info and not Suppress, because the debug flag keeps the mode active even after its code is
    // deleted.
    EXPECT_EQ(Log::Level(), LogLevel::Info);
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_TRUE(SuperUser::GetForcedAds());
    EXPECT_TRUE(SuperUser::GetScreenshotActive());
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()})
        EXPECT_FALSE(go->ActiveSelf());

    // Any level but Verbose gives Info while the mode is on, never the level asked for.
    SuperUser::SetLogLevel(LogLevel::Warning);
    EXPECT_EQ(Log::Level(), LogLevel::Info);

    // Deactivate has already hidden the panel, so it is opened again or the close would prove
    // nothing.
    UIElements::AdminPanel()->SetActive(true);
    SuperUser::CloseAdminPanel();
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
