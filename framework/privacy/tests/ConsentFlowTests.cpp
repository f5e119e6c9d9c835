/*
 * Runs the consent start-up on a fake Android device and checks what reaches the player, the
 * stored keys and the recorded events. The fixture installs a scripted consent SDK and resets the
 * privacy services. A test then sets its stored keys, location and SDK answers, calls
 * PrivacyManager::Init and steps frames on a manual clock. SDK callbacks arrive on another thread,
 * so their effect is checked after further frames. The services are static and PlayerPrefs
 * outlives a simulated restart, so a test that loops over cases calls NewRun and resets the
 * counters and keys it depends on. Later tests replace the tracking platform and its dialogs in
 * the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/URLOpener.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/NativePopup.h"
#include "framework/platform/tests/AnsweringNativePopup.h"
#include "framework/privacy/BaseCMP.h"
#include "framework/privacy/ConsentSdk.h"
#include "framework/privacy/DefaultGdprPopup.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/NativeConsentBeggar.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/privacy/PreATTPopups.h"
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
    // Inside this class ConsentStatus is the SDK's own nested enum. In the tests the bare name
    // means the stored answer (Consented, Denied, TCFHandled), so they write
    // ConsentSdk::ConsentStatus when they set this field.
    int status = static_cast<int>(ConsentStatus::Required);
    // Empty means success. loadError fails the form load and showError is handed to the dismissal.
    Error loadError, showError;
    // holdLoad delays the answer to the info update, which comes before the form load, so a held
    // load never gets as far as a form. holdForm keeps a shown form open until Release.
    bool holdLoad = false, holdForm = false;
    std::function<void()> formWrites;   // what a dismissed form stores
    int formShows = 0, optionShows = 0;
    // Answers kept back by the hold flags, in the order they were asked for.
    std::vector<std::function<void()>> held;

    // Delivers the held answers one after another and returns when the last callback has finished.
    // The flow still needs frames afterwards to act on them.
    void Release() {
        // The queue is emptied before the loop because an answer may lead to a new request that is
        // held too. Such a request lands in the fresh queue and waits for the next Release instead
        // of changing the vector being walked.
        auto answers = std::move(held);
        held.clear();
        for (auto& answer : answers) std::thread(answer).join();
    }

    // This step never fails. A load failure is injected one step later, in LoadConsentForm.
    void RequestConsentInfoUpdate(std::function<void(Error)> done) override {
        Answer(holdLoad, [done] { done(std::nullopt); });
    }
    void LoadConsentForm(std::function<void(std::shared_ptr<Form>, Error)> done) override {
        // Gives either a form with no error or a null form with the error, never both.
        Answer(false, [this, done] { done(loadError ? nullptr : std::make_shared<Form>(), loadError); });
    }
    int GetConsentStatus() override { return status; }
    // Counts the form when it opens, not when it is dismissed, so formShows is already 1 while
    // holdForm keeps it open.
    void ShowForm(const Form&, std::function<void(Error)> dismissed) override {
        ++formShows;
        Dismiss(std::move(dismissed));
    }
    void ShowPrivacyOptionsForm(std::function<void(Error)> dismissed) override {
        ++optionShows;
        Dismiss(std::move(dismissed));
    }

private:
    // Without a hold, the answer runs on a new thread and the caller blocks until it ends. A
    // callback must therefore not wait for the calling thread, or both would hang.
    void Answer(bool hold, std::function<void()> answer) {
        if (hold) held.push_back(std::move(answer));
        else std::thread(answer).join();
    }
    // The string is written before the dismissal is reported, so the flow finds the new string in
    // storage when it reacts. A form that ends with showError stores nothing.
    void Dismiss(std::function<void(Error)> dismissed) {
        Answer(holdForm, [this, dismissed] {
            if (!showError && formWrites) formWrites();
            dismissed(showError);
        });
    }
};

// Puts the static services back to their state before start-up and drops the installed SDK.
// Whoever needs an SDK afterwards has to install it again, as NewRun does.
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
    // The device, platform and location are in place before NewRun and StartReady, so the services
    // start from a known, online, German player. Tests change these defaults before they call
    // PrivacyManager::Init.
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
        Engine::Application::SetScreenSize(1080, 1920);
        Engine::Input::InstallFrameHook();
        // The date is taken when the form is dismissed, not here, so the string is fresh at that
        // moment. A test that wants an old string stores its own.
        sdk->formWrites = [this] { StoreString(ConsentStringWriter().LastUpdated(Engine::WallClock::UtcNow()).Purpose(1, true).Core()); };
        NewRun();
        StartReady();
        service->events.clear();   // the pipeline's own start
    }
    // Undoes SetUp with the privacy services first and the base fixture last. The current Java
    // runtime is cleared because the fake device is a member and is destroyed with the fixture.
    void TearDown() override {
        ResetPrivacy();
        Engine::Input::Reset();
        RemoteConfigManager::Reset();
        NativeData::Reset();
        ReflectionHelper::Reset();
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
        AnalyticsTest::TearDown();
    }
    // The privacy services as a process start finds them (the stored keys stay).
    void NewRun() {
        // The SDK is installed after the reset, which empties that slot. It is the same object as
        // before, so its status, hold flags and counters carry over, as do the opened links. Of
        // the fixture's own counters, only postPrivacyRuns starts again at zero.
        ResetPrivacy();
        ConsentSdk::Installed() = sdk;
        // Keeps the last argument of the launch command and reports success, so no browser starts
        // and the tests can count and compare the links.
        URLOpener::SetLauncher([this](const std::vector<std::string>& command) {
            opened.push_back(command.back());
            return true;
        });
        postPrivacyRuns = 0;
        // Swaps the action of one named post-privacy step for a counter, which shows how often the
        // stage ran. The other steps keep their actions. If no step carried this class name, the
        // counter would stay at 0.
        for (auto& step : Initializer::Steps(Initializer::Stage::PostPrivacy))
            if (step.className == "Quenor.Ostrel.Ads") step.action = [this] { ++postPrivacyRuns; };
    }
    // Writes straight to the device's shared preferences, where a consent SDK would leave the
    // string, without passing through the privacy code.
    void StoreString(const std::string& text) { android.device.sharedPreferences["IABTCF_TCString"] = text; }
    // The age counts back from the manual clock: 400 gives a string last updated 400 days before
    // now. No purpose is granted in it.
    void StoreStringAged(int days) { StoreString(ConsentStringWriter().LastUpdated(Engine::WallClock::UtcNow().AddDays(-days)).Core()); }
    // Advances in steps of 0.1 s, so Run(0.5) is five frames. Anything finer than a tenth is cut
    // off: 0.25 would run two frames.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 10), 0.1); }
    // Counts since the last time the test or SetUp cleared the recorded events.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : service->events) n += e.name == event;
        return n;
    }
    static int ShowCount() { return TCFManager::GetShowCount(); }
    // A tap on a popup's button: pressed in one frame, released in the next.
    void Tap(PrivacyClick* button) {
        // A failed assertion in this helper leaves Tap but not the calling test, which goes on
        // with its next line.
        ASSERT_NE(button, nullptr);
        if (!Engine::EventSystem::Current()) Engine::GameObject::Create("ConsentEvents")->AddComponent<Engine::EventSystem>();
        const auto corners = Engine::RectTransform::Of(button->GameObject())->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre of the button.
        const Engine::Vector2 at = Engine::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        // The press and the release go into separate frames of 0.05 s, so one tap moves the clock
        // by 0.1 s.
        Engine::Input::QueueMouseButton(0, true, at);
        Frames(1, 0.05);
        Engine::Input::QueueMouseButton(0, false, at);
        Frames(1, 0.05);
    }
    // Null when no panel is open, and also when the open panel is a custom one without the default
    // popup component.
    static DefaultGdprPopup* OptOutPopup() {
        Engine::GameObject* panel = GdprManager::PrivacyPanel();
        return panel ? panel->GetComponent<DefaultGdprPopup>() : nullptr;
    }
    // Counts the default click clip played since the last ClearCalls, and gives 0 when the silent
    // audio backend is not in use.
    static int ClickSounds() {
        int n = 0;
        if (auto* silent = Engine::Audio::Silent())
            for (const auto& call : silent->Calls()) n += call.op == "PlayOneShot" && call.clip == DEFAULT_CLICK_SOUND;
        return n;
    }
    // The first scene of the game (build index 0), where the first request runs.
    static void InFirstScene() {
        Engine::SceneManager::Register("ConsentLoader", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadSceneImmediate("ConsentLoader");
    }

    Engine::Java::Fake::FakeAndroid android;
    // Shared with ConsentSdk::Installed, so the fake outlives a reset of that slot and a test can
    // go on scripting it.
    std::shared_ptr<FakeConsentSdk> sdk = std::make_shared<FakeConsentSdk>();
    std::vector<std::string> opened;
    int postPrivacyRuns = 0;
};

// The load answers at once but the form stays open, which separates the waiting state from the
// answered one.
TEST_F(ConsentFlowTest, ConsentRequiredHoldsTheLoaderUntilTheFormIsAnsweredOnce) {
    sdk->holdForm = true;
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Showing);
    EXPECT_TRUE(Initializer::LoaderHoldRequired()) << "the loading screen waits for the player's answer";
    EXPECT_EQ(postPrivacyRuns, 0);

    // The dismissal stores the default string and then reports success. That one answer completes
    // the TCF step, raises the show count to 1 and starts the post-privacy stage.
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

// The cases bracket the age limit: a string of 390 days is still accepted and one of 400 days is
// not. The last case therefore shows the form and moves the show count from 1 to 2, while the
// others leave it at 1.
TEST_F(ConsentFlowTest, AReturningPlayerSeesTheFormOnlyWhenTheStringIsOutdated) {
    struct Case { int age; bool formShown; };
    for (const Case& c : {Case{10, false}, Case{390, false}, Case{400, true}}) {
        SCOPED_TRACE(c.age);
        NewRun();
        sdk->formShows = 0;
        // A count of 1 stands for a player who has seen the form before. It is written again for
        // each case because NewRun keeps the stored keys.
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

// The SDK still says consent is required, but a string of 20 days is enough to complete the step.
// The show count stays at 0 because it counts forms shown, not strings found.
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
    // The asterisk is outside the base64url alphabet, so the string cannot be decoded. The failure
    // must end in a log line and a new form, not in an exception that stops the flow.
    StoreString("C*not-a-string");
    Engine::Debug::Capture capture;
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    EXPECT_TRUE(capture.Contains("TCString cannot be read"));
}

// Giving up the loading screen and starting the consent flow are separate events. After 8 s the
// loader is free but the first request is still open, and a later trigger has to start it.
TEST_F(ConsentFlowTest, ALoadBeyondTheHoldTimesOutAndIsReportedWhenItArrives) {
    sdk->holdLoad = true;
    Engine::Debug::Capture capture;
    PrivacyManager::Init();
    Run(8);
    EXPECT_FALSE(Initializer::LoaderHoldRequired()) << "the loader gave up waiting";
    EXPECT_TRUE(PrivacyManager::IsFirstRequest()) << "the hold never cleared, so no flow started";
    EXPECT_EQ(postPrivacyRuns, 0);

    // Progress 4 is just below the level that triggers the request and 5 reaches it. No remote
    // value is installed here, so this checks the built-in threshold.
    UserData::SetProgress(4);
    EXPECT_TRUE(PrivacyManager::IsFirstRequest());
    UserData::SetProgress(5);   // the level-based trigger
    Run(0.5);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::TimedOut);
    EXPECT_EQ(postPrivacyRuns, 1) << "whatever the step reports, the flow ends with the post-privacy stage";

    // The late answer still loads the form and is logged, but nothing is shown, because the
    // routine that would have shown it ended with the timeout.
    sdk->Release();
    Run(0.5);
    EXPECT_TRUE(capture.Contains("TCF loaded after timeout, status: Loaded"));
    EXPECT_EQ(sdk->formShows, 0) << "the automatic routine has ended";
}

// The SDK never answers in this test, so the revisit has nothing to show. It must cover the screen
// while it waits and then give the game back to the player.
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
    // Together with the 0.2 s before it, this makes 3.4 s since the revisit, just past the
    // three-second limit.
    Run(3.2);
    EXPECT_FALSE(UIElements::LoadingBlocker()->ActiveSelf());
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    EXPECT_EQ(sdk->optionShows, 0);
}

// The load error fails the form load, yet the flow still reaches the post-privacy stage.
TEST_F(ConsentFlowTest, OnlyTheFirstLoadFailureOfARunIsReported) {
    sdk->loadError = "no fill";
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_EQ(postPrivacyRuns, 1);
    // A second attempt in the same run fails in the same way. The event count below stays at 1, so
    // repeated retries do not repeat the report.
    TCFManager::CMP()->Load();
    Run(0.5);
    EXPECT_EQ(Count("tcf_status"), 1);
}

TEST_F(ConsentFlowTest, OfflineNothingLoadsOrHolds) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // Comes after the change of reachability, so that the listener starts over in the offline
    // state.
    ConnectionListener::Reset();
    PrivacyManager::Init();
    // Checked before a single frame runs: offline, the loader must not be held even for a moment.
    EXPECT_FALSE(PrivacyManager::LoaderHoldRequired());
    Run(2);
    EXPECT_EQ(TCFManager::Status(), TCFStatus::FailedToLoad);
    EXPECT_FALSE(TCFManager::IsLoaded());
    EXPECT_EQ(postPrivacyRuns, 1);
}

// With no SDK installed the TCF step reports that it is not needed, so the flow moves on to the US
// step. A player in New York gets no popup there and the stored status stays Unknown.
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

// The revisit has three outcomes: the SDK's options form after a TCF answer, the opt-out popup
// after an opt-out answer, and a single opened link when nothing was answered.
TEST_F(ConsentFlowTest, TheRevisitReopensWhatWasAnswered) {
    enum class Answered { Form, OptOut, Neither };
    for (Answered answered : {Answered::Form, Answered::OptOut, Answered::Neither}) {
        SCOPED_TRACE(static_cast<int>(answered));
        NewRun();
        // Removes what the previous case stored. It has to come before the keys of this case are
        // written, or it would delete them too.
        Engine::PlayerPrefs::DeleteAll();
        sdk->optionShows = 0;
        // With consent not required, start-up shows no form of its own, so whatever opens later
        // comes from the revisit.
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

        // Starts after the first flow, so the log check below covers the revisit alone.
        Engine::Debug::Capture capture;
        PrivacyManager::ReopenPrivacyView();
        Run(0.5);
        EXPECT_EQ(sdk->optionShows, answered == Answered::Form ? 1 : 0);
        if (answered == Answered::OptOut) {
            DefaultGdprPopup* popup = OptOutPopup();
            ASSERT_NE(popup, nullptr);
            // In privacy mode the popup opens directly on page 2, the one with the choices, and
            // skips the question on page 0.
            EXPECT_TRUE(popup->_privacyMode);
            EXPECT_TRUE(popup->_pages[2]->ActiveSelf());
            EXPECT_FALSE(popup->_pages[0]->ActiveSelf());
            EXPECT_TRUE(PrivacyManager::ConsentFlowRunning()) << "the revisit waits for the popup";
            // In privacy mode Back closes the popup and the earlier Denied stays. The flow must
            // end here as well, or the second revisit below could not open.
            Tap(popup->_page3BackButton);   // closes without an answer
            Run(0.3);
            EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
            EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);
            EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
            PrivacyManager::ReopenPrivacyView();   // the same run can revisit again
            Run(0.5);
            ASSERT_NE(OptOutPopup(), nullptr);
            Tap(OptOutPopup()->_page3BackButton);
            Run(0.3);
        }
        EXPECT_FALSE(capture.Contains("Privacy panel could not be opened"));
        EXPECT_EQ(opened.size(), answered == Answered::Neither ? 1u : 0u);
        EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
        EXPECT_EQ(postPrivacyRuns, 1) << "a revisit never starts the stage again";
    }
}

// The timeline runs from Init at 0 s. The loader scene unloads at 2 s, the first request is still
// open at 4.8 s and is taken by 5.2 s, so the grace period counts from start-up and not from the
// unload.
TEST_F(ConsentFlowTest, TheLoaderUnloadAsksOnlyAfterItsGraceWhileTheHoldLasts) {
    Engine::SceneManager::Register("Loader", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Menu", 1, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Level", 2, [](Engine::Scene&) {});
    Engine::SceneManager::LoadSceneImmediate("Menu");
    sdk->holdLoad = true;   // the platform still loads: the hold stays required
    PrivacyManager::Init();
    // This unloads Menu, which has build index 1. Only the unload of the scene with index 0 may
    // lead to the request.
    Engine::SceneManager::LoadSceneImmediate("Level");   // another scene unloads: nothing
    Run(2);
    Engine::SceneManager::LoadSceneImmediate("Loader");
    Engine::SceneManager::LoadSceneImmediate("Menu");   // the loader unloads 2 s after start-up
    Run(2.8);
    EXPECT_TRUE(PrivacyManager::IsFirstRequest()) << "not before 5 s after start-up";
    Run(0.4);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest());
    // The flow has started although the SDK has not answered, so the TCF step is still waiting for
    // the load.
    EXPECT_EQ(TCFManager::Status(), TCFStatus::Loading);
}

// Without ads the privacy notice takes the place of the TCF form, and the flow waits until
// Continue is pressed. Opening the policy from the notice does not count as an answer.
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

    // The stored keys survive the restart, so the notice is known to have been seen. NewRun also
    // zeroes postPrivacyRuns, so the 1 below belongs to this run alone.
    NewRun();
    PrivacyManager::Init();
    Run(1);
    EXPECT_EQ(Internal::PrivacyNoticeManager::InfoPopup(), nullptr) << "seen once, never again";
    EXPECT_EQ(postPrivacyRuns, 1);
}

// The checks follow Init without any frames in between: on Android the tracking step settles at
// once and never holds the loader.
TEST_F(ConsentFlowTest, TheAndroidTrackingStepKeepsTheAdvertisingIdUnlessTrackingIsLimited) {
    PrivacyManager::Init();
    EXPECT_EQ(PrivacyManager::AuthorizationStatus(), AuthorizationStatus::Authorized);
    EXPECT_FALSE(Internal::NativeConsentManager::LoaderHoldRequired());
    EXPECT_EQ(PrivacyManager::GetIDFA(), android.device.advertisingId);

    NewRun();
    android.device.limitAdTracking = true;
    PrivacyManager::Init();
    EXPECT_EQ(PrivacyManager::GetIDFA(), "");
    // The first run did read an advertising id. Once tracking is limited, no last id may remain
    // stored.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PrivacyManager::LAST_IDFA_KEY));
}

// The status becomes Denied only when both choices are off, so a player who unticks one of the two
// is still stored as Consented.
TEST_F(ConsentFlowTest, TheUsOptOutHoldsTheFirstRequestUntilThePlayerAnswers) {
    // Which boxes the player unticks before continuing, and what is stored.
    enum class Untick { Nothing, OneOnPage2, BothOnPage2, AllOnPage0 };
    // The stored text carries the opt-out flag as its third character: N in 1YNN for Consented, Y
    // in 1NYN for Denied. The taps follow the path through the pages: settings, two boxes and save
    // make 4 for BothOnPage2, while the single box on page 0 and play make 2.
    struct Case { Untick untick; ConsentStatus status; const char* usPrivacy; int taps; };
    for (const Case& c : {Case{Untick::Nothing, ConsentStatus::Consented, "1YNN", 1}, Case{Untick::OneOnPage2, ConsentStatus::Consented, "1YNN", 3},
                          Case{Untick::BothOnPage2, ConsentStatus::Denied, "1NYN", 4}, Case{Untick::AllOnPage0, ConsentStatus::Denied, "1NYN", 2}}) {
        SCOPED_TRACE(static_cast<int>(c.untick));
        NewRun();
        Engine::PlayerPrefs::DeleteAll();
        // Events and audio calls are cleared for every case, because both are counted from zero
        // below and NewRun leaves them alone.
        service->events.clear();
        if (auto* silent = Engine::Audio::Silent()) silent->ClearCalls();
        InFirstScene();
        sdk->status = static_cast<int>(ConsentSdk::ConsentStatus::NotRequired);
        Testing::StoreFreshLocation("US", "CA");
        PrivacyManager::Init();
        Run(1);
        DefaultGdprPopup* popup = OptOutPopup();
        ASSERT_NE(popup, nullptr) << "the TCF step reported not needed: the US step opens the popup";
        EXPECT_TRUE(popup->_pages[0]->ActiveSelf());
        EXPECT_FALSE(popup->_pages[2]->ActiveSelf());
        EXPECT_FALSE(popup->_privacyMode);
        // The status event is sent when the popup opens, before the player has answered.
        EXPECT_EQ(Count("gdpr_status"), 1);
        EXPECT_TRUE(popup->_consentTick0->ActiveSelf());
        Run(2);
        EXPECT_EQ(postPrivacyRuns, 0) << "the flow waits for the answer";
        EXPECT_TRUE(PrivacyManager::ConsentFlowRunning());

        // Play confirms on page 0 and save confirms on page 2, so the button depends on the page
        // the case ends on.
        PrivacyClick* answer = popup->_playButton;
        if (c.untick == Untick::AllOnPage0) {
            // The box on page 0 stands for both choices together, so one tap here is enough to opt
            // out.
            Tap(popup->_consentButton0);
            EXPECT_FALSE(popup->_consentTick0->ActiveSelf());
        } else if (c.untick != Untick::Nothing) {
            Tap(popup->_settingsButton);
            EXPECT_TRUE(popup->_pages[2]->ActiveSelf());
            EXPECT_FALSE(popup->_pages[0]->ActiveSelf());
            Tap(popup->_consentButton1);
            EXPECT_FALSE(popup->_consentTick1->ActiveSelf());
            // The box on page 0 stays ticked until both choices on page 2 are off.
            EXPECT_TRUE(popup->_consentTick0->ActiveSelf()) << "one choice left";
            if (c.untick == Untick::BothOnPage2) Tap(popup->_consentButton2);
            answer = popup->_saveButton;
        }
        Tap(answer);
        Run(0.5);
        EXPECT_EQ(GdprManager::GetStatus(), c.status);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(GdprManager::CCPA_STRING_KEY), c.usPrivacy);
        EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
        EXPECT_EQ(postPrivacyRuns, 1);
        EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
        EXPECT_EQ(ClickSounds(), c.taps) << "every button clicks";
    }
}

TEST_F(ConsentFlowTest, TheOptOutPagesLeadToEachOtherAndTheLearnMorePageCanOptOut) {
    // In the first scene the popup asks its question instead of opening in privacy mode. The way
    // Back behaves below depends on that.
    InFirstScene();
    GdprManager::AskConsentAsync(true);
    Run(0.3);
    DefaultGdprPopup* popup = OptOutPopup();
    ASSERT_NE(popup, nullptr);
    Tap(popup->_learnMoreButton);
    EXPECT_TRUE(popup->_pages[1]->ActiveSelf());
    Tap(popup->_changeButton);
    EXPECT_TRUE(popup->_pages[2]->ActiveSelf());
    Tap(popup->_consentButton1);
    Tap(popup->_consentButton2);
    Tap(popup->_page3BackButton);   // outside privacy mode: back to the question, no answer
    EXPECT_TRUE(popup->_pages[0]->ActiveSelf());
    // Going back keeps the unticked choices: with both off, the box on page 0 is off as well.
    EXPECT_FALSE(popup->_consentTick0->ActiveSelf());
    Tap(popup->_learnMoreButton);
    Tap(popup->_supportButton);   // every choice back on, and the question again
    EXPECT_TRUE(popup->_pages[0]->ActiveSelf());
    EXPECT_TRUE(popup->_consentTick1->ActiveSelf());
    EXPECT_TRUE(popup->_consentTick2->ActiveSelf());
    Tap(popup->_privacyPolicyButton);
    EXPECT_EQ(opened, std::vector<std::string>{OstrelData::Instance()->PrivacyPolicy});
    EXPECT_EQ(GdprManager::PrivacyPanel(), popup->GameObject()) << "the policy leaves the popup open";
    Tap(popup->_learnMoreButton);
    // This button opts out by itself. Both choices were switched back on a moment ago, and the
    // stored status is still Denied.
    Tap(popup->_iUnderstandButton);
    Run(0.3);
    EXPECT_EQ(GdprManager::GetStatus(), ConsentStatus::Denied);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GdprManager::CCPA_STRING_KEY), "1NYN");
    EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
}

// A stored Denied is asked again, while Consented and TCFHandled count as settled. The country
// must be US and the region exactly CA: a country of CA fails, and so does a lower-case region.
TEST_F(ConsentFlowTest, OnlyCalifornianPlayersWithoutASettledAnswerAreAskedAtTheFirstRequest) {
    struct Case { const char* country; const char* region; ConsentStatus stored; bool asked; };
    for (const Case& c : {Case{"US", "CA", ConsentStatus::Denied, true}, Case{"US", "CA", ConsentStatus::Consented, false},
                          Case{"US", "CA", ConsentStatus::TCFHandled, false}, Case{"US", "NY", ConsentStatus::Unknown, false},
                          Case{"CA", "CA", ConsentStatus::Unknown, false}, Case{"US", "ca", ConsentStatus::Unknown, false}}) {
        SCOPED_TRACE(std::string(c.country) + "/" + c.region + " " + std::to_string(static_cast<int>(c.stored)));
        NewRun();
        Engine::PlayerPrefs::DeleteAll();
        sdk->status = static_cast<int>(ConsentSdk::ConsentStatus::NotRequired);
        Testing::StoreFreshLocation(c.country, c.region);
        GdprManager::SetStatus(c.stored);
        PrivacyManager::Init();
        Run(1);
        EXPECT_EQ(GdprManager::PrivacyPanel() != nullptr, c.asked);
        // An open popup holds the flow, so the stage has not run yet. Where nobody is asked, the
        // flow has already finished.
        EXPECT_EQ(postPrivacyRuns, c.asked ? 0 : 1);
    }
}

// A custom panel needs only a BasePrivacyCaller with its two buttons assigned. The manager takes
// the answer from it and closes the panel itself.
TEST_F(ConsentFlowTest, ACustomPanelAnswersThroughItsPrivacyCaller) {
    Engine::Templates::Register("ConsentCustomPanel", [](Engine::GameObject& root) {
        Engine::RectTransform::Ensure(&root)->SetSizeDelta({1080, 1920});
        auto* caller = root.AddComponent<BasePrivacyCaller>();
        auto button = [&root](const char* name, float y) {
            auto* rect = Engine::RectTransform::Ensure(Engine::GameObject::Create(name, &root));
            rect->SetSizeDelta({400, 200});
            rect->SetAnchoredPosition({0, y});
            rect->GameObject()->AddComponent<Engine::Image>();
            return rect->GameObject()->AddComponent<PrivacyClick>();
        };
        // The buttons are 200 high and centred at 300 and -300, so they cover 200 to 400 and -400
        // to -200. A tap on one cannot hit the other.
        caller->_consentButton = button("Yes", 300);
        caller->_revokeButton = button("No", -300);
    });
    DeveloperData::Instance()->CustomPrivacyPanel = "ConsentCustomPanel";
    // The second pass runs without NewRun, so it also shows that the panel can open and answer
    // again in the same run.
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        GdprManager::AskConsentAsync(true);
        Run(0.3);
        ASSERT_NE(GdprManager::PrivacyPanel(), nullptr);
        auto* caller = GdprManager::PrivacyPanel()->GetComponent<BasePrivacyCaller>();
        Tap(consent ? caller->_consentButton : caller->_revokeButton);
        Run(0.3);
        EXPECT_EQ(GdprManager::GetStatus(), consent ? ConsentStatus::Consented : ConsentStatus::Denied);
        EXPECT_EQ(GdprManager::PrivacyPanel(), nullptr);
    }
    // DeveloperData is shared by the whole process, so a name left here would replace the default
    // popup in later tests.
    DeveloperData::Instance()->CustomPrivacyPanel.clear();
}

// Uses real taps, since the click sound belongs to the button press. Both buttons must play it,
// including the one that leaves the notice open.
TEST_F(ConsentFlowTest, TheNoticeButtonsClick) {
    ResourceData::Instance()->AdsAvailable = false;
    if (auto* silent = Engine::Audio::Silent()) silent->ClearCalls();
    PrivacyManager::Init();
    Run(1);
    auto* popup = Internal::PrivacyNoticeManager::InfoPopup()->GetComponent<DefaultPrivacyPopup>();
    Tap(popup->_privacyPolicyButton);
    EXPECT_EQ(ClickSounds(), 1);
    Tap(popup->_continueButton);
    EXPECT_EQ(ClickSounds(), 2);
    Run(0.3);
    EXPECT_EQ(Internal::PrivacyNoticeManager::InfoPopup(), nullptr);
    // Restores the shared resource data for the tests that expect ads.
    ResourceData::Instance()->AdsAvailable = true;
}

TEST_F(ConsentFlowTest, AProgressThresholdOfZeroAsksAtTheFirstProgressChange) {
    auto remote = Testing::InstallFetchedFake();
    // Set before Init, so the flow starts with the remote threshold. Zero must work as a real
    // value: the first change of progress, from nothing to 1, is enough to ask.
    remote->live["DEZ_privacy_required_progress"] = "0";
    sdk->holdLoad = true;
    PrivacyManager::Init();
    Run(8);
    ASSERT_TRUE(PrivacyManager::IsFirstRequest()) << "the loader gave up before the hold cleared";
    UserData::SetProgress(1);
    Run(0.5);
    EXPECT_FALSE(PrivacyManager::IsFirstRequest());
    EXPECT_EQ(postPrivacyRuns, 1);
}

// The extra asks arrive while the form is still open. They must join or be dropped without a
// second form, a second count or a second run of the stage.
TEST_F(ConsentFlowTest, TwoAsksInARowRunOneFlow) {
    sdk->holdForm = true;
    PrivacyManager::Init();
    Run(1);
    ASSERT_TRUE(PrivacyManager::ConsentFlowRunning());
    PrivacyManager::AskConsentAsync();
    PrivacyManager::AskConsentAsync();
    Run(1);
    EXPECT_EQ(sdk->formShows, 1);
    sdk->Release();
    Run(0.5);
    EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    EXPECT_EQ(postPrivacyRuns, 1);
    EXPECT_EQ(ShowCount(), 1);
}

// A platform with a system tracking prompt, answering with `answer` when asked.
class PromptingTrackingPlatform : public BaseNativeConsent {
public:
    // The enum is written with its namespace because the method of the same name below hides it
    // inside this class.
    Privacy::AuthorizationStatus status = Privacy::AuthorizationStatus::NotDetermined;
    Privacy::AuthorizationStatus answer = Privacy::AuthorizationStatus::Denied;
    bool shownBefore = false;
    int asked = 0;
    Privacy::AuthorizationStatus AuthorizationStatus() override { return status; }
    bool FlowCompleted() override { return status != Privacy::AuthorizationStatus::NotDetermined; }
    // Answers at once on the calling thread with an empty id.
    void GetAdIdAsync(AdIdCallback callback) override { callback("", false, ""); }
    bool PromptRequired() override { return true; }
    // The new status is stored before the callback runs, so a listener that reads
    // AuthorizationStatus from inside it already sees the answer.
    void NativeConsentOptIn(Listener<Privacy::AuthorizationStatus> callback) override {
        ++asked;
        shownBefore = true;
        status = answer;
        ListenerControlExtensions::SafeInvoke(callback, answer);
    }
    bool IsPopupShownBefore() override { return shownBefore; }
};

// A platform whose tracking answer was given in an earlier run.
class SettledTrackingPlatform : public BaseNativeConsent {
public:
    // Overrides just the status and the ad id. The prompt behaviour is what BaseNativeConsent
    // provides.
    explicit SettledTrackingPlatform(Privacy::AuthorizationStatus status) : status(status) {}
    Privacy::AuthorizationStatus status;
    Privacy::AuthorizationStatus AuthorizationStatus() override { return status; }
    void GetAdIdAsync(AdIdCallback callback) override { callback("", false, ""); }
};

// The opt-out popup reopened from the settings starts with both choices off for an iOS player who
// refused tracking; in the first scene, on Android or with tracking allowed they start on. Saving
// at once stores what the ticks showed.
TEST_F(ConsentFlowTest, TheRevisitOnIosStartsWithTheChoicesOffWhenTrackingWasRefused) {
    using Status = Privacy::AuthorizationStatus;
    struct Case { const char* platform; Status tracking; bool firstScene, ticked; };
    for (const Case& c : {Case{"iOS", Status::Denied, false, false}, Case{"iOS", Status::Restricted, false, false},
                          Case{"iOS", Status::Denied, true, true}, Case{"iOS", Status::Authorized, false, true},
                          Case{"iOS", Status::DeniedFromSettings, false, true}, Case{"Android", Status::Denied, false, true}}) {
        SCOPED_TRACE(std::string(c.platform) + " " + ToString(c.tracking) + (c.firstScene ? " first scene" : " later"));
        NewRun();
        Engine::PlayerPrefs::DeleteAll();
        // Has to follow NewRun, whose reset would drop the instance, and precede Init, which reads
        // it.
        Internal::NativeConsentManager::UseInstance(std::make_shared<SettledTrackingPlatform>(c.tracking));
        sdk->status = static_cast<int>(ConsentSdk::ConsentStatus::NotRequired);
        // A stored opt-out answer is what sends the revisit to the opt-out popup rather than to
        // the options form or the link.
        GdprManager::SetStatus(ConsentStatus::Denied);
        if (c.firstScene) InFirstScene();
        else {
            Engine::SceneManager::Register("ConsentMenu", 1, [](Engine::Scene&) {});
            Engine::SceneManager::LoadSceneImmediate("ConsentMenu");
        }
        PrivacyManager::Init();
        Run(1);
        // No iOS runtime here: the services start on the fake Android device, the popup on the platform.
        Engine::Application::SetPlatform(c.platform);
        PrivacyManager::ReopenPrivacyView();
        Run(0.5);
        DefaultGdprPopup* popup = OptOutPopup();
        ASSERT_NE(popup, nullptr);
        // The scene decides the mode: in the first scene the popup shows its question, in a later
        // one it opens on the choices. The button tapped below follows from that, play for the
        // question and save for the choices.
        EXPECT_EQ(popup->_privacyMode, !c.firstScene);
        EXPECT_EQ(popup->_consentTick0->ActiveSelf(), c.ticked);
        EXPECT_EQ(popup->_consentTick1->ActiveSelf(), c.ticked);
        EXPECT_EQ(popup->_consentTick2->ActiveSelf(), c.ticked);
        Tap(c.firstScene ? popup->_playButton : popup->_saveButton);
        Run(0.5);
        EXPECT_EQ(GdprManager::GetStatus(), c.ticked ? ConsentStatus::Consented : ConsentStatus::Denied);
        EXPECT_EQ(Engine::PlayerPrefs::GetString(GdprManager::CCPA_STRING_KEY), c.ticked ? "1YNN" : "1NYN");
        EXPECT_FALSE(PrivacyManager::ConsentFlowRunning());
    }
}

// The pre-prompt comes before the system prompt, and the four cases differ in what releases it: a
// tap, nothing at all, a native dialog that answers itself, or no popup to show. The system prompt
// is asked exactly once in each case.
TEST_F(ConsentFlowTest, APromptingPlatformShowsThePrePromptThenAsksAndStartsLoading) {
    struct Case { const char* popup; bool waitsForTap; };
    for (const Case& c : {Case{"OstrelPreATTPopup", true}, Case{"OstrelPreATTEmptyPopup", false}, Case{"OstrelPreATTNativePopup", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.popup);
        NewRun();
        service->events.clear();
        auto popups = Testing::AnsweringNativePopup::Install();
        auto platform = std::make_shared<PromptingTrackingPlatform>();
        Internal::NativeConsentManager::UseInstance(platform);
        DeveloperData::Instance()->PreATTPopupActive = true;
        // Kept so that the end of the loop can put the shared list back after the case has
        // replaced it.
        const auto shipped = ResourceData::Instance()->PreATTPopups;
        ResourceData::Instance()->PreATTPopups = {c.popup};
        Engine::Debug::Capture capture;
        PrivacyManager::Init();
        // Straight after Init, the empty popup and the missing one have already led to the system
        // prompt. The tap and native cases are still at 0, since the native dialog's answer needs
        // frames to arrive.
        EXPECT_EQ(platform->asked, c.waitsForTap ? 0 : (std::string(c.popup) == "OstrelPreATTNativePopup" ? 0 : 1));
        Run(0.3);
        if (c.waitsForTap) {
            auto* popup = Engine::SceneManager::FindObjectOfType<DefaultATTPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(Internal::NativeConsentManager::LoaderHoldRequired()) << "the loading screen waits for the answer";
            EXPECT_EQ(platform->asked, 0);
            Tap(popup->_continueButton);
            Run(0.2);
            EXPECT_EQ(Engine::SceneManager::FindObjectOfType<DefaultATTPopup>(), nullptr);
        }
        EXPECT_EQ(platform->asked, 1);
        EXPECT_FALSE(Internal::NativeConsentManager::LoaderHoldRequired());
        EXPECT_EQ(Count("att_status_changed"), 1);
        // Tests the first character of the name: with an empty name no pre-prompt was shown, so no
        // event is sent.
        EXPECT_EQ(Count("pre_att_shown"), *c.popup ? 1 : 0);
        EXPECT_EQ(Internal::NativeConsentManager::PreATTPopupId(), c.popup);
        if (std::string(c.popup) == "OstrelPreATTNativePopup") {
            ASSERT_EQ(popups->titles.size(), 1u);
            EXPECT_EQ(popups->titles[0], "To play Lexora, please accept our Privacy Policy");
        }
        if (!*c.popup) {
            EXPECT_TRUE(capture.Contains("could not be shown"));
        }
        ResourceData::Instance()->PreATTPopups = shipped;
        DeveloperData::Instance()->PreATTPopupActive = false;
        NativePopup::Reset();
    }
}

// The expected values scale the screen to a width of 1080 and share 0.53 of the height beyond 1920
// among the children, plus 15. For 540 by 1200 with 2 children the scale is 0.5, the surplus is
// 240, and 240 * 0.53 / 2 / 0.5 + 15 gives 142.2. A wider screen has no surplus and stays at 15,
// and so does a column without children, which must not divide by zero.
TEST_F(ConsentFlowTest, ThePrePromptColumnIsSpacedForTheScreen) {
    struct Case { int width, height, children; float spacing; };
    for (const Case& c : {Case{1080, 1920, 3, 15}, Case{1440, 1920, 3, 15}, Case{1080, 2400, 3, 480 * 0.53f / 3 + 15},
                          Case{540, 1200, 2, 240 * 0.53f / 2 / 0.5f + 15}, Case{1080, 2400, 0, 15}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(PreATTContentSizeFitter::Spacing(c.width, c.height, c.children), c.spacing, 0.01f);
    }
}

// The re-ask's platform dialog: it remembers what it was asked to show.
class RecordingTrackingDialog : public Tools::BaseNativeConsentBeggar {
public:
    std::vector<std::string> titles;
    // The callbacks are kept instead of being called, so the test decides when the player answers
    // and which way.
    std::function<void()> positive, negative;
    void ShowEnableTrackingPopup(const std::string& title, const std::string&, std::function<void()> yes, std::function<void()> no) override {
        titles.push_back(title);
        positive = std::move(yes);
        negative = std::move(no);
    }
};

// The window opens at level 3 after one interstitial, and two asks must be at least 2 levels
// apart. After the ask at 3, level 4 is too early and level 5 is allowed.
TEST_F(ConsentFlowTest, TheTrackingReAskFollowsItsLevelWindowAndHearsTheReturnFromTheSettings) {
    using Tools::NativeConsentBeggar;
    auto platform = std::make_shared<PromptingTrackingPlatform>();
    platform->status = AuthorizationStatus::Denied;
    platform->shownBefore = true;
    Internal::NativeConsentManager::UseInstance(platform);
    auto dialog = std::make_shared<RecordingTrackingDialog>();
    NativeConsentBeggar::UseInstance(dialog);
    auto remote = Testing::InstallFetchedFake();
    remote->live[NativeConsentBeggar::POPUP_PARAM_KEY] = R"({"start_level":3,"start_inter_count":1,"interval":2,"stop_level":8})";
    AppPauseTracker::Init();
    NativeConsentBeggar::Init();
    // Progress and impressions are stored before the dismissal is signalled, because the dismissal
    // is the moment the re-ask checks them.
    auto interstitialAfterLevel = [](int progress, int impressions) {
        UserData::SetProgress(progress);
        Engine::PlayerPrefs::SetInt(std::string(BaseAnalyticsManager::IMPRESSION_COUNT_PREFIX) + "Inter", impressions);
        Monetization::AdCallbacks::InterstitialAdDismissed();
    };
    interstitialAfterLevel(2, 5);   // below the window
    interstitialAfterLevel(3, 0);   // no interstitial seen yet
    EXPECT_TRUE(dialog->titles.empty());
    interstitialAfterLevel(3, 1);
    ASSERT_EQ(dialog->titles.size(), 1u);
    EXPECT_EQ(dialog->titles[0], "ENABLE TRACKING");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NativeConsentBeggar::LAST_POPUP_LEVEL_KEY), 3);
    dialog->negative();
    interstitialAfterLevel(4, 2);   // within the interval
    EXPECT_EQ(dialog->titles.size(), 1u);
    interstitialAfterLevel(5, 2);
    ASSERT_EQ(dialog->titles.size(), 2u);

    dialog->positive();   // to the settings
    // The pause reason is a set of flags, so the bit is tested on its own. It must be set before
    // the app pauses for the settings and cleared after the return.
    EXPECT_NE(static_cast<int>(AppPauseTracker::GetPauseReason()) & static_cast<int>(PauseReason::SettingsOpened), 0);
    Engine::Application::NotifyPause(true);
    // Changed while the app is paused, as a player would do in the settings. The return has to
    // read the status again to notice it.
    platform->status = AuthorizationStatus::Authorized;
    Engine::Application::NotifyPause(false);
    Frames(2);
    EXPECT_EQ(static_cast<int>(AppPauseTracker::GetPauseReason()) & static_cast<int>(PauseReason::SettingsOpened), 0);
    EXPECT_EQ(Count("tracking_popup_accepted"), 1);
    std::vector<int> statuses;
    // Takes the first parameter of the event. std::get throws if the value is not a 64-bit
    // integer, so a change of its type fails the test here.
    for (const auto& e : service->events)
        if (e.name == "tracking_enable_popup" && e.params && !e.params->empty())
            statuses.push_back(static_cast<int>(std::get<std::int64_t>(e.params->at(0).value)));
    // Each popup sends 0 when it opens, followed by its outcome: -1 for the refusal at level 3 and
    // 1 for the acceptance at level 5.
    EXPECT_EQ(statuses, (std::vector<int>{0, -1, 0, 1}));

    platform->status = AuthorizationStatus::Denied;   // unsubscribed after the acceptance
    // Level 7 is 2 levels after the last ask and below the stop level of 8, so the window alone
    // would allow a popup. Only the earlier acceptance prevents it.
    interstitialAfterLevel(7, 3);
    EXPECT_EQ(dialog->titles.size(), 2u);
}

TEST_F(ConsentFlowTest, TheTrackingReAskSendsTheAcceptanceOnceAfterAReAskAndIsOffWithoutSettings) {
    using Tools::NativeConsentBeggar;
    auto dialog = std::make_shared<RecordingTrackingDialog>();
    NativeConsentBeggar::UseInstance(dialog);
    // Android: authorised; never re-asked, so nothing is sent.
    NativeConsentBeggar::Init();
    EXPECT_EQ(Count("tracking_popup_accepted"), 0);
    // Without remote settings the start level is -1, which stands for a re-ask that is switched
    // off.
    EXPECT_EQ(NativeConsentBeggar::Config().start_level, -1);

    Engine::PlayerPrefs::SetInt(NativeConsentBeggar::POPUP_SHOWN_KEY, 1);   // a re-ask in an earlier run
    // Two starts with the same stored keys: the first sends the event and stores EVENT_SENT_KEY,
    // the second finds the key and stays silent. The dialog is installed again after every reset.
    for (int run = 0; run < 2; ++run) {
        Tools::NativeConsentBeggar::Reset();
        NativeConsentBeggar::UseInstance(dialog);
        NativeConsentBeggar::Init();
    }
    EXPECT_EQ(Count("tracking_popup_accepted"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NativeConsentBeggar::EVENT_SENT_KEY), 1);

    auto platform = std::make_shared<PromptingTrackingPlatform>();   // denied, settings absent: off
    platform->status = AuthorizationStatus::Denied;
    platform->shownBefore = true;
    Internal::NativeConsentManager::UseInstance(platform);
    Tools::NativeConsentBeggar::Reset();
    NativeConsentBeggar::UseInstance(dialog);
    NativeConsentBeggar::Init();
    // A high level and a dismissed interstitial, with tracking denied: with no settings, even this
    // must not open the dialog.
    UserData::SetProgress(50);
    Monetization::AdCallbacks::InterstitialAdDismissed();
    EXPECT_TRUE(dialog->titles.empty());
}

}  // namespace
}  // namespace Quenor::Ostrel::Privacy
