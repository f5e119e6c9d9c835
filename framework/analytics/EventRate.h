// Per-user sampling of analytics and attribution events by remote-configured percentages.
//
// The user's fixed group (0 to 99) is compared with the rate, so a rate of 30 always reaches the
// same 30% of users. A listed name costs one lookup; otherwise one pass over the patterns.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/analytics/EventParam.h"

namespace Quenor::Ostrel {

class EventRate {
public:
    struct ParamRate {
        std::string value;   // an exact value or a '*' pattern
        int rate = 0;
    };
    // Name or pattern → percentage, in the configuration's order, with an index for exact names.
    struct RateMap {
        std::vector<std::pair<std::string, int>> entries;
        std::unordered_map<std::string, int> exact;
    };

    static constexpr const char* FIREBASE_KEY = "DEZ_event_sample_rate";
    static constexpr const char* APPSFLYER_KEY = "DEZ_af_event_sample_rate";
    static constexpr const char* PARAM_KEY = "DEZ_event_param_rate_test_config";

    static void Init();
    static void SetRates();
    static bool CheckFirebaseEvent(std::string_view eventName, const EventParams* eventParams);
    static bool CheckAppsflyerEvent(std::string_view eventName);
    static bool CheckEventParams(std::string_view eventName, const EventParams* eventParams);
    // '*' patterns: the first piece at the start, middle pieces after it, the last at the very end.
    static bool CheckMatch(std::string_view text, std::string_view pattern);

    static void Reset();   // tests

private:
    static bool Decide(const RateMap& map, std::string_view eventName);
};

}  // namespace Quenor::Ostrel
