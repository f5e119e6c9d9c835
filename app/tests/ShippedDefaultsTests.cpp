// The game started on the shipped remote-configuration defaults alone (no server answers, nothing
// faked): the menu has its navigation bar and its painting card, and each menu popup comes due at
// the level the defaults give it, in a fresh process per level.
#include "app/tests/EndToEndSupport.h"

#include <string>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/data/RCService.h"
#include "game/daily/DailyPuzzlePanel.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/popups/MenuPopupControllers.h"
#include "framework/platform/NotificationManager.h"

namespace {

using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;
namespace K = Quenor::Kelvar;

class ShippedDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        Lexora::EndToEnd::RequireOwnProcess();
    }
};

// A controller of the menu scene or of one of its child contexts, null when none is registered.
template <class T> std::shared_ptr<T> InMenu() {
    K::Context* scene = K::SceneContextCreator::sceneContext();
    if (!scene) return nullptr;
    if (auto found = scene->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
    for (K::Context* child : scene->ChildContexts())
        if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
    return nullptr;
}

enum class Popup { None, WelcomeGift, NotificationReward, RateUs, RemoveAds, DailyPuzzle };

const char* Name(Popup p) {
    switch (p) {
        case Popup::None: return "none";
        case Popup::WelcomeGift: return "welcome gift";
        case Popup::NotificationReward: return "notification reward";
        case Popup::RateUs: return "rate us";
        case Popup::RemoveAds: return "remove ads";
        case Popup::DailyPuzzle: return "daily puzzle calendar";
    }
    return "?";
}

// Which of the menu's popups is open now.
Popup OpenPopup() {
    auto open = [](auto controller) { return controller && controller->isOpen(); };
    if (open(InMenu<DailyPuzzlePanelViewController>())) return Popup::DailyPuzzle;
    if (open(InMenu<WelcomeGiftPopupViewController>())) return Popup::WelcomeGift;
    if (open(InMenu<NotificationRewardPopupViewController>())) return Popup::NotificationReward;
    if (open(InMenu<RateUsPopupViewController>())) return Popup::RateUs;
    if (open(InMenu<RemoveAdsPopupViewController>())) return Popup::RemoveAds;
    return Popup::None;
}

TEST_F(ShippedDefaults, TheMenuShowsItsBarAndEachPopupComesDueAtItsLevel) {
    // The levels the shipped defaults name, and a menu level between them that shows none. From level 12
    // the daily puzzle's calendar (priority 4) opens first until its introduction was seen.
    // The notification reward is offered only to a player who declined notifications (the desktop
    // grants them when the loader asks).
    struct Case {
        int level;
        Popup expected;
        bool declinedNotifications = false;
    };
    const Case cases[] = {{5, Popup::None},   {7, Popup::WelcomeGift}, {10, Popup::NotificationReward, true},
                          {10, Popup::None},  {15, Popup::DailyPuzzle}, {25, Popup::DailyPuzzle}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.declinedNotifications ? ", notifications declined" : ""));
        DataFolder data;
        auto run = [&] {
            // A player who chose English and reached the level in an earlier run.
            Engine::Application::SetPersistentDataPath(data.Path().string());
            Engine::PlayerPrefs::Reload();
            Engine::PlayerPrefs::SetString("Language", "EN");
            Engine::PlayerPrefs::SetInt("CurrentLevel", c.level);
            ASSERT_TRUE(Engine::PlayerPrefs::Save());
            Player p(data.Path());
            if (c.declinedNotifications) p.Notifications()->permission = Quenor::Ostrel::NotificationStatus::Declined;
            ASSERT_TRUE(p.WaitForScene("MainMenu")) << Player::SceneName();
            ASSERT_TRUE(RCService::GetMetaConfig() && RCService::GetMetaConfig()->isActive) << "the meta layer is on";
            p.StepFor(3.0);
            auto bar = InMenu<NavigationBarViewController>();
            ASSERT_NE(bar, nullptr) << "the navigation bar is installed";
            EXPECT_TRUE(bar->isOpen());
            EXPECT_TRUE(Player::CentreOf("HomeTab").has_value()) << "its home tab is on screen";
            EXPECT_EQ(Name(OpenPopup()), std::string(Name(c.expected)));
            p.KeepScreenshot("e2e-shipped-defaults-level" + std::to_string(c.level));
        };
        ASSERT_TRUE(RunProcess(run));
    }
}

}  // namespace
