// What a claim page shows of one reward. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}
class CurrencyHolderView;

class CurrencyIcon {
public:
    std::shared_ptr<Engine::Sprite> icon;
    std::shared_ptr<Engine::Sprite> shineIcon;
};

class RewardCurrencyHolderInfo {
public:
    CurrencyHolderView* CurrencyHolder = nullptr;
    int amount = 0;
};

class RewardInfo {
public:
    CurrencyIcon Icon;
    std::string Text;
    std::shared_ptr<RewardCurrencyHolderInfo> currencyHolderInfo;
};
