// Installs the ads services when this library is part of the program: what the analytics library
// reads back, and the ad components' reload for the administrator's forced-ads setting.
#include "framework/ads/AdsStandIns.h"
#include "framework/core/SuperUser.h"
#include "framework/monetization/AdsReadback.h"

namespace Quenor::Ostrel {

namespace {

const bool registered = [] {
    SuperUser::SetAdComponentsReloader(&Ads::ReloadAdComponents);
    AdsReadback::Provided().rewardedInterReady = &Ads::RewardedInter::IsReady;
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
