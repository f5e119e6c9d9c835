// The "max" network exists when this module is part of the program.
#include "framework/ads/Ads.h"
#include "framework/ads/mediation/max/MaxAdManager.h"

namespace Quenor::Ostrel::Monetization::Internal {
namespace {
const bool registeredMax = [] {
    Ads::RegisterAdManager("Max", [] { return std::make_unique<MaxAdManager>(); });
    return true;
}();
}  // namespace
}  // namespace Quenor::Ostrel::Monetization::Internal
