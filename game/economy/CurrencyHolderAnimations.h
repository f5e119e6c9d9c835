// The currency counter's animations.
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"

class CurrencyHolderView;

class CurrencyHolderAnimations {
public:
    // The bump of a currency counter whose amount changed (empty when it did not): the background's
    // stroke shine, the icon's pop, the count from the old to the new amount and three light pulses.
    // `incrementSound` is accepted and not used.
    static Engine::Sequence DOCurrencyButton(CurrencyHolderView& currencyHolder, const AnimationUpdatableData<int>& coinCount,
                                             GameAnimationSoundCallback initialSound = nullptr,
                                             GameAnimationSoundCallback incrementSound = nullptr);
};
