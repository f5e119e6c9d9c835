/*
 * Plays a user data synchronizer against a fake cloud store whose requests queue up until the test
 * answers them, so a test can look at the state while a request is open, after its answer, or
 * after an answer that came too late. A typical run puts stamps into the local prefs, calls Start,
 * fills in what the store holds and calls Answer. It then compares the outcomes told to the
 * listener, the store's call log, the report lines and the prefs. The recurring rule is the
 * comparison of two stamps: the one this device kept from its last write and the one in the
 * cloud's timestamp record. Equal stamps mean nothing to fetch, while a different or absent one
 * means the data record is read and merged before anything is written.
 */
#include <gtest/gtest.h>

#include "framework/core/AppPauseTracker.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/user/tests/SyncTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Prefs = Engine::PlayerPrefs;
using Sync = BaseUserDataSynchronizer;

// Kept as a std::string so that raw literals can be joined to it with +, which two plain character
// pointers would not allow.
const std::string Version = CloudSnapshot::VERSION_MEMBER;

// The base supplies the store, the outcome list and the report list; this fixture adds the local
// values and the expected texts built from them.
class UserDataSync : public SyncTest {
protected:
    // Snapshot and LocalRecord spell out the same group 7 and default to the same progress 100, so
    // a change to these values has to be made there too.
    void SetUp() override {
        SyncTest::SetUp();
        Prefs::SetInt("DEZ.Group", 7);
        Prefs::SetInt("DEZ.Progress", 100);
    }
    // The tracked members as this device holds them, with this build's version.
    static std::string Snapshot(int progress = 100) {
        // The tests compare this text whole, so the order of the members and the absence of blanks
        // are part of what is checked. The version is taken from the configuration, so raising it
        // does not break the expectation.
        return R"({"DEZ.Group":7,"DEZ.Progress":)" + std::to_string(progress) + R"(,")" + Version + "\":" +
               std::to_string(CloudPrefsConfig::Instance()->LocalDataVersion) + "}";
    }
    // The whole local record as this build writes it, with the stamp of its write.
    static std::string LocalRecord(int progress = 100, const std::string& stamp = StampAt(Now)) {
        // The stamp stands between the tracked members and the version. Its default suits a write
        // made while the clock still stands at Now; a test that advances the clock has to expect a
        // later stamp.
        return R"({"DEZ.Group":7,"DEZ.Progress":)" + std::to_string(progress) + R"(,")" + CloudSnapshot::STAMP_MEMBER + R"(":")" + stamp +
               R"(",")" + Version + "\":" + std::to_string(CloudPrefsConfig::Instance()->LocalDataVersion) + "}";
    }
    // What the fake store holds as this application's stamp.
    std::string CloudStamp() const {
        // A record that does not read and a record without this application's member both come
        // back as empty text, so a check against "" means no usable stamp, whichever of the two
        // was the cause.
        auto record = CloudSnapshot::ReadTimestamps(store->timestamps, Engine::Application::Identifier());
        auto stamp = record ? CloudSnapshot::StampOf(*record.value, Engine::Application::Identifier()) : std::nullopt;
        return stamp.value_or("");
    }
    // Three days ago serves as this device's own last write and one day ago as another writer's.
    // As the two differ, putting one in the prefs and the other in the cloud makes the start-up
    // check fetch.
    const std::string earlier = StampAt(Now.AddDays(-3));
    const std::string other = StampAt(Now.AddDays(-1));
};

// Both sides carry the same stamp, so the data need not be fetched. What varies is the
// pending-change record: absent or empty it leaves the cloud alone, while the initialize marker
// makes the whole local record go out.
TEST_F(UserDataSync, StartUpWithTheCloudAsThisDeviceLeftIt) {
    // The pending-change record decides what the cloud is believed to hold.
    struct Case {
        const char* pending;   // null: absent
        const char* told;
        bool wholeRecordSent;
    } cases[] = {{nullptr, "AlreadySynced {}", false}, {"{}", "AlreadySynced {}", false}, {Sync::INITIALIZE_EMPTY_KEY, "AlreadySynced {}", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending ? c.pending : "absent");
        told.clear();
        Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, earlier);
        if (c.pending) Prefs::SetString(Sync::LOCAL_DATA_SYNCED_VALUES_KEY, c.pending);
        else Prefs::DeleteKey(Sync::LOCAL_DATA_SYNCED_VALUES_KEY);
        // Start has already made its request, but the fake looks at its fields when Answer runs.
        // The record can therefore be filled in afterwards, and the synchronizer still counts as
        // requesting in between.
        Start().timestamps = Record(earlier);
        EXPECT_TRUE(UserDataSynchronizer::IsRequesting());
        store->Answer();
        EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        EXPECT_EQ(Reports("user_data_report retrieve already_synced"), std::vector<std::string>{"user_data_report retrieve already_synced source=init"});
        reports.clear();
        const auto calls = store->TakeCalls();
        if (c.wholeRecordSent) {
            // The order is stamps read, copy read, copy written, stamps read again, then the stamp
            // record written. The fifth call is not compared by its text; its effect shows in
            // CloudStamp, which moves from three days ago to Now.
            ASSERT_EQ(calls.size(), 5u);
            EXPECT_EQ(calls[1], "get data") << "the copy is read before it is written";
            EXPECT_EQ(calls[2], "set data " + LocalRecord()) << "written whole despite the first active day";
            EXPECT_EQ(calls[3], "get stamps");
            // The device's stamp and the cloud's must end up equal after a write. That equality is
            // what lets the next start answer AlreadySynced without reading the data.
            EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), CloudStamp());
            EXPECT_EQ(CloudStamp(), StampAt(Now));
            EXPECT_FALSE(Prefs::HasKey(Sync::LOCAL_DATA_SYNCED_VALUES_KEY));
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{"get stamps"});
            EXPECT_EQ(Text(*Latest()), Snapshot()) << "the cloud holds what this device holds";
        }
    }
}

// A missing stamp alone does not prove that the cloud is empty, so the data record is read as
// well. Once that read finds nothing, the whole record is written and both stamps are set to the
// time of that write.
TEST_F(UserDataSync, AFirstStartWithNoStampWritesTheWholeRecord) {
    Start();
    store->Answer();
    EXPECT_EQ(told, std::vector<std::string>{"Empty {}"}) << "the data record is read: none is there";
    EXPECT_EQ(store->data, LocalRecord());
    EXPECT_EQ(CloudStamp(), StampAt(Now));
    EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), StampAt(Now));
    EXPECT_FALSE(Reports("user_data_report retrieve no_data_for_game").empty());
    // Nothing changed since: the next trigger sends nothing.
    store->TakeCalls();
    UserDataSynchronizer::SyncUserData(false);
    store->Answer();
    EXPECT_TRUE(store->TakeCalls().empty());
    EXPECT_TRUE(capture.Contains("No data changed to sync."));
}

// The stamp in the cloud is not the one this device holds, so the data is fetched. A success or an
// empty record leads to a write of the merged state; a failed read leads to no write at all.
TEST_F(UserDataSync, AnotherWritersStampFetchesMergesAndWritesBack) {
    struct Case {
        const char* name;
        std::string data;
        bool failRead;
        const char* told;
        int progressAfter;
        bool sentAfter;
    } cases[] = {
        {"success", R"({"DEZ.Progress":120,")" + Version + R"(":1})", false, R"(Success {"DEZ.Progress":120})", 120, true},
        {"empty", "", false, "Empty {}", 100, true},
        {"fail", "", true, "Fail none", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("DEZ.Progress", 100);
        Prefs::DeleteKey(Sync::LAST_DATA_CHANGE_KEY);   // a reinstall: the default never equals a stamp
        told.clear();
        Start().timestamps = Record(other);
        store->data = c.data;
        store->failDataRead = c.failRead;
        store->Answer();
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), c.progressAfter);
        // The other writer's stamp is kept in the three cases alike, even when the data read
        // failed. ShouldSendData later uses its age to decide on the short cool-down.
        EXPECT_EQ(Prefs::GetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY), other);
        const auto calls = store->TakeCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], "get data");
        if (c.sentAfter) {
            EXPECT_EQ(store->data, LocalRecord(c.progressAfter)) << "a forced write after the fetch";
            EXPECT_EQ(CloudStamp(), StampAt(Now));
        } else {
            // Two calls mean the stamps and the failed data read, with no write after them. The
            // send asked for next has to stay away as well, because writing now could destroy
            // progress that the failed read did not show.
            EXPECT_EQ(calls.size(), 2u);
            UserDataSynchronizer::SyncUserData(true);
            EXPECT_TRUE(store->TakeCalls().empty()) << "a cloud copy whose state is unknown is never overwritten";
            EXPECT_TRUE(capture.Contains("No server data synced"));
        }
    }
}

TEST_F(UserDataSync, AnswersAfterTheLoadingHoldAreIgnored) {
    // The timestamp answer, then (in a second start) the fetch answer, come after the hold ended.
    for (bool fetchLate : {false, true}) {
        SCOPED_TRACE(fetchLate ? "fetch answer late" : "timestamp answer late");
        told.clear();
        Start().timestamps = Record(other);
        store->data = R"({"DEZ.Progress":150})";
        if (fetchLate) {
            // The queue is moved out before its callbacks run, because the timestamp answer adds
            // the fetch request to store->pending and would disturb a loop over that same vector.
            // It also leaves the fetch unanswered, which is the state this round needs.
            auto first = std::move(store->pending);
            store->pending.clear();
            for (auto& a : first) a();   // the timestamps: a fetch starts
            EXPECT_TRUE(UserDataSynchronizer::IsRequesting());
        }
        // Locking ends the request at once, without waiting for the store. The answer that then
        // arrives must not reach the listener, change progress from 100 to 150 or set the latest
        // cloud state, since the application may already be using the local data.
        UserDataSynchronizer::LockUserData();
        EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
        store->Answer();
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 100);
        EXPECT_FALSE(Latest());
    }
}

// The stamps are readable and differ from the local one, so the data is fetched, but the copy
// itself is damaged. A damaged copy counts as a failed read and not as an empty one; taken for
// empty, it would be overwritten.
TEST_F(UserDataSync, ACloudRecordThatDoesNotParseIsAFailedRead) {
    struct Case {
        const char* name;
        std::string timestamps, data;
        const char* why;
    } cases[] = {
        {"snapshot not JSON", Record(StampAt(Now.AddDays(-1))), R"({"DEZ.Progress":)", "The cloud snapshot is not JSON"},
        {"snapshot an array", Record(StampAt(Now.AddDays(-1))), "[1,2]", "The cloud snapshot is not a JSON object"},
        {"version unreadable", Record(StampAt(Now.AddDays(-1))), R"({"DEZ.Progress":150,")" + Version + R"(":"new"})", "data version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        capture.Clear();
        Start().timestamps = c.timestamps;
        store->data = c.data;
        store->Answer();
        EXPECT_EQ(told, std::vector<std::string>{"Fail none"});
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.why));
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 100);
        UserDataSynchronizer::SyncUserData(true);
        // Searching backwards from position 0 matches just at the start of the text, so this rules
        // out both "set data" and "set stamps" calls.
        for (const auto& call : store->TakeCalls()) EXPECT_EQ(call.rfind("set", 0), std::string::npos) << call;
    }
}

// Calls ShouldSendData directly with prefs set for each case, so the decision is tested without
// any traffic to the store.
TEST_F(UserDataSync, CoolDowns) {
    Start();
    auto* sync = UserDataSynchronizer::Instance();
    // The limits are tested from both sides. A secondary change is refused at 299 minutes and sent
    // at 300. A primary one is refused at 9 minutes and sent at 10, provided another writer's
    // change is less than 7 days old: at 6 days it goes out, at 7 days or with no other writer it
    // waits.
    struct Case {
        int activeDays;
        std::optional<double> minutes;      // since the last data change; none: never
        std::optional<double> deviceDays;   // since another writer's change; none: never
        bool primary;
        bool send;
    } cases[] = {
        {1, 5000, 1, true, false},              // too few active days
        {2, 299, 1, false, false},              // secondary change under the long cool-down
        {2, 300, std::nullopt, false, true},    // long cool-down passed
        {2, std::nullopt, std::nullopt, false, true},
        {2, 10, 6, true, true},                 // primary after the short cool-down, other writer 6 days ago
        {2, 9, 6, true, false},
        {2, 10, 7, true, false},                // the other writer is 7 days ago: too old
        {2, 10, std::nullopt, true, false},
        {2, 10, 6, false, false},
    };
    for (const Case& c : cases) {
        // In the trace text, -1 stands for a stamp that is absent.
        SCOPED_TRACE(::testing::Message() << c.activeDays << " days, " << c.minutes.value_or(-1) << " min, device " << c.deviceDays.value_or(-1)
                                          << (c.primary ? " primary" : " secondary"));
        Prefs::SetInt("DEZ.ActiveDayCount", c.activeDays);
        // An absent value deletes the key instead of leaving it, as the stamp of the case before
        // would otherwise decide this one.
        if (c.minutes) Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, StampAt(Now.AddMinutes(-*c.minutes)));
        else Prefs::DeleteKey(Sync::LAST_DATA_CHANGE_KEY);
        if (c.deviceDays) Prefs::SetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY, StampAt(Now.AddDays(-*c.deviceDays)));
        else Prefs::DeleteKey(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY);
        reports.clear();
        EXPECT_EQ(sync->ShouldSendData(c.primary), c.send);
        // The active-day threshold is reported here although 5000 minutes have passed since the
        // last change, so a long wait does not make up for too few days. A refusal leaves one
        // report line, which names its reason.
        if (c.activeDays < 2) {
            EXPECT_EQ(reports, std::vector<std::string>{"user_data_report save cooldown_skip source=init reason=active_day_threshold active_days=1 threshold=2"});
        } else if (!c.send) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("reason=cooldown_not_met"), std::string::npos) << reports[0];
        }
    }
}

TEST_F(UserDataSync, AHeldBackChangeGoesOutWithTheFirstTriggerPastTheCoolDown) {
    // Three active days pass the threshold of 2, so the cool-down is the one thing that can hold
    // the change back. The count is itself a tracked member and turns up in the record expected
    // below.
    Prefs::SetInt("DEZ.ActiveDayCount", 3);
    Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, earlier);
    Start().timestamps = Record(earlier);
    store->Answer();
    store->TakeCalls();
    Prefs::SetInt("DEZ.Group", 8);   // a secondary member
    // Set after the start-up check on purpose. Before it, this stamp would differ from the one in
    // the cloud and the start would fetch instead of finding both sides in step.
    Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, StampAt(Now.AddMinutes(-299)));
    UserDataSynchronizer::SyncUserData(false);
    store->Answer();
    EXPECT_TRUE(store->TakeCalls().empty());
    EXPECT_EQ(Prefs::GetString(Sync::LOCAL_DATA_SYNCED_VALUES_KEY), Sync::INITIALIZE_EMPTY_KEY) << "the change waits";
    // The application pauses a minute later.
    Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(1));
    AppPauseTracker::NotifyPause(PauseReason::Unknown);
    store->Answer();
    const auto calls = store->TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "get data");
    // The waiting change left the initialize marker, so the whole record is sent and not just the
    // changed group. Its stamp is the advanced clock, Now plus one minute: the time of the write
    // and not the time of the change.
    EXPECT_EQ(calls[1], "set data " + std::string(R"({"DEZ.ActiveDayCount":3,"DEZ.Group":8,"DEZ.Progress":100,")") + CloudSnapshot::STAMP_MEMBER +
                            R"(":")" + StampAt(Now.AddMinutes(1)) + R"(",")" + Version + "\":" + std::to_string(CloudPrefsConfig::Instance()->LocalDataVersion) + "}");
    EXPECT_FALSE(Reports("user_data_report save success source=app_pause").empty());
}

// A manual fetch runs the start-up check a second time on the same synchronizer. If that also
// registered for the pause again, one pause could start two sends.
TEST_F(UserDataSync, AManualFetchDoesNotAddASecondPauseListener) {
    Prefs::SetInt("DEZ.ActiveDayCount", 3);
    Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, earlier);
    Start().timestamps = Record(earlier);
    store->Answer();
    std::vector<CloudFetchStatus> answers;
    UserDataSynchronizer::FetchUserData(Listener<CloudFetchStatus>([&](CloudFetchStatus s) { answers.push_back(s); }, "Answer"));
    store->Answer();
    store->TakeCalls();
    // The last change is three days old and there are three active days, so the cool-downs let
    // this change through and the pause does lead to a write that can be counted.
    Prefs::SetInt("DEZ.Progress", 101);
    AppPauseTracker::NotifyPause(PauseReason::Unknown);
    store->Answer();
    int writes = 0;
    // The comparison yields 1 or 0, so the sum counts the data writes. Writes of the stamp record
    // begin with "set stamps" and are left out.
    for (const auto& call : store->TakeCalls()) writes += call.rfind("set data", 0) == 0;
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(answers, std::vector<CloudFetchStatus>{CloudFetchStatus::AlreadySynced});
}

TEST_F(UserDataSync, TheStampMovesOnlyAfterTheDataWriteSucceeded) {
    // The failure applies to the data write alone, so the reads before it still succeed and the
    // test gets as far as the write.
    Start().failDataWrite = true;
    store->Answer();
    // The fetch finds no data record, and the send looks at it once more before its write.
    EXPECT_EQ(store->TakeCalls(), (std::vector<std::string>{"get stamps", "get data", "get data", "set data " + LocalRecord()}));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to sync user data."));
    EXPECT_EQ(CloudStamp(), "") << "the other installations are not told they are in sync";
    EXPECT_FALSE(Prefs::HasKey(Sync::LAST_DATA_CHANGE_KEY));
    EXPECT_EQ(Prefs::GetString(Sync::LOCAL_DATA_SYNCED_VALUES_KEY), Sync::INITIALIZE_EMPTY_KEY);
    // The next trigger finds the same changes.
    store->failDataWrite = false;
    // The marker survived the failure, so the second attempt sends the whole record again, and
    // this time both stamps follow.
    UserDataSynchronizer::SyncUserData(true);
    store->Answer();
    EXPECT_EQ(store->data, LocalRecord());
    EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), CloudStamp());
}

// A copy with a version above this build's own may hold data the build would misread or drop when
// writing back. It is therefore neither applied nor overwritten, and the version found is stored
// so that the block outlives a restart.
TEST_F(UserDataSync, ANewerDataVersionStopsSendsAndIsRememberedForLaterRuns) {
    const int own = CloudPrefsConfig::Instance()->LocalDataVersion, newer = own + 1;
    const std::string versions = "version_local=" + std::to_string(own) + " version_cloud=" + std::to_string(newer);
    Start().timestamps = Record(other);
    store->data = R"({"DEZ.Progress":500,")" + Version + "\":" + std::to_string(newer) + "}";
    store->Answer();
    EXPECT_EQ(told, std::vector<std::string>{"NewDataSchema {}"});
    EXPECT_EQ(newVersionTold, 1);
    EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 100) << "nothing applied";
    EXPECT_EQ(PersistentData::Get<int>(Sync::DETECTED_DATA_VERSION_PD_KEY, 0, Sync::CLOUD_SAVE_PD_DOMAIN), newer);
    EXPECT_FALSE(Reports("user_data_report retrieve version_skip source=init " + versions).empty());
    store->TakeCalls();
    Prefs::SetInt("DEZ.Progress", 101);
    // Progress has changed and a send is asked for outright, yet the block comes first and the
    // store gets no call.
    UserDataSynchronizer::SyncUserData(true);
    EXPECT_TRUE(store->TakeCalls().empty());
    EXPECT_TRUE(capture.Contains("New data version detected on cloud, skipping sync"));

    // A later run of this build stops at the set-up; a listener added then is called at once.
    told.clear();
    reports.clear();
    newVersionTold = 0;
    Start();
    // The fake logs a call when it is made and not when it is answered, so no Answer is needed to
    // see that this start made none.
    EXPECT_TRUE(store->TakeCalls().empty()) << "not even the timestamps are read";
    EXPECT_EQ(told, std::vector<std::string>{"NewDataSchema {}"});
    EXPECT_EQ(newVersionTold, 1);
    EXPECT_EQ(reports, std::vector<std::string>{"user_data_report retrieve version_skip source=init " + versions + " pending=1"});
    int late = 0;
    // The detection happened before this listener was added, so it is called during the
    // registration; otherwise a late listener would miss the news.
    UserDataSynchronizer::AddNewDataVersionDetectedListener(Listener<>([&] { ++late; }, "Late"));
    EXPECT_EQ(late, 1);

    // A build that reads version 2 passes.
    PersistentData::Set(Sync::DETECTED_DATA_VERSION_PD_KEY, 1, Sync::CLOUD_SAVE_PD_DOMAIN);
    Start();
    EXPECT_EQ(store->TakeCalls(), std::vector<std::string>{"get stamps"});
    EXPECT_FALSE(UserDataSynchronizer::IsNewDataVersionDetected());
}

// Covers the answers given at once, without the store, and the one that comes after a full check.
// The listener must hear one outcome for each request.
TEST_F(UserDataSync, FetchUserDataAnswers) {
    std::vector<CloudFetchStatus> answers;
    const Listener<CloudFetchStatus> answer([&](CloudFetchStatus s) { answers.push_back(s); }, "Answer");

    remote->live["DEZ_user_data_config"] = R"({"dbActive":false})";
    Start();
    UserDataSynchronizer::FetchUserData(answer);
    remote->live["DEZ_user_data_config"] = R"({"dbActive":true})";
    Start();   // the start-up check runs
    UserDataSynchronizer::FetchUserData(answer);
    // Neither request waited for the store: the first is refused because the configuration turns
    // the feature off, the second because the check begun by Start is still open.
    EXPECT_EQ(answers, (std::vector<CloudFetchStatus>{CloudFetchStatus::NotActivated, CloudFetchStatus::AlreadyFetching}));

    // After the hold a manual fetch runs the check again and answers with the outcome, once.
    answers.clear();
    UserDataSynchronizer::LockUserData();
    // This answers the request that was open when the data was locked. It has to be used up here,
    // so that the outcome seen below can come from the manual fetch alone.
    store->Answer();
    EXPECT_TRUE(told.empty());
    Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, earlier);
    store->timestamps = Record(other);
    store->data = R"({"DEZ.Progress":130})";
    UserDataSynchronizer::FetchUserData(answer);
    EXPECT_EQ(UserDataSynchronizer::Instance()->CurrentSource(), "manual_request");
    store->Answer();
    EXPECT_EQ(told, std::vector<std::string>{R"(Success {"DEZ.Progress":130})"});
    EXPECT_EQ(answers, std::vector<CloudFetchStatus>{CloudFetchStatus::Success});
    // A stamp an hour old differs from the one this device now holds, so a second check has
    // something to fetch. It runs without a listener, and the listener of the first fetch must not
    // hear its outcome.
    store->timestamps = Record(StampAt(Now.AddHours(-1)));
    UserDataSynchronizer::FetchUserData(Listener<CloudFetchStatus>());
    store->Answer();
    EXPECT_EQ(answers.size(), 1u) << "the first relay has left";

    // An identifier that is not verified.
    UserIdentification::Reset();
    Prefs::DeleteKey(BaseUserIdentification::VERIFICATION_STATUS_KEY);
    answers.clear();
    Start();
    UserDataSynchronizer::FetchUserData(answer);
    EXPECT_EQ(answers, std::vector<CloudFetchStatus>{CloudFetchStatus::NotVerified});
    EXPECT_TRUE(store->TakeCalls().empty()) << "waits for the identifier";
}

TEST_F(UserDataSync, DeleteUserDataAnswersOnce) {
    // Inactive, nothing is stored for the user, so the deletion answers true without a call.
    // Active, the answer follows the outcome of the write.
    struct Case {
        bool active, failWrite;
        bool answer;
    } cases[] = {{false, false, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.active ? "active" : "inactive") << (c.failWrite ? ", failing" : ""));
        // The inactive case has an empty configuration object and not an explicit false, so a
        // missing dbActive counts as off.
        remote->live["DEZ_user_data_config"] = c.active ? R"({"dbActive":true})" : "{}";
        Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, earlier);
        Prefs::SetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY, other);
        Start().timestamps = Record(earlier);
        store->Answer();
        store->TakeCalls();
        // Filled in after the start-up check, so that there is a record to delete and the check
        // itself does not see it.
        store->data = LocalRecord();
        store->failDataWrite = c.failWrite;
        reports.clear();
        std::vector<bool> answers;
        UserDataSynchronizer::DeleteUserData([&](bool ok) { answers.push_back(ok); });
        store->Answer();
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        if (!c.active) {
            EXPECT_TRUE(store->TakeCalls().empty());
            continue;
        }
        EXPECT_EQ(store->TakeCalls(), std::vector<std::string>{"set data {}"});
        EXPECT_EQ(store->timestamps, Record(earlier)) << "the timestamps stay";
        // After a deletion both local stamps go, so this device no longer claims to hold what the
        // cloud has. When the write failed they stay, because the cloud copy is still the one they
        // describe.
        EXPECT_EQ(Prefs::HasKey(Sync::LAST_DATA_CHANGE_KEY), !c.answer);
        EXPECT_EQ(Prefs::HasKey(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY), !c.answer);
        EXPECT_EQ(Reports("user_data_attempt delete"), std::vector<std::string>{c.answer ? "user_data_attempt delete 1" : "user_data_attempt delete -100"});
        EXPECT_EQ(Reports("user_data_report delete").size(), 1u);
    }
}

TEST_F(UserDataSync, TheLoadingHoldWaitsForTheCheckAndItsEndLocksTheData) {
    Start().timestamps = Record(other);
    store->data = R"({"DEZ.Progress":150})";
    Initializer::StartLoadingProcess();
    // Thirty frames pass with the request open, so the hold is seen to wait for the check and not
    // to end by itself after a few frames.
    Frames(30);
    EXPECT_TRUE(Initializer::LoaderHoldRequired()) << "the timestamp check is running";
    store->Answer();
    EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 150);
    Frames(3);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());

    // A check that never answers is cut by the hold's time limit; its answer then changes nothing.
    Initializer::Reset();
    told.clear();
    Start().timestamps = Record(StampAt(Now.AddHours(-2)));
    store->data = R"({"DEZ.Progress":170})";
    Initializer::StartLoadingProcess();
    // At most 200 steps of 0.1 seconds, 20 seconds in all, so the test ends with a failure instead
    // of hanging if the time limit does not work.
    for (int i = 0; i < 200 && Initializer::LoaderHoldRequired(); ++i) Frame(0.1);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_FALSE(UserDataSynchronizer::IsRequesting());
    store->Answer();
    EXPECT_TRUE(told.empty());
    // 150 is what the first half merged. The late copy with 170 must not get in, although its
    // value is higher.
    EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 150);
}

// A timestamp record that names no write of this application, or does not read, says nothing about the
// data record: it is read and merged before anything is written, never taken for "no data".
TEST_F(UserDataSync, WithoutAReadableStampTheDataRecordIsMergedBeforeAWrite) {
    const struct {
        const char* name;
        // The number and the bare null are valid JSON, unlike the cut-off text, but they yield no
        // stamp either. The five cases must end alike.
        std::string timestamps;
    } cases[] = {{"no member", "{}"}, {"none at all", ""}, {"not JSON", "{\"com.quenor"}, {"a number", "{\"" + Engine::Application::Identifier() + "\":5}"},
                 {"null", "null"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left progress at 140 and a fresh stamp; without this reset the merge
        // would have nothing to show.
        Prefs::SetInt("DEZ.Progress", 100);
        Prefs::DeleteKey(Sync::LAST_DATA_CHANGE_KEY);
        told.clear();
        Start().timestamps = c.timestamps;
        store->data = R"({"DEZ.Progress":140,")" + Version + R"(":1})";
        store->Answer();
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 140) << "merged, not overwritten";
        EXPECT_NE(store->data.find("\"DEZ.Progress\":140"), std::string::npos) << store->data;
        EXPECT_EQ(CloudStamp(), StampAt(Now)) << "the stamp record is written again";
        const auto calls = store->TakeCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], "get data");
    }
}

// A whole copy carries the stamp of its write, the one the stamp record then gets; a send first reads
// the copy and writes nothing over one another install wrote since this one read it.
TEST_F(UserDataSync, ASendNeverWritesOverACopyAnotherInstallWrote) {
    Start();
    store->Answer();   // a first start: the whole record
    const auto first = CloudSnapshot::Read(store->data);
    ASSERT_TRUE(first);
    // A send compares the stamp inside the copy with the one this device holds, so the two places
    // must agree after a normal write. Otherwise the device would take its own copy for a foreign
    // one.
    ASSERT_EQ(CloudSnapshot::StampOfCopy(*first.value), CloudStamp()) << "the data and its stamp agree";
    store->TakeCalls();

    // Another install writes its copy (and dies before its stamp): this one still holds the cloud's stamp.
    const std::string theirs = StampAt(Now.AddMinutes(5));
    // The data is replaced but the timestamp record is left alone, so the stamp record still
    // suggests that this device wrote last. Just the stamp inside the copy gives the other write
    // away.
    store->data = R"({"DEZ.Progress":5041,")" + std::string(CloudSnapshot::STAMP_MEMBER) + R"(":")" + theirs + R"(",")" + Version + R"(":1})";
    Prefs::SetInt("DEZ.Progress", 101);
    // The last write was at Now, so the cool-downs would refuse; true takes the send past them and
    // up to the reading of the copy.
    UserDataSynchronizer::SyncUserData(true);
    store->Answer();
    const std::vector<std::string> describedFromTheCopy{"get data", "get stamps", "set stamps " + CloudSnapshot::WriteTimestamp({}, Engine::Application::Identifier(), theirs)};
    EXPECT_EQ(store->TakeCalls(), describedFromTheCopy) << "the data read, not written; the stamp record now names their write";
    EXPECT_NE(store->data.find("5041"), std::string::npos);
    EXPECT_EQ(CloudStamp(), theirs) << "the installs that hold the old stamp fetch their copy";
    EXPECT_FALSE(Prefs::HasKey(Sync::LAST_DATA_CHANGE_KEY)) << "the next start fetches";
    EXPECT_TRUE(capture.Contains("written by another install since this one read it"));
    EXPECT_EQ(Prefs::GetString(Sync::LOCAL_DATA_SYNCED_VALUES_KEY), Sync::INITIALIZE_EMPTY_KEY) << "the changes stay pending";

    // A damaged copy is written over by the install that holds the progress.
    store->data = R"({"DEZ.Progress":)";
    // The step above dropped the local stamp. It is put back because this device may replace a
    // damaged copy while it holds the cloud's stamp; in the test of unreadable records, where it
    // holds none, the same damage blocks the write.
    Prefs::SetString(Sync::LAST_DATA_CHANGE_KEY, CloudStamp());
    UserDataSynchronizer::SyncUserData(true);
    store->Answer();
    EXPECT_NE(store->data.find("\"DEZ.Progress\":101"), std::string::npos) << store->data;
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
