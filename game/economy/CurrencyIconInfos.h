// The currency pictures: an icon and its optional shine per currency, coins and rubies by amount
// (bigger amounts, bigger piles), read from the data asset assets/economy/CurrencyIconInfos.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
class Image;
}  // namespace Engine
class CurrencyInfo;

class CurrencyIcon {
public:
    std::string icon;        // sprite names in the atlases
    std::string shineIcon;   // empty: no shine

    std::shared_ptr<Engine::Sprite> Icon() const;
    std::shared_ptr<Engine::Sprite> ShineIcon() const;   // null without a shine
    // The icon onto the first image; the shine onto the second, which shows only when there is one.
    void Set(Engine::Image* iconImage, Engine::Image* shineImage) const;
};

class CurrencyThreshold {
public:
    std::shared_ptr<CurrencyIcon> icon;
    int minThreshold = 0;
};

class VariableAmountCurrency {
public:
    std::vector<std::shared_ptr<CurrencyThreshold>> _thresholds;   // ascending minThreshold

    // The icon of the last threshold whose minimum does not exceed the amount; below every minimum the
    // first one's; a single threshold whatever the amount; null without thresholds.
    std::shared_ptr<CurrencyIcon> GetIcon(int amount) const;
    // Stable order by minThreshold (authoring).
    void SortThresholds();
};

class CurrencyIconInfos {
public:
    static constexpr const char* AssetPath = "assets/economy/CurrencyIconInfos.json";
    // The shipped asset; an empty catalogue (logged) when it is missing or unreadable.
    static std::shared_ptr<CurrencyIconInfos> Load();

    std::shared_ptr<VariableAmountCurrency> coinIcon;
    std::shared_ptr<VariableAmountCurrency> rubyIcon;
    std::shared_ptr<CurrencyIcon> hintIcon;

    virtual ~CurrencyIconInfos() = default;
    // By the reward's type word and amount; null for other words.
    std::shared_ptr<CurrencyIcon> GetCurrencyIcon(const CurrencyInfo& info) const;
    std::shared_ptr<CurrencyIcon> GetCoinIcon(int amount) const;
    std::shared_ptr<CurrencyIcon> GetRubyIcon(int amount) const;
    std::shared_ptr<CurrencyIcon> GetHintIcon() const { return hintIcon; }
};

LEXORA_DECLARE_TYPE(CurrencyIcon);
LEXORA_DECLARE_TYPE(CurrencyThreshold);
LEXORA_DECLARE_TYPE(VariableAmountCurrency);
LEXORA_DECLARE_TYPE(CurrencyIconInfos);
