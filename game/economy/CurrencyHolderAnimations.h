// The currency counter's animations.
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

class CurrencyHolderView;

class CurrencyHolderAnimations {
public:
    // The stroke shines: plain SDF counters, and the HUD's composite counter.
    static const StrokeAnimationParameters CurrencyHolderStroke;
    static const StrokeAnimationParameters GameHudStroke;
    // By the kind of the counter's background.
    static const StrokeAnimationParameters& StrokeFor(const CurrencyHolderView& currencyHolder);

    // The bump of a currency counter whose amount changed (empty when it did not), all parts together:
    // the background's stroke shine (1.5 s), the icon's pop to 1.2, the count from the old to the new
    // amount over 0.5 s with min(change, 5) + 1 increment sounds, and light pulses every 0.12 s over 0.3 s.
    static Engine::Sequence DOCurrencyButton(CurrencyHolderView& currencyHolder, const AnimationUpdatableData<int>& coinCount,
                                             GameAnimationSoundCallback initialSound = nullptr,
                                             GameAnimationSoundCallback incrementSound = nullptr);
};
