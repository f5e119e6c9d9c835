/*
 * Builds the single tween sequence that bumps a currency counter from an old amount to a new one.
 * Stroke shine, icon pop, count, sounds and vibration are each inserted at time 0, so they overlap
 * instead of queueing, and the sequence is returned to the caller. An unchanged amount gives back
 * an empty sequence and leaves the counter untouched.
 */
#include "game/economy/CurrencyHolderAnimations.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

using Quenor::Vibrations::VibrationPreset;

const StrokeAnimationParameters CurrencyHolderAnimations::CurrencyHolderStroke(1.5f, 3, 10, 0.1f, 0.3f, 0.2f, 0);
const StrokeAnimationParameters CurrencyHolderAnimations::GameHudStroke(1.5f, 3, 5, 0.2f, 0.5f, 0.2f, 0);

const StrokeAnimationParameters& CurrencyHolderAnimations::StrokeFor(const CurrencyHolderView& currencyHolder) {
    // The cast gives null for a plain renderer and for a missing background alike, so both fall
    // back to the plain stroke.
    return dynamic_cast<const SDFCompositeRenderer*>(currencyHolder.BackgroundRenderer()) ? GameHudStroke : CurrencyHolderStroke;
}

Engine::Sequence CurrencyHolderAnimations::DOCurrencyButton(CurrencyHolderView& currencyHolder, const AnimationUpdatableData<int>& coinCount,
                                                            GameAnimationSoundCallback initialSound,
                                                            GameAnimationSoundCallback incrementSound) {
    // Everything starts at 0 (a join would start at the previous item, the delayed scale-back).
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (!coinCount.HasChange()) return s;
    if (SDFRenderer* background = currencyHolder.BackgroundRenderer())
        s.Insert(0, SDFRendererAnimationExtensions::DOAnimateStroke(*background, StrokeFor(currencyHolder), true)
                   .SetEase(Engine::Ease::OutCubic));
    // This runs while the sequence is being built, not when it plays, so the old amount shows at
    // once even if playback starts later.
    currencyHolder.SetCurrencyAmount(coinCount.oldValue);
    if (Engine::Image* icon = currencyHolder.IconImage()) {
        Engine::GameObject& go = *icon->GameObject();
        // The pop grows during the first 0.3 s; the second tween waits out that time and shrinks
        // the icon back from 0.3 to 0.6 s.
        s.Insert(0, Engine::DOScale(go, 1.2f, 0.3f).From(Engine::Vector3(1, 1, 1)).SetEase(Engine::Ease::InOutSine));
        s.Insert(0, Engine::DOScale(go, 1.0f, 0.3f).SetDelay(0.3f).SetEase(Engine::Ease::InSine));
    }
    s.InsertCallback(0, [initialSound] {
        if (initialSound) initialSound();
    });
    // The count may outlive the counter, so the raw pointer is used only after the weak handle
    // locks and the component is not destroyed.
    std::weak_ptr<Engine::Component> holder = currencyHolder.WeakHandle();
    CurrencyHolderView* raw = &currencyHolder;
    s.Insert(0, AnimationUpdatableDataExtensions::DOValue(coinCount, 0.5f, [holder, raw](int v) {
        if (auto alive = holder.lock(); alive && !alive->IsDestroyed()) raw->SetCurrencyAmount(v);
    }));
    // A spend counts down: its sounds follow the size of the change as a gain's do.
    const int change = std::abs(coinCount.newValue - coinCount.oldValue);
    // A spend from 480 to 280 is a change of 200, capped to 5 here; one from 10 to 7 passes 3.
    if (incrementSound) s.Insert(0, AnimationUtilities::DOActionMultiple(0.5f, std::min(change, 5), incrementSound));
    s.Insert(0, AnimationUtilities::DOVibrate(
                    0.3f, 0.12f, AnimationUtilities::SelectForPlatform(VibrationPreset::LightImpact, VibrationPreset::MediumImpact)));
    return s;
}
