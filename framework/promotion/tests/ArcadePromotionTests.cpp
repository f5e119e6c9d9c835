// The arcade promotion over fake remote values and preferences kept across simulated runs: who turns
// it on, the cold-start trigger counted across runs, the after-ad trigger following the interstitial
// dismissals, the play button's link and events, and a second show replacing the first popup.
#include "framework/promotion/ArcadePromotionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/core/URLOpener.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Manager = ArcadePromotionManager;

// The after-ad trigger is off, so every popup counted in the cold-start test comes from a cold
// open. The cap of 3 lies above the single show that test reaches, so the frequency alone decides.
constexpr const char* ColdStartEvery2 =
    R"({"active":true,"affiliate_links":["https://arcade.example/cold","https://arcade.example/ad"],)"
    R"("cold_start_config":{"frequency":2,"max_show_count":3},"after_ad_config":{"enabled":false}})";
// A single link on purpose: the after-ad popup has no link of its own here and has to use the
// first one.
constexpr const char* AfterAdEvery5 =
    R"({"active":true,"affiliate_links":["https://arcade.example/only"],)"
    R"("cold_start_config":{"enabled":false},"after_ad_config":{"frequency":5,"max_show_count":2}})";

// Drives the static manager through a fake remote configuration, a fake analytics service and a
// fake link launcher. The manager, the resource data and the launcher are global, so SetUp and
// TearDown both reset state to keep one test from leaking into the next.
class ArcadePromotionTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        StartReady();
        Manager::Reset();
        UIElements::Reset();
        // The promotion turns on only for this store, so each test starts from the build that
        // allows it; the table test overrides it for each case.
        ResourceData::Instance()->BuildStore = Store::AppStore;
        // Keeps the last argument, the link, and reports success, so no browser starts. The lambda
        // holds `this`, which is why TearDown resets the launcher before the fixture goes away.
        URLOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // Two empty scenes are enough: a cold open is counted when the loader scene is left for
        // another one.
        Engine::SceneManager::Register("Loader", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("Menu", 1, [](Engine::Scene&) {});
    }
    void TearDown() override {
        Manager::Reset();
        URLOpener::Reset();
        ResourceData::Reset();
        UIElements::Reset();
        AnalyticsTest::TearDown();
    }
    // A new process with the stored counters of the last: the loader scene, left for the menu.
    void ColdStart() {
        // Drops what the manager holds in memory while the stored counters stay, which is what
        // lets the count run on from one simulated run to the next.
        Manager::Reset();
        // Has to come before the scenes load, so that the manager is already listening when the
        // loader is left.
        Manager::Init();
        Engine::SceneManager::LoadSceneImmediate("Loader");
        Engine::SceneManager::LoadSceneImmediate("Menu");
        Frame();
    }
    void StartWith(const char* config) {
        // The value must be in place before Init, which decides from it whether the promotion is
        // on and which triggers to hook.
        remote->live[Manager::ARCADE_PROMOTION_KEY] = config;
        Manager::Init();
    }
    int Shown() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : service->events) n += e.name == Manager::POPUP_SHOWN_EVENT_NAME;
        return n;
    }
    // The "type" of the last event of that name, -1 when none.
    std::int64_t LastType(const char* name) const {
        // Searched from the newest event back. An event of that name without parameters or without
        // a "type" is passed over, and the search goes on to older ones.
        for (auto it = service->events.rbegin(); it != service->events.rend(); ++it)
            if (it->name == name && it->params)
                for (const auto& p : *it->params)
                    if (p.key == "type") return std::get<std::int64_t>(p.value);
        // Cannot be mistaken for a real type: the tests see 0 for a cold start and 1 for after an
        // ad.
        return -1;
    }
    // Null when no popup is open or it lacks the component; Tap turns that null into a test
    // failure.
    PromotionButton* Button(bool play) const {
        Engine::GameObject* popup = Manager::PopupInstance();
        if (!popup) return nullptr;
        auto* component = popup->GetComponent<ArcadePromotion>();
        return component ? (play ? component->_playNowButton : component->_closeButton) : nullptr;
    }
    void Tap(PromotionButton* button) {
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on after
        // the failure.
        ASSERT_NE(button, nullptr);
        Engine::PointerEventData click;
        button->OnPointerClick(click);
        // Lets a frame pass so that a popup closed by the tap is gone before the caller checks.
        Frame();
    }

    std::vector<std::string> opened;
};

TEST_F(ArcadePromotionTest, OnlyAnActiveConfigurationOfTheAppStoreBuildTurnsItOnAndTheCapsDecideTheTriggers) {
    struct Case {
        const char* name;
        Store store;
        const char* config;   // null: none shipped
        bool on, coldHooked, afterAdHooked;
    };
    // Being on and being hooked are separate. A missing max_show_count, or one of 0, leaves the
    // promotion on with no trigger, and min_level 3 does the same because the progress has not
    // reached it. Text that does not parse counts as no configuration.
    const Case cases[] = {
        {"play store", Store::PlayStore, ColdStartEvery2, false, false, false},
        {"inactive", Store::AppStore, R"({"active":false,"cold_start_config":{"max_show_count":3}})", false, false, false},
        {"no configuration", Store::AppStore, nullptr, false, false, false},
        {"broken configuration", Store::AppStore, R"({"active":tru)", false, false, false},
        {"no max_show_count", Store::AppStore, R"({"active":true})", true, false, false},
        {"both triggers", Store::AppStore,
         R"({"active":true,"cold_start_config":{"max_show_count":1},"after_ad_config":{"max_show_count":1}})", true, true, true},
        {"cap reached", Store::AppStore, R"({"active":true,"cold_start_config":{"max_show_count":0}})", true, false, false},
        {"level too low", Store::AppStore, R"({"active":true,"after_ad_config":{"min_level":3,"max_show_count":1}})", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::Reset();
        // The case with no configuration must not find the one left by the case before it.
        remote->live.clear();
        if (c.config) remote->live[Manager::ARCADE_PROMOTION_KEY] = c.config;
        ResourceData::Instance()->BuildStore = c.store;
        // Opened before Init to catch its lines, and anew for each case so that a hook logged
        // earlier cannot satisfy this one.
        Engine::Debug::Capture capture;
        Manager::Init();
        EXPECT_EQ(Manager::IsInitialized(), c.on);
        EXPECT_EQ(capture.Contains("Arcade Promotion Manager Initialized"), c.on);
        EXPECT_EQ(capture.Contains("Arcade Promotion Cold Start Hooked"), c.coldHooked);
        EXPECT_EQ(capture.Contains("Arcade Promotion After Ad Hooked"), c.afterAdHooked);
    }
}

TEST_F(ArcadePromotionTest, WithFrequencyTwoTheThirdColdOpenShowsThePopupAndTheCountStartsAgain) {
    remote->live[Manager::ARCADE_PROMOTION_KEY] = ColdStartEvery2;
    // With frequency 2 the count goes 2-1=1, then 0, then -1, which is below zero and shows the
    // popup. The count then restarts, so the fourth open gives 2-1=1 again.
    const char* remaining[] = {"1", "0", "-1", "1"};
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        Engine::Debug::Capture capture;
        ColdStart();
        EXPECT_TRUE(capture.Contains(std::string("Remaining cold opens until next show: ") + remaining[run]));
        EXPECT_EQ(Manager::PopupInstance() != nullptr, run == 2);
        // Closed through its own button, so the null check of the fourth run is not met by a popup
        // left open from the third.
        if (Manager::PopupInstance()) Tap(Button(false));
    }
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(LastType(Manager::POPUP_SHOWN_EVENT_NAME), 0);
    EXPECT_EQ(Manager::GetColdStartShowCount(), 1);
    // The show on the third run cleared the count, so only the fourth open is in it.
    EXPECT_EQ(Manager::GetColdOpenCount(), 1);

    // This goes from Menu to Menu; the loader is not the scene being left.
    Engine::SceneManager::LoadSceneImmediate("Menu");
    EXPECT_EQ(Manager::GetColdOpenCount(), 1) << "leaving any other scene is no cold open";
}

TEST_F(ArcadePromotionTest, AfterAnAdThePopupWaitsForTheLevelDistanceAndThePlayButtonOpensTheOneLink) {
    // Nothing has been shown yet, so the distance is measured from level 0: 4-0 is below the
    // frequency of 5, while 5-0 reaches it.
    UserData::SetProgress(4);
    StartWith(AfterAdEvery5);
    Monetization::AdCallbacks::InterstitialAdDismissed();
    EXPECT_EQ(Manager::PopupInstance(), nullptr);

    UserData::SetProgress(5);
    Monetization::AdCallbacks::InterstitialAdDismissed();
    ASSERT_NE(Manager::PopupInstance(), nullptr);
    EXPECT_EQ(Manager::GetLastShownLevel(), 5);
    EXPECT_EQ(Manager::GetAfterAdShowCount(), 1);
    EXPECT_EQ(LastType(Manager::POPUP_SHOWN_EVENT_NAME), 1);

    Tap(Button(true));
    EXPECT_EQ(opened, std::vector<std::string>{"https://arcade.example/only"}) << "the after-ad link falls back to the first";
    EXPECT_EQ(LastType(Manager::BUTTON_CLICK_EVENT_NAME), 1);
    EXPECT_NE(Manager::PopupInstance(), nullptr) << "the popup stays open";
    // Closed before the next round, so the null check at level 9 speaks of that dismissal alone.
    Tap(Button(false));
    EXPECT_EQ(Manager::PopupInstance(), nullptr);

    // The distance now runs from level 5, where the popup was last shown: 9-5=4 is too short and
    // 10-5=5 is enough.
    UserData::SetProgress(9);
    Monetization::AdCallbacks::InterstitialAdDismissed();
    EXPECT_EQ(Manager::PopupInstance(), nullptr);
    UserData::SetProgress(10);
    Monetization::AdCallbacks::InterstitialAdDismissed();
    EXPECT_NE(Manager::PopupInstance(), nullptr);
    // The second show is also the last one that max_show_count 2 allows.
    EXPECT_EQ(Shown(), 2);
}

TEST_F(ArcadePromotionTest, OnlyWebLinksOpenAndNothingHappensWhileThePromotionIsOff) {
    // Init has not run, yet the popup can still be shown; its play button then opens no link and
    // logs no click.
    Manager::ShowPopup();   // off: the popup of a scene, not the promotion's
    Tap(Button(true));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(LastType(Manager::BUTTON_CLICK_EVENT_NAME), -1);

    Manager::Reset();
    // A script, a command-line option, a local file and a store scheme: none is a web link.
    for (const char* link : {"javascript:alert(1)", "--help", "file:///etc/passwd", "market://details?id=x"}) {
        SCOPED_TRACE(link);
        Manager::Reset();
        // No trigger settings are given, so the popup comes only from the direct ShowPopup call.
        StartWith((std::string(R"({"active":true,"affiliate_links":[")") + link + R"("]})").c_str());
        // Proves the promotion is on, so that the refusal below is due to the link and not to the
        // off state already covered above.
        ASSERT_TRUE(Manager::IsInitialized());
        Manager::ShowPopup();
        Tap(Button(true));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(LastType(Manager::BUTTON_CLICK_EVENT_NAME), -1);
    }
}

TEST_F(ArcadePromotionTest, ASecondShowClosesTheFirstPopupAndCloseThenRemovesTheNewerOne) {
    StartWith(ColdStartEvery2);
    Manager::ShowPopup();
    Engine::GameObject* first = Manager::PopupInstance();
    ASSERT_NE(first, nullptr);
    Manager::ShowPopup();
    Engine::GameObject* second = Manager::PopupInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The replaced popup is only expected to be gone once a frame has passed.
    Frame();
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<ArcadePromotion>(true).size(), 1u) << "the first is gone";
    Tap(Button(false));
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<ArcadePromotion>(true).empty());
    // Closing with no popup open must be harmless.
    Manager::ClosePopup();   // nothing left to close
    // Both shows are counted, though the first popup was replaced rather than closed by the
    // player.
    EXPECT_EQ(Shown(), 2);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
