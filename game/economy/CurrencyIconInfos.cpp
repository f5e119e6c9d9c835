/*
 * Finds the picture for a reward and puts it on images. The type word leads to the coin or ruby
 * thresholds, where the amount picks the icon, or straight to the hint icon; sprite names are
 * looked up in the atlases only when a sprite is asked for. Unknown words and unset entries give
 * null, so callers have to check the icon they get. The type descriptions at the end name the
 * fields that go through JSON.
 */
#include "game/economy/CurrencyIconInfos.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "framework/core/SettingsAsset.h"
#include "game/economy/CurrencyInfo.h"
#include "engine/core/TypeRegistry.h"

std::shared_ptr<Engine::Sprite> CurrencyIcon::Icon() const { return icon.empty() ? nullptr : Engine::Sprites::Get(icon); }

std::shared_ptr<Engine::Sprite> CurrencyIcon::ShineIcon() const {
    return shineIcon.empty() ? nullptr : Engine::Sprites::Get(shineIcon);
}

// Either image may be null. The shine object is switched both ways, so an image reused for an icon
// without a shine hides, and shows again for one that has it.
void CurrencyIcon::Set(Engine::Image* iconImage, Engine::Image* shineImage) const {
    if (iconImage) iconImage->SetSprite(Icon());
    if (!shineImage) return;
    auto shine = ShineIcon();
    shineImage->SetSprite(shine);
    shineImage->GameObject()->SetActive(shine != nullptr);
}

std::shared_ptr<CurrencyIcon> VariableAmountCurrency::GetIcon(int amount) const {
    if (_thresholds.empty()) return nullptr;
    auto iconOf = [](const std::shared_ptr<CurrencyThreshold>& t) { return t ? t->icon : nullptr; };
    if (_thresholds.size() == 1) return iconOf(_thresholds.front());
    std::shared_ptr<CurrencyIcon> result = iconOf(_thresholds.front());
    // With minimums 10, 100 and 500, an amount of 250 passes 10 and 100, stops at 500 and keeps
    // the icon of 100; an amount of 5 stops at once and keeps the first icon. The early break
    // relies on ascending order, which this method does not establish itself.
    for (const auto& threshold : _thresholds) {
        if (!threshold) continue;
        if (amount < threshold->minThreshold) break;
        result = threshold->icon;
    }
    return result;
}

void VariableAmountCurrency::SortThresholds() {
    if (_thresholds.size() < 2) return;
    std::stable_sort(_thresholds.begin(), _thresholds.end(), [](const auto& a, const auto& b) {
        // A null entry sorts as if its minimum were 0. Equal minimums keep their order, which
        // matters because GetIcon lets the later one win.
        return (a ? a->minThreshold : 0) < (b ? b->minThreshold : 0);
    });
}

std::shared_ptr<CurrencyIconInfos> CurrencyIconInfos::Load() {
    if (auto infos = Quenor::Ostrel::LoadSettingsAsset<CurrencyIconInfos>(AssetPath)) return infos;
    Engine::Debug::LogError(std::string("[Currency] Missing ") + AssetPath + "; rewards show no icon");
    // The fallback is an empty object rather than null, so callers can keep using it and each
    // lookup simply gives no icon.
    return std::make_shared<CurrencyIconInfos>();
}

std::shared_ptr<CurrencyIcon> CurrencyIconInfos::GetCurrencyIcon(const CurrencyInfo& info) const {
    if (info.Type == CurrencyInfo::COIN) return GetCoinIcon(info.Amount);
    if (info.Type == CurrencyInfo::RUBY) return GetRubyIcon(info.Amount);
    if (info.Type == CurrencyInfo::HINT) return hintIcon;
    return nullptr;
}

std::shared_ptr<CurrencyIcon> CurrencyIconInfos::GetCoinIcon(int amount) const { return coinIcon ? coinIcon->GetIcon(amount) : nullptr; }
std::shared_ptr<CurrencyIcon> CurrencyIconInfos::GetRubyIcon(int amount) const { return rubyIcon ? rubyIcon->GetIcon(amount) : nullptr; }

// Type descriptions of CurrencyIconInfos.h.
LEXORA_TYPE(CurrencyIcon, "CurrencyIcon") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(icon);
    LEXORA_FIELD(shineIcon);
}
LEXORA_TYPE(CurrencyThreshold, "CurrencyThreshold") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(icon);
    LEXORA_FIELD(minThreshold);
}
LEXORA_TYPE(VariableAmountCurrency, "VariableAmountCurrency") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(_thresholds);
}
LEXORA_TYPE(CurrencyIconInfos, "CurrencyIconInfos") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(coinIcon);
    LEXORA_FIELD(rubyIcon);
    LEXORA_FIELD(hintIcon);
}
