// The remote mediation rules ("DEZ_mediation_rules"): per ad type, which networks may serve, for
// which progress levels and days since first open, and with what weight on their loaded eCPM.
// Members are read by field name or, when that is absent, by alias; written by alias.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenor::Ostrel::Monetization {
enum class LogicalExpression { AND = 0, OR = 1 };
}  // namespace Quenor::Ostrel::Monetization

namespace Quenor::Ostrel::Monetization::Internal {

struct MediationRule {
    std::string mediationName = "Placeholder";
    float multiplier = 1;
    std::string levelInterval;
    LogicalExpression constraintLogic = LogicalExpression::AND;
    std::string daysInterval;

    // Both intervals open upward from nothing: "", "-" or "0-".
    bool IsUnlimited() const;
    // The first unlimited rule, or null.
    static const MediationRule* GetMainRule(const std::vector<MediationRule>& rules);
    // The distinct names in lower case, in first-appearance order.
    static std::vector<std::string> GetUniqueMediations(const std::vector<MediationRule>& rules);
};

struct MediationConfig {
    static constexpr const char* RC_KEY = "DEZ_mediation_rules";

    std::optional<std::vector<MediationRule>> BannerRules;
    std::optional<std::vector<MediationRule>> InterstitialRules;
    std::optional<std::vector<MediationRule>> RewardedRules;

    // Process-wide values of the double-ad-unit networks; a configuration that carries one replaces it.
    static inline int DoubleAdUnitMaxDeviceTier = 100;
    static inline int DoubleAdUnitRequestThreshold = 5;
    static inline int DoubleAdUnitComparisonWindow = 5;
    static inline std::vector<float> DoubleAdUnitMultipliers{1.5f, 1.25f, 1.1f};
    static bool DoubleAdUnitDisabled();

    // The JSON text read; none when it is not a JSON object (the error is set then). Entries that are
    // not objects are skipped; a member of the wrong kind keeps its default.
    static std::optional<MediationConfig> Parse(std::string_view json, std::string* error = nullptr);
    // The remote value, or none when it is missing or unreadable.
    static std::optional<MediationConfig> Read();
    std::string ToJson() const;

    static MediationConfig GetSingleMediationConfig(const std::string& mediationName);
    static MediationConfig GetSampleMediationConfig(const std::string& primaryMediation, const std::string& secondaryMediation);
    static void ResetProcessValues();   // tests
};

// "51-150", "-50", "301-": inclusive bounds, an empty side open. Any other number of dashes (or no
// text) is the full range; a bound that is not a whole number gives none.
struct Interval {
    int min = INT_MIN;
    int max = INT_MAX;
};
std::optional<Interval> ParseInterval(std::string_view text);

}  // namespace Quenor::Ostrel::Monetization::Internal
