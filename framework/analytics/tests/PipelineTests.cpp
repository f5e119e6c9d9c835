/*
 * Drives the static Analytics calls against a fake service and checks what reaches it, what is
 * held back and what listeners hear. Calls made before the dependency check is answered are
 * queued, and `service->Answer` decides whether the queue is replayed; `StartReady` takes the
 * short way to a running pipeline. The tests share static state (remote values, the debug flag,
 * stored preferences), so remote values must be in place before rates or configurations are read,
 * and start-up traffic is cleared where a test counts by index.
 */
#include "framework/analytics/tests/AnalyticsTestSupport.h"

#include <thread>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/user/UserReports.h"

namespace Quenor::Ostrel::Testing {

using PipelineTest = AnalyticsTest;
using ::testing::ElementsAre;

// Covers the calls made between `Init` and the answer to the dependency check: events, custom
// keys, user properties, log lines and the user id are all held and then delivered, each kind in
// the order of its calls.
TEST_F(PipelineTest, QueuedCallsReplayInOrderAfterALateBackEnd) {
    remote->live[BaseAnalyticsManager::USER_PROPERTY_CONFIGS_KEY] = R"({"p":{"isProperty":true}})";
    Analytics::Init();
    Analytics::LogEvent("first");
    Analytics::SetCustomKey("k", "v");
    Analytics::LogEvent("second", {EventParam("n", 1)});
    Analytics::SetUserProperty("p", "x");
    Analytics::CrashlyticsLog("line");
    ReportUserId("user-42");
    EXPECT_TRUE(service->events.empty());
    // Before the answer even a local read finds no value: setting a property is queued as a whole,
    // not stored first and sent later.
    EXPECT_FALSE(Analytics::GetUserProperty("p"));
    EXPECT_EQ(Analytics::GetServiceLog(), "Firebase Analytics initialized: False");

    // The replay runs inside `Answer`, which is why the expectations can follow at once without a
    // frame or a wait.
    service->Answer(DependencyStatus::Available);
    EXPECT_THAT(service->userIds, ElementsAre("user-42"));
    // `device_id_hash` is logged by the pipeline itself and goes ahead of the queue, so the first
    // event of the caller is at index 1 here.
    EXPECT_THAT(service->EventNames(), ElementsAre("device_id_hash", "first", "second"));
    // Stops the test before index 0 is read from an empty vector.
    ASSERT_GE(service->properties.size(), 1u);
    EXPECT_EQ(service->properties[0], std::make_pair(std::string("p"), std::optional<std::string>("x")));
    EXPECT_THAT(service->keys, ElementsAre(std::make_pair(std::string("k"), std::string("v"))));
    EXPECT_THAT(service->logs, ElementsAre("line"));
    EXPECT_EQ(Analytics::GetUserProperty("p"), "x");
    EXPECT_TRUE(PushNotificationManager::Started());
    // The installation id is published last, as a user property (not configured: cleared).
    EXPECT_EQ(service->properties.back().first, "installation_id");
}

// A failed check is not an error for callers: events before and after it are accepted quietly,
// nothing is sent, and push notifications do not start.
TEST_F(PipelineTest, FailedCheckKeepsQueueingAndNeverSends) {
    Analytics::Init();
    Analytics::LogEvent("e");
    service->Answer(DependencyStatus::UnavailableMissing);
    Analytics::LogEvent("f");
    EXPECT_TRUE(service->events.empty());
    EXPECT_FALSE(PushNotificationManager::Started());
    // Starts as true so that false can only come from the listener. A listener added after the
    // check has failed is therefore called at once with the known result.
    bool told = true;
    FirebaseSDK::AddInitializationListener(Listener<bool>([&](bool ok) { told = ok; }));
    EXPECT_FALSE(told);
}

// With a default rate of 0 and the debug flag set, an ordinary event would be dropped twice over;
// the device id hash has to pass both filters, but only in the first session.
TEST_F(PipelineTest, DeviceIdHashOnlyInTheFirstSessionEvenWhenSampledOutOrDebug) {
    remote->live[EventRate::FIREBASE_KEY] = R"({"default":0})";
    EventRate::SetRates();
    Initializer::IsDebug = true;
    StartReady();
    ASSERT_TRUE(service->Find("device_id_hash"));
    EXPECT_EQ(std::get<std::string>(service->Find("device_id_hash")->params->at(0).value), FirebaseSDK::HashedDeviceId());

    // A later start is imitated by clearing the pipeline, installing a fresh fake and counting one
    // more session. The fake must be in place before `StartReady`, and being empty it shows that
    // the second start sent no hash.
    ResetAnalytics();
    AnalyticsServices::UseAnalytics(service = std::make_shared<FakeAnalyticsService>());
    SessionTracker::Init();   // a later start
    StartReady();
    EXPECT_FALSE(service->Find("device_id_hash"));
}

// Walks one property through each configuration: missing, fully configured, and present but empty.
// The last still stores the value but sends no property.
TEST_F(PipelineTest, UserPropertyRules) {
    remote->live[BaseAnalyticsManager::USER_PROPERTY_CONFIGS_KEY] =
        R"({"tier":{"isProperty":true,"logChanges":true,"targetEvents":["level_*","shop_opened"]},"quiet":{}})";
    StartReady();
    // Drops the start-up traffic, since the checks below address events by index from 0.
    service->events.clear();
    service->properties.clear();

    Analytics::SetUserProperty("unknown", "5");   // no configuration: removed and cleared
    // An empty optional is how clearing a property is told to the service, as opposed to setting
    // it to an empty text.
    EXPECT_EQ(service->properties.back(), std::make_pair(std::string("unknown"), std::optional<std::string>()));
    EXPECT_FALSE(Analytics::GetUserProperty("unknown"));

    Analytics::SetUserProperty("tier", static_cast<std::int64_t>(5));
    // Values are compared after conversion to text, so the integer 5 and the string "5" are equal
    // and raise one change event between them.
    Analytics::SetUserProperty("tier", "5");   // the same text: no second change event
    ASSERT_EQ(service->EventNames(), std::vector<std::string>{"UP_changed_tier"});
    const auto& changed = *service->events[0].params;
    ASSERT_EQ(changed.size(), 1u);   // "old" was none, so it is left out
    EXPECT_EQ(changed[0], (ServiceParam{"value", std::string("5")}));

    Analytics::SetUserProperty("quiet", "q");   // stored, not sent as a property
    EXPECT_EQ(Analytics::GetUserProperty("quiet"), "q");
    EXPECT_NE(service->properties.back().first, "quiet");

    // Event 0 is the change event, so these three calls land at indexes 1 to 3. `level_start`
    // matches the pattern `level_*`, `shop_opened` matches by its full name, and `other` matches
    // nothing.
    Analytics::LogEvent("level_start", {EventParam("id", 1)});
    Analytics::LogEvent("shop_opened");
    Analytics::LogEvent("other");
    // The property is appended after the event's own parameters, under its name with the prefix
    // `UP_`.
    EXPECT_EQ(service->events[1].params->back(), (ServiceParam{"UP_tier", std::string("5")}));
    ASSERT_TRUE(service->events[2].params);
    // An event logged without parameters gets a list holding just the property, while an unmatched
    // one keeps no list at all rather than an empty one.
    EXPECT_EQ(service->events[2].params->size(), 1u);
    EXPECT_FALSE(service->events[3].params);

    // Stored for the next run, where the replay announces the change again (no old value in memory).
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseAnalyticsManager::USER_PROPERTIES_KEY), R"({"tier":"5","quiet":"q"})");
}

// The two conversions treat null differently: the analytics list leaves the parameter out, so
// three parameters become two, while the attribution pair keeps its key with an empty value.
TEST_F(PipelineTest, NullParameterIsDroppedForAnalyticsButKeptForAttribution) {
    StartReady();
    Analytics::LogEvent("e", {EventParam("a", nullptr), EventParam("b", true), EventParam("c", 1.5f)});
    const auto& sent = *service->events.back().params;
    ASSERT_EQ(sent.size(), 2u);
    // A bool travels as text and a float as a double. 1.5 has an exact binary form, so comparing
    // for equality is sound here.
    EXPECT_EQ(sent[0], (ServiceParam{"b", std::string("true")}));
    EXPECT_EQ(sent[1], (ServiceParam{"c", 1.5}));
    EXPECT_EQ(EventParam("a", nullptr).ToAppsflyerParameter().second, std::nullopt);
    // 0.002 has no exact float form; the text must still be the short decimal and not the digits
    // of the widened double.
    EXPECT_EQ(EventParam("c", 0.002f).ToAppsflyerParameter().second, "0.002");
}

// One key name fans out into three numbered ones, the newest under `_1`. After a, b, c, d the
// slots hold d, c, b, and a has dropped out.
TEST_F(PipelineTest, RollingCrashKeysHoldTheLastThreeSteps) {
    StartReady();
    for (const char* step : {"a", "b", "c", "d"}) Analytics::SetCustomKey("last_ostrel_event", std::string(step));
    std::map<std::string, std::string> last;
    // The service records each write, so a numbered key occurs many times; copying in order into
    // the map leaves the last value of each, which is what a crash report would show.
    for (const auto& [key, value] : service->keys) last[key] = value;
    EXPECT_EQ(last["last_ostrel_event_1"], "d");
    EXPECT_EQ(last["last_ostrel_event_2"], "c");
    EXPECT_EQ(last["last_ostrel_event_3"], "b");
    // A missing value is sent as the text "null" instead of being skipped.
    Analytics::SetCustomKey("x", std::nullopt);
    EXPECT_EQ(service->keys.back(), std::make_pair(std::string("x"), std::string("null")));
}

TEST_F(PipelineTest, DebugBuildLogsEventsButNeitherSendsNorAnnounces) {
    StartReady();
    // Set after the start, so the debug rule applies just to what follows.
    Initializer::IsDebug = true;
    int heard = 0;
    Analytics::AddEventSentListener("level_advanced", EventSentListener([&](const EventParams&) { ++heard; }));
    Engine::Debug::Capture capture;
    Analytics::LogEvent("level_advanced", {EventParam("id", 2)});
    // The log text is JSON inside parentheses, and the number stays unquoted.
    EXPECT_TRUE(capture.Contains("Event is logged: level_advanced ([{\"key\":\"id\",\"value\":2}])"));
    EXPECT_FALSE(service->Find("level_advanced"));
    EXPECT_EQ(heard, 0);
    Analytics::SetCustomKey("k", "v");
    EXPECT_FALSE(service->keys.empty());
}

// The sampling decision comes before the announcement: a rate of 0 for `level_advanced` silences
// the listener too, while the unlisted `level_start` is still sent.
TEST_F(PipelineTest, SampledOutEventIsNotAnnounced) {
    remote->live[EventRate::FIREBASE_KEY] = R"({"level_advanced":0})";
    EventRate::SetRates();
    StartReady();
    int heard = 0;
    Analytics::AddEventSentListener("level_advanced", EventSentListener([&](const EventParams&) { ++heard; }));
    Analytics::LogEvent("level_advanced");
    Analytics::LogEvent("level_start");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(service->Find("level_start"));
}

TEST_F(PipelineTest, IdsAreMaskedInReleaseLogs) {
    // Capturing begins before the start so that lines written during start-up are searched for ids
    // as well.
    Engine::Debug::Capture capture;
    StartReady();
    ReportUserId("secret-user-id");
    Analytics::LogUserIdSetEvent("secret-user-id", "new");
    EXPECT_FALSE(capture.Contains("secret-user-id"));
    EXPECT_FALSE(capture.Contains(FirebaseSDK::HashedDeviceId()));
    EXPECT_FALSE(capture.Contains("install-123456"));
    // Masked output still keeps the first four characters, here `secr`, so that log lines can be
    // told apart.
    EXPECT_TRUE(capture.Contains("Setting crashlytics/firebase user id: secr"));
}

TEST_F(PipelineTest, UserServiceReportsBecomeTheirEvents) {
    StartReady();
    service->events.clear();
    UserReports::LogUserIdSetEvent("1111", "cloud");
    // The result code is sent as its number, -4 for `UnknownItem`, not as its name.
    UserReports::LogUserIdAttemptEvent(CloudSaveResult::UnknownItem, "retrieve");
    UserReports::LogUserDataAttemptEvent(CloudSaveResult::Success, "save");
    // Type and result come first, then the extra values in the order given. The plain int 3
    // arrives as a 64-bit integer like the others.
    UserReports::LogUserDataEvent("save", "success", {{"source", std::string("app_pause")}, {"dur", std::int64_t(250)}, {"keys", 3}});
    EXPECT_THAT(service->EventNames(), ElementsAre("user_id_set", "user_id_attempt", "user_data_attempt", "user_data_report"));
    EXPECT_THAT(*service->events[1].params, ElementsAre(ServiceParam{"result", std::int64_t(-4)}, ServiceParam{"type", std::string("retrieve")}));
    EXPECT_THAT(*service->events[3].params,
                ElementsAre(ServiceParam{"type", std::string("save")}, ServiceParam{"result", std::string("success")},
                            ServiceParam{"source", std::string("app_pause")}, ServiceParam{"dur", std::int64_t(250)},
                            ServiceParam{"keys", std::int64_t(3)}));
}

// Checks the hooks through which lower layers report without calling Analytics directly:
// exceptions, and the custom keys and app id used by remote configuration.
TEST_F(PipelineTest, KernelReportsReachTheBackEnd) {
    StartReady();
    AnalyticsReport::LogException(std::make_exception_ptr(std::runtime_error("boom")));
    ASSERT_EQ(service->exceptions.size(), 1u);
    // Searches for the message instead of comparing whole texts, so the report may carry more than
    // `what()`.
    EXPECT_NE(service->exceptions[0].find("boom"), std::string::npos);
    RemoteConfigSeams::SetRecord({});
    RemoteConfigSeams::SetCustomKey("last_rc_fetch", "success");
    EXPECT_EQ(service->keys.back(), std::make_pair(std::string("last_rc_fetch"), std::string("success")));
    EXPECT_EQ(RemoteConfigSeams::GetAppId(), OstrelData::GetAnalyticsAppId());
    EXPECT_FALSE(OstrelData::GetAnalyticsAppId().empty());
}

}  // namespace Quenor::Ostrel::Testing

namespace Quenor::Ostrel::Testing {

TEST_F(PipelineTest, WorkerThreadReportsAreHandedToTheMainThread) {
    StartReady();
    std::thread worker([] { AnalyticsReport::LogException(std::make_exception_ptr(std::runtime_error("save failed"))); });
    // Joining first makes sure the report has been made, so an empty list proves it was queued and
    // not merely late.
    worker.join();
    EXPECT_TRUE(service->exceptions.empty());
    // The queued report is delivered here, on the thread that runs the update.
    MainThreadDispatcher::OnUpdate();
    EXPECT_EQ(service->exceptions.size(), 1u);
}

TEST_F(PipelineTest, StartUpStepsRunTheAnalyticsServices) {
    Initializer::Reset();
    // Picks the step by its registered class and method names. If either text changes, no step
    // runs and the expectation below fails.
    for (const auto& step : Initializer::Steps(Initializer::Stage::Early))
        if (step.className == "Quenor.Ostrel.Analytics" && step.methodName == "Init") Initializer::Try(step);
    EXPECT_TRUE(service->pendingCheck);   // the chain waits for its dependency check
    // Removes the traces of the steps just run, so that later tests find the initializer in its
    // reset state.
    Initializer::Reset();
}

}  // namespace Quenor::Ostrel::Testing
