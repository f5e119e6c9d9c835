// The ads values the game ships in its remote-configuration defaults: each reads into its type with
// only the keys that type knows, and the pacing they give is real pacing.
#include <fstream>
#include <set>

#include "framework/ads/Ads.h"
#include "framework/ads/FlowController.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/ads/tests/AdsTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Loads the shipped defaults file into a map and runs its ads entries through the real
// configuration types. Lines without the separator are skipped, a line splits at its first
// separator, and a repeated key keeps its last value. A file that cannot be opened gives an empty
// map, which the tests' presence checks then report. Both tests first check the raw text for stray
// keys, then put it in the live remote values, and only after that refresh or build the types that
// read it.
std::map<std::string, std::string> ShippedValues() {
    std::map<std::string, std::string> values;
    std::ifstream file(std::string(LEXORA_SOURCE_DIR) + "/data/OstrelRemoteDefaults.txt");
    const std::string separator = RemoteConfigManager::KEY_VALUE_SEPARATOR;
    for (std::string line; std::getline(file, line);) {
        const auto at = line.find(separator);
        if (at != std::string::npos) values[line.substr(0, at)] = line.substr(at + separator.size());
    }
    return values;
}

// The keys of a shipped object that its type does not know.
std::vector<std::string> UnknownKeys(const std::string& text, const std::set<std::string>& known) {
    std::vector<std::string> unknown;
    const JsonObject node = OstrelJson::Deserialize(text);
    // This points into node, so node has to stay alive for the whole loop.
    const JsonDict* dict = node.AsDict();
    // Text that is not an object returns a marker instead of an empty list, so the comparison with
    // an empty list fails and says why.
    if (!dict) return {"(not an object)"};
    for (const auto& [key, value] : *dict)
        if (!known.count(std::string(key))) unknown.emplace_back(key);
    return unknown;
}

class ShippedAdsValues : public AdsTest {};

TEST_F(ShippedAdsValues, EachReadsIntoItsTypeWithKnownKeysOnly) {
    const auto shipped = ShippedValues();
    // These sets are kept by hand: a new key in the shipped text must be added here too. They
    // catch unknown keys only, and a known key that is absent passes this check.
    const std::set<std::string> inter = {"min_level", "min_required_days", "constraint_logic", "default", "change", "every_x_levels",
                                         "level_interval", "minimum", "first_session_skip", "max_inter_per_session",
                                         "reset_cooldown_after_rewarded", "disable_b2b"};
    const std::set<std::string> background = {"required_time", "required_time_change", "every_x_levels", "minimum_required_time",
                                              "maximum_required_time", "minimum_level", "timeout", "restrictions",
                                              "pre_bg_inter_screen_enabled"};
    const std::set<std::string> flow = {"ceiling_factor", "minimum_ceiling", "out_session_time_limit", "in_session_time_limit",
                                        "network_hard_caps", "floor_factors"};
    const std::set<std::string> penalty = {"session_limit", "minimum_progress", "thresholds", "session_count"};
    const std::set<std::string> banner = {"timer", "adaptive_banner", "min_level", "min_days", "constraint_config", "shift",
                                          "shift_range", "refresh_on_click", "destroy_on_rotate", "blocker", "bannerBackground"};
    // The three flow entries share one set because they are all read by the same type.
    const std::pair<const char*, const std::set<std::string>*> keys[] = {
        {"DEZ_inter_config", &inter}, {"DEZ_background_interstitial", &background}, {"DEZ_flow_banner", &flow},
        {"DEZ_flow_inter", &flow},    {"DEZ_flow_rewarded", &flow},                 {"DEZ_penalty", &penalty},
        {"DEZ_banner_config", &banner}};
    for (const auto& [key, known] : keys) {
        SCOPED_TRACE(key);
        // Stops the test when a key is absent, since at() below would throw.
        ASSERT_TRUE(shipped.count(key)) << "shipped";
        EXPECT_EQ(UnknownKeys(shipped.at(key), *known), std::vector<std::string>{});
        // Goes live unchanged, so the checks further down read what the game ships.
        remote->live[key] = shipped.at(key);
    }

    // Whole flow objects: a ceiling factor, a minimum and both windows.
    for (AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        SCOPED_TRACE(ToString(type));
        const std::string key = "DEZ_flow_" + std::string(type == AdType::Banner ? "banner" : type == AdType::Inter ? "inter" : "rewarded");
        const JsonObject node = OstrelJson::Deserialize(shipped.at(key));
        // The "floor_factors" key is allowed above but not required here.
        for (const char* name : {"ceiling_factor", "minimum_ceiling", "out_session_time_limit", "in_session_time_limit", "network_hard_caps"})
            EXPECT_TRUE(node.AsDict() && node.AsDict()->ContainsKey(name)) << name;
        // Built only after the loop above has made all the values live.
        FlowConfig config(type);
        EXPECT_GT(config.GetCeilingFactor(), 1);
        EXPECT_GT(config.GetMinimumCeiling(), 0);
        // The window outside a session must be strictly longer than the one inside it; equal
        // values fail.
        EXPECT_GT(config.GetOutSessionTimeLimit(), config.GetInSessionTimeLimit());
    }

    // Real pacing: a minimum level, a cooldown and a required background time above 0.
    FullscreenAdConfig::Refresh();
    // The refresh has to come first, or the getters would not reflect the values just made live.
    EXPECT_GT(FullscreenAdConfig::InterstitialConfig::MinLevel(), 0);
    EXPECT_GT(FullscreenAdConfig::InterstitialCooldown(FullscreenAdConfig::InterstitialConfig::MinLevel()), 0);
    // The configuration has both a change and a minimum, so the cooldown is checked at the first
    // allowed level and again at a distant one. The background time below is checked the same way.
    EXPECT_GT(FullscreenAdConfig::InterstitialCooldown(1000), 0);
    EXPECT_GT(FullscreenAdConfig::BackgroundRequiredTime(FullscreenAdConfig::BackgroundInterConfig::MinimumLevel()), 0);
    EXPECT_GT(FullscreenAdConfig::BackgroundRequiredTime(1000), 0);

    PenaltyManager::Init();
    // These are the exact shipped numbers, so a change to the penalty entry in the defaults needs
    // a change here.
    EXPECT_EQ(PenaltyManager::SessionCount(), 10);
    EXPECT_EQ(PenaltyManager::Thresholds().size(), 4u);
}

// The shipped rules read whole, in their short keys, and make the test network serve every type.
TEST_F(ShippedAdsValues, MediationRulesNameTheTestNetworkForEveryType) {
    using Monetization::Internal::MediationConfig;
    using Monetization::Internal::MediationRule;
    const auto shipped = ShippedValues();
    ASSERT_TRUE(shipped.count(MediationConfig::RC_KEY));
    // A reference into the local map, valid until the test ends.
    const std::string& text = shipped.at(MediationConfig::RC_KEY);
    std::string error;
    const auto config = MediationConfig::Parse(text, &error);
    // A failed parse stops the test here and prints the parser's own message.
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(UnknownKeys(text, {"b", "i", "r", "dmt", "drt", "dcw", "dxm"}), std::vector<std::string>{});
    const JsonObject node = OstrelJson::Deserialize(text);
    for (const char* list : {"b", "i", "r"}) {
        SCOPED_TRACE(list);
        const JsonObject* rules = node.AsDict()->Find(list);
        // Covers three cases at once: the list is absent, it is not an array, or it is empty.
        ASSERT_TRUE(rules && rules->AsArray() && !rules->AsArray()->empty());
        for (const JsonObject& rule : *rules->AsArray())
            EXPECT_EQ(UnknownKeys(rule.ToString(), {"n", "m", "l", "c", "d"}), std::vector<std::string>{});
    }
    for (const auto* rules : {&config->BannerRules, &config->InterstitialRules, &config->RewardedRules}) {
        // Each list can be absent, so it is tested before the double dereference below.
        ASSERT_TRUE(*rules);
        // Several rules may name the network; the duplicates fold into one entry, so this still
        // holds.
        EXPECT_EQ(MediationRule::GetUniqueMediations(**rules), std::vector<std::string>{"test"});
        ASSERT_NE(MediationRule::GetMainRule(**rules), nullptr);
    }

    // The rules must be live before the facade starts, and the Reset drops a facade left from
    // before. The Reset at the end keeps this one from reaching a later test.
    remote->live[MediationConfig::RC_KEY] = text;
    Ads::Reset();
    Ads::EarlyInit();
    Ads::InitAdManagers();
    for (AdType type : {AdType::Banner, AdType::Inter, AdType::Rewarded}) {
        SCOPED_TRACE(ToString(type));
        // The size is asserted first because the next line indexes the first element.
        ASSERT_EQ(Ads::Alternatives(type).size(), 1u);
        EXPECT_EQ(Ads::Alternatives(type)[0].manager, "Test");
    }
    Ads::Reset();
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
