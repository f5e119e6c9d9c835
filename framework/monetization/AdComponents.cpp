/*
 * Start values of the shared ad state: no banner asked for, no full-screen ad shown yet, no early
 * interstitial preparation.
 */
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {
bool BannerPlaceholder::ManualDestroy = false;
bool BannerPlaceholder::ManualHide = true;
}  // namespace Quenor::Ostrel::Monetization::Internal

namespace Quenor::Ostrel::Ads {
Monetization::AdType LastShownFullscreenAdType = Monetization::AdType::Unknown;
bool LowLevelInterstitialPreparation = false;
}  // namespace Quenor::Ostrel::Ads
