// One reward on a claim page: its icon with an optional shine sweep, its amount and the counter it
// feeds, with the appear and loop animations the claim pages play.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/economy/RewardInfo.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine
class QuenorTMP;

// A highlight band that sweeps once across its target image (the shine sprite).
class Shine : public Engine::Component {
public:
    Engine::Image* targetImage = nullptr;
    Engine::RectTransform* band = nullptr;

    Engine::Image* TargetImage() const { return targetImage; }
    // One sweep from the left edge to the right over `duration`; its brightness rises and falls.
    Engine::Tween DOSweep(float duration);
    float Progress() const { return _progress; }

private:
    void Apply(float progress);
    float _progress = 0;
};

class RewardHolder : public Engine::Component {
public:
    Engine::RectTransform* selfRectTransform = nullptr;
    Engine::Image* iconImage = nullptr;
    Engine::Image* shineImage = nullptr;
    ::Shine* shine = nullptr;
    QuenorTMP* text = nullptr;

    Engine::RectTransform* SelfRectTransform() const { return selfRectTransform; }
    Engine::Image* IconImage() const { return iconImage; }
    Engine::Image* ShineImage() const { return shineImage; }
    ::Shine* GetShine() const { return shine; }
    QuenorTMP* Text() const { return text; }
    const std::shared_ptr<RewardCurrencyHolderInfo>& CurrencyHolderInfo() const { return _rewardCurrencyHolderInfo; }

    void Initialize(const RewardInfo& info);
    Engine::Sequence AnimateRewardAppear();
    Engine::Sequence GetRewardAppearAnimation(std::function<void()> shineSoundCallback = nullptr);
    Engine::Tween GetRewardLoopingAnimation();

private:
    void AppendIconAndText(Engine::Sequence& seq);
    std::shared_ptr<RewardCurrencyHolderInfo> _rewardCurrencyHolderInfo;
};

LEXORA_DECLARE_TYPE(Shine);
LEXORA_DECLARE_TYPE(RewardHolder);
