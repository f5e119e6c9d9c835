// The menu's popups in the real "MainMenu" scene: the due rules as tables, two popups one after the
// other through the popup queue, the welcome gift across a restart, the remove-ads purchase, the
// forced update, and a headless screenshot of a popup over the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/Localization.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/PlatformOpeners.h"
#include "engine/core/StoreSimulator.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/purchases/Purchaser.h"
#include "framework/user/TrackedKeys.h"
#include "framework/user/UserData.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/UserIdentification.h"
#include "game/economy/CurrencyClaimViewController.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/RewardHolder.h"
#include "framework/platform/NotificationManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/signals/GameSignals.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/MonoActionService.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/menu/MenuNeighbours.h"
#include "game/menu/popups/MenuPopupControllers.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/menukit/MenuButtonWidgets.h"

namespace {

namespace K = Quenor::Kelvar;
using Quenor::Ostrel::NotificationStatus;
using Engine::Color32;
using K::Callback;
using K::Context;

// ---- Due rules ----

class PopupRules : public ShellTesting::ShellFixture {
protected:
    // The base fixture is set up first and torn down last. Between the two, the static user data
    // and clock are cleared on both sides, so no grant or server time crosses from one test to the
    // next.
    void SetUp() override {
        ShellFixture::SetUp();
        Quenor::Ostrel::UserData::Reset();
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    void TearDown() override {
        Quenor::Ostrel::UserData::Reset();
        Quenor::Ostrel::DateTimeAPI::Reset();
        ShellFixture::TearDown();
    }
};

// Each row writes the permission, the claimed flag and the dismissed list before it asks, so no
// row inherits state from the one before and the rows can be reordered. The level and the
// permission reach the rule by different routes: the level is an argument, the rest is read from
// the notification manager and stored data.
TEST_F(PopupRules, NotificationRewardIsDueAtTriggerLevelsUntilClaimedDismissedOrAllowed) {
    NotificationRewardConfig config;
    config.isActive = true;
    config.coinAmount = 150;
    config.triggerLevels = std::vector<int>{10, 20};
    // One row of the table: the stored state, the two config switches and the expected answer. A
    // row that expects false differs from a due row in one respect, so a failure points at a
    // single rule.
    struct Case {
        const char* what;
        int level;
        NotificationStatus permission;
        bool claimed;
        const char* dismissed;
        bool active;
        bool withLevels;
        bool due;
    };
    const auto U = NotificationStatus::Undetermined;
    const Case cases[] = {
        {"a trigger level", 10, U, false, "", true, true, true},
        {"not a trigger level", 11, U, false, "", true, true, false},
        {"declined permission still asks", 20, NotificationStatus::Declined, false, "", true, true, true},
        {"already allowed", 10, NotificationStatus::Accepted, false, "", true, true, false},
        {"already claimed", 10, U, true, "", true, true, false},
        {"dismissed at this level", 10, U, false, "[10]", true, true, false},
        {"dismissed at another level", 20, U, false, "[10]", true, true, true},
        {"a broken stored list counts as empty", 10, U, false, "[10,", true, true, true},
        {"inactive", 10, U, false, "", false, true, false},
        {"no trigger levels", 10, U, false, "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Notifications()->permission = c.permission;
        PersistentDataService::SetBool("NotificationRewardClaimed", c.claimed);
        // The list is stored as raw text rather than through the popup's own code, which lets a
        // row plant a broken value. With "[10," the text cannot be read as a list, so level 10 is
        // not taken as dismissed and the popup is still due, whereas "[10]" blocks it.
        Quenor::Ostrel::PersistentData::Set("NotificationRewardDismissedLevels", std::string(c.dismissed), "NotificationReward");
        NotificationRewardConfig cfg = config;
        cfg.isActive = c.active;
        // The levels are optional in the config. Leaving them out means no level triggers the
        // popup, not that every level does.
        if (!c.withLevels) cfg.triggerLevels.reset();
        EXPECT_EQ(NotificationRewardPopupViewController::IsDue(&cfg, c.level), c.due);
    }
    // A missing config is accepted and means not due, so callers need no null check of their own.
    EXPECT_FALSE(NotificationRewardPopupViewController::IsDue(nullptr, 10));
}

// Three rule tables in one test. The gift and rate-us rules get the player's state as arguments;
// the remove-ads rule reads it from the user data, which is why only its loop has to grant and
// revoke.
TEST_F(PopupRules, WelcomeGiftRateUsAndRemoveAdsTables) {
    WelcomeGiftConfig gift;
    gift.isActive = true;
    gift.triggerLevel = 3;
    struct GiftCase {
        int level;
        bool claimed, active;
        int trigger;
        bool due;
    };
    // The trigger is an exact match, not a minimum: with trigger 3, level 3 is due and level 4 is
    // not. A player who passes level 3 unclaimed is therefore not offered the gift at later
    // levels. The last row has trigger 0 at level 1 and is not due either.
    for (const GiftCase& c : {GiftCase{3, false, true, 3, true}, GiftCase{4, false, true, 3, false}, GiftCase{3, true, true, 3, false},
                              GiftCase{3, false, false, 3, false}, GiftCase{1, false, true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "gift at " << c.level << " trigger " << c.trigger);
        WelcomeGiftConfig cfg = gift;
        cfg.isActive = c.active;
        cfg.triggerLevel = c.trigger;
        EXPECT_EQ(WelcomeGiftPopupViewController::IsDue(&cfg, c.level, c.claimed), c.due);
    }

    RateUsConfig rate;
    rate.isActive = true;
    // The push levels go to the rule as a separate optional argument, not as part of the config
    // built above. The row without levels passes an empty optional.
    const std::optional<std::vector<int>> levels = std::vector<int>{10, 30};
    struct RateCase {
        const char* what;
        int level;
        bool rated;
        int lastShown;
        bool active;
        bool withLevels;
        bool due;
    };
    // In the "rated" row the level is 30 and the last level shown is 10, so neither the level nor
    // a repeat can explain the refusal and only the rated flag is left. The repeat row keeps level
    // 10 with 10 as the last level shown, and nothing else changes.
    const RateCase rateCases[] = {
        {"a push level", 10, false, 0, true, true, true},
        {"asked at this level already", 10, false, 10, true, true, false},
        {"rated", 30, true, 10, true, true, false},
        {"not a push level", 11, false, 0, true, true, false},
        {"inactive", 10, false, 0, false, true, false},
        {"no push levels", 10, false, 0, true, false, false},
    };
    for (const RateCase& c : rateCases) {
        SCOPED_TRACE(c.what);
        RateUsConfig cfg = rate;
        cfg.isActive = c.active;
        EXPECT_EQ(RateUsPopupViewController::IsDue(&cfg, c.withLevels ? levels : std::nullopt, c.level, c.rated, c.lastShown), c.due);
    }

    RemoveAdsConfig ads;
    ads.isActive = true;
    ads.isPushActive = true;
    ads.pushLevels = std::vector<int>{15};
    // The three grants are separate columns because each must stop the offer by itself: pro, a
    // temporary no-ads period (noAds) and the permanent no-ads grant.
    struct AdsCase {
        const char* what;
        bool pushActive, withLevels, pro, noAds, permanent;
        int level;
        bool due;
    };
    // isActive stays true in all the rows, so the second row shows that switching isPushActive off
    // is enough to stop the push.
    const AdsCase adsCases[] = {
        {"a push level", true, true, false, false, false, 15, true},
        {"push off (isActive alone does not push)", false, true, false, false, false, 15, false},
        {"push on without levels", true, false, false, false, false, 15, false},
        {"pro", true, true, true, false, false, 15, false},
        {"ads off", true, true, false, true, false, 15, false},
        {"permanent grant", true, true, false, false, true, 15, false},
        {"another level", true, true, false, false, false, 16, false},
    };
    // Granted as the player's record grants them, on a network clock with server time.
    using Quenor::Ostrel::UserData;
    // The time request is asynchronous, so a frame runs before the first row. The temporary grant
    // further down is a timed one and needs the clock to be ready by then.
    Quenor::Ostrel::DateTimeAPI::SetTestNetwork(Engine::WallClock::UtcNow());
    Quenor::Ostrel::DateTimeAPI::RequestDateTimeInfoAsync({}, 4);
    Frame();
    for (const AdsCase& c : adsCases) {
        SCOPED_TRACE(c.what);
        RemoveAdsConfig cfg = ads;
        cfg.isPushActive = c.pushActive;
        if (!c.withLevels) cfg.pushLevels.reset();
        // The user data is shared by all the rows, so the grants are withdrawn before each one.
        // Otherwise the "pro" row would leave pro set, and the rows after it would be refused for
        // that reason instead of their own.
        UserData::RevokePro();
        UserData::RevokeNoAds();
        UserData::RevokeTempNoAds();
        if (c.pro) UserData::SetPro();
        if (c.noAds) UserData::SetTempNoAds(1, Quenor::Ostrel::NoAdsReason::Default);
        if (c.permanent) UserData::SetNoAds();
        EXPECT_EQ(RemoveAdsPopupViewController::IsPushDue(&cfg, c.level), c.due);
    }
}

// The launcher is replaced by one that records its argument list and reports success, so the test
// starts no browser and can see exactly what would have been run.
TEST(PlatformOpeners, AddressesOpenWithAnArgumentListAndOddOnesAreRefused) {
    std::vector<std::vector<std::string>> launched;
    Quenor::Ostrel::URLOpener::SetLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    using Quenor::Ostrel::URLOpener;
    EXPECT_TRUE(URLOpener::Open("https://lexora.example/store"));
    // These cover a leading dash that a command could read as an option, schemes other than https,
    // a space inside the address, an empty address and a trailing newline. Open must return false
    // for each.
    for (const char* bad : {"-n https://x", "file:///etc/passwd", "https://a b", "javascript:alert(1)", "", "https://x\n"})
        EXPECT_FALSE(URLOpener::Open(bad)) << bad;
    // A single recorded launch shows that the refused addresses were stopped before the launcher,
    // not merely reported as failed after it.
    ASSERT_EQ(launched.size(), 1u);
    // The command and the address are separate list entries, so the address reaches the command as
    // one argument and is not split or interpreted by a shell.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://lexora.example/store"}));
    URLOpener::Reset();
}

// ---- In the menu ----

class MenuPopups : public MenuTesting::MenuFixture {
protected:
    // The base fixture comes first and the overrides after it. The permission has to be moved off
    // "accepted", or the notification reward would never be due. The launcher, the analytics hook
    // and the closed signal all write into this fixture's vectors, which the tests then compare as
    // ordered lists.
    void SetUp() override {
        MenuFixture::SetUp();
        Notifications()->permission = NotificationStatus::Undetermined;   // a player who has not answered yet
        Quenor::Ostrel::UserData::Reset();
        Quenor::Ostrel::InAppRating::Reset();
        Quenor::Ostrel::URLOpener::Reset();
        Quenor::Ostrel::URLOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        // Only the event name is kept; the parameters are dropped, so the tests check which events
        // were sent and in what order, not their contents.
        MenuAnalytics::SetHook([this](const std::string& name, const Quenor::Ostrel::EventParams&) { events.push_back(name); });
        Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
            Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { closed.push_back(s.popupId); }), nullptr);
    }
    // The launcher holds a pointer to this fixture, so it is dropped here while the fixture still
    // exists. The store, synchroniser and identification are static as well and are reset before
    // the base fixture takes the shell down.
    void TearDown() override {
        Quenor::Ostrel::URLOpener::Reset();
        Quenor::Ostrel::Purchaser::Reset();
        Quenor::Ostrel::UserDataSynchronizer::Reset();
        Quenor::Ostrel::UserIdentification::Reset();
        MenuFixture::TearDown();
    }
    // A verified player whose cloud copy was last seen with the data version `offset` past this
    // build's; the synchroniser then starts as at start-up.
    void StartSyncWithRecordedDataVersion(int offset) {
        using Quenor::Ostrel::BaseUserDataSynchronizer;
        // The remote config, the recorded version and the user's identity are all put in place
        // before the two Init calls at the end, because those calls start from stored values.
        fake->live["DEZ_user_data_config"] = R"({"dbActive":true})";
        // The version is relative to the build's own, so the tests survive a version bump. If the
        // local version is 7, offset 1 records 8, which is newer data, and offset 0 records 7,
        // which is not.
        Quenor::Ostrel::PersistentData::Set(BaseUserDataSynchronizer::DETECTED_DATA_VERSION_PD_KEY,
                                            Quenor::Ostrel::CloudPrefsConfig::Instance()->LocalDataVersion + offset,
                                            BaseUserDataSynchronizer::CLOUD_SAVE_PD_DOMAIN);
        // An id together with a verified status makes this a known player, so the synchroniser
        // does not begin with a player who still has to be identified.
        Engine::PlayerPrefs::SetString(Quenor::Ostrel::BaseUserIdentification::USER_ID_KEY, "abcdefab-cdef-4abc-8def-abcdefabcdef");
        Engine::PlayerPrefs::SetInt(Quenor::Ostrel::BaseUserIdentification::VERIFICATION_STATUS_KEY, 1);
        // Identification starts before the synchroniser, which works for the user that it
        // provides.
        Quenor::Ostrel::UserIdentification::Init();
        Quenor::Ostrel::UserDataSynchronizer::Init();
    }
    // Enters the menu as after a level: from another scene, the scene manager loads it and plays its stream.
    void OpenMenu() {
        // The project context is fetched on every call rather than kept, because the restart test
        // destroys all contexts between two visits and an older pointer would dangle.
        project = Project();
        // The balance is taken once, on the first visit, and then kept, even across a simulated
        // restart. Taking it again would turn "gained 100" into 0 after a restart and hide whether
        // the coins were really stored.
        if (!startingCoins) startingCoins = project->Resolve<PlayerInventory>()->GetCurrency("Coin");
        // If the menu is already loaded, another scene is loaded first so that the menu is built
        // afresh and its due rules run again. The two frames let the scene change finish before
        // the menu is requested.
        if (GameSceneManager::IsLoadedScene(MainMenuScene::Name)) {
            Engine::SceneManager::LoadScene("Gameplay");
            Frame();
            Frame();
        }
        project->Resolve<ISceneManager>()->LoadMenu(false);
        Frame();
        Frame();
        // Each visit has its own scene context, so it is looked up again after the load.
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
    }
    // Looks in the scene of the latest OpenMenu. A controller taken before another OpenMenu
    // belongs to the previous menu, so the tests fetch it again after each visit.
    template <class T> std::shared_ptr<T> Controller() { return scene->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    static void TapBackdrop(::Fade* fade) {
        ASSERT_NE(fade, nullptr);
        fade->button->Press();
    }
    // Coins gained over what a new player starts with.
    int Coins() { return project->Resolve<PlayerInventory>()->GetCurrency("Coin") - *startingCoins; }

    // Empty until the first OpenMenu, so Coins() may be called only after one.
    std::optional<int> startingCoins;
    std::vector<std::string> events, closed;
    std::vector<std::vector<std::string>> launched;
};

// At level 10 both popups are due in the same visit, so one has to wait for the other. The test
// follows the first from opening to dismissal, then the second, and finally checks that the stored
// answers keep both away on the next visit.
TEST_F(MenuPopups, NotificationRewardThenRateUsAtTheirLevels) {
    fake->live["notification_reward_popup_parameters"] = R"({"isActive":true,"coinAmount":150,"triggerLevels":[10,20]})";
    fake->live["rate_us_parameters"] = R"({"isActive":true,"pushLevels":[10]})";
    PersistentDataService::SetInt("CurrentLevel", 10);
    OpenMenu();
    auto reward = Controller<NotificationRewardPopupViewController>();
    auto rate = Controller<RateUsPopupViewController>();
    ASSERT_TRUE(reward && rate);
    EXPECT_TRUE(reward->isOpen()) << "priority 2 opens first";
    EXPECT_FALSE(rate->isOpen());
    // The level is recorded while the rate-us popup is still waiting behind the reward. A player
    // who leaves before it opens has therefore used up this level's request.
    EXPECT_EQ(PersistentDataService::GetInt("LastRateUsShownLevel"), 10) << "written when queued";
    EXPECT_EQ(reward->view->DescriptionText()->GetText(), "Turn on notifications and get 150 coins!");
    EXPECT_EQ(reward->view->CoinAmountText()->GetText(), "150");
    EXPECT_EQ(events, (std::vector<std::string>{"NotificationRewardPopupSeen"}));

    // Gives the opening animation time to finish before the backdrop is tapped. The shorter run
    // after the tap covers the closing animation, and only then does the closed signal arrive and
    // the queue move on.
    Run(0.8);
    TapBackdrop(reward->view->GetFade());
    EXPECT_TRUE(closed.empty()) << "closes through its animation";
    Run(0.6);
    EXPECT_EQ(closed, (std::vector<std::string>{"NotificationReward"}));
    EXPECT_FALSE(reward->isOpen());
    // Dismissing stores the level, not a general refusal. With [10] stored, level 10 stays quiet,
    // but by the rule tested above the popup would still be due at trigger level 20.
    EXPECT_EQ(NotificationRewardPopupViewController::GetDismissedLevels(), (std::vector<int>{10}));
    EXPECT_TRUE(rate->isOpen()) << "the queue opens the next popup";

    // Four stars and submit: nothing stored; five stars and close: the review flow.
    Run(1.0);
    IRateUsPopupView* view = rate->view;
    ASSERT_EQ(view->Stars().size(), 5u);
    // Stars are indexed from 0, so index 3 is the fourth star and gives rating 4. The loop then
    // expects stars 0 to 3 filled and star 4 empty.
    Tap(view->Stars()[3]->Button());
    EXPECT_EQ(rate->CurrentRating(), 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(view->Stars()[i]->FilledStar()->GameObject()->ActiveSelf(), i < 4);
    // The rating can still be changed before the popup closes. It goes from 4 to 5 here, and the
    // close button then acts on the current rating: one review request is made and the player is
    // stored as having rated.
    Tap(view->Stars()[4]->Button());
    Tap(view->CloseButton());
    Run(1.0);
    EXPECT_EQ(closed, (std::vector<std::string>{"NotificationReward", "RateUs"}));
    EXPECT_EQ(Quenor::Ostrel::InAppRating::RequestCount(), 1);
    EXPECT_TRUE(PersistentDataService::GetBool("HasRated"));
    EXPECT_TRUE(launched.empty()) << "the desktop has no review prompt: nothing opens";

    // Back in the menu at level 10: neither returns.
    closed.clear();
    OpenMenu();
    // The reward is held back by the dismissed level 10. Rate-us is held back twice over, by the
    // rated flag and by level 10 being the last level shown.
    EXPECT_FALSE(Controller<NotificationRewardPopupViewController>()->isOpen());
    EXPECT_FALSE(Controller<RateUsPopupViewController>()->isOpen());
}

// Follows the grant from the settings button, through the app's pause and resume, to the claim
// popup. Money and display are separate steps: the coins are paid on resume, the claim opens only
// once this popup has closed.
TEST_F(MenuPopups, GrantedNotificationsPayOnceAndOpenTheClaim) {
    fake->live["notification_reward_popup_parameters"] = R"({"isActive":true,"coinAmount":150,"triggerLevels":[10]})";
    PersistentDataService::SetInt("CurrentLevel", 10);
    std::vector<int> claims;
    // Records the number of rewards in each claim signal. A result of {1} thus means one signal
    // carrying one reward, while {1, 1} would mean that the claim was requested twice.
    Bootstrap()->FollowEvent<OpenCurrencyClaimPopupSignal>(
        Callback<OpenCurrencyClaimPopupSignal&>([&claims](OpenCurrencyClaimPopupSignal& s) { claims.push_back(static_cast<int>(s.Rewards.size())); }),
        nullptr);
    OpenMenu();
    auto reward = Controller<NotificationRewardPopupViewController>();
    ASSERT_TRUE(reward->isOpen());
    Run(0.8);
    Tap(reward->view->SettingsButton());
    EXPECT_TRUE(reward->WaitingForResume());
    auto relay = project->Resolve<MonoActionService>();
    // Leaving for the system settings is played as a pause and a resume. The balance is checked
    // straight after, with no frame in between, so the grant must happen inside the resume call.
    relay->OnApplicationPause(true);
    relay->OnApplicationPause(false);
    EXPECT_EQ(Coins(), 150);
    EXPECT_TRUE(PersistentDataService::GetBool("NotificationRewardClaimed"));
    EXPECT_TRUE(claims.empty()) << "the claim opens after the popup has closed";
    Run(0.6);
    EXPECT_EQ(claims, (std::vector<int>{1}));
    std::shared_ptr<CurrencyClaimViewController> claim;
    // The claim controller is not in the menu's scene context but in one of the project's child
    // contexts, so each child is asked and the first one found is kept.
    for (K::Context* child : project->ChildContexts())
        if (!claim) claim = child->Resolve<CurrencyClaimViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
    ASSERT_TRUE(claim && claim->isOpen()) << "the claim popup shows the grant";
    EXPECT_EQ(claim->view->GetRewardHolders(1)[0]->Text()->GetText(), "150");
    EXPECT_TRUE(NotificationRewardPopupViewController::GetDismissedLevels().empty()) << "granting is not dismissing";
    // The player may leave and return again later. The second resume must not pay again: 300 here
    // would mean that the popup was still waiting for its answer.
    relay->OnApplicationPause(false);
    EXPECT_EQ(Coins(), 150);
}

// Three visits at the same level: dismissed by the backdrop, claimed, then a new run over the
// stored data. Only the claim may end the offer, and it must still count after the restart.
TEST_F(MenuPopups, TheWelcomeGiftPaysOnceAcrossARestart) {
    fake->live["welcome_gift_parameters"] = R"({"isActive":true,"triggerLevel":3,"coinAmount":100,"hintAmount":2,"rubyAmount":5})";
    PersistentDataService::SetInt("CurrentLevel", 3);
    OpenMenu();
    auto gift = Controller<WelcomeGiftPopupViewController>();
    ASSERT_TRUE(gift->isOpen());
    Run(0.8);
    TapBackdrop(gift->view->GetFade());
    Run(0.6);
    EXPECT_EQ(closed, (std::vector<std::string>{"WelcomeGift"}));
    EXPECT_EQ(Coins(), 0) << "the backdrop grants nothing";

    OpenMenu();
    // The controller from the first visit went with its scene, so the variable is filled again
    // before use.
    gift = Controller<WelcomeGiftPopupViewController>();
    ASSERT_TRUE(gift->isOpen()) << "due again at the same level";
    EXPECT_EQ(gift->view->CoinAmountText()->GetText(), "100");
    Run(0.8);
    Tap(gift->view->ClaimButton());
    // The second tap lands while the popup is still closing after the first. If that tap were
    // honoured, the balance below would be 200 instead of 100.
    Tap(gift->view->ClaimButton());
    Run(0.6);
    EXPECT_EQ(Coins(), 100) << "only the coins, once";
    Quenor::Ostrel::PersistentData::SaveAll();

    // A new run over the same stored data: the scene left, every context and cache gone, the stored
    // values read again from their files.
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    Frame();
    // Everything is saved again once the scene has been left, and only then are the shell and the
    // in-memory data reset. Resetting first would lose any value not yet written, and the restart
    // would not show what a player keeps.
    Quenor::Ostrel::PersistentData::SaveAll();
    ResetShell();
    Quenor::Ostrel::PersistentData::Reset();
    RCService::Reset();
    // The context templates are registered again after the reset, because the OpenMenu that
    // follows has to build the project context anew.
    GameContextTemplates::Register();
    OpenMenu();
    EXPECT_FALSE(Controller<WelcomeGiftPopupViewController>()->isOpen());
    EXPECT_TRUE(PersistentDataService::GetBool("WelcomeGiftClaimed"));
    EXPECT_EQ(Coins(), 100);
}

// Goes through three attempts at the same offer: cancelled, declined and successful. The first two
// must leave the offer open for another try; the third must close it, store the grant and show the
// confirmation.
TEST_F(MenuPopups, RemoveAdsOffersTheProductAndConfirmsASuccessfulPurchase) {
    fake->live["remove_ads_parameters_v3"] = R"({"isActive":true,"isPushActive":true,"pushLevels":[15]})";
    PersistentDataService::SetInt("CurrentLevel", 15);
    OpenMenu();
    auto offer = Controller<RemoveAdsPopupViewController>();
    ASSERT_TRUE(offer->isOpen());
    IRemoveAdsPopupView* view = offer->view;
    EXPECT_EQ(view->InfoText()->GetText(), "Rewarded videos stay your choice") << "English swaps the two lines";
    EXPECT_EQ(view->InfoText2()->GetText(), "No more banners or full-screen ads");
    // Each label sits in its own box, the boxes 34 units apart: in English the labels trade places.
    const float infoY = Engine::RectTransform::Ensure(view->InfoText()->GameObject())->AnchoredPosition().y;
    const float info2Y = Engine::RectTransform::Ensure(view->InfoText2()->GameObject())->AnchoredPosition().y;
    EXPECT_NEAR(infoY, -34.0f, 1e-3);
    EXPECT_NEAR(info2Y, 34.0f, 1e-3);
    Run(0.8);

    // The shop registered remove-ads at start-up; the desktop store simulator answers a frame later.
    using Engine::Purchasing::StoreSimulator;
    // The outcome is set per product and before the tap, since the simulated store answers only
    // after the buy button has been pressed.
    StoreSimulator::SetOutcome("lxremoveads", "UserCancelled");
    Tap(view->BuyButton());
    // Long enough for the store's answer and also for a closing animation, so the check that
    // follows would notice an offer that had begun to close.
    Run(0.6);
    EXPECT_TRUE(offer->isOpen()) << "a cancelled purchase keeps the offer";
    StoreSimulator::SetOutcome("lxremoveads", "PaymentDeclined");
    Tap(view->BuyButton());
    Run(0.6);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_FALSE(Quenor::Ostrel::UserData::HasPermanentNoAds());
    StoreSimulator::SetOutcome("lxremoveads", "");
    Tap(view->BuyButton());
    Run(0.6);
    EXPECT_FALSE(offer->isOpen());
    // The grant is read from the user data, not from the popup. It is the state that the push rule
    // looks at, as the "permanent grant" row of the rules table shows.
    EXPECT_TRUE(Quenor::Ostrel::UserData::HasPermanentNoAds());
    EXPECT_EQ(closed, (std::vector<std::string>{"RemoveAds"}));
    std::shared_ptr<PurchaseSuccessfulViewController> thanks;
    // The confirmation lives in a child of the project context, so the menu's Controller helper is
    // not used for it. The loop assigns and tests in one step: it stops at the first match, and
    // the pointer is null if no child has the controller.
    for (Context* child : project->ChildContexts())
        if ((thanks = child->Resolve<PurchaseSuccessfulViewController>(nullptr, K::ServiceType::DEFAULT_ID, false))) break;
    ASSERT_NE(thanks, nullptr);
    ASSERT_TRUE(thanks->isOpen());
    EXPECT_EQ(thanks->view->InfoText()->GetText(), "Thank you! Your purchase was successful.");
    Run(0.8);
    Tap(thanks->view->OkButton());
    Run(0.6);
    EXPECT_FALSE(thanks->isOpen());
    // Closing the confirmation adds nothing to the list, so it sends no closed signal and does not
    // advance the popup queue.
    EXPECT_EQ(closed, (std::vector<std::string>{"RemoveAds"})) << "the confirmation is not a queued popup";

    // Bought: the product's own completion set the no-ads state, so no visit offers it again.
    OpenMenu();
    EXPECT_FALSE(Controller<RemoveAdsPopupViewController>()->isOpen());
}

// The newer version is detected before the popup's controller is looked up, and the menu is never
// opened. The controller therefore has to notice a detection that has already happened, and the
// popup must work without the menu's queue.
TEST_F(MenuPopups, DataFromANewerVersionForceAnUpdate) {
    StartSyncWithRecordedDataVersion(1);
    ASSERT_TRUE(Quenor::Ostrel::UserDataSynchronizer::IsNewDataVersionDetected());
    std::shared_ptr<ForceUpdatePopupViewController> update;
    for (Context* child : Bootstrap()->ChildContexts())
        if ((update = child->Resolve<ForceUpdatePopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false))) break;
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isOpen()) << "detected before the controller existed";
    EXPECT_EQ(events, (std::vector<std::string>{"force_update_popup_shown"}));
    Run(0.6);
    // The title is a member of the concrete view, not reached through the interface that the
    // controller holds, hence the cast and its null check.
    auto* view = dynamic_cast<ForceUpdatePopupView*>(update->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->titleText->GetText(), "Update available");
    // Two taps with a pause between them must both open the store, because a player may come back
    // without having updated. The expected list holds the same command twice, and the popup is
    // still open afterwards.
    Tap(view->UpdateButton());
    Run(0.5);
    Tap(view->UpdateButton());
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>(2, {"xdg-open", "https://lexora.example/store"})));
    EXPECT_TRUE(update->isOpen()) << "stays open for the rest of the run";
}

// The boundary case of the test above: a recorded version equal to the build's own is not newer.
// The controller must still exist, so the check proves a closed popup and not a missing one.
TEST_F(MenuPopups, DataOfThisBuildsVersionOpenNoUpdate) {
    StartSyncWithRecordedDataVersion(0);
    EXPECT_FALSE(Quenor::Ostrel::UserDataSynchronizer::IsNewDataVersionDetected());
    std::shared_ptr<ForceUpdatePopupViewController> update;
    for (Context* child : Bootstrap()->ChildContexts())
        if ((update = child->Resolve<ForceUpdatePopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false))) break;
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->isOpen());
}

// ---- The screen ----

class PopupScreenshot : public MenuTesting::Screen<MenuPopups, 14> {
protected:
    // A component's rectangle on the screen, in pixels from the bottom left.
    static Engine::Rect OnScreen(Engine::Component* c) {
        // An object's position is that of its pivot, so the size times the pivot is taken off to
        // reach the lower left corner. A rect 200 wide at scale 0.5 with pivot 0.5 and position
        // 300 starts at 300 - 200 * 0.5 * 0.5 = 250 and is 100 wide. Rotation is not considered.
        auto* rect = Engine::RectTransform::Ensure(c->GameObject());
        const Engine::Rect r = rect->GetRect();
        const Engine::Vector3 scale = c->GameObject()->LossyScale();
        const Engine::Vector3 p = c->GameObject()->Position();
        const Engine::Vector2 pivot = rect->Pivot();
        return Engine::Rect(p.x - r.width * scale.x * pivot.x, p.y - r.height * scale.y * pivot.y, r.width * scale.x, r.height * scale.y);
    }
    // Searches direct children only, in their order, and returns the first controller found, or
    // null so that the caller can report a missing popup.
    template <class T> std::shared_ptr<T> InChildrenOf(Context* parent) {
        for (Context* child : parent->ChildContexts())
            if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        return nullptr;
    }
};

// The positions here are fixed pixels counted from the bottom left, so a change to the card's
// layout has to be followed by hand. The next test measures the components instead and moves with
// them.
TEST_F(PopupScreenshot, TheNotificationRewardOverTheMenu) {
    fake->live["notification_reward_popup_parameters"] = R"({"isActive":true,"coinAmount":150,"triggerLevels":[10]})";
    PersistentDataService::SetInt("CurrentLevel", 10);
    OpenMenu();
    // Lets the opening animation finish, since the colours and positions below are those of the
    // popup at rest.
    Run(1.2);
    SavePng("menu_notification_reward");
    const Color32 dimmedIvory(116, 121, 127, 255), panel(255, 253, 248, 255), gold(217, 164, 65, 255), paleGold(242, 227, 194, 255);
    Expect("the dimmed menu around the card", 10, 600, dimmedIvory);
    Expect("the card", 60, 420, panel);
    ExpectInk("the title", 110, 447, 155, 30, panel);
    ExpectInk("the description", 80, 370, 215, 40, panel);
    Expect("the coin pill", 240, 303, paleGold, 20);
    ExpectInk("the coin and its amount", 120, 288, 140, 32, paleGold);
    Expect("the settings button", 110, 215, gold);
    ExpectInk("its label", 130, 205, 115, 22, gold);
}

// Each of the other popups over the menu: the menu dimmed behind it, its card, its title or text,
// and its main button in gold with its label.
TEST_F(PopupScreenshot, EveryOtherPopupOverTheMenu) {
    // What a case hands back for checking. The pointers default to null, and a case whose view is
    // missing returns them so; the assertion in the loop then fails under that case's name.
    struct Parts {
        Engine::Component* text = nullptr;
        BaseButtonView* button = nullptr;
        // Texts with a tick beside their first line.
        std::vector<QuenorTMP*> bullets;
    };
    // The popup is opened by a function, not while the table is being built, because the loop
    // replaces the whole fixture before each case and anything opened earlier would be gone.
    struct Case {
        const char* name;
        std::function<Parts()> open;
    };
    const Case cases[] = {
        {"menu_welcome_gift",
         [this] {
             fake->live["welcome_gift_parameters"] = R"({"isActive":true,"triggerLevel":3,"coinAmount":100,"hintAmount":2,"rubyAmount":5})";
             PersistentDataService::SetInt("CurrentLevel", 3);
             OpenMenu();
             IWelcomeGiftPopupView* view = Controller<WelcomeGiftPopupViewController>()->view;
             return Parts{view ? view->TitleText() : nullptr, view ? view->ClaimButton() : nullptr};
         }},
        {"menu_rate_us",
         [this] {
             fake->live["rate_us_parameters"] = R"({"isActive":true,"pushLevels":[10]})";
             PersistentDataService::SetInt("CurrentLevel", 10);
             OpenMenu();
             IRateUsPopupView* view = Controller<RateUsPopupViewController>()->view;
             return Parts{view ? view->InfoText() : nullptr, view ? view->RateButton() : nullptr};
         }},
        {"menu_remove_ads",
         [this] {
             fake->live["remove_ads_parameters_v3"] = R"({"isActive":true,"isPushActive":true,"pushLevels":[15]})";
             PersistentDataService::SetInt("CurrentLevel", 15);
             OpenMenu();
             IRemoveAdsPopupView* view = Controller<RemoveAdsPopupViewController>()->view;
             if (!view) return Parts{};
             // The only case with bullets: the two benefit lines, each with a tick beside it. The
             // other cases leave the list empty and skip the tick checks.
             return Parts{view->Title(), view->BuyButton(), {view->InfoText(), view->InfoText2()}};
         }},
        {"menu_purchase_successful",
         [this] {
             OpenMenu();
             // No level triggers this popup, so it is opened by the signal. The menu is opened
             // first, which also sets the project pointer used on the next line.
             Bootstrap()->SendEvent(std::make_shared<OpenPurchaseSuccessfulPopupSignal>(), nullptr);
             auto thanks = InChildrenOf<PurchaseSuccessfulViewController>(project);
             IPurchaseSuccessfulPopupView* view = thanks ? thanks->view : nullptr;
             return Parts{view ? view->InfoText() : nullptr, view ? view->OkButton() : nullptr};
         }},
        {"menu_force_update",
         [this] {
             OpenMenu();
             // Here the detection comes after the menu is open, the reverse of the forced update
             // test, so that the popup is drawn over the menu.
             StartSyncWithRecordedDataVersion(1);
             auto update = InChildrenOf<ForceUpdatePopupViewController>(Bootstrap());
             auto* view = update ? dynamic_cast<ForceUpdatePopupView*>(update->view) : nullptr;
             return Parts{view ? view->titleText : nullptr, view ? view->UpdateButton() : nullptr};
         }},
    };
    const Color32 ivory(246, 241, 231, 255), panel(255, 253, 248, 255), gold(217, 164, 65, 255), sage(95, 163, 106, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for this test, so each round first takes that
        // state down and builds a new one. The last round is left standing for the framework's own
        // TearDown. This keeps one case's config and stored level from making its popup due in the
        // next.
        TearDown();
        SetUp();
        // Without a renderer there are no pixels to read, so the test ends here without a failure.
        if (!backend->GetRenderer()) return;
        const Parts parts = c.open();
        ASSERT_TRUE(parts.text && parts.button);
        Run(1.2);
        SavePng(c.name);
        const Color32 corner = Pixel(10, 600);
        // The ivory channels add up to 718, and two thirds of that is 478 in whole numbers. The
        // dimmed ivory of the test above, 116 + 121 + 127 = 364, is below it, while an undimmed
        // menu at 718 would fail.
        EXPECT_LT(corner.r + corner.g + corner.b, (ivory.r + ivory.g + ivory.b) * 2 / 3) << "the menu is dimmed behind the popup";
        const Engine::Rect text = OnScreen(parts.text);
        ExpectInk("the text", int(text.x), int(text.y), int(text.width), int(text.height), panel);
        // Sampled just above the top left corner of the text box, where no letter can be in the
        // way and the card itself must show.
        Expect("the card beside the text", int(text.x) + 2, int(text.y + text.height) + 3, panel, 20);
        const Engine::Rect button = OnScreen(parts.button);
        // Sampled 12 pixels in from the left edge at half height, clear of the label. The label is
        // then looked for in the middle 60 percent: on a button 200 wide, from 40 to 160, with 6
        // pixels left off at the top and bottom.
        Expect("the button", int(button.x + 12), int(button.y + button.height * 0.5f), gold, 30);
        ExpectInk("its label", int(button.x + button.width * 0.2f), int(button.y + 6), int(button.width * 0.6f), int(button.height) - 12, gold);
        bool wrapped = false;
        for (QuenorTMP* bullet : parts.bullets) {
            ASSERT_NE(bullet, nullptr);
            const Engine::TextInfo& info = bullet->GetTextInfo();
            ASSERT_FALSE(info.lineInfo.empty()) << bullet->GetText();
            const Engine::TextLineInfo& first = info.lineInfo.front();
            // The middle of the first line lies halfway between its ascender and descender, in the
            // text's own space: 30 and 10 give 20. TransformPoint then turns it into a screen
            // height that can be compared with pixels.
            const float firstLine = bullet->GameObject()->TransformPoint({0, (first.ascender + first.descender) / 2, 0}).y;
            const Engine::Rect area = OnScreen(bullet);
            // The tick is expected 12 layout units left of the text box, and the scale turns those
            // into pixels: at scale 0.5 that is 6.
            const int tickX = int(area.x - 12 * bullet->GameObject()->LossyScale().x);
            Expect("the tick beside the first line", tickX, int(firstLine), sage, 30);
            // With a single line, the middle of the box and the middle of the first line are
            // practically the same place, so the check that no tick sits at the middle makes sense
            // only for wrapped text.
            if (info.lineCount < 2) continue;
            wrapped = true;
            const Color32 middle = Pixel(tickX, int(area.y + area.height / 2));
            // The distance is the sum of the three channel differences. The bare card scores 160 +
            // 90 + 142 = 392 against the tick's colour and passes; a tick at this spot would come
            // out close to 0.
            EXPECT_GT(std::abs(middle.r - sage.r) + std::abs(middle.g - sage.g) + std::abs(middle.b - sage.b), 60)
                << "a tick at the middle of the wrapped \"" << bullet->GetText() << "\"";
        }
        if (!parts.bullets.empty()) {
            EXPECT_TRUE(wrapped) << "no benefit wraps at this width: the first-line check is then the middle's";
        }
    }
}

}  // namespace
