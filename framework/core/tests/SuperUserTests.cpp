#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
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

// A stored "ForcedAds" overrides the player's grants: 9999 forces ads on, any other value off.
TEST_F(SuperUserTest, ForcedAdsAreStoredAndEveryChangeReloadsTheAdComponents) {
    int reloads = 0;
    SuperUser::SetAdComponentsReloader([&] { ++reloads; });
    struct Case {
        std::optional<int> stored;
        bool has, on;
    } cases[] = {{std::nullopt, false, false}, {9999, true, true}, {0, true, false}, {5, true, false}};
    for (const Case& c : cases) {
        PersistentData::Delete(SuperUser::FORCED_ADS_KEY, SuperUser::DOMAIN);
        if (c.stored) PersistentData::Set(SuperUser::FORCED_ADS_KEY, *c.stored, SuperUser::DOMAIN);
        EXPECT_EQ(SuperUser::HasForcedAdsStatus(), c.has) << c.stored.value_or(-1);
        EXPECT_EQ(SuperUser::GetForcedAds(), c.on) << c.stored.value_or(-1);
    }
    SuperUser::ForceAds(true);
    EXPECT_EQ(PersistentData::Get(SuperUser::FORCED_ADS_KEY, -1, SuperUser::DOMAIN), 9999);
    SuperUser::ForceAds(false);
    EXPECT_EQ(PersistentData::Get(SuperUser::FORCED_ADS_KEY, -1, SuperUser::DOMAIN), 0);
    SuperUser::RevokeForcedAdsStatus();
    EXPECT_FALSE(SuperUser::HasForcedAdsStatus());
    EXPECT_EQ(reloads, 3);
    SuperUser::SetAdComponentsReloader(nullptr);
}

TEST_F(SuperUserTest, SettingsOfTheAdminTools) {
    SuperUser::SetForcedMediation("Admob");
    EXPECT_TRUE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetForcedMediation(), "Admob");
    SuperUser::SetForcedMediation("");
    EXPECT_FALSE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetForcedMediation(), "");
    EXPECT_FALSE(SuperUser::GetScreenshotActive());
    SuperUser::SetScreenshotActive(true);
    EXPECT_TRUE(SuperUser::GetScreenshotActive());
    SuperUser::SetModifiedRemoteConfigString("k\u222Bv");
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "k\u222Bv");
    EXPECT_EQ(SuperUser::PurchaseResult, 1);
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
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()}) go->SetActive(true);

    SuperUser::Deactivate();
    EXPECT_FALSE(PersistentData::Has(SuperUser::CODE_KEY, SuperUser::DOMAIN));
    EXPECT_EQ(PersistentData::Get(SuperUser::FULLY_BLOCKED_KEY, std::string(), SuperUser::DOMAIN), "true");
    EXPECT_TRUE(PersistentData::Get(SuperUser::FULLY_BLOCKED_KEY, false, SuperUser::DOMAIN));
    EXPECT_FALSE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
    EXPECT_TRUE(PersistentData::Has(SuperUser::MODIFIED_REMOTE_CONFIG_KEY, SuperUser::DOMAIN));
    EXPECT_FALSE(PersistentData::Has(SuperUser::VERBOSE_KEY, SuperUser::DOMAIN));
    EXPECT_EQ(Log::Level(), LogLevel::Info);
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_TRUE(SuperUser::GetForcedAds());
    EXPECT_TRUE(SuperUser::GetScreenshotActive());
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()})
        EXPECT_FALSE(go->ActiveSelf());

    // Any level but Verbose gives Info while the mode is on, never the level asked for.
    SuperUser::SetLogLevel(LogLevel::Warning);
    EXPECT_EQ(Log::Level(), LogLevel::Info);

    UIElements::AdminPanel()->SetActive(true);
    SuperUser::CloseAdminPanel();
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
