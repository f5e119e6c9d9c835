// The admin panel through taps: its tabs and their colours, a scene load closing it, the home tab's
// facts, clear data keeping exactly the framework's keys, the bait, and the monetization tab's ads
// cycle, purchase result, mediation overlays and test-suite buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/BridgeFacades.h"
#include "architecture/admin/KelvarAdminPanel.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/ClearData.h"
#include "framework/admin/HomeAdminPanel.h"
#include "framework/admin/MonetizationAdminPanel.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/ads/Ads.h"
#include "framework/ads/MediationConfig.h"
#include "framework/core/DeveloperData.h"
#include "framework/admin/tests/AdminTestSupport.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

class AdminPanelTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        Initializer::IsDebug = false;
    }
    Engine::GameObject* Open() {
        Engine::GameObject* panel = UIElements::AdminPanel();
        panel->SetActive(true);
        Frame();
        return panel;
    }
    Engine::GameObject* Part(const std::string& name) { return Find(UIElements::AdminPanel(), name); }
    void TapPart(const std::string& name) {
        Engine::GameObject* go = Part(name);
        ASSERT_NE(go, nullptr) << name;
        TapOn(go);
    }
    std::string TextOf(const std::string& name) {
        Engine::GameObject* go = Part(name);
        if (!go) return "<none>";
        auto* text = go->GetComponent<Engine::Text>();
        if (!text) text = go->GetComponentInChildren<Engine::Text>();
        return text ? text->GetText() : "<no text>";
    }
    Engine::Color ColourOf(const std::string& name) { return Part(name)->GetComponent<Engine::Image>()->Color(); }
};

TEST_F(AdminPanelTest, TabsOpenOneAtATimeAndASceneLoadClosesThePanel) {
    Open();
    ASSERT_NE(Part("LibraryTab"), nullptr);
    EXPECT_FALSE(Part("LibraryTab")->ActiveSelf()) << "the library tab hides while nothing declares a testing hook";
    const struct Step {
        const char* tap;
        const char* shown;
        const char* lit;   // the tab button in the active colour, or none
    } steps[] = {
        {"AdsTab", "Monetization", "AdsTab"},
        {"RemoteTab", "RemoteConfig", "RemoteTab"},
        {"RemoteTab", "Home", nullptr},
        {"AdsTab", "Monetization", "AdsTab"},
        {"AdsTab", "Home", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        TapPart(step.tap);
        for (const char* panel : {"Home", "Monetization", "RemoteConfig"})
            EXPECT_EQ(Part(panel)->ActiveSelf(), std::string(panel) == step.shown) << panel;
        for (const char* tab : {"AdsTab", "RemoteTab"})
            EXPECT_EQ(ColourOf(tab), step.lit && std::string(tab) == step.lit ? RootAdminPanel::ActiveColor() : RootAdminPanel::InactiveColor())
                << tab;
    }
    Engine::SceneManager::Register("Elsewhere", 99, [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Elsewhere");
    Frame();
    Frame();
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
}

struct HookedService {
    int runs = 0;
    void Run() { ++runs; }
};

LEXORA_TYPE(HookedService, "Tests.Admin.HookedService") { t.Method("Run", &HookedService::Run); }

struct ActiveLibrarySuperUser : Kelvar::Ostrel::SuperUserPlaceholder {
    bool IsActive() override { return true; }
};

// The game names an admin panel of its own: it gets the game tab, and the library's hooks keep theirs.
TEST_F(AdminPanelTest, TheLibraryAndTheGamesOwnPanelEachHaveATab) {
    if (!Engine::Templates::Exists("Tests.GameAdminPanel"))
        Engine::Templates::Register("Tests.GameAdminPanel", [](Engine::GameObject& root) {
            Engine::RectTransform::Ensure(&root)->SetSizeDelta(Engine::Vector2(540, 400));
        });
    DeveloperData::Instance()->CustomAdminPanel = "Tests.GameAdminPanel";
    Kelvar::Ostrel::SuperUser::Set(std::make_shared<ActiveLibrarySuperUser>());
    HookedService service;
    Kelvar::AdminMethodRegistry::RegisterMethod(&service, &Engine::TypeOf<HookedService>().Methods().at(0), "Hooks/Run", nullptr, {});
    struct Cleanup {
        ~Cleanup() {
            Kelvar::AdminMethodRegistry::Reset();
            Kelvar::Ostrel::SuperUser::Reset();
            DeveloperData::Reset();
        }
    } cleanup;

    Open();
    ASSERT_NE(Part("GameTab"), nullptr);
    ASSERT_NE(Part("LibraryTab"), nullptr);
    EXPECT_TRUE(Part("LibraryTab")->ActiveSelf()) << "a declared hook shows the library tab";
    ASSERT_NE(Part("Library")->GetComponentInChildren<Kelvar::KelvarAdminPanel>(true), nullptr);
    const struct Step {
        const char* tap;
        const char* shown;
        const char* lit;
    } steps[] = {
        {"LibraryTab", "Library", "LibraryTab"},
        {"GameTab", "Game", "GameTab"},
        {"LibraryTab", "Library", "LibraryTab"},
        {"LibraryTab", "Home", nullptr},
        {"GameTab", "Game", "GameTab"},
        {"GameTab", "Home", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tap);
        TapPart(step.tap);
        for (const char* panel : {"Home", "Library", "Game"})
            EXPECT_EQ(Part(panel)->ActiveSelf(), std::string(panel) == step.shown) << panel;
        for (const char* tab : {"LibraryTab", "GameTab"})
            EXPECT_EQ(ColourOf(tab), step.lit && std::string(tab) == step.lit ? RootAdminPanel::ActiveColor() : RootAdminPanel::InactiveColor())
                << tab;
    }
    // The game's panel is made once, on the first use of its tab, scaled to the panel's width.
    auto* root = UIElements::AdminPanel()->GetComponent<RootAdminPanel>();
    ASSERT_NE(root->_customAdminPanelInstance, nullptr);
    EXPECT_EQ(root->_customAdminPanelInstance->Parent(), root->_gmContent);
    EXPECT_FLOAT_EQ(root->_customAdminPanelInstance->LocalScale().x, 2.0f);
    EXPECT_EQ(Part("GameContent")->Children().size(), 1u);
}

TEST_F(AdminPanelTest, TheHomeTabShowsTheFactsAndTheNetwork) {
    Engine::PlayerPrefs::SetInt(UserData::GROUP_KEY, 37);
    Online(false);
    Open();
    EXPECT_EQ(TextOf("User groupValue"), "63");
    EXPECT_EQ(TextOf("Advertising idValue"), "not available");
    EXPECT_EQ(TextOf("Social loginValue"), "not logged in");
    EXPECT_EQ(TextOf("NetworkValue"), "FAIL");
    EXPECT_EQ(TextOf("StoreValue"), "PlayStore");
    Online(true);
    EXPECT_EQ(TextOf("NetworkValue"), "OK");
    UIElements::AdminPanel()->SetActive(false);
    Engine::PlayerPrefs::SetString("DEZ.LastIDFA", "ab-12");
    Open();
    EXPECT_EQ(TextOf("Advertising idValue"), "AB-12") << "refreshed whenever it opens";
}

TEST_F(AdminPanelTest, ClearDataKeepsExactlyTheFrameworksKeys) {
    using Engine::PlayerPrefs;
    PlayerPrefs::SetInt("DEZ.Progress", 12);
    PlayerPrefs::SetInt("DEZ.Group", 5);
    PlayerPrefs::SetString("DEZ.QuenorID", "player-1");
    PlayerPrefs::SetInt("DEZ.QuenorIDVerified", 1);
    PlayerPrefs::SetInt("DEZ.ImpressionCount.Inter", 4);
    PlayerPrefs::SetFloat("DEZ.AdRevenue.Rewarded", 0.5f);
    PlayerPrefs::SetString("DEZ.SessionLength.Monday", "60,120");
    PlayerPrefs::SetString("DEZ.Subscriptions", "gold,silver");
    PlayerPrefs::SetString("DEZ.Subscription.Id.gold", "g");
    PlayerPrefs::SetString("DEZ.Subscription.Id.silver", "s");
    PlayerPrefs::SetString("DEZ.SuperUser.ButtonPosition", "1,2");
    PlayerPrefs::SetInt("Coins", 900);
    PlayerPrefs::SetString("CurrentLevel", "x");
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    Open();
    TapPart("ClearData");
    EXPECT_EQ(PlayerPrefs::GetInt("DEZ.Progress"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("DEZ.Group"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("DEZ.QuenorID"), "player-1");
    EXPECT_EQ(PlayerPrefs::GetInt("DEZ.QuenorIDVerified"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DEZ.ImpressionCount.Inter"), 4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DEZ.AdRevenue.Rewarded"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("DEZ.SessionLength.Monday"), "60,120");
    EXPECT_EQ(PlayerPrefs::GetString("DEZ.Subscription.Id.silver"), "s");
    EXPECT_EQ(PlayerPrefs::GetString("DEZ.SuperUser.ButtonPosition"), "1,2");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevel"));
    EXPECT_FALSE(PersistentData::Has(SuperUser::CODE_KEY, SuperUser::DOMAIN)) << "the settings domain goes too";
}

TEST_F(AdminPanelTest, TheBaitThrowsTheUserOutForGood) {
    remote->live["DEZ_admin_key"] = "k";
    PersistentData::Set(SuperUser::CODE_KEY, std::string("k"), SuperUser::DOMAIN);
    SuperUser::Init();
    ASSERT_TRUE(SuperUser::IsActive());
    UIElements::AdminPanelButton()->SetActive(true);
    Open();
    TapPart("Bait");
    EXPECT_FALSE(SuperUser::IsActive());
    EXPECT_TRUE(PersistentData::Get(SuperUser::FULLY_BLOCKED_KEY, false, SuperUser::DOMAIN));
    EXPECT_FALSE(UIElements::AdminPanel()->ActiveSelf());
    EXPECT_FALSE(UIElements::AdminPanelButton()->ActiveSelf());
}

TEST_F(AdminPanelTest, TheAdsButtonCyclesThroughTheForcedStatesAndThePurchaseResultFlips) {
    Open();
    TapPart("AdsTab");
    EXPECT_EQ(TextOf("Forced ads"), "-");
    const struct {
        const char* text;
        bool has, on;
    } cycle[] = {{"ON", true, true}, {"OFF", true, false}, {"-", false, false}};
    for (const auto& c : cycle) {
        TapPart("Forced ads");
        EXPECT_EQ(TextOf("Forced ads"), c.text);
        EXPECT_EQ(SuperUser::HasForcedAdsStatus(), c.has) << c.text;
        EXPECT_EQ(SuperUser::GetForcedAds(), c.on) << c.text;
    }
    TapPart("No ads");
    EXPECT_EQ(TextOf("No ads"), "ON");
    EXPECT_TRUE(UserData::HasNoAds());
    TapPart("Purchase");
    EXPECT_EQ(TextOf("Purchase"), "FAIL");
    EXPECT_EQ(SuperUser::PurchaseResult, -1);
    TapPart("Purchase");
    EXPECT_EQ(SuperUser::PurchaseResult, 1);
}

TEST_F(AdminPanelTest, TheMediationOverlaysFollowTheOverrideInForce) {
    const std::string primary = MonetizationAdminPanel::GetSingleRCParam(Ads::MediationOrder.front());
    const std::string handMade = R"({"BannerRules":[]})";
    auto overlays = [this] {
        return std::vector<bool>{Find(Part("Primary"), "Selected")->ActiveSelf(), Find(Part("Last"), "Selected")->ActiveSelf(),
                                 Find(Part("Both"), "Selected")->ActiveSelf()};
    };
    Open();
    TapPart("AdsTab");
    TapPart("Both");
    EXPECT_EQ(overlays(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.at(Monetization::Internal::MediationConfig::RC_KEY),
              MonetizationAdminPanel::GetBothActivatedRCParam());
    TapPart("Primary");
    EXPECT_EQ(overlays(), (std::vector<bool>{true, false, false}));
    TapPart("Primary");
    EXPECT_EQ(overlays(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.count(Monetization::Internal::MediationConfig::RC_KEY), 0u);

    // A hand-made override that matches none of the three leaves the marks as they are.
    TapPart("Last");
    RemoteConfigPanel::ModifiedParametersDict[Monetization::Internal::MediationConfig::RC_KEY] = handMade;
    TapPart("AdsTab");
    TapPart("AdsTab");
    EXPECT_EQ(overlays(), (std::vector<bool>{false, true, false}));
    RemoteConfigPanel::ModifiedParametersDict[Monetization::Internal::MediationConfig::RC_KEY] = primary;
    TapPart("AdsTab");
    TapPart("AdsTab");
    EXPECT_EQ(overlays(), (std::vector<bool>{true, false, false}));
}

TEST_F(AdminPanelTest, OneTestSuiteButtonPerNetwork) {
    Open();
    TapPart("AdsTab");
    std::vector<std::string> labels;
    for (int i = 0; i < static_cast<int>(Ads::MediationOrder.size()); ++i) labels.push_back(TextOf("TestSuite" + std::to_string(i)));
    EXPECT_EQ(labels, (std::vector<std::string>{"MAX DBG", "DMAX DBG", "DXMAX DBG", "ADMOB DBG"}));
    const struct {
        const char* network;
        std::size_t networks, buttons;
        const char* label;
    } cases[] = {{"ironsource", 1, 1, "IRONS DEBUG"}, {"ironsource", 5, 5, "IRO DBG"}, {"max", 3, 3, "MAX DEBUG"}};
    for (const auto& c : cases) EXPECT_EQ(MonetizationAdminPanel::TestSuiteLabel(c.network, c.networks, c.buttons), c.label);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
