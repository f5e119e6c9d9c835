#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Initializer.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/URLOpener.h"
#include "framework/privacy/BaseCMP.h"
#include "framework/privacy/ConsentSdk.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/NativeConsentBeggar.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/privacy/PrivacyNoticeManager.h"
#include "framework/privacy/TCFManager.h"
#include "framework/privacy/tests/ConsentStringTestSupport.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Privacy {
namespace {

using Testing::ConsentStringWriter;

// The consent SDK: every answer comes from another thread, at once or when the test releases it.
class FakeConsentSdk : public ConsentSdk {
public:
    int status = static_cast<int>(ConsentStatus::Required);
    Error loadError, showError;
    bool holdLoad = false, holdForm = false;
    std::function<void()> formWrites;   // what a dismissed form stores
    int formShows = 0, optionShows = 0;
    std::vector<std::function<void()>> held;

    void Release() {
        auto answers = std::move(held);
        held.clear();
        for (auto& answer : answers) std::thread(answer).join();
    }

    void RequestConsentInfoUpdate(std::function<void(Error)> done) override {
        Answer(holdLoad, [done] { done(std::nullopt); });
    }
    void LoadConsentForm(std::function<void(std::shared_ptr<Form>, Error)> done) override {
        Answer(false, [this, done] { done(loadError ? nullptr : std::make_shared<Form>(), loadError); });
    }
    int GetConsentStatus() override { return status; }
    void ShowForm(const Form&, std::function<void(Error)> dismissed) override {
        ++formShows;
        Dismiss(std::move(dismissed));
    }
    void ShowPrivacyOptionsForm(std::function<void(Error)> dismissed) override {
        ++optionShows;
        Dismiss(std::move(dismissed));
    }

private:
    void Answer(bool hold, std::function<void()> answer) {
        if (hold) held.push_back(std::move(answer));
        else std::thread(answer).join();
    }
    void Dismiss(std::function<void(Error)> dismissed) {
        Answer(holdForm, [this, dismissed] {
            if (!showError && formWrites) formWrites();
            dismissed(showError);
        });
    }
};

void ResetPrivacy() {
    PrivacyManager::Reset();
    TCFManager::Reset();
    GdprManager::Reset();
    Internal::NativeConsentManager::Reset();
    Internal::PrivacyNoticeManager::Reset();
    Tools::NativeConsentBeggar::Reset();
    Initializer::Reset();
    ConnectionListener::Reset();
    URLOpener::Reset();
    ConsentSdk::Installed().reset();
}

// The start-up of a run on a fake Android device over the fake SDK, on a manual clock.
class ConsentFlowTest : public Testing::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        ResetPrivacy();
        MainThreadDispatcher::Init();
        Engine::Application::SetPlatform("Android");
        ReflectionHelper::Reset();
        NativeData::Reset();
        android.Install();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Testing::StoreFreshLocation("DE");
        sdk->formWrites = [this] { StoreString(ConsentStringWriter().LastUpdated(Engine::WallClock::UtcNow()).Purpose(1, true).Core()); };
        NewRun();
        StartReady();
        service->events.clear();   // the pipeline's own start
    }
    void TearDown() override {
        ResetPrivacy();
        NativeData::Reset();
        ReflectionHelper::Reset();
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
        AnalyticsTest::TearDown();
    }
    // The privacy services as a process start finds them (the stored keys stay).
    void NewRun() {
        ResetPrivacy();
        ConsentSdk::Installed() = sdk;
        URLOpener::SetLauncher([this](const std::vector<std::string>& command) {
            opened.push_back(command.back());
            return true;
        });
        postPrivacyRuns = 0;
        for (auto& step : Initializer::Steps(Initializer::Stage::PostPrivacy))
            if (step.className == "Quenor.Ostrel.Ads") step.action = [this] { ++postPrivacyRuns; };
    }
    void StoreString(const std::string& text) { android.device.sharedPreferences["IABTCF_TCString"] = text; }
    void StoreStringAged(int days) { StoreString(ConsentStringWriter().LastUpdated(Engine::WallClock::UtcNow().AddDays(-days)).Core()); }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 10), 0.1); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : service->events) n += e.name == event;
        return n;
    }
    static int ShowCount() { return TCFManager::GetShowCount(); }

    Engine::Java::Fake::FakeAndroid android;
    std::shared_ptr<FakeConsentSdk> sdk = std::make_shared<FakeConsentSdk>();
    std::vector<std::string> opened;
    int postPrivacyRuns = 0;
};

TEST_F(ConsentFlowTest, ConsentRequiredHoldsTheLoaderUntilTheFormIsAnsweredOnce) {
    sdk->holdForm = true;
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Showing);
    EXPECT_TRUE(Initializer::LoaderHoldRequired()) << "the loading screen waits for the player's answer";
    EXPECT_EQ(postPrivacyRuns, 0);

    sdk->Release();
    Run(0.5);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
    EXPECT_EQ(ShowCount(), 1);
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::TCFHandled);
    EXPECT_EQ(postPrivacyRuns, 1);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_EQ(Count("device_id_hash"), 1) << "the stored string grants purpose 1";

    PrivacyManager::AskConsentAsync();   // a second first-request ask
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(ConsentFlowTest, AReturningPlayerSeesTheFormOnlyWhenTheStringIsOutdated) {
    struct Case { int age; bool formShown; };
    for (const Case& c : {Case{10, false}, Case{390, false}, Case{400, true}}) {
        SCOPED_TRACE(c.age);
        NewRun();
        sdk->formShows = 0;
        Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
        Testing::StoreFreshLocation("US", "CA");   // the US step would open a popup; it must not come
        StoreStringAged(c.age);
        PrivacyManager::Init();
        Run(1);
        EXPECT_EQ(sdk->formShows, c.formShown ? 1 : 0);
        EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
        EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
        EXPECT_EQ(ShowCount(), c.formShown ? 2 : 1);
    }
}

TEST_F(ConsentFlowTest, ANewPlayerWithAFreshStringSkipsTheFormWithoutCountingIt) {
    StoreStringAged(20);
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(sdk->formShows, 0);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Completed);
    EXPECT_EQ(ShowCount(), 0);
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(ConsentFlowTest, AStringThatDoesNotDecodeCountsAsOutdated) {
    StoreString("C*not-a-string");
    Engine::Debug::Capture capture;
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    EXPECT_TRUE(capture.Contains("TCString cannot be read"));
}

TEST_F(ConsentFlowTest, ALoadBeyondTheHoldTimesOutAndIsReportedWhenItArrives) {
    sdk->holdLoad = true;
    Engine::Debug::Capture capture;
    PrivacyManager::Init();
    Run(8);
    EXPECT_FALSE(Initializer::LoaderHoldRequired()) << "the loader gave up waiting";
    EXPECT_TRUE(PrivacyManager::IsFirstRequest()) << "the hold never cleared, so no flow started";
    EXPECT_EQ(postPrivacyRuns, 0);

    UserData::SetProgress(4);
    EXPECT_TRUE(PrivacyManager::IsFirstRequest());
    UserData::SetProgress(5);   // the level-based trigger
    Run(0.5);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::TimedOut);
    EXPECT_EQ(postPrivacyRuns, 1) << "whatever the step reports, the flow ends with the post-privacy stage";

    sdk->Release();
    Run(0.5);
    EXPECT_TRUE(capture.Contains("TCF loaded after timeout, status: Loaded"));
    EXPECT_EQ(sdk->formShows, 0) << "the automatic routine has ended";
}

TEST_F(ConsentFlowTest, TheForcedRevisitWhileTimedOutBlocksForAtMostThreeSeconds) {
    Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
    sdk->holdLoad = true;
    PrivacyManager::Init();
    Run(8);
    ASSERT_EQ(TCFManager::Status(), TCFStatus::TimedOut);

    PrivacyManager::ReopenPrivacyView();
    Run(0.2);
    ASSERT_NE(UIElements::LoadingBlocker(), nullptr);
    EXPECT_TRUE(UIElements::LoadingBlocker()->ActiveSelf());
    Run(3.2);
    EXPECT_FALSE(UIElements::LoadingBlocker()->ActiveSelf());
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    EXPECT_EQ(sdk->optionShows, 0);
}

TEST_F(ConsentFlowTest, OnlyTheFirstLoadFailureOfARunIsReported) {
    sdk->loadError = "no fill";
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_EQ(postPrivacyRuns, 1);
    TCFManager::CMP()->Load();
    Run(0.5);
    EXPECT_EQ(Count("tcf_status"), 1);
}

TEST_F(ConsentFlowTest, OfflineNothingLoadsOrHolds) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    ConnectionListener::Reset();
    PrivacyManager::Init();
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
    Run(2);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_FALSE(TCFManager::IsLoaded());
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(ConsentFlowTest, NoSdkMeansThePlaceholderAndTheUsStepOutsideCaliforniaShowsNothing) {
    ConsentSdk::Installed().reset();
    Testing::StoreFreshLocation("US", "NY");
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(TCFManager::CMP()->Name(), "placeholder");
    EXPECT_EQ(TCFManager::Status(), TCFStatus::NotNeeded);
    EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(ConsentFlowTest, TheRevisitReopensWhatWasAnswered) {
    enum class Answered { Form, OptOut, Neither };
    for (Answered answered : {Answered::Form, Answered::OptOut, Answered::Neither}) {
        SCOPED_TRACE(static_cast<int>(answered));
        NewRun();
        Engine::PlayerPrefs::DeleteAll();
        sdk->optionShows = 0;
        sdk->status = static_cast<int>(ConsentSdk::ConsentStatus::NotRequired);
        opened.clear();
        if (answered == Answered::Form) {
            Engine::PlayerPrefs::SetInt(TCFManager::SHOW_COUNT_KEY, 1);
            StoreStringAged(30);
        }
        if (answered == Answered::OptOut) GdprManager::SetStatus(ConsentStatus::Denied);
        PrivacyManager::Init();
        Run(1);
        ASSERT_FALSE(PrivacyManager::IsFirstRequest());

        Engine::Debug::Capture capture;
        PrivacyManager::ReopenPrivacyView();
        Run(0.5);
        EXPECT_EQ(sdk->optionShows, answered == Answered::Form ? 1 : 0);
        EXPECT_EQ(capture.Contains("Privacy panel could not be opened"), answered == Answered::OptOut);
        EXPECT_EQ(opened.size(), answered == Answered::Neither ? 1u : 0u);
        EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
        EXPECT_EQ(postPrivacyRuns, 1) << "a revisit never starts the stage again";
    }
}

TEST_F(ConsentFlowTest, TheLoaderUnloadAsksOnlyAfterItsGraceWhileTheHoldLasts) {
    Engine::SceneManager::Register("Loader", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Menu", 1, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Level", 2, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("Menu");
    sdk->holdLoad = true;   // the platform still loads: the hold stays required
    PrivacyManager::Init();
    Engine::SceneManager::LoadSceneImmediate("Level");   // another scene unloads: nothing
    Run(2);
    Engine::SceneManager::LoadSceneImmediate("Loader");
    Engine::SceneManager::LoadSceneImmediate("Menu");   // the loader unloads 2 s after start-up
    Run(2.8);
    EXPECT_TRUE(PrivacyManager::IsFirstRequest()) << "not before 5 s after start-up";
    Run(0.4);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest());
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loading);
}

TEST_F(ConsentFlowTest, AnAppWithoutAdsWaitsForTheNoticeOnce) {
    ResourceData::Instance()->AdsAvailable = false;
    PrivacyManager::Init();
    Run(1);
    Engine::GameObject* notice = Internal::PrivacyNoticeManager::InfoPopup();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(sdk->formShows, 0);
    auto* popup = notice->GetComponent<DefaultPrivacyPopup>();
    popup->_privacyPolicyButton->onClick();
    Run(0.5);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(postPrivacyRuns, 0) << "the flow waits for the notice";
    EXPECT_TRUE(Initializer::LoaderHoldRequired());

    popup->_continueButton->onClick();
    Run(0.5);
    EXPECT_EQ(Internal::PrivacyNoticeManager::InfoPopup(), nullptr);
    EXPECT_EQ(postPrivacyRuns, 1);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());

    NewRun();
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(Internal::PrivacyNoticeManager::InfoPopup(), nullptr) << "seen once, never again";
    EXPECT_EQ(postPrivacyRuns, 1);
}

TEST_F(ConsentFlowTest, TheAndroidTrackingStepKeepsTheAdvertisingIdUnlessTrackingIsLimited) {
    PrivacyManager::Init();
    EXPECT_EQ(PrivacyManager::AuthorizationStatus(), AuthorizationStatus::Authorized);
    EXPECT_FALSE(Internal::NativeConsentManager::LoaderHoldRequired());
    EXPECT_EQ(PrivacyManager::GetIDFA(), android.device.advertisingId);

    NewRun();
    android.device.limitAdTracking = true;
    PrivacyManager::Init();
    EXPECT_EQ(PrivacyManager::GetIDFA(), "");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PrivacyManager::LAST_IDFA_KEY));
}

}  // namespace
}  // namespace Quenor::Ostrel::Privacy
