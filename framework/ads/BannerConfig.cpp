/*
 * Every getter reads one shared configuration object, loaded on the first read, and returns its
 * value by copy, so a later refresh invalidates nothing a caller holds. Refresh swaps the whole
 * object rather than editing fields. The type descriptions at the end give the JSON reader the
 * names it accepts.
 */
#include "framework/ads/BannerConfig.h"

#include "framework/core/RemoteConfigManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Monetization {

namespace {
std::shared_ptr<const BannerConfigInternal>& Held() {
    static std::shared_ptr<const BannerConfigInternal> held;
    return held;
}
// The dereference relies on Refresh leaving an object in place even when the remote value cannot
// be read.
const BannerConfigInternal& C() {
    if (!Held()) BannerConfig::Refresh();
    return *Held();
}
}  // namespace

void BannerConfig::Refresh() {
    // The built-in defaults go in before the remote read, so a failed first read still leaves a
    // usable configuration, for example a minimum level of 10 and a 10 second timer.
    if (!Held()) Held() = std::make_shared<BannerConfigInternal>();
    auto read = RemoteConfigManager::GetJsonClass<BannerConfigInternal>(KEY, nullptr);
    if (read) Held() = std::move(read);   // unreadable or missing: keep what we have
}

int BannerConfig::BannerTimer() { return C().bannerTimer; }
bool BannerConfig::AdaptiveBanner() { return C().adaptiveBanner; }
int BannerConfig::BannerMinLevel() { return C().bannerMinLevel; }
int BannerConfig::BannerMinDays() { return C().bannerMinDays; }
std::string BannerConfig::ConstraintConfig() { return C().constraintConfig; }
bool BannerConfig::BannerShift() { return C().bannerShift; }
int BannerConfig::BannerShiftRange() { return C().bannerShiftRange; }
bool BannerConfig::BannerRefreshOnClick() { return C().bannerRefreshOnClick; }
bool BannerConfig::DestroyOnRotate() { return C().destroyOnRotate; }
BlockedAreaConfig BannerConfig::Blocker() { return C().blocker; }
BannerBackgroundConfig BannerConfig::BannerBackground() { return C().bannerBackground; }
// Drops the object, so the next getter starts again from the defaults and a new remote read.
void BannerConfig::Reset() { Held().reset(); }

}  // namespace Quenor::Ostrel::Monetization

// Type descriptions of BannerConfig.h.
namespace Quenor::Ostrel::Monetization {
LEXORA_TYPE(BlockedAreaConfig, "Ostrel.Monetization.BlockedAreaConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(height);
    // Travels as the enum's number: 3 selects RatioBased.
    LEXORA_FIELD(heightType);
}
LEXORA_TYPE(BannerBackgroundConfig, "Ostrel.Monetization.BannerBackgroundConfig") {
    using Quenor::Ostrel::JsonAlias;
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(color);
    LEXORA_FIELD(softPenalty).Mark(JsonAlias{"soft_penalty"});
    LEXORA_FIELD(hardPenalty).Mark(JsonAlias{"hard_penalty"});
}
// The remote JSON may use either the field name or the alias, so renaming a field here changes
// what is accepted. The aliases also drop the "banner" prefix: bannerMinLevel is read from
// "min_level".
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
    // These two nested entries have no alias and are read by field name only, through their own
    // descriptions above.
    LEXORA_FIELD(blocker);
    LEXORA_FIELD(bannerBackground);
}
}  // namespace Quenor::Ostrel::Monetization
