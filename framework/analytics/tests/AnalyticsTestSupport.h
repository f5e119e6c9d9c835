// A clean analytics layer over a clean kernel and remote configuration: fake services that record
// every call, the dependency check answered when the test says so, a release build, and the
// player's sessions as at a first start on a fixed device clock (moved by LeaveFor).
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/monetization/AdCallbacks.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/EventRate.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/analytics/FirebaseAnalyticsManager.h"
#include "framework/analytics/RecordingServices.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/analytics/UserClassification.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/PushNotificationManager.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"
#include "framework/purchases/PurchaseTypes.h"
#include "framework/user/NativeServicesAndroid.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"
#include "framework/user/UserIdentification.h"

namespace Quenor::Ostrel::Testing {

// Calls are kept in plain vectors in the order they arrive, so a test can check order as well as
// content. `userIds` holds what came through SetUserId; ids given to the crash reporter are
// dropped.
class FakeAnalyticsService : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        // Empty when the caller passed a null list, which differs from a list with no entries. A
        // test must expect parameters before it dereferences this.
        std::optional<std::vector<ServiceParam>> params;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::optional<std::string>>> properties;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<std::string> logs, exceptions, userIds;
    // One slot for the callback of the dependency check. It stays here until Answer runs it, so a
    // test can act while the check is still open; a second check replaces the first.
    std::function<void(DependencyStatus)> pendingCheck;
    bool installationIdOk = true;

    // Needs a check in progress: calling an empty std::function throws std::bad_function_call. The
    // slot is emptied before the callback runs, so a new check started from inside the callback is
    // kept for the next Answer instead of being wiped.
    void Answer(DependencyStatus status) {
        auto answer = std::move(pendingCheck);
        pendingCheck = nullptr;
        answer(status);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    // Returns the first event with that name, or null. The pointer goes into `events`, so logging
    // another event or clearing the vector may leave it dangling; look the event up again after
    // either.
    const Event* Find(const std::string& name) const {
        for (const auto& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override { pendingCheck = std::move(answer); }
    void LogEvent(const std::string& name, const std::vector<ServiceParam>* params) override {
        // The list is copied because the pointer belongs to the caller, while tests read the event
        // after the call has returned.
        events.push_back({name, params ? std::optional(*params) : std::nullopt});
    }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override { properties.emplace_back(name, value); }
    void SetUserId(const std::string& id) override { userIds.push_back(id); }
    void CrashSetCustomKey(const std::string& key, const std::string& value) override { keys.emplace_back(key, value); }
    void CrashLog(const std::string& message) override { logs.push_back(message); }
    void CrashRecordException(const std::string& description) override { exceptions.push_back(description); }
    void CrashSetUserId(const std::string&) override {}
    // Answers before the call returns, so the caller's callback runs inside its own request. The
    // id text is the same when `installationIdOk` is false; just the flag tells failure.
    void GetInstallationId(std::function<void(bool, std::string)> answer) override { answer(installationIdOk, "install-123456"); }
};

// Sorts what it receives by kind: events, hosts and the store name have their own members, ad
// revenue is a bare count, and the set-up steps leave a short tag in `calls`. The order between
// two different members is therefore not recorded.
class FakeAttributionService : public IAttributionService {
public:
    struct Event {
        std::string name;
        std::optional<std::map<std::string, std::optional<std::string>>> values;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> hosts;
    std::vector<std::string> calls;
    std::string outOfStore;
    int adRevenues = 0;
    std::string id = "af-0001";

    void SetHost(const std::string& prefix, const std::string& name) override { hosts.emplace_back(prefix, name); }
    // The tag says that the step was taken, not with which argument; a test that needs the flag
    // has to store it here first.
    void SetIsDebug(bool) override { calls.push_back("debug"); }
    void InitSDK(const std::string&, const std::string&) override { calls.push_back("init"); }
    void EnableTCFDataCollection(bool) override { calls.push_back("tcf"); }
    void SetOutOfStore(const std::string& store) override { outOfStore = store; }
    void WaitForATTUserAuthorization(int) override { calls.push_back("att"); }
    void StartSDK() override { calls.push_back("start"); }
    std::string GetAppsFlyerId() override { return id; }
    void SendEvent(const std::string& name, const std::map<std::string, std::optional<std::string>>* values) override {
        events.push_back({name, values ? std::optional(*values) : std::nullopt});
    }
    // Counted apart from `events`, which lets a test expect no events and one ad revenue report at
    // the same time.
    void LogAdRevenue(const std::string&, int, const std::string&, double, const std::map<std::string, std::string>&) override { ++adRevenues; }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
};

// Every callback that is used runs before the method returns, so tests need no waiting. Log-in
// results are set beforehand through `answerLoggedIn` and `answerId`.
class FakeSocialService : public ISocialService {
public:
    std::vector<std::string> events;
    std::vector<std::optional<float>> values;
    std::vector<std::vector<std::string>> permissions;
    bool loggedIn = false;
    bool answerLoggedIn = false;
    std::string answerId;

    // Runs `done` at once and drops the second callback. IsInitialized is true even before this
    // call, so a test cannot use this fake to watch an uninitialized state.
    void Init(std::function<void()> done, std::function<void(bool)>) override { if (done) done(); }
    bool IsInitialized() override { return true; }
    bool IsLoggedIn() override { return loggedIn; }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, std::optional<float> value, const std::map<std::string, std::string>&) override {
        // `events` and `values` grow together, so the same index in both describes one event; the
        // parameters are dropped.
        events.push_back(name);
        values.push_back(value);
    }
    void LogInWithReadPermissions(const std::vector<std::string>& p, std::function<void(bool, std::string)> answer) override {
        permissions.push_back(p);
        // The answer does not change `loggedIn`. A test that wants IsLoggedIn to follow a log-in
        // must set that field itself.
        answer(answerLoggedIn, answerId);
    }
    void LogOut() override {}
    void GraphGet(const std::string&, std::function<void(std::string, std::vector<std::string>)> answer) override { answer("", {}); }
};

// The identity service reports `id`: a verified copy on the device ends its check at once.
inline void ReportUserId(const std::string& id) {
    // The id and its verified mark are both stored before Init runs, so that Init finds a finished
    // copy.
    Engine::PlayerPrefs::SetString(BaseUserIdentification::USER_ID_KEY, id);
    Engine::PlayerPrefs::SetInt(BaseUserIdentification::VERIFICATION_STATUS_KEY, 1);
    UserIdentification::Init();
}

// Runs before and after each test of the fixture, because these classes keep static state that
// outlives a test object. A new class with such state needs its Reset here, or its values reach
// the next test in the same process.
inline void ResetAnalytics() {
    Analytics::Reset();
    BaseAnalyticsManager::ResetShared();
    FirebaseSDK::Reset();
    EventRate::Reset();
    AppsFlyer::Reset();
    FacebookSDK::Reset();
    AnalyticsServices::Reset();
    AnalyticsServiceSettings::Reset();
    AnalyticsRecorder::Reset();
    // The player's class and revenue totals, which the next test's player must not inherit.
    UserClassification::Reset();
    RevenueTracker::Reset();
    UserData::Reset();
    UserIdentification::Reset();
    NativeServicesAndroid::Reset();
    SessionTracker::Reset();
    DateTimeAPI::Reset();
    PushNotificationManager::Reset();
    GeoLocation::Reset();
    AdCallbacks::Reset();

}

class AnalyticsTest : public RemoteConfigTest {
protected:
    // The order matters: the base and the old state first, then the clock, then the first session,
    // and the fakes last, so that their records start empty for the test body.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        ResetAnalytics();
        // Set before SessionTracker::Init, so the first open falls on this moment and later days
        // are counted from it.
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 2, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
        // A first start; what it reports goes to a back-end dropped here, before the test's is chosen.
        SessionTracker::Init();
        Analytics::Reset();
        BaseAnalyticsManager::ResetShared();
        remote = UseFake();
        remote->SetStatus(true);
        AnalyticsServices::UseAnalytics(service);
        AnalyticsServices::UseAttribution(attribution);
        AnalyticsServices::UseSocial(social);
        // A group passes a rate that is greater than its number, so group 0 passes every rate
        // above 0. With this default a test loses events to sampling just where it sets a rate of
        // 0.
        SetGroup(0);
    }
    void TearDown() override {
        // The analytics layer is cleared before the base fixture it is built on.
        ResetAnalytics();
        RemoteConfigTest::TearDown();
    }
    static void SetGroup(int group) { Engine::PlayerPrefs::SetInt(UserData::GROUP_KEY, group); }
    // The player leaves the application for `seconds` and comes back (over 30 minutes: a new session).
    static void LeaveFor(double seconds) {
        // The clock moves between the pause and the resume, so the whole span counts as time away
        // and none of it as play.
        AppPauseTracker::NotifyPause(PauseReason::User);
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        AppPauseTracker::NotifyResume(PauseReason::User);
    }
    // 31 * 60 = 1860 seconds, just past the 1800 seconds at which a return starts a new session.
    static void NewSession() { LeaveFor(31 * 60); }
    // A new session on that day since the first open.
    static void ReachDay(int day) {
        // Moves forward only: for today or an earlier day nothing happens and no session starts.
        // From day 0, ReachDay(10) stays away for 10 * 86400 = 864000 seconds.
        if (day > SessionTracker::DaysSinceFirstOpen()) LeaveFor((day - SessionTracker::DaysSinceFirstOpen()) * 86400.0);
    }
    // A new process start `seconds` after the last run went to the background.
    static void RestartSessionsAfter(double seconds) {
        // The tracker sees the pause and is then reset, as when a process ends. The resume closes
        // the pause in AppPauseTracker before the clock moves, and the closing Init meets the time
        // that has passed.
        AppPauseTracker::NotifyPause(PauseReason::User);
        SessionTracker::Reset();
        AppPauseTracker::NotifyResume(PauseReason::User);
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        SessionTracker::Init();
    }
    // Starts the pipeline and answers the dependency check.
    void StartReady() {
        // Init must come first, as it leads to the check whose callback Answer runs.
        Analytics::Init();
        service->Answer(DependencyStatus::Available);
    }

    std::shared_ptr<FakeRemoteConfigBackend> remote;
    // googletest builds a new fixture object for each test, so the fakes start empty. SetUp hands
    // them to AnalyticsServices, while these pointers let the test read the records.
    std::shared_ptr<FakeAnalyticsService> service = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeAttributionService> attribution = std::make_shared<FakeAttributionService>();
    std::shared_ptr<FakeSocialService> social = std::make_shared<FakeSocialService>();
};

}  // namespace Quenor::Ostrel::Testing
