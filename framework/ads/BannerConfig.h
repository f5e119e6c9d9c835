// The remote banner configuration ("DEZ_banner_config"): read by field name or alias; a refresh
// keeps the current configuration when the value is missing or unreadable.
#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel::Monetization {

// How high the touch blocker below the banner is.
enum class BlockedAreaType { None = 0, PixelBased = 1, SafeAreaBased = 2, RatioBased = 3, BannerRelativeRatio = 4 };

// The "blocker" entry.
struct BlockedAreaConfig {
    float height = 0;
    int heightType = 0;   // a BlockedAreaType
};

// The "bannerBackground" entry: the banner strip's colour (HTML notation) and whether the offline
// penalty's soft and hard house banners show in the safe strip.
struct BannerBackgroundConfig {
    std::string color = "#00000000";
    bool softPenalty = false;
    bool hardPenalty = false;
};

LEXORA_DECLARE_TYPE(BlockedAreaConfig);
LEXORA_DECLARE_TYPE(BannerBackgroundConfig);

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
    BlockedAreaConfig blocker;
    BannerBackgroundConfig bannerBackground;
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
    static BlockedAreaConfig Blocker();
    static BannerBackgroundConfig BannerBackground();
    static void Reset();   // tests
};

LEXORA_DECLARE_TYPE(BannerConfigInternal);

}  // namespace Quenor::Ostrel::Monetization
