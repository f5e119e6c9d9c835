/*
 * Fills the tween sequences of the claim animations from fields that their owner has set
 * beforehand. Steps are appended to the sequence of the animation handed in, so apart from the
 * joined and inserted tweens the order of the statements is the order on screen. Sounds pass
 * through Cue, and counters move through Bump once Alive has accepted their pairing. The end
 * callbacks are copied into the sequence as it is built, so assigning them later has no effect on
 * it.
 */
#include "game/economy/CurrencyClaimAnimators.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyClaimView.h"
#include "game/economy/CurrencyHolderAnimations.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/RewardHolder.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"

using Engine::Ease;

namespace {

// A sound that plays only while its animation plays (a skipped or completed one stays silent).
GameAnimationSoundCallback Cue(GameAnimation& animation, GameAnimationSoundCallback sound) {
    // An absent sound becomes a callable that does nothing, so the result can be appended without
    // a test.
    if (!sound) return [] {};
    // Weak, because the callback ends up in the animation's own sequence, where a strong pointer
    // could keep the animation alive through itself. The animation must already be owned by a
    // shared_ptr.
    std::weak_ptr<GameAnimation> weak = animation.shared_from_this();
    return [weak, sound = std::move(sound)] {
        if (auto a = weak.lock()) a->PlaySoundCallback(sound);
    };
}

Engine::Sequence Bump(const RewardCurrencyHolderInfo& pairing, const GameAnimationSoundCallback& increment) {
    return CurrencyHolderAnimations::DOCurrencyButton(*pairing.CurrencyHolder, pairing.CurrencyAmount, nullptr, increment);
}

// Bump dereferences the pairing and its counter unchecked, so this comes first. It is asked while
// the sequence is built, not again when the bump plays.
bool Alive(const std::shared_ptr<RewardCurrencyHolderInfo>& pairing) {
    return pairing && pairing->CurrencyHolder && !pairing->CurrencyHolder->IsDestroyed();
}

}  // namespace

void CurrencyClaimPopupAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    // With a backdrop the first reward appears at 0.3 + 0.5 = 0.8 s; without one nothing is
    // appended for it and the reward starts at 0.3 s.
    s.AppendInterval(0.3f);
    s.AppendCallback(Cue(mainAnimation, playCurrencyPurchaseSound));
    if (::Fade* fade = CurrencyClaimView ? CurrencyClaimView->Fade() : nullptr; fade && fade->canvasGroup)
        s.Append(AnimationUtilities::DOFadeIn(*fade->canvasGroup, 0.5f));
    const GameAnimationSoundCallback appear = Cue(mainAnimation, playCurrencyAppearSound);
    const GameAnimationSoundCallback shine = Cue(mainAnimation, playShineSound);
    for (RewardHolder* holder : Rewards) {
        if (!holder) continue;
        s.AppendCallback([appear] {
            if (appear) appear();
        });
        // Appended, not joined: a second reward waits until the first has finished appearing.
        s.Append(holder->GetRewardAppearAnimation(shine));
    }
    if (QuenorTMP* tap = CurrencyClaimView ? CurrencyClaimView->TapToClaim() : nullptr)
        s.Append(AnimationUtilities::DOFadeIn(*tap, 0.5f, true));
}

// All tweens start at 0 and last 1.5 s, so the holders and the tap line pulse in step. The yoyo
// takes 1.5 s up to 1.05 and 1.5 s back, a cycle of 3 s.
void CurrencyClaimPopupAnimator::SetupLoopingAnimation(GameAnimation& loopingAnimation) {
    Engine::Sequence& s = loopingAnimation.Sequence();
    // One sequence of half-cycles repeated as a yoyo: tweens inside a sequence cannot loop forever.
    for (RewardHolder* holder : Rewards)
        if (holder) s.Insert(0, Engine::DOScale(*holder->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
    if (QuenorTMP* tap = CurrencyClaimView ? CurrencyClaimView->TapToClaim() : nullptr)
        s.Insert(0, Engine::DOScale(*tap->GameObject(), 1.05f, 1.5f).SetEase(Ease::InOutSine));
    s.SetLoops(-1, Engine::LoopType::Yoyo);
}

void CurrencyClaimPopupAnimator::SetupClosingAnimation(GameAnimation& closingAnimation) {
    Engine::Sequence& s = closingAnimation.Sequence();
    s.AppendCallback(Cue(closingAnimation, playCurrencyPurchaseClaim));
    const GameAnimationSoundCallback shine = Cue(closingAnimation, playShineSound);
    const GameAnimationSoundCallback increment = Cue(closingAnimation, playCurrencyIncrementSound);
    for (RewardHolder* holder : Rewards) {
        if (!holder) continue;
        // Takes effect while the sequence is being built, not as one of its steps.
        holder->GameObject()->SetLocalScale({1, 1, 1});   // the pulse stops where it was
        s.AppendCallback([shine] {
            if (shine) shine();
        });
        // Either branch fills 0.5 s, so a reward without an active sweep keeps its slot and the
        // bump joined below has a step to run beside.
        if (::Shine* sweep = holder->GetShine(); sweep && sweep->GameObject()->ActiveSelf())
            s.Append(sweep->DOSweep(0.5f));
        else
            s.AppendInterval(0.5f);
        if (const auto& pairing = holder->CurrencyHolderInfo(); Alive(pairing)) s.Join(Bump(*pairing, increment));
    }
    // Sits after the last count-up and before the fade, so the owner settles the balances while
    // the popup is still visible.
    s.AppendCallback([callback = BeforeAnimationEndCallback] {
        if (callback) callback();
    });
    if (Engine::CanvasGroup* content = CurrencyClaimView ? CurrencyClaimView->ContentCanvasGroup() : nullptr) {
        s.Append(AnimationUtilities::DOFadeOut(*content, 0.3f));
        // The delay makes the backdrop fade from 0.2 to 0.5 s while the content is gone at 0.3 s;
        // the end callback below waits for the longer of the two.
        if (::Fade* fade = CurrencyClaimView->Fade(); fade && fade->canvasGroup)
            s.Join(AnimationUtilities::DOFadeOut(*fade->canvasGroup, 0.3f).SetDelay(0.2f));
    }
    s.AppendCallback([callback = AnimationEndCallback] {
        if (callback) callback();
    });
}

void CurrencyClaimCurrentPageAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    // Zero or a negative delay adds no step.
    if (InitialDelay > 0) s.AppendInterval(InitialDelay);
    const GameAnimationSoundCallback purchase = Cue(mainAnimation, playCurrencyPurchaseSound);
    const GameAnimationSoundCallback increment = Cue(mainAnimation, playCurrencyIncrementSound);
    for (const auto& pairing : Rewards) {
        if (!Alive(pairing)) continue;
        s.AppendCallback([purchase] {
            if (purchase) purchase();
        });
        s.Append(Bump(*pairing, increment));
    }
    // Appended even when every pairing was skipped, so the owner still hears of the end.
    s.AppendCallback([callback = AnimationEndCallback] {
        if (callback) callback();
    });
}
