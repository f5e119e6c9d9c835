// The claim animations: the popup's (reveal, pulsing wait, count-up and fade on a tap) and the page
// claim's (the current page's counters bump one after the other).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/economy/RewardInfo.h"
#include "game/ui/animation/GameAnimator.h"

class ICurrencyClaimView;
class RewardHolder;

// One instance serves one opening: the controller fills the fields, then calls Animate, and the
// setup methods read them.
class CurrencyClaimPopupAnimator : public GameAnimatorWithClose {
public:
    // Holders owned by the view, which must outlive the animation; null entries are skipped.
    std::vector<RewardHolder*> Rewards;
    ICurrencyClaimView* CurrencyClaimView = nullptr;
    GameAnimationSoundCallback playCurrencyPurchaseSound;
    GameAnimationSoundCallback playCurrencyAppearSound;
    GameAnimationSoundCallback playShineSound;
    GameAnimationSoundCallback playCurrencyPurchaseClaim;
    GameAnimationSoundCallback playCurrencyIncrementSound;
    // Runs in the closing animation once the counters have counted up, before anything fades.
    std::function<void()> BeforeAnimationEndCallback;
    // Last step of the closing animation, after the fades; the controller closes the popup here.
    std::function<void()> AnimationEndCallback;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;
    void SetupClosingAnimation(GameAnimation& closingAnimation) override;
};

class CurrencyClaimCurrentPageAnimator : public GameAnimatorSingle {
public:
    // Bumped in this order; a pairing whose counter is missing or destroyed is passed over.
    std::vector<std::shared_ptr<RewardCurrencyHolderInfo>> Rewards;
    // Seconds before the first bump.
    float InitialDelay = 0;
    GameAnimationSoundCallback playCurrencyPurchaseSound;
    GameAnimationSoundCallback playCurrencyIncrementSound;
    std::function<void()> AnimationEndCallback;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
