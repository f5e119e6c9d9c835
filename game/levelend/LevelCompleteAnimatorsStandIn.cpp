/*
 * Fills the timelines of the level-complete and level-pass animators with waits, callbacks and the
 * page's own sequences; the callbacks are copied while the timeline is built, so they have to be
 * assigned beforehand.
 */
#include "game/levelend/LevelCompleteAnimatorsStandIn.h"

#include "engine/tween/Tween.h"
#include "framework/core/VibrationManager.h"
#include "game/levelend/LevelWinView.h"
#include "game/ui/animation/AnimationUtilities.h"

void LevelCompleteGameplayAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    mainAnimation.SetSkippable(false);
    if (Quenor::Ostrel::VibrationManager::IsVibrationEnabled()) AnimationUtilities::Vibrate(Quenor::Ostrel::VibrationPreset::MediumImpact);
    Engine::Sequence& seq = mainAnimation.Sequence();
    GameAnimation* animation = &mainAnimation;
    seq.InsertCallback(0, [start = onAnimationStart] {
        if (start) start();
    });
    // The plain page's opening turns skipping off again at its own 2.0 s, so a tap can skip from
    // 1.9 s to 2.1 + 2.0 = 4.1 s.
    seq.InsertCallback(1.9f, [animation] { animation->SetSkippable(true); });
    if (levelWinView) seq.Insert(PageOpeningStart, levelWinView->GetOpeningAnimation(mainAnimation));
    // Keeps the link 2.1 s long even without a page.
    seq.InsertCallback(PageOpeningStart, [] {});
    seq.OnComplete([end = onAnimationEnd] {
        if (end) end();
    });
}

void LevelCompleteGameplayAnimator::SetupLoopingAnimation(GameAnimation& loopingAnimation) {
    Engine::Sequence& seq = loopingAnimation.Sequence();
    if (levelWinView) seq.Append(levelWinView->GetLoopingAnimation(loopingAnimation));
    // An empty loop, such as the unfound-words page returns, must not repeat endlessly.
    if (seq.Duration() > 0) seq.SetLoops(-1, Engine::LoopType::Yoyo);
}

void LevelPassSkippableAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    mainAnimation.SetSkippable(false);
    Engine::Sequence& seq = mainAnimation.Sequence();
    // The board changes at 1.5 s from None, otherwise at 2.7 s; the set callback follows 0.5 s
    // later.
    const float wait = levelState.oldState == LevelState::None ? 1.0f : 2.2f;
    seq.AppendInterval(wait + 0.5f);
    seq.AppendCallback([change = onBoardChange] {
        if (change) change();
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([set = onBoardSet] {
        if (set) set();
    });
}
