#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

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
        fake->live.clear();
        if (c.key) fake->live["DEZ_admin_key"] = *c.key;
        PersistentData::Delete(SuperUser::CODE_KEY, SuperUser::DOMAIN);
        if (c.code) PersistentData::Set(SuperUser::CODE_KEY, *c.code, SuperUser::DOMAIN);
        EXPECT_EQ(SuperUser::IsActive(), c.active);
    }
    Initializer::IsDebug = true;
    EXPECT_TRUE(SuperUser::IsActive());
}

TEST_F(SuperUserTest, SetLogLevelStoresTheVerboseFlag) {
    EXPECT_FALSE(SuperUser::VerboseModeActive());
    Engine::Debug::Capture capture;
    SuperUser::SetLogLevel(LogLevel::Verbose);
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
    EXPECT_TRUE(PersistentData::Get(SuperUser::VERBOSE_KEY, false, SuperUser::DOMAIN));
    EXPECT_TRUE(SuperUser::VerboseModeActive());
    EXPECT_TRUE(capture.Contains("Verbose mode activated"));

    SuperUser::SetLogLevel(LogLevel::Warning);   // not active: suppressed
    EXPECT_FALSE(PersistentData::Has(SuperUser::VERBOSE_KEY, SuperUser::DOMAIN));
    EXPECT_FALSE(SuperUser::VerboseModeActive());
    EXPECT_EQ(Log::Level(), LogLevel::Suppress);

    fake->live["DEZ_admin_key"] = "k";
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    SuperUser::SetLogLevel(LogLevel::Error);     // active: Info
    EXPECT_EQ(Log::Level(), LogLevel::Info);
}

// Init sets the level of an active mode now and after every fetch; the user switching the mode on
// sets it up, then calls the listeners once each.
TEST_F(SuperUserTest, InitFetchesAndActivation) {
    Log::SetLogRate(LogLevel::Suppress);
    SuperUser::Init();
    EXPECT_EQ(Log::Level(), LogLevel::Suppress);
    fake->live["DEZ_admin_key"] = "k";
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
    EXPECT_EQ(Log::Level(), LogLevel::Info);
    PersistentData::Set(SuperUser::VERBOSE_KEY, true, SuperUser::DOMAIN);
    SuperUser::Init();   // a second Init adds no second fetch listener
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);

    int calls = 0;
    Listener<> counter([&] { ++calls; }, "Count");
    SuperUser::AddAdminActivatedListener(counter);
    SuperUser::AddAdminActivatedListener(Listener<>([&] { calls += 10; }, "Ten"));
    Log::SetLogRate(LogLevel::Suppress);
    SuperUser::NotifyAdminActivated();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(Log::Level(), LogLevel::Verbose);
    SuperUser::RemoveAdminActivatedListener(counter);
    SuperUser::NotifyAdminActivated();
    EXPECT_EQ(calls, 21);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
