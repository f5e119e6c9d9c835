/*
 * Fills one reward's widgets from a RewardInfo and builds the tweens that bring it in and keep it
 * moving. Initialize comes first, since it sets the sprites and stores the counter that the longer
 * appear animation fades in. Both appear animations share the icon and text part and add the shine
 * sweep on top. Widgets left null are skipped, so a layout may omit them.
 */
#include "game/economy/RewardHolder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Sequence;

void Shine::Apply(float progress) {
    _progress = progress;
    if (!band || !targetImage) return;
    auto* target = Engine::RectTransform::Of(targetImage->GameObject());
    const float width = target ? target->GetRect().width : 0;
    // Travels 1.4 times the target's width, centred on it: at width 200 the band goes from -140
    // through 0 to 140.
    band->SetAnchoredPosition({(progress - 0.5f) * width * 1.4f, 0});
    if (auto* image = band->GameObject()->GetComponent<Engine::Image>()) {
        Engine::Color c = image->Color();
        // The sine gives alpha 0 at both ends and 0.55 halfway; the clamp keeps it from turning
        // negative outside 0..1.
        c.a = 0.55f * std::sin(3.14159265f * std::clamp(progress, 0.0f, 1.0f));
        image->SetColor(c);
    }
}

Engine::Tween Shine::DOSweep(float duration) {
    return Engine::Tweens::Float(0, 1, duration, [this](float p) { Apply(p); }).SetEase(Ease::InOutSine).SetLink(GameObject());
}

void RewardHolder::Initialize(const RewardInfo& info) {
    auto shineSprite = info.Icon ? info.Icon->ShineIcon() : nullptr;
    if (iconImage) iconImage->SetSprite(info.Icon ? info.Icon->Icon() : nullptr);
    if (shineImage) {
        shineImage->SetSprite(shineSprite);
        // Without a shine sprite both the shine image and the sweeping band are hidden, so no band
        // crosses a bare icon.
        shineImage->GameObject()->SetActive(shineSprite != nullptr);
    }
    if (shine) shine->GameObject()->SetActive(shineSprite != nullptr);
    if (text) {
        text->GameObject()->SetActive(!info.Text.empty());
        text->SetText(info.Text);
    }
    _rewardCurrencyHolderInfo = info.currencyHolderInfo;
}

void RewardHolder::AppendIconAndText(Sequence& seq) {
    if (iconImage) {
        seq.Insert(0, AnimationUtilities::DOFadeIn(*iconImage, 0.3f).SetEase(Ease::OutSine));
        // From() makes the offset the starting point, so the icon settles where the layout put it.
        // The text does the same 0.2 s later over a shorter way.
        if (auto* rect = Engine::RectTransform::Of(iconImage->GameObject()))
            seq.Insert(0, AnimationUtilities::DODeltaAnchorY(*rect, -30, 0.9f).From().SetEase(Ease::OutExpo));
    }
    if (text) {
        seq.Insert(0.2f, AnimationUtilities::DOFadeIn(*text, 0.3f));
        if (auto* rect = Engine::RectTransform::Of(text->GameObject()))
            seq.Insert(0.2f, AnimationUtilities::DODeltaAnchorY(*rect, -12, 0.5f).From().SetEase(Ease::OutSine));
    }
}

Sequence RewardHolder::AnimateRewardAppear() {
    Sequence seq = Engine::Tweens::Sequence();
    AppendIconAndText(seq);
    if (shine) seq.Insert(0.6f, shine->DOSweep(0.5f));
    // The empty callback fixes the length at 1.1 s, where the sweep ends (0.6 + 0.5). Without a
    // shine the sequence would already end with the icon's slide at 0.9 s.
    seq.InsertCallback(1.1f, [] {});
    seq.SetLink(GameObject());
    return seq;
}

Sequence RewardHolder::GetRewardAppearAnimation(std::function<void()> shineSoundCallback) {
    Sequence seq = Engine::Tweens::Sequence();
    AppendIconAndText(seq);
    if (_rewardCurrencyHolderInfo && _rewardCurrencyHolderInfo->CurrencyHolder)
        if (auto* group = _rewardCurrencyHolderInfo->CurrencyHolder->GameObject()->GetComponent<Engine::CanvasGroup>())
            seq.Insert(0.3f, AnimationUtilities::DOFadeIn(*group, 0.5f));
    if (shine) seq.Insert(0.6f, shine->DOSweep(0.5f));
    if (shineSoundCallback) seq.InsertCallback(0.6f, shineSoundCallback);
    seq.InsertCallback(1.1f, [] {});
    seq.SetLink(GameObject());
    return seq;
}

// Grows to 1.05 in 1.5 s and shrinks back, 3 s a cycle, without end; it has to be killed or go
// with its linked object.
Engine::Tween RewardHolder::GetRewardLoopingAnimation() {
    return Engine::DOScale(*GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(GameObject());
}

// Type descriptions of RewardHolder.h.
LEXORA_TYPE(Shine, "Shine") { t.Base<Engine::Component>(); }
LEXORA_TYPE(RewardHolder, "RewardHolder") { t.Base<Engine::Component>(); }
