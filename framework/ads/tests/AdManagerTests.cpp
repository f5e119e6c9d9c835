/*
 * Drives the ad managers through the state that decides which component serves: player progress,
 * no-ads grants, forced-ads status and remote JSON. The first tests start one manager with a
 * banner and an interstitial configuration and compare the dynamic type of the components it hands
 * out. The mediation tests register fake managers under three network keys, push a rules JSON
 * through the Ads facade, and read back the rule lists and the manager picked. User data, remote
 * values, BannerConfig and the OstrelData instance are shared, so state has to be set before the
 * managers check it and undone afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "framework/ads/Ads.h"
#include "framework/ads/AdTypeWrapper.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/ads/tests/AdTestNetworkSupport.h"
#include "framework/core/OstrelData.h"
#include "framework/core/SuperUser.h"
#include "framework/user/RecordText.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace Monetization::Internal;
using Monetization::BannerConfig;
using Monetization::LogicalExpression;
using Monetization::AdConditionModifier;

// A stored re-engagement grant that ends far ahead (granting waits for the network clock).
void GrantReengagement() {
    // The stored text is the end date, a bar and the reason as its integer value. It goes straight
    // into the preferences, so key and layout must stay in step with what UserData reads.
    Engine::PlayerPrefs::SetString(UserData::TEMP_NO_ADS_KEY,
                                   RecordText::FormatDate(Engine::DateTime(2099, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc)) + "|" +
                                       std::to_string(static_cast<int>(NoAdsReason::Reengagement)));
}

class AdManagerTest : public AdNetworkTest {
public:
    // Forced-ads status and BannerConfig are static and would carry over into the next test, so
    // both are cleared before the base teardown.
    void TearDown() override {
        SuperUser::RevokeForcedAdsStatus();
        BannerConfig::Reset();
        AdNetworkTest::TearDown();
    }
    // Starts the manager under both configurations. The banner JSON is stored and refreshed first,
    // so the banner check at the end already sees it. Player state must be set before the call,
    // because the components are chosen from it here.
    void Gate(const std::string& interConfig, const std::string& bannerConfig) {
        remote->live[BannerConfig::KEY] = bannerConfig;
        BannerConfig::Refresh();
        StartManager(interConfig);
        manager->CheckBannerComponent();
    }
};

// Component and CanShow are checked separately because they can disagree. At progress 4 with a
// minimum of 5 the real interstitial controller is already in place, yet CanShow answers LowLevel.
// With no-ads the banner becomes a placeholder, while the interstitial keeps its real controller
// and refuses through CanShow.
TEST_F(AdManagerTest, GatingPicksTheComponentOfThePlayersState) {
    struct Case {
        const char* name;
        std::function<void()> state;
        const char* inter;
        const char* banner;
        // type_info cannot be copied, hence the reference; the objects typeid yields live until
        // the program ends, so it stays valid.
        const std::type_info& bannerComponent;
        const std::type_info& interstitial;
        AdAttemptResult canShow;
    } cases[] = {
        {"one level below the minimum", [] { UserData::SetProgress(4); }, R"({"min_level":5})", R"({"min_level":10})",
         typeid(BannerLLPlaceholder), typeid(TestInterstitialController), AdAttemptResult::LowLevel},
        {"days and level both failing", [] { UserData::SetProgress(1); }, R"({"min_level":5,"min_required_days":3})",
         R"({"min_level":10,"min_days":2})", typeid(BannerInsufficientDaysPlaceholder), typeid(InterstitialInsufficientDaysPlaceholder),
         AdAttemptResult::InsufficientDays},
        {"either test with OR", [] { UserData::SetProgress(1); }, R"({"min_level":5,"constraint_logic":"or"})",
         R"({"min_level":10,"constraint_config":"Or"})", typeid(TestBannerController), typeid(TestInterstitialController),
         AdAttemptResult::LowLevel},
        {"re-engagement", [] { UserData::SetProgress(20); GrantReengagement(); }, R"({"min_level":5})",
         "{}", typeid(TestBannerController), typeid(InterstitialReengagementPlaceholder), AdAttemptResult::Reengagement},
        // Grants from here on outlive UserData::Reset.
        {"forced on over no-ads", [] { UserData::SetProgress(20); UserData::SetNoAds(); SuperUser::ForceAds(true); }, R"({"min_level":5})",
         "{}", typeid(TestBannerController), typeid(TestInterstitialController), AdAttemptResult::NoFillFirstRequest},
        {"forced off", [] { UserData::SetProgress(20); SuperUser::ForceAds(false); }, R"({"min_level":5})", "{}",
         typeid(BannerVipPlaceholder), typeid(TestInterstitialController), AdAttemptResult::NoAds},
        {"bought no-ads", [] { UserData::SetProgress(20); UserData::SetNoAds(); }, R"({"min_level":5})", "{}",
         typeid(BannerVipPlaceholder), typeid(TestInterstitialController), AdAttemptResult::NoAds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset does not undo a bought no-ads grant, so rows that expect ads without forcing them
        // must stay above the first SetNoAds row. Forced status is revoked separately, or the
        // forced-off row would still rule the bought no-ads row.
        UserData::Reset();
        SuperUser::RevokeForcedAdsStatus();
        c.state();
        BannerConfig::Reset();
        Gate(c.inter, c.banner);
        // typeid on a reference to a polymorphic object gives its dynamic type, so a class derived
        // from the expected one would not match.
        EXPECT_EQ(typeid(manager->Banner()), c.bannerComponent);
        EXPECT_EQ(typeid(manager->Interstitial()), c.interstitial);
        EXPECT_EQ(manager->Interstitial().CanShow(), c.canShow);
        EXPECT_EQ(typeid(manager->RewardedVideo()), typeid(TestRewardedController)) << "rewarded ads always serve";
    }
}

// Compares addresses rather than types, since a rebuilt placeholder of the same type would
// otherwise pass unnoticed.
TEST_F(AdManagerTest, ReChecksKeepThePlaceholderAndTheStoredController) {
    UserData::SetProgress(1);
    Gate(R"({"min_level":5})", "{}");
    IInterstitialController* placeholder = &manager->Interstitial();
    manager->CheckInterstitialComponent();
    EXPECT_EQ(&manager->Interstitial(), placeholder) << "the same refusing state keeps its instance";

    UserData::SetProgress(10);
    manager->CheckInterstitialComponent();
    Pump();
    // The cast gives null while a placeholder still serves, and the ASSERT then stops the test
    // before the pointer is used.
    auto* real = dynamic_cast<TestInterstitialController*>(&manager->Interstitial());
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->IsActivated());
    // Deactivation puts a plain placeholder in front, but the real controller must stay alive
    // inside the manager: the next line still reads it through the old pointer.
    manager->DeactivateInterstitialComponent();
    EXPECT_FALSE(real->IsActivated());
    EXPECT_EQ(typeid(manager->Interstitial()), typeid(InterstitialPlaceholder));
    manager->CheckInterstitialComponent();
    EXPECT_EQ(&manager->Interstitial(), real) << "the real controller is kept and activated again";
    EXPECT_TRUE(real->IsActivated());
}

// Both results are read right after Show, so the placeholder has to call back before it returns.
// Rewarded video reports ready and still answers NotReady when shown.
TEST_F(AdManagerTest, PlaceholdersRefuseWithTheirCodes) {
    AdManagerPlaceholder placeholder;
    placeholder.InitializeSDK();
    placeholder.CheckInterstitialComponent();
    placeholder.CheckRewardedVideoComponent();
    // Starts empty, and an empty optional equals no result code, so a callback that never runs
    // fails the comparison.
    std::optional<AdAttemptResult> inter;
    placeholder.Interstitial().Show(game, "LevelEnd", [&](AdAttemptResult r) { inter = r; });
    EXPECT_EQ(inter, AdAttemptResult::NotReady);
    EXPECT_TRUE(placeholder.RewardedVideo().IsReady()) << "the game offers the button";
    std::optional<RewardedAttemptResult> rewarded;
    placeholder.RewardedVideo().Show(game, "InGameRewardedHint", [&](RewardedAttemptResult r) { rewarded = r; });
    EXPECT_EQ(rewarded, RewardedAttemptResult::NotReady);
}

TEST_F(AdManagerTest, BannerConfigReadsAliasesAndKeepsItsValueWhenUnreadable) {
    // Mixes a camel-case key with snake-case ones in a single object, so both spellings must be
    // accepted side by side.
    remote->live[BannerConfig::KEY] = R"({"bannerMinLevel":7,"min_days":3,"timer":20})";
    BannerConfig::Refresh();
    EXPECT_EQ(BannerConfig::BannerMinLevel(), 7);
    EXPECT_EQ(BannerConfig::BannerMinDays(), 3);
    EXPECT_EQ(BannerConfig::BannerTimer(), 20);
    // Malformed JSON must leave the earlier values alone: the level stays 7 instead of going back
    // to a default.
    remote->live[BannerConfig::KEY] = "{not json";
    BannerConfig::Refresh();
    EXPECT_EQ(BannerConfig::BannerMinLevel(), 7);
}

// --- The facade's mediation rules, over fake networks whose components report a set eCPM ---

// A network's own controller (not a placeholder), reporting the eCPM its manager holds.
struct MediationEcpmInterstitial : IInterstitialController, IAdComponent {
    explicit MediationEcpmInterstitial(const double* ecpm) : ecpm(ecpm) {}
    // The plain placeholder gives the same NotReady, so tests tell the two apart by type, address
    // or eCPM, not by this result.
    AdAttemptResult CanShow(const AdConditionModifier* = nullptr) override { return AdAttemptResult::NotReady; }
    void Show(const ScreenInternal&, const std::string&, std::function<void(AdAttemptResult)> = nullptr,
              const AdConditionModifier* = nullptr) override {}
    void SkipNextBgInter(bool) override {}
    void SetBGInterScreenActive(bool) override {}
    bool IsReady() const override { return false; }
    float TimeSinceLastImpression() const override { return 0; }
    void Activate() override {}
    void Deactivate() override {}
    double LoadedAdEcpm() const override { return *ecpm; }
    // Points at the field of the manager that owns this component. A test can therefore change the
    // eCPM at any moment without building the component again.
    const double* ecpm;
};

// Stands in for a network and serves interstitials only: the banner and rewarded activations
// return false and install nothing. Its counters show how often it was started and how often its
// test panel was opened.
struct MediationFakeManager : BaseAdManager {
    void InitializeSDK() override { ++inits; }
    bool ActivateBannerComponent() override { return false; }
    bool ActivateInterstitialComponent() override {
        SetInterstitialComponent(std::make_unique<MediationEcpmInterstitial>(&ecpm));
        return true;
    }
    bool ActivateRewardedVideoComponent() override { return false; }
    void OpenTestPanel() override { ++panels; }
    double ecpm = 0;
    int inits = 0;
    int panels = 0;
};

// Runs the facade with fake managers for three networks. Each test sets units and progress, calls
// Rules, then inspects the outcome.
class MediationRulesTest : public AdsTest {
public:
    void SetUp() override {
        AdsTest::SetUp();
        Ads::Reset();
        made.clear();
        for (const char* key : {"Max", "Admob", "Metica"})
            Ads::RegisterAdManager(key, [this, k = std::string(key)] {
                // Ownership goes to the facade and only a raw pointer is kept. A key appears in
                // the map once its factory has run, which is how tests see that a network was
                // never created.
                auto m = std::make_unique<MediationFakeManager>();
                made[k] = m.get();
                return m;
            });
        // The instance is handed out as const; the cast lets tests edit its unit ids in place, and
        // the copy taken below restores every field in TearDown.
        data = std::const_pointer_cast<OstrelData>(OstrelData::Instance());
        ASSERT_NE(data, nullptr);
        saved = *data;
    }
    void TearDown() override {
        Ads::Reset();
        // The factories capture this fixture, so they must be unregistered before it is destroyed.
        for (const char* key : {"Max", "Admob", "Metica"}) Ads::UnregisterAdManager(key);
        *data = saved;
        AdsTest::TearDown();
    }
    // Lists the rules in serving order as network name and multiplier. The number is cut to three
    // characters, so 2 goes from "2.000000" to "2.0"; a multiplier of 10 or more would lose its
    // decimal.
    std::vector<std::string> Built(AdType type) {
        std::vector<std::string> out;
        for (const auto& a : Ads::Alternatives(type)) out.push_back(a.manager + " " + std::to_string(a.multiplier).substr(0, 3));
        return out;
    }
    // The remote value has to be stored before EarlyInit. Calling this twice without Ads::Reset
    // applies new rules to managers that already exist.
    void Rules(const std::string& json) {
        remote->live[MediationConfig::RC_KEY] = json;
        Ads::EarlyInit();
        Ads::InitAdManagers();
    }
    // Without these ids an interstitial list naming both admob and max falls back to Max alone, so
    // call this before Rules.
    void ConfigureMultiUnits() {
        data->InterstitialIOSMulti = "inter-multi";
        data->SecondaryMultiInterstitialIOS = "inter-multi-2";
    }
    // Not owning: the entries are stale after Ads::Reset, so the map is cleared along with it.
    std::map<std::string, MediationFakeManager*> made;
    std::shared_ptr<OstrelData> data;
    OstrelData saved;
};

// An interstitial list with limited rules only gets a plain Max rule appended, so a player outside
// the interval still has a network: "-50" with multiplier 4 becomes Max 4.0, Max 1.0. A banner
// list is cut down to its unlimited rule instead. An unknown name such as "maxx" is served by Max
// and keeps its multiplier of 3.
TEST_F(MediationRulesTest, RuleListsKeepAnUnlimitedRuleAndRevertWhatCannotServe) {
    using V = std::vector<std::string>;
    // The fallback list. Types that a row's JSON does not mention must show it too, so rules for
    // one type cannot leak into another.
    const V max{"Max 1.0"};
    struct Case {
        const char* name;
        const char* json;
        V banner, inter, rewarded;
    } cases[] = {
        {"no remote value", "", max, max, max},
        {"unreadable value", "{broken", max, max, max},
        {"banner cut to its unlimited rule", R"({"b":[{"n":"admob","l":"-50","m":2},{"n":"max","m":1}]})", max, max, max},
        {"banner without an unlimited rule", R"({"b":[{"n":"max","l":"-50","m":2}]})", max, max, max},
        {"max appended, two networks reverted without units", R"({"i":[{"n":"admob","l":"-50","m":2}]})", max, max, max},
        {"MAX and max are one network", R"({"i":[{"n":"MAX","l":"-50","m":2},{"n":"max"}]})", max, {"Max 2.0", "Max 1.0"}, max},
        {"metica without its credentials", R"({"r":[{"n":"metica"}]})", max, max, max},
        {"a misspelt network", R"({"r":[{"n":"maxx","m":3}]})", max, max, {"Max 3.0"}},
        {"admob alone without its unit", R"({"r":[{"n":"admob"}]})", max, max, max},
        {"field names and OR", R"({"InterstitialRules":[{"mediationName":"max","multiplier":4,"levelInterval":"-50","constraintLogic":"Or","daysInterval":"3-"}]})",
         max, {"Max 4.0", "Max 1.0"}, max},
        // Not a whole number where a bound belongs: that rule alone is left out.
        {"a bound that is not a number", R"({"i":[{"n":"max","l":"5a-10","m":2},{"n":"max","m":3}]})", max, {"Max 3.0"}, max},
        {"null entries ignored", R"({"i":[null,{"n":"max","m":2}]})", max, {"Max 2.0"}, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules(c.json);
        EXPECT_EQ(Built(AdType::Banner), c.banner);
        EXPECT_EQ(Built(AdType::Inter), c.inter);
        EXPECT_EQ(Built(AdType::Rewarded), c.rewarded);
        // Has to be an ASSERT: indexing the map with a missing key would insert a null pointer,
        // and the next line would follow it.
        ASSERT_TRUE(made.count("Max"));
        EXPECT_EQ(made["Max"]->inits, 1) << "one manager per network, started once";
        EXPECT_FALSE(made.count("Metica")) << "no credentials, no manager";
        // Managers and map are dropped together so that the next row counts only what its own
        // rules create.
        Ads::Reset();
        made.clear();
    }
}

TEST_F(MediationRulesTest, WithoutAnyNetworkModuleThePlaceholderServes) {
    // SetUp registered these keys. With no factory left, the rule naming max cannot be met and a
    // single Placeholder rule takes its place.
    for (const char* key : {"Max", "Admob", "Metica"}) Ads::UnregisterAdManager(key);
    Rules(R"({"i":[{"n":"max"}]})");
    EXPECT_EQ(Built(AdType::Inter), std::vector<std::string>{"Placeholder 1.0"});
    EXPECT_EQ(Ads::Interstitial().CanShow(), AdAttemptResult::NotReady);
}

// The effective eCPM is the reported value times the rule's multiplier, compared among the rules
// whose intervals admit the player. At 1 and 2.5, admob reaches 2 and Max wins; at 1 and 2 both
// reach 2, and admob stays because its rule comes first.
TEST_F(MediationRulesTest, TheBestEffectiveEcpmServesAndTiesKeepTheEarlierRule) {
    ConfigureMultiUnits();
    UserData::SetProgress(10);
    Rules(R"({"i":[{"n":"admob","l":"-50","m":2},{"n":"max"}]})");
    ASSERT_EQ(Built(AdType::Inter), (std::vector<std::string>{"Admob 2.0", "Max 1.0"}));
    EXPECT_TRUE(Ads::InterstitialMultipleMediation);
    // The list asserted above names both networks, so both factories have run and the pointers are
    // set.
    MediationFakeManager& admob = *made["Admob"];
    MediationFakeManager& max = *made["Max"];
    struct Case {
        double admob, max;
        int progress;
        MediationFakeManager* serving;
    } cases[] = {
        {0, 0, 10, &admob},     // nothing loaded: the first active rule
        {1, 1.5, 10, &admob},   // 2 against 1.5
        {1, 2, 10, &admob},     // equal after the multiplier
        {1, 2.5, 10, &max},
        {5, 0, 51, &max},       // the admob rule admits levels up to 50 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        admob.ecpm = c.admob;
        max.ecpm = c.max;
        UserData::SetProgress(c.progress);
        // Every manager holds its own interstitial, so the address shows which one serves. In the
        // last row admob would reach 10, but progress 51 lies outside its "-50" rule.
        EXPECT_EQ(&Ads::Interstitial(), &c.serving->Interstitial());
    }
}

TEST_F(MediationRulesTest, AManagerNoLongerNamedForATypeIsDeactivatedForIt) {
    ConfigureMultiUnits();
    UserData::SetProgress(10);
    Rules(R"({"i":[{"n":"admob","l":"-50"},{"n":"max"}]})");
    ASSERT_EQ(typeid(made["Admob"]->Interstitial()), typeid(MediationEcpmInterstitial));
    // Applied without a reset in between, so the Admob manager from the first rules is still there
    // and has to be switched off for interstitials.
    Rules(R"({"i":[{"n":"max"}]})");
    EXPECT_EQ(typeid(made["Admob"]->Interstitial()), typeid(InterstitialPlaceholder));
    made["Max"]->ecpm = 1;
    EXPECT_EQ(Ads::Interstitial().CanShow(), AdAttemptResult::NotReady);
    // NotReady alone could come from a placeholder; the eCPM of 1 shows that Max's own component
    // serves. The reference cast throws if the component does not implement IAdComponent.
    EXPECT_EQ(dynamic_cast<IAdComponent&>(Ads::Interstitial()).LoadedAdEcpm(), 1);
}

// Bounds are inclusive and a missing side is open: "51-150" admits 51 and 150 but refuses 50 and
// 151. With OR one passing test is enough, so "-50" admits progress 10 although the days fail,
// while at 60 both fail.
TEST_F(MediationRulesTest, IntervalsAndLogicAdmitThePlayer) {
    MediationFakeManager manager;
    struct Case {
        const char* levels;
        const char* days;
        LogicalExpression logic;
        int progress;
        bool active;
    } cases[] = {
        // In rising progress: progress never falls.
        {"1-2-3", "", LogicalExpression::AND, 9, true},     {"-50", "3-", LogicalExpression::AND, 10, false},
        {"-50", "3-", LogicalExpression::OR, 10, true},     {"-50", "", LogicalExpression::AND, 50, true},
        {"51-150", "", LogicalExpression::AND, 50, false},  {"51-150", "", LogicalExpression::AND, 51, true},
        {"-50", "", LogicalExpression::AND, 51, false},     {"-50", "3-", LogicalExpression::OR, 60, false},
        {"51-150", "", LogicalExpression::AND, 150, true},  {"51-150", "", LogicalExpression::AND, 151, false},
        {"301-", "", LogicalExpression::AND, 300, false},   {"301-", "", LogicalExpression::AND, 301, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " / " + c.days + " at " + std::to_string(c.progress));
        MediationRule rule;
        rule.levelInterval = c.levels;
        rule.daysInterval = c.days;
        rule.constraintLogic = c.logic;
        UserData::SetProgress(c.progress);
        // Dereferencing is valid because each text in the table parses; "1-2-3" does too, and it
        // admits progress 9.
        InterstitialWrapper wrapper(manager, "Fake", rule, *ParseInterval(c.levels), *ParseInterval(c.days));
        EXPECT_EQ(wrapper.IsActive(), c.active);
    }
    // A bound that is not a whole number gives no interval at all, unlike an empty text, which
    // gives one without limits.
    EXPECT_EQ(ParseInterval("x-5"), std::nullopt);
    EXPECT_EQ(ParseInterval("5-1.5"), std::nullopt);
}

TEST_F(MediationRulesTest, SingleSampleAndWrittenConfigurations) {
    const auto sample = MediationConfig::GetSampleMediationConfig("max", "admob");
    ASSERT_TRUE(sample.InterstitialRules);
    // Guards the indexing below, which reads up to element 4.
    ASSERT_EQ(sample.InterstitialRules->size(), 5u);
    EXPECT_TRUE((*sample.InterstitialRules)[0].IsUnlimited());
    EXPECT_EQ((*sample.InterstitialRules)[4].levelInterval, "301-");
    // Writing the sample and parsing it back must keep rule order, multipliers and intervals, so
    // the two directions are tested against each other.
    const auto read = MediationConfig::Parse(sample.ToJson());
    ASSERT_TRUE(read && read->BannerRules && read->RewardedRules);
    EXPECT_EQ(read->RewardedRules->size(), 5u);
    EXPECT_EQ((*read->RewardedRules)[1].multiplier, 5);
    EXPECT_EQ((*read->RewardedRules)[1].levelInterval, "-50");
    EXPECT_EQ(MediationRule::GetUniqueMediations(*read->BannerRules), (std::vector<std::string>{"max", "admob"}));

    Rules(MediationConfig::GetSingleMediationConfig("MAX").ToJson());
    EXPECT_EQ(Built(AdType::Rewarded), std::vector<std::string>{"Max 1.0"});
    // Between them the two names may open the Max panel only once.
    Ads::ShowTestSuite("ma");
    Ads::ShowTestSuite("dxmax");
    EXPECT_EQ(made["Max"]->panels, 1);

    // The returned configuration is ignored on purpose: parsing also fills the static
    // double-ad-unit fields checked next.
    MediationConfig::Parse(R"({"dmt":2,"dxm":[2,1.5]})");
    EXPECT_EQ(MediationConfig::DoubleAdUnitMaxDeviceTier, 2);
    EXPECT_EQ(MediationConfig::DoubleAdUnitMultipliers, (std::vector<float>{2, 1.5f}));
}

TEST_F(MediationRulesTest, ThresholdListenersReloadOnceWhenReached) {
    remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = R"({"min_level":10})";
    remote->live[BannerConfig::KEY] = R"({"min_level":20})";
    UserData::SetProgress(1);
    Ads::EarlyInit();
    Ads::Init();
    // Starting up may count reloads of its own, so later counts are measured from here.
    const int start = Ads::ReloadCount();
    UserData::SetProgress(8);
    EXPECT_EQ(Ads::ReloadCount(), start);
    UserData::SetProgress(9);   // one level early, so that an ad is loaded in time
    EXPECT_EQ(Ads::ReloadCount(), start + 1);
    // The banner has no early step: with a minimum of 20, progress 19 changes nothing and 20
    // triggers the second reload.
    UserData::SetProgress(19);
    EXPECT_EQ(Ads::ReloadCount(), start + 1);
    UserData::SetProgress(20);
    EXPECT_EQ(Ads::ReloadCount(), start + 2);
    UserData::SetProgress(21);
    EXPECT_EQ(Ads::ReloadCount(), start + 2) << "each listener removed itself";
    // BannerConfig is static and this fixture's own TearDown does not clear it, so the minimum of
    // 20 is removed here.
    BannerConfig::Reset();
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
