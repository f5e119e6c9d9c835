// What the analytics library reads back from the ads services above it: the ads library installs
// the answers when it is part of the program; without it, nothing was missed and nothing is ready.
#pragma once

#include <functional>

namespace Quenor::Ostrel::AdsReadback {

struct Answers {
    std::function<float()> watchedInterstitialRatio;   // PenaltyManager's
    std::function<bool()> rewardedInterReady;          // Ads::RewardedInter's
};
Answers& Provided();

float GetWatchedInterstitialRatio();   // 1 without an answer
bool IsRewardedInterReady();           // false without an answer

}  // namespace Quenor::Ostrel::AdsReadback
