/*
 * Passes each question to its installed function, or gives a fixed answer while that function is
 * empty.
 */
#include "framework/monetization/AdsReadback.h"

namespace Quenor::Ostrel::AdsReadback {

Answers& Provided() {
    static Answers answers;
    return answers;
}

float GetWatchedInterstitialRatio() { return Provided().watchedInterstitialRatio ? Provided().watchedInterstitialRatio() : 1.0f; }
bool IsRewardedInterReady() { return Provided().rewardedInterReady && Provided().rewardedInterReady(); }

}  // namespace Quenor::Ostrel::AdsReadback
