// The daily quest panel's two animators: the opening (hero, rows, final row, info text) and the claim
// animation that replays each row's progress since the last visit: bar fills and counters, reforms
// between steps, reward pop-ups, ticks flying into the final bar and the final bar's fill.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/economy/CurrencyInfo.h"
#include "game/ui/animation/GameAnimator.h"

namespace Engine {
struct Sprite;
}
class DailyQuestItemView;
class DailyQuestTick;
class DailyQuestTickPool;
class IDailyQuestPanelView;
class RewardElement;
class RewardElementPool;

// The caller fills the public fields before calling Animate. The panel controller then pauses the
// main animation at once and lets the opening animator start it.
class DailyQuestClaimAnimator : public GameAnimatorSingle {
public:
    struct Progress {
        int oldValue = 0;
        int newValue = 0;
    };
    struct QuestItemProgressStep {
        std::shared_ptr<Engine::Sprite> RewardIcon;
        CurrencyInfo Reward;
        std::string Goal;
        int TotalProgress = 0;
        Progress Values;
    };
    struct QuestItemAnimationData {
        // One entry per step touched in a visit. With a target of 5, going from 3 to 5 and on to 2
        // of the next step gives {3, 5} and {0, 2}.
        std::vector<QuestItemProgressStep> ProgressSteps;
        // Set when the third claim of the quest happens in this visit, so no further step follows
        // the last entry.
        bool QuestsCompleted = false;
    };
    struct FinalRewardData {
        // The claimed count before this visit's claims, so the final bar starts from what the
        // player saw last.
        int CurrentProgress = 0;
        int TotalProgress = 9;
        CurrencyInfo Reward;
    };

    ~DailyQuestClaimAnimator() override;

    IDailyQuestPanelView* View = nullptr;
    // Runs parallel to the view's rows. An empty entry means nothing to replay, either because the
    // quest was finished on an earlier visit or because the row has no quest.
    std::vector<std::optional<QuestItemAnimationData>> AnimationData;
    FinalRewardData FinalReward;
    ::DailyQuestTickPool* DailyQuestTickPool = nullptr;
    ::RewardElementPool* RewardElementPool = nullptr;
    // The controller's handler leads, through the claim popup, to a rebuild that replaces this
    // animator, so nothing may rely on it surviving that popup.
    std::function<void()> OnClaimFinalReward;
    std::function<void()> ProgressBarFill, QuestStepFilled, QuestTickFormation, QuestStepFinished, FinalProgressBallHit,
        FinalProgressBarFill;

    int FinalRewardStep() const { return _finalRewardStep; }
    int TicksOut() const { return static_cast<int>(_ticks.size()); }
    int RewardElementsOut() const { return static_cast<int>(_elements.size()); }
    // Every tick and pop-up taken goes back at once.
    void ReturnAll();

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    Engine::Sequence GetProgressAnimation(DailyQuestItemView& row, const QuestItemAnimationData& data, GameAnimation& main);
    void AnimateReform(Engine::Sequence& sequence, DailyQuestItemView& row, float appearTime, std::function<void()> setup);
    Engine::Sequence AnimateRewardElement(RewardElement& element, const QuestItemProgressStep& step);
    void AnimateProgressCompletedTick(DailyQuestTick& tick, float delay);
    void AnimateFinalRewardProgress();
    void Cue(GameAnimation& animation, const std::function<void()>& cue) const;
    void Vibrate(Engine::Sequence& sequence, bool heavy, float at, float duration, int pulses) const;
    void ReturnTick(DailyQuestTick* tick);
    void ReturnElement(RewardElement* element);

    int _finalRewardStep = 0;
    std::shared_ptr<GameAnimation> _finalReward;
    std::vector<std::shared_ptr<GameAnimation>> _flights;
    // Borrowed ticks still out of the pool; TicksOut reports this list's size.
    std::vector<DailyQuestTick*> _ticks;
    std::vector<RewardElement*> _elements;
    bool _cleanupBound = false;
};

class DailyQuestOpeningAnimator : public GameAnimatorSingle {
public:
    IDailyQuestPanelView* View = nullptr;
    // Fired by the opening animation to hand over; the controller uses it to play the paused claim
    // animation.
    std::function<void()> OnClaimAnimationStart;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
