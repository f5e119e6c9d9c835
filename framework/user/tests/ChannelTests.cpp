/*
 * Checks how the synchroniser's channels queue, answer and report requests, against a fake games
 * service. With hold set, the fake keeps requests until Release, so a test can look at a channel
 * while it is busy; with hold off, only Drain is needed. Callbacks write tags into heard, and the
 * fake's calls and the analytics reports are compared as text. The last tests cover the
 * placeholder and the choice of classes by platform.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "framework/user/UserDataSynchronizerAndroid.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Channel = UserDataSynchronizerAndroid::ChannelName;

class ChannelTest : public UserTest {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides games, which the next line uses.
        UserTest::SetUp();
        games->hold = true;
        sync = std::make_unique<UserDataSynchronizerAndroid>();
    }
    void TearDown() override {
        // The synchroniser goes before the base fixture takes down what it works with.
        sync.reset();
        UserTest::TearDown();
    }
    // Answers every held request and handles the answers.
    void Answer() {
        // Release only lets the service answer; the callbacks run in Drain. A request sent during
        // that Drain is held again and needs another Answer.
        games->Release();
        Drain();
    }
    Listener<std::string> Text(const std::string& tag) {
        return Listener<std::string>([this, tag](std::string text) { heard.push_back(tag + " " + text); }, "Text");
    }
    Listener<> Note(const std::string& tag) {
        return Listener<>([this, tag] { heard.push_back(tag); }, "Note");
    }

    std::unique_ptr<UserDataSynchronizerAndroid> sync;
    std::vector<std::string> heard;
};

TEST_F(ChannelTest, ABusyChannelQueuesAndAnswersEveryRequest) {
    games->records[BaseUserDataSynchronizer::DEVICE_TIMESTAMPS_KEY] = R"({"a":"1"})";
    sync->GetLastCloudUpdateTimestamp(Text("first"), Note("first failed"));
    sync->GetLastCloudUpdateTimestamp(Text("second"), Note("second failed"));
    sync->SetCloudData("{}", Note("saved"), Note("save failed"));   // another channel runs side by side
    // Only the first timestamp read has gone out. The second waits in its channel, while the save,
    // on a channel of its own, is sent at once.
    EXPECT_EQ(games->calls, (std::vector<std::string>{"load DEZ.LastDeviceTimestamps", "save com.quenor.lexora.cloudData={}"}));
    EXPECT_TRUE(sync->IsBusy(Channel::TimestampRead));
    EXPECT_EQ(sync->Queued(Channel::TimestampRead), 1u);
    Answer();
    // One round answers the two requests that were sent, not the queued one.
    EXPECT_EQ(heard, (std::vector<std::string>{R"(first {"a":"1"})", "saved"}));
    EXPECT_EQ(sync->Queued(Channel::TimestampRead), 0u);   // the second went out when the first's answer came
    Answer();
    // The second read was sent during the first Drain but held by the service, so its answer needs
    // this second round. After it nobody waits and the channel is idle.
    EXPECT_EQ(heard.back(), R"(second {"a":"1"})");
    EXPECT_FALSE(sync->IsBusy(Channel::TimestampRead));
}

TEST_F(ChannelTest, ARequestFromInsideAnAnswer) {
    // The timestamp channel frees before its callback: the inner request goes out at once. The data
    // channel frees after it: the inner request waits for the answer to end, then goes out.
    for (bool timestamps : {true, false}) {
        SCOPED_TRACE(timestamps ? "timestamp read" : "data read");
        heard.clear();
        games->calls.clear();
        games->records["com.quenor.lexora.cloudData"] = R"({"DEZ.Progress":3})";
        // Runs inside the outer callback and notes whether its own request had to wait: a queue
        // length of 1 gives "queued", 0 gives "sent".
        auto inner = [&] {
            if (timestamps) sync->GetLastCloudUpdateTimestamp(Text("inner"), Note("inner failed"));
            else sync->GetCloudData(Text("inner"), Note("inner empty"), Note("inner failed"));
            heard.push_back(sync->Queued(timestamps ? Channel::TimestampRead : Channel::DataRead) ? "queued" : "sent");
        };
        // The outer listener refers to locals of this pass, which is fine because both rounds of
        // answers finish before the pass ends.
        Listener<std::string> outer([&](std::string) { inner(); }, "Outer");
        if (timestamps) sync->GetLastCloudUpdateTimestamp(outer, Note("failed"));
        else sync->GetCloudData(outer, Note("empty"), Note("failed"));
        Answer();
        EXPECT_EQ(heard, std::vector<std::string>{timestamps ? "sent" : "queued"});
        // In the data case the queued request is sent once the outer callback returns, still
        // within the same Drain, so both cases count two calls here.
        EXPECT_EQ(games->calls.size(), 2u);   // the inner request reached the games service either way
        Answer();
        // The inner answer arrives only now, as the second entry after "sent" or "queued".
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[1].substr(0, 5), "inner");
    }
}

TEST_F(ChannelTest, ReadAnswersAndTheirReports) {
    struct Case {
        const char* record;   // null: not saved
        CloudSaveResult failure;
        std::vector<std::string> heard, reports;
    };
    // The attempt report carries the service's own result code, so a damaged record reports 1
    // although the caller hears "failed". A missing record with a successful result is "empty",
    // not a failure. Of the two failing codes, NetworkError adds a native_fail report and
    // UnknownItem does not.
    const Case cases[] = {
        {R"({"DEZ.Progress":3})", CloudSaveResult::Success, {R"(data {"DEZ.Progress":3})"}, {"user_data_attempt retrieve 1"}},
        {nullptr, CloudSaveResult::Success, {"empty"}, {"user_data_attempt retrieve 1"}},
        // A damaged record counts as a failed read: the caller never merges it.
        {R"({"DEZ.Progress":)", CloudSaveResult::Success, {"failed"}, {"user_data_attempt retrieve 1"}},
        {nullptr, CloudSaveResult::UnknownItem, {"failed"}, {"user_data_attempt retrieve -4"}},
        {nullptr, CloudSaveResult::NetworkError, {"failed"},
         {"user_data_attempt retrieve -21", "user_data_report native_fail NetworkError source=init op=data dir=get code=-21 info=offline"}},
    };
    // The service answers without waiting for Release, yet the callbacks still wait for Drain, as
    // the check right after the call shows.
    games->hold = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? c.record : ToString(c.failure));
        // One fixture serves all the cases, so what an earlier case heard, reported, saved or made
        // fail has to be cleared.
        heard.clear();
        reports.clear();
        games->records.clear();
        games->failures.clear();
        if (c.record) games->records[sync->CloudDataKey()] = c.record;
        if (c.failure != CloudSaveResult::Success) games->failures[sync->CloudDataKey()] = {c.failure, "offline"};
        sync->GetCloudData(Text("data"), Note("empty"), Note("failed"));
        EXPECT_TRUE(heard.empty());   // never inside the call
        Drain();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(ChannelTest, WritesReportEveryFailureWithItsErrorCut) {
    games->hold = false;
    // The report cuts long error text: 100 letters become the first 88 plus two dots, 90
    // characters in all. The empty error of the other write leaves the info field out altogether.
    const std::string longError(100, 'e');
    games->failures[sync->CloudDataKey()] = {CloudSaveResult::UnknownItem, longError};
    games->failures[BaseUserDataSynchronizer::DEVICE_TIMESTAMPS_KEY] = {CloudSaveResult::QuotaExceeded, ""};
    // The Info level lets the completed line, checked below, reach the capture.
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    sync->SetCloudData("{}", Note("saved"), Note("save failed"));
    sync->SetLastCloudUpdateTimestamp(R"({"a":"1"})", Note("stamped"), Note("stamp failed"));
    Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"save failed", "stamp failed"}));
    // Unlike a read, a failed write reports native_fail for UnknownItem too. The timestamp write
    // has no user_data_attempt line, only its native_fail.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "user_data_attempt save -4",
                           "user_data_report native_fail UnknownItem source=init op=data dir=set code=-4 info=" + std::string(88, 'e') + "..",
                           "user_data_report native_fail QuotaExceeded source=init op=timestamp dir=set code=-23",
                       }));
    EXPECT_TRUE(capture.Contains("Cloud Last Device Save Completed\nresult: -23"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to save last device timestamp. Result: QuotaExceeded"));
}

TEST_F(ChannelTest, SingleRecordsAndTheTrackedWrappers) {
    games->hold = false;
    // The source set here appears in the reports below, where the earlier tests show "init".
    BaseUserDataSynchronizer::SetCurrentSource("manual_request");
    games->records["Game.Album"] = R"({"pages":2})";
    sync->FetchSpecificCloudData("Game.Album", Text("album"), Note("album empty"), Note("album failed"));
    sync->DeleteSpecificCloudData("Game.Album", Note("deleted"), Note("delete failed"));
    Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{R"(album {"pages":2})", "deleted"}));
    // Deleting writes an empty JSON object over the record; the key itself stays.
    EXPECT_EQ(games->records["Game.Album"], "{}");

    heard.clear();
    sync->SetCloudDataTracked("save", R"({"DEZ.Progress":3,"OSQPD.CloudSave/LocalDataVersion":1})", 2, Note("saved"), Note("failed"));
    // The clock moves a quarter of a second between the save and its answer, which gives dur=250.
    // It stands still during the read, hence dur=0.
    clock->Tick(0.25);
    Drain();
    sync->GetCloudDataTracked(Text("data"), Note("empty"), Note("failed"));
    Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"saved", R"(data {"DEZ.Progress":3,"OSQPD.CloudSave/LocalDataVersion":1})"}));
    // The 2 passed to the save comes back as keys=2, and bytes=55 is the length of the JSON text.
    // Fetching and deleting the single record left no reports, since the list was not cleared
    // after them.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "user_data_attempt save 1",
                           "user_data_report save success source=manual_request dur=250 keys=2 bytes=55",
                           "user_data_attempt retrieve 1",
                           "user_data_report retrieve success source=manual_request dur=0",
                       }));
}

TEST_F(ChannelTest, AnswersAfterTheSynchroniserIsGoneAreDropped) {
    sync->GetCloudData(Text("data"), Note("empty"), Note("failed"));
    // The request is still held when its synchroniser is destroyed, so the answer arrives for an
    // object that is gone and no callback may run.
    sync.reset();
    Answer();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChannelTest, ThePlaceholderEndsTheRequestWithoutAnswers) {
    UserDataSynchronizerPlaceholder placeholder;
    // The flag is set by hand before each call, so the checks show that the call itself clears it.
    placeholder.SetIsRequesting(true);
    placeholder.GetLastCloudUpdateTimestamp(Text("stamp"), Note("failed"));
    EXPECT_FALSE(placeholder.IsRequesting());
    placeholder.SetIsRequesting(true);
    placeholder.GetCloudData(Text("data"), Note("empty"), Note("failed"));
    EXPECT_FALSE(placeholder.IsRequesting());
    // Draining shows that no callback was merely postponed: neither success, empty nor failure is
    // ever told.
    Drain();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(games->calls.empty());
}

TEST_F(ChannelTest, TheRegistryGivesTheSavedGamesClassesOnTheDesktopOnly) {
    struct Case {
        const char* platform;
        const char* identity;
        const char* synchroniser;
    } cases[] = {{"Desktop", "Quenor.Ostrel.UserIdentificationAndroid", "Quenor.Ostrel.UserDataSynchronizerAndroid"},
                 {"Web", "Quenor.Ostrel.UserIdentificationPlaceholder", "Quenor.Ostrel.UserDataSynchronizerPlaceholder"}};
    for (const Case& c : cases) {
        Engine::Application::SetPlatform(c.platform);
        // The reset follows the platform change so that each pass looks its services up afresh for
        // the new platform.
        ReflectionHelper::Reset();
        EXPECT_EQ(ReflectionHelper::GetServiceType<BaseUserIdentification>().FullName(), c.identity);
        EXPECT_EQ(ReflectionHelper::GetServiceType<BaseUserDataSynchronizer>().FullName(), c.synchroniser);
        // Finding the type is not enough: the registry must also be able to create the
        // synchroniser.
        EXPECT_TRUE(ReflectionHelper::GetServiceInstance<BaseUserDataSynchronizer>());
    }
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
