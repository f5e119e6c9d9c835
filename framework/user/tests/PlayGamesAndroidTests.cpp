// The games service on a fake Android device: the companion class answers from a Java thread, the
// sign-in keeps to its stored cap, saved strings and the app-set id cross the bridge, and every
// request is answered once on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/GameCenter.h"
#include "framework/platform/tests/AndroidTestSupport.h"
#include "framework/user/NativeServicesAndroid.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::Fake::Args;
using Engine::Java::Fake::FakeJavaRuntime;
using Engine::Java::Fake::Object;
using Engine::Java::Fake::ObjectPtr;
using Engine::Java::Fake::Value;
using R = FakeJavaRuntime;

// PlayerPrefs key of the count that limits unforced sign-ins. Tests seed it before a call and read
// it back to see whether a failure was counted.
constexpr const char* TRY_COUNT = NativeServicesAndroid::ANDROID_SIGN_IN_TRY_COUNT;

// Fixture whose fake Java methods never answer inline: each puts its callback in `javaAnswers`,
// and nothing reaches the code under test until a test runs Drain. A test can therefore check the
// state between a request and its answer.
class PlayGamesAndroidTest : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        // The service keeps static state across tests, so it is reset here and again in TearDown.
        // Without that, a test could not count on making the first call of a run.
        NativeServicesAndroid::Reset();
        // Reachability is process-wide and one table below switches it to offline, so each test
        // states its own starting value.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        DefinePlayGames();
        DefineAppSet();
    }
    void TearDown() override {
        NativeServicesAndroid::Reset();
        Tools::GameCenterManager::Reset();
        AndroidTest::TearDown();
    }

    // The companion: sign-ins answer `signInStatus` (held ones wait in `pendingSignIns`), records
    // live in `records`.
    void DefinePlayGames() {
        Java().Define("com.quenor.playgamesmanager.PlayGamesManager")
            .Constructor([this](Object& self, const Args& a) {
                // Counts constructions, so a test can prove that the companion is created once and
                // then reused.
                ++made;
                self.fields["activity"] = a.at(0);
            })
            .Method("authenticate", [this](Object&, const Args& a) -> Value {
                calls.push_back("authenticate");
                // A held sign-in keeps its callback proxy and queues no answer, so the sign-in
                // stays open until ReleaseSignIns.
                if (holdSignIns) pendingSignIns.push_back(R::Obj(a.at(0)));
                else AnswerFromJava(R::Obj(a.at(0)), "onAuthenticationComplete", {signInStatus});
                return {};
            })
            .Method("isAuthenticated", [this](Object&, const Args& a) -> Value {
                calls.push_back("isAuthenticated");
                // Answers through the same callback and status as `authenticate` but is logged
                // under its own name, so a status query is not counted by SignIns.
                AnswerFromJava(R::Obj(a.at(0)), "onAuthenticationComplete", {signInStatus});
                return {};
            })
            .Method("saveStringToCloud", [this](Object&, const Args& a) -> Value {
                calls.push_back("save " + R::Text(a.at(0)));
                records[R::Text(a.at(0))] = R::Text(a.at(1));
                // Status 1 with an empty error text is the answer that the save test expects to
                // arrive as CloudSaveResult::Success.
                AnswerFromJava(R::Obj(a.at(2)), "onCloudSaveComplete", {std::int32_t{1}, std::string()});
                return {};
            })
            .Method("loadStringFromCloud", [this](Object&, const Args& a) -> Value {
                calls.push_back("load " + R::Text(a.at(0)));
                auto it = records.find(R::Text(a.at(0)));
                // Here the text comes first, then the status and the error. A missing record still
                // answers status 1, with an empty text.
                AnswerFromJava(R::Obj(a.at(1)), "onCloudLoadComplete",
                               {it == records.end() ? std::string() : it->second, std::int32_t{1}, std::string()});
                return {};
            });
    }
    // Fakes the whole chain that an app-set id request walks: static getClient, getAppSetIdInfo on
    // the client, addOnSuccessListener on the task, and at last getId on the info object handed to
    // onSuccess. The task queues its answer like the companion does, so the id arrives during
    // Drain.
    void DefineAppSet() {
        Java().Define("com.google.android.gms.appset.AppSet").Static("getClient", [](const Args&) -> Value {
            return R::Make("com.google.android.gms.appset.AppSetIdClient");
        });
        Java().Define("com.google.android.gms.appset.AppSetIdClient").Method("getAppSetIdInfo", [](Object&, const Args&) -> Value {
            return R::Make("com.google.android.gms.tasks.Task");
        });
        Java().Define("com.google.android.gms.tasks.Task").Method("addOnSuccessListener", [this](Object& self, const Args& a) -> Value {
            auto info = R::Make("com.google.android.gms.appset.AppSetIdInfo");
            AnswerFromJava(R::Obj(a.at(0)), "onSuccess", {info});
            (void)self;
            return {};
        });
        Java().Define("com.google.android.gms.appset.AppSetIdInfo")
            .Method("getId", [](Object&, const Args&) -> Value { return std::string("5e1a1d0c-1111-4222-8333-444455556666"); })
            .Method("getScope", [](Object&, const Args&) -> Value { return std::int32_t{1}; });
    }
    // The companion answers later, from a Java thread (a fake method runs inside the runtime's call).
    void AnswerFromJava(const ObjectPtr& proxy, const std::string& method, Args args) {
        // Proxy, method name and arguments are captured by value because the lambda runs after the
        // fake method has returned and its own arguments are gone.
        javaAnswers.push_back([this, proxy, method, args] { Java().CallProxy(proxy, method, args); });
    }
    // Answers every held sign-in with one status and runs those answers on the Java thread. It
    // leaves the main-thread queue alone, so callers still need Drain before their actions run.
    void ReleaseSignIns(std::int32_t status) {
        auto held = std::move(pendingSignIns);
        // A moved-from vector has no specified content, so it is cleared before new sign-ins can
        // be held.
        pendingSignIns.clear();
        for (auto& proxy : held) AnswerFromJava(proxy, "onAuthenticationComplete", {status});
        RunJavaAnswers();
    }
    void RunJavaAnswers() {
        while (!javaAnswers.empty()) {
            // The answer is copied and removed before it runs. A callback that queues another
            // answer may then grow the vector without disturbing the function being executed, and
            // the loop picks up the new entry.
            auto answer = javaAnswers.front();
            javaAnswers.erase(javaAnswers.begin());
            FakeJavaRuntime::RunOnJavaThread(answer);
        }
    }
    // The Java side's answers, then what they queued for the main thread.
    void Drain() {
        // Each round runs the Java answers first and the main-thread queue second, since the
        // former feeds the latter. Main-thread work can make new Java calls, such as a read that
        // follows a sign-in, and those are answered in the next round. Eight rounds bound the loop
        // if two sides keep triggering each other.
        for (int i = 0; i < 8 && (MainThreadDispatcher::Pending() > 0 || !javaAnswers.empty()); ++i) {
            RunJavaAnswers();
            MainThreadDispatcher::OnUpdate();
        }
    }
    // Counts started sign-ins by exact name, so "isAuthenticated" entries in the log do not add to
    // it.
    int SignIns() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "authenticate")); }

    // The tests use 0 for a successful sign-in and 4 for a failed one. The value is read when the
    // request is made, not when its answer is delivered.
    std::int32_t signInStatus = 0;
    bool holdSignIns = false;
    std::vector<ObjectPtr> pendingSignIns;
    std::vector<std::function<void()>> javaAnswers;
    std::map<std::string, std::string> records;
    std::vector<std::string> calls;
    int made = 0;
};

TEST_F(PlayGamesAndroidTest, SignInFollowsItsRules) {
    struct Case {
        const char* name;
        // Empty means that no count is stored at all, which the table treats as a state of its own
        // beside 1 and 2.
        std::optional<int> storedCount;
        bool answeredBefore;   // an earlier sign-in of this run has answered
        bool online;
        bool force;
        bool startsSignIn;
    };
    // The cap shows in the last three rows: a stored 1 still allows an unforced sign-in, a stored
    // 2 stops it, and force passes a stored 2. Being offline or having had an earlier answer also
    // stops an unforced call.
    const Case cases[] = {
        {"first call of a run, online, unforced", std::nullopt, false, true, false, true},
        {"first call of a run, offline, unforced", std::nullopt, false, false, false, false},
        {"later call, unforced", std::nullopt, true, true, false, false},
        {"stored 2, unforced", 2, false, true, false, false},
        {"stored 2, forced", 2, false, true, true, true},
        {"stored 1, unforced first call", 1, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeServicesAndroid::Reset();
        calls.clear();
        Engine::PlayerPrefs::DeleteKey(TRY_COUNT);
        // Completes a forced sign-in first, then clears the log so that SignIns counts just the
        // call under test.
        if (c.answeredBefore) {
            NativeServicesAndroid::EnsureSignedIn(nullptr, true);
            Drain();
            calls.clear();
        }
        // Written after the earlier sign-in, so that one cannot alter the number the case starts
        // from.
        if (c.storedCount) Engine::PlayerPrefs::SetInt(TRY_COUNT, *c.storedCount);
        Engine::Application::SetInternetReachability(c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                               : Engine::NetworkReachability::NotReachable);
        int ran = 0;
        // The result is true when no sign-in was started. The action is then not run either: with
        // a stored 2 and no force the call returns true, logs no "authenticate" and leaves `ran`
        // at 0, so the caller must go on by itself.
        const bool noSignIn = NativeServicesAndroid::EnsureSignedIn([&] { ++ran; }, c.force);
        Drain();
        EXPECT_EQ(noSignIn, !c.startsSignIn);
        EXPECT_EQ(SignIns(), c.startsSignIn ? 1 : 0);
        EXPECT_EQ(ran, c.startsSignIn ? 1 : 0);
    }
}

TEST_F(PlayGamesAndroidTest, FailuresCountOnlyWhenUnforced) {
    Engine::Debug::Capture log;
    Log::SetLogRate(LogLevel::Info);
    signInStatus = 4;
    // One below the cap, so a single counted failure brings it to 2.
    Engine::PlayerPrefs::SetInt(TRY_COUNT, 1);
    int ran = 0, failedWith = 0;
    // An unforced failure goes to the third argument with the Java status, here 4, and the action
    // is dropped.
    EXPECT_FALSE(NativeServicesAndroid::EnsureSignedIn([&] { ++ran; }, false, [&](int status) { failedWith = status; }));
    Drain();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(TRY_COUNT), 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Authentication failed. Reason: 4. Try count: 2"));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(failedWith, 4);

    // Forced: the count stays and the action still runs.
    EXPECT_FALSE(NativeServicesAndroid::EnsureSignedIn([&] { ++ran; }, true));
    Drain();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(TRY_COUNT), 2);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("Authentication failed, but force is true. Proceeding anyway."));
}

TEST_F(PlayGamesAndroidTest, ARequestDuringASignInWaitsForIt) {
    holdSignIns = true;
    std::vector<std::string> order;
    EXPECT_FALSE(NativeServicesAndroid::EnsureSignedIn([&] { order.push_back("first"); }, true));
    // The second request also returns false, because its action waits for the sign-in already
    // under way instead of running at once.
    EXPECT_FALSE(NativeServicesAndroid::EnsureSignedIn([&] { order.push_back("second"); }, true));
    // With the sign-in held there is no answer to deliver, so draining must leave both actions
    // waiting.
    Drain();
    EXPECT_TRUE(order.empty());
    ASSERT_EQ(pendingSignIns.size(), 1u) << "one sign-in at a time";
    ReleaseSignIns(0);
    EXPECT_TRUE(order.empty()) << "answers reach the main thread only";
    Drain();
    // One answer serves both requests, in the order they were made.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PlayGamesAndroidTest, ReadAfterSignInIsAnsweredOnceWhateverHappens) {
    records["DEZ.QuenorID"] = "id-1";
    struct Case {
        const char* name;
        std::int32_t signIn;
        bool force;
        bool firstOfRun;
        CloudSaveResult expected;
        std::string text;
    };
    const Case cases[] = {
        {"signed in", 0, false, true, CloudSaveResult::Success, "id-1"},
        {"no sign-in started: read at once", 0, false, false, CloudSaveResult::Success, "id-1"},
        {"unforced sign-in fails", 4, false, true, CloudSaveResult::UserNotSignedIn, ""},
        {"forced sign-in fails: read anyway", 4, true, true, CloudSaveResult::Success, "id-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeServicesAndroid::Reset();
        Engine::PlayerPrefs::DeleteKey(TRY_COUNT);
        // An earlier answered sign-in means the unforced read under test starts none and goes
        // straight to the cloud.
        if (!c.firstOfRun) {
            NativeServicesAndroid::EnsureSignedIn(nullptr, true);
            Drain();
        }
        // Set after the earlier sign-in, so the status applies to the read being tested.
        signInStatus = c.signIn;
        std::vector<std::pair<std::string, CloudSaveResult>> answers;
        // The callback must be answered on each path: an unforced failure gives UserNotSignedIn
        // with an empty text, while a forced one still reads "id-1".
        NativeServicesAndroid::RetrieveStringFromCloudAfterAuth("DEZ.QuenorID", [&](const std::string& text, CloudSaveResult code, const std::string&) {
            answers.emplace_back(text, code);
        }, c.force);
        Drain();
        // Catches both a lost and a doubled answer, and stops the test before `answers[0]` is read
        // from an empty vector.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.text);
        EXPECT_EQ(answers[0].second, c.expected);
    }
}

TEST_F(PlayGamesAndroidTest, CloudStringsAndTheAppSetIdCrossTheBridge) {
    Engine::Debug::Capture log;
    Log::SetLogRate(LogLevel::Info);
    std::optional<CloudSaveResult> saved;
    NativeServicesAndroid::SaveStringToCloud("DEZ.UserData", "secret-snapshot", [&](CloudSaveResult code, const std::string&) { saved = code; });
    Drain();
    EXPECT_EQ(saved, CloudSaveResult::Success);
    EXPECT_EQ(records["DEZ.UserData"], "secret-snapshot");
    // The log carries the length in place of the value: "secret-snapshot" has 15 characters.
    EXPECT_TRUE(log.Contains("Saving DEZ.UserData to cloud: 15 characters"));
    EXPECT_FALSE(log.Contains("secret-snapshot")) << "the value is never logged";

    // An optional tells a callback that never came from one that brought an empty text.
    std::optional<std::string> id;
    NativeServicesAndroid::GetAppSetId([&](const std::string& text) { id = text; });
    Drain();
    EXPECT_EQ(id, "5e1a1d0c-1111-4222-8333-444455556666");
    EXPECT_EQ(made, 1) << "one companion object for the process";

    // A request that cannot be made answers the empty id.
    Java().FailOn("com.google.android.gms.appset.AppSet.getClient");
    // Cleared so that the empty string expected below can come only from a new answer, not from
    // the earlier id.
    id.reset();
    NativeServicesAndroid::GetAppSetId([&](const std::string& text) { id = text; });
    Drain();
    EXPECT_EQ(id, "");
}

TEST_F(PlayGamesAndroidTest, GameCenterSignInAnswersSuccessAtOnce) {
    std::vector<GameCenterAuthResult> answers;
    Tools::GameCenterManager::Authenticate([&](GameCenterAuthResult r) { answers.push_back(r); });
    // No Drain comes before this check, so the answer must arrive inside the call itself, and
    // exactly once. IsAuthenticated stays false despite the Success.
    EXPECT_EQ(answers, std::vector<GameCenterAuthResult>{GameCenterAuthResult::Success});
    EXPECT_FALSE(Tools::GameCenterManager::IsAuthenticated());
    EXPECT_EQ(SignIns(), 0) << "the facade does not reach the games service";
}

}  // namespace
}  // namespace Quenor::Ostrel
