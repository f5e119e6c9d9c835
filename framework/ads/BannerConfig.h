// The remote banner configuration ("DEZ_banner_config"): read by field name or alias; a refresh
// keeps the current configuration when the value is missing or unreadable.
#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel::Monetization {

struct BannerConfigInternal {
    int bannerTimer = 10;   // refresh seconds
    bool adaptiveBanner = true;
    int bannerMinLevel = 10;
    int bannerMinDays = 0;
    std::string constraintConfig = "AND";   // "OR" in any case: either threshold suffices
    bool bannerShift = false;
    int bannerShiftRange = 0;
    bool bannerRefreshOnClick = false;
    bool destroyOnRotate = true;
};

class BannerConfig {
public:
    static constexpr const char* KEY = "DEZ_banner_config";
    static void Refresh();
    static int BannerTimer();
    static bool AdaptiveBanner();
    static int BannerMinLevel();
    static int BannerMinDays();
    static std::string ConstraintConfig();
    static bool BannerShift();
    static int BannerShiftRange();
    static bool BannerRefreshOnClick();
    static bool DestroyOnRotate();
    static void Reset();   // tests
};

LEXORA_TYPE(BannerConfigInternal, "Ostrel.Monetization.BannerConfigInternal") {
    using Quenor::Ostrel::JsonAlias;
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(bannerTimer).Mark(JsonAlias{"timer"});
    LEXORA_FIELD(adaptiveBanner).Mark(JsonAlias{"adaptive_banner"});
    LEXORA_FIELD(bannerMinLevel).Mark(JsonAlias{"min_level"});
    LEXORA_FIELD(bannerMinDays).Mark(JsonAlias{"min_days"});
    LEXORA_FIELD(constraintConfig).Mark(JsonAlias{"constraint_config"});
    LEXORA_FIELD(bannerShift).Mark(JsonAlias{"shift"});
    LEXORA_FIELD(bannerShiftRange).Mark(JsonAlias{"shift_range"});
    LEXORA_FIELD(bannerRefreshOnClick).Mark(JsonAlias{"refresh_on_click"});
    LEXORA_FIELD(destroyOnRotate).Mark(JsonAlias{"destroy_on_rotate"});
}

}  // namespace Quenor::Ostrel::Monetization
