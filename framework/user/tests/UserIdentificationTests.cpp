#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/ResourceData.h"
#include "framework/core/StartupNeighbours.h"
#include "framework/user/UserIdentification.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Base = BaseUserIdentification;

const std::string N = "11111111-1111-4111-8111-111111111111";   // the platform's app-set id
const std::string D = "dddddddd-dddd-4ddd-8ddd-dddddddddddd";   // the device's copy
const std::string O = "0a0a0a0a-0a0a-4a0a-8a0a-0a0a0a0a0a0a";   // another device's

class UserIdentificationTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        UserIdentification::AddUserIDListener(Listener<std::string, bool>(
            [this](std::string id, bool verified) { heard.push_back(id + (verified ? " verified" : " unverified")); }, "Heard"));
    }
    std::vector<std::string> heard;
};

TEST_F(UserIdentificationTest, DeviceCopyAgainstTheSavedRecord) {
    enum class Device { None, Verified, Unverified };
    struct Case {
        Device device;
        const char* record;   // the saved record; "FAIL" when its read fails
        std::string finalId;
        bool verified;
        std::vector<std::string> heard;
        std::vector<std::string> reports;
    };
    const std::string fail = "FAIL";
    const Case cases[] = {
        {Device::None, "", N, true, {N + " verified"},
         {"user_id_set " + N + " new", "user_id_attempt retrieve 1", "user_id_attempt save 1"}},
        {Device::None, N.c_str(), N, true, {N + " verified"}, {"user_id_set " + N + " new", "user_id_attempt retrieve 1"}},
        {Device::None, O.c_str(), O, true, {O + " verified"},
         {"user_id_set " + N + " new", "user_id_attempt retrieve 1", "user_id_set " + O + " cloud"}},
        // A record that holds no identifier may be another install's lost one: never written over here.
        {Device::None, "not an id", N, false, {N + " unverified"}, {"user_id_set " + N + " new", "user_id_attempt retrieve 1"}},
        {Device::None, "FAIL", N, false, {N + " unverified"}, {"user_id_set " + N + " new", "user_id_attempt retrieve -10"}},
        {Device::Unverified, "", D, true, {D + " verified"}, {"user_id_attempt retrieve 1", "user_id_attempt save 1"}},
        {Device::Unverified, D.c_str(), D, true, {D + " verified"}, {"user_id_attempt retrieve 1"}},
        {Device::Unverified, O.c_str(), O, true, {O + " verified"}, {"user_id_attempt retrieve 1", "user_id_set " + O + " cloud"}},
        {Device::Unverified, "not an id", D, false, {D + " unverified"}, {"user_id_attempt retrieve 1"}},
        {Device::Unverified, "FAIL", D, false, {D + " unverified"}, {"user_id_attempt retrieve -10"}},
        // A verified copy ends the check at once: the saved games are not asked.
        {Device::Verified, O.c_str(), D, true, {D + " verified"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.device)) + " / " + c.record);
        Engine::PlayerPrefs::DeleteAll();
        UserIdentification::Reset();
        NativeServicesAndroid::Reset();
        NativeServicesAndroid::Use(games);
        games->records.clear();
        games->failures.clear();
        heard.clear();
        reports.clear();
        UserIdentification::AddUserIDListener(Listener<std::string, bool>(
            [this](std::string id, bool verified) { heard.push_back(id + (verified ? " verified" : " unverified")); }, "Heard"));
        if (c.device != Device::None) Engine::PlayerPrefs::SetString(Base::USER_ID_KEY, D);
        if (c.device == Device::Verified) Engine::PlayerPrefs::SetInt(Base::VERIFICATION_STATUS_KEY, 1);
        if (c.record == fail) games->failures[Base::USER_ID_KEY] = {CloudSaveResult::UserNotSignedIn, "signed out"};
        else if (*c.record) games->records[Base::USER_ID_KEY] = c.record;

        UserIdentification::Init();
        EXPECT_EQ(UserIdentification::IsRequesting(), c.device != Device::Verified);
        Drain();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(UserIdentification::GetID(), c.finalId);
        EXPECT_EQ(UserIdentification::IsVerified(), c.verified);
        EXPECT_FALSE(UserIdentification::IsRequesting());
        EXPECT_EQ(Engine::PlayerPrefs::GetString(Base::USER_ID_KEY), c.finalId);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Base::VERIFICATION_STATUS_KEY, 0), c.verified ? 1 : 0);
        if (c.verified && c.device != Device::Verified) {
            EXPECT_EQ(games->records[Base::USER_ID_KEY], c.finalId);
        } else if (c.record != fail) {
            EXPECT_EQ(games->records[Base::USER_ID_KEY], c.record) << "left as it was";
        }
        EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::Authenticated);
    }
}

// The record as another install may have left it: blanks around an identifier still read; a first
// write that finds the record made meanwhile adopts what it holds, one found empty is left alone; a
// verified start writes its identifier back into a lost or damaged record.
TEST_F(UserIdentificationTest, TheRecordIsReadLenientlyWrittenOnceAndRepairedByTheVerifiedInstall) {
    games->records[Base::USER_ID_KEY] = "\xEF\xBB\xBF " + O + "\r\n";
    UserIdentification::Init();
    Drain();
    EXPECT_EQ(UserIdentification::GetID(), O);
    EXPECT_TRUE(UserIdentification::IsVerified());

    // Two first starts: the other's write lands between this one's read and its own.
    class Racing : public FakeGamesService {
    public:
        std::string others;
        void CreateString(const std::string& name, const std::string& text, CloudWriteAnswer answer) override {
            calls.push_back("create " + name);
            if (!others.empty()) records[name] = std::exchange(others, std::string());
            if (records.count(name)) return answer(CloudSaveResult::CloudValueChanged, "exists");
            SaveString(name, text, std::move(answer));
        }
    };
    const struct {
        const char* name;
        std::string others;   // what the other start wrote
        std::string id;
        bool verified;
    } races[] = {{"the other's identifier", O, O, true}, {"an empty record", "", N, false}};
    for (const auto& race : races) {
        SCOPED_TRACE(race.name);
        Engine::PlayerPrefs::DeleteAll();
        UserIdentification::Reset();
        NativeServicesAndroid::Reset();
        auto racing = std::make_shared<Racing>();
        racing->others = race.others.empty() ? std::string(" ") : race.others;
        if (race.others.empty()) racing->records[Base::USER_ID_KEY] = "";
        NativeServicesAndroid::Use(racing);
        UserIdentification::Init();
        Drain();
        EXPECT_EQ(UserIdentification::GetID(), race.id);
        EXPECT_EQ(UserIdentification::IsVerified(), race.verified);
        EXPECT_NE(racing->records[Base::USER_ID_KEY], N) << "the record is never written over";
    }

    // A verified start repairs a lost or damaged record and leaves another identifier alone.
    const struct {
        const char* name;
        std::optional<std::string> record;
        std::string after;
    } repairs[] = {{"lost", std::nullopt, D}, {"empty", "", D}, {"damaged", "dddd", D}, {"upper case", "DDDDDDDD-DDDD-4DDD-8DDD-DDDDDDDDDDDD", "DDDDDDDD-DDDD-4DDD-8DDD-DDDDDDDDDDDD"},
                   {"another identifier", O, O}};
    for (const auto& repair : repairs) {
        SCOPED_TRACE(repair.name);
        Engine::PlayerPrefs::DeleteAll();
        UserIdentification::Reset();
        NativeServicesAndroid::Reset();
        NativeServicesAndroid::Use(games);
        games->records.clear();
        if (repair.record) games->records[Base::USER_ID_KEY] = *repair.record;
        Engine::PlayerPrefs::SetString(Base::USER_ID_KEY, D);
        Engine::PlayerPrefs::SetInt(Base::VERIFICATION_STATUS_KEY, 1);
        UserIdentification::Init();
        Drain();
        EXPECT_EQ(UserIdentification::GetID(), D);
        EXPECT_EQ(games->records[Base::USER_ID_KEY], repair.after);
    }
}

TEST_F(UserIdentificationTest, ArcadeBuildsRunNoCheck) {
    auto resources = std::const_pointer_cast<ResourceData>(ResourceData::Instance());
    resources->BuildStore = Store::Arcade;
    UserIdentification::Init();
    Drain();
    EXPECT_FALSE(UserIdentification::GetID());
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_FALSE(UserIdentification::IsVerified());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(UserIdentificationTest, LoadingHoldWaitsOnTheCheck) {
    games->hold = true;
    EXPECT_FALSE(StartupNeighbours::UserIdentificationIsRequesting());
    UserIdentification::Init();
    for (int round = 0; round < 4 && !games->pending.empty(); ++round) {
        EXPECT_TRUE(StartupNeighbours::UserIdentificationIsRequesting());
        games->Release();
        Drain();
    }
    EXPECT_FALSE(StartupNeighbours::UserIdentificationIsRequesting());
    EXPECT_EQ(heard, std::vector<std::string>{N + " verified"});
}

TEST_F(UserIdentificationTest, NativeIdsThatAreNoUuidGetANewOne) {
    for (std::string native : {std::string(), std::string("garbage"), N.substr(1), std::string("11111111-1111-4111-8111-11111111111G")}) {
        SCOPED_TRACE(native);
        Engine::PlayerPrefs::DeleteAll();
        UserIdentification::Reset();
        games->appSetId = native;
        UserIdentification::Init();
        Drain();
        const std::string id = UserIdentification::GetID().value_or("");
        EXPECT_TRUE(Base::IsValidIdFormat(id)) << id;
        EXPECT_NE(id, native);
        EXPECT_EQ(id, Engine::PlayerPrefs::GetString(Base::USER_ID_KEY));
    }
    EXPECT_TRUE(Base::IsValidIdFormat("AAAAAAAA-1111-4111-8111-111111111111"));   // upper case stays valid
}

TEST_F(UserIdentificationTest, TheNativeIdIsMaskedInReleaseLogs) {
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    UserIdentification::Init();
    Drain();
    EXPECT_FALSE(capture.Contains(N));
    EXPECT_TRUE(capture.Contains(std::string(32, '*') + N.substr(32)));
    EXPECT_TRUE(capture.Contains("Creating DEZ.QuenorID in cloud: 36 characters"));

    Initializer::IsDebug = true;
    EXPECT_EQ(MaskedId(N), N);
}

TEST_F(UserIdentificationTest, AuthenticateReplacesOnlyItsOwnListener) {
    Engine::PlayerPrefs::SetString(Base::USER_ID_KEY, D);
    games->records[Base::USER_ID_KEY] = O;
    UserIdentification::Init();
    Drain();
    heard.clear();
    std::vector<bool> answers;
    UserIdentification::Authenticate([&](bool verified) { answers.push_back(verified); });
    UserIdentification::Authenticate([&](bool verified) { answers.push_back(!verified); });   // replaces the first
    Drain();
    EXPECT_EQ(answers, std::vector<bool>{false});   // the second's, once
    EXPECT_EQ(heard, (std::vector<std::string>{O + " verified", O + " verified"}));   // one per read after the sign-in
    EXPECT_EQ(games->calls.back(), "load DEZ.QuenorID");
    // Start-up, then one forced sign-in: the second request waits for the one running.
    EXPECT_EQ(std::count(games->calls.begin(), games->calls.end(), "signin"), 2);

    // Later answers reach the other listeners only.
    UserIdentification::Authenticate(nullptr);
    Drain();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UserIdentificationTest, SignInStatusFollowsTheUsersPauses) {
    games->signInCode = 4;
    games->records[Base::USER_ID_KEY] = N;
    games->failures[Base::USER_ID_KEY] = {CloudSaveResult::UserNotSignedIn, ""};
    UserIdentification::Init();
    Drain();
    EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::NotAuthenticated);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NativeServicesAndroid::SIGN_IN_TRY_COUNT_KEY), 1);
    games->signInCode = 0;
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    Drain();
    EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::NotAuthenticated);
    AppPauseTracker::NotifyResume(PauseReason::Interstitial);
    AppPauseTracker::NotifyPause(PauseReason::Unknown);
    Drain();
    EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::Authenticated);
}

TEST_F(UserIdentificationTest, ManualModeReadsOnlyWhenSignedIn) {
    auto developer = std::const_pointer_cast<DeveloperData>(DeveloperData::Instance());
    developer->UserIdentificationManual.Android = true;
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    games->signInCode = 4;
    UserIdentification::Init();
    Drain();
    EXPECT_TRUE(capture.Contains("User identification is disabled for Android"));
    EXPECT_EQ(heard, std::vector<std::string>{N + " unverified"});
    EXPECT_EQ(std::count(games->calls.begin(), games->calls.end(), "signin"), 0);
    EXPECT_EQ(std::count(games->calls.begin(), games->calls.end(), "load DEZ.QuenorID"), 0);
}

TEST_F(UserIdentificationTest, ThePlaceholderKeepsTheIdOnTheDevice) {
    Engine::Application::SetPlatform("Web");   // a platform without saved games
    ReflectionHelper::Reset();
    UserIdentification::Init();
    EXPECT_EQ(Engine::TypeRegistry::Find(typeid(UserIdentification::Instance()))->FullName(), "Quenor.Ostrel.UserIdentificationPlaceholder");
    Drain();
    const std::string id = UserIdentification::GetID().value_or("");
    EXPECT_TRUE(Base::IsValidIdFormat(id));
    EXPECT_FALSE(UserIdentification::IsRequesting());
    EXPECT_FALSE(UserIdentification::IsVerified());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(UserIdentification::GetAuthStatus(), AuthStatus::NotAuthenticated);
    EXPECT_TRUE(games->calls.empty());
    bool answer = true;
    UserIdentification::Authenticate([&](bool verified) { answer = verified; });
    EXPECT_FALSE(answer);

    UserIdentification::Reset();   // the next start keeps the id
    UserIdentification::Init();
    EXPECT_EQ(UserIdentification::GetID(), id);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
