#include "framework/ads/BannerConfig.h"

#include "framework/core/RemoteConfigManager.h"

namespace Quenor::Ostrel::Monetization {

namespace {
std::shared_ptr<const BannerConfigInternal>& Held() {
    static std::shared_ptr<const BannerConfigInternal> held;
    return held;
}
const BannerConfigInternal& C() {
    if (!Held()) BannerConfig::Refresh();
    return *Held();
}
}  // namespace

void BannerConfig::Refresh() {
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
void BannerConfig::Reset() { Held().reset(); }

}  // namespace Quenor::Ostrel::Monetization
