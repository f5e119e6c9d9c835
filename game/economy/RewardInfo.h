// What a claim shows of one reward: its picture, its amount text and the counter that counts it up.
#pragma once

#include <memory>
#include <string>

#include "game/ui/animation/AnimationUpdatableData.h"

class CurrencyHolderView;
class CurrencyIcon;

class RewardCurrencyHolderInfo {
public:
    RewardCurrencyHolderInfo() = default;
    RewardCurrencyHolderInfo(CurrencyHolderView* holder, AnimationUpdatableData<int> amount)
        : CurrencyHolder(holder), CurrencyAmount(amount) {}
    CurrencyHolderView* CurrencyHolder = nullptr;
    // oldValue: what the counter shows before the count-up; newValue: after it.
    AnimationUpdatableData<int> CurrencyAmount;
};

class RewardInfo {
public:
    std::shared_ptr<CurrencyIcon> Icon;
    std::string Text;
    std::shared_ptr<RewardCurrencyHolderInfo> currencyHolderInfo;   // none: no counter counts it up
};
