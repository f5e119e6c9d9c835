/*
 * Builds the tween sequences that play when the daily quest view opens and when quest progress is
 * claimed. On a claim, the main sequence walks the rows through their progress steps, and a step
 * that fills its bar launches a reward pop-up and a tick from object pools. The tick then flies in
 * an animation of its own to the final reward's bar and advances it by one step, so the main
 * sequence does not wait for it. `_finalRewardStep` carries the bar's position from one tick to
 * the next, while `_ticks` and `_elements` record what still has to go back to the pools. Reaching
 * the total ends in `OnClaimFinalReward`. The opening animation is independent of this and signals
 * through `OnClaimAnimationStart` when the claim may begin.
 */
#include "game/daily/DailyQuestAnimators.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyQuestViews.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/RewardElement.h"

using Engine::Ease;
using Engine::Sequence;
using Engine::Tween;
using Engine::Vector3;

namespace {

const StrokeAnimationParameters QuestStroke(0.8f, 3, 6, 0.1f, 0.3f, 0.2f, 0);

// A missing shape yields an empty tween of the stroke's duration, so the sequence around it keeps
// a valid entry to insert.
Engine::Tween QuestStrokeOver(SDFRenderer* shape) {
    if (!shape) return Engine::Tweens::Float(0, 1, QuestStroke.duration, [](float) {});
    return SDFRendererAnimationExtensions::DOAnimateStroke(*shape, QuestStroke, true).SetEase(Ease::OutCubic);
}

// The bar's counter, "value/total", counting on a linear clock.
Engine::Tween QuestCount(DailyQuestItemView* row, int from, int to, int total, float duration) {
    // The running value is rounded to the nearest whole step: counting from 2 to 6, the midpoint
    // of the tween shows 4. The row is held by raw pointer and has to outlive the tween.
    return Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), duration, [row, total](float v) {
        row->SetProgressText(static_cast<int>(std::lround(v)), total);
    }).SetEase(Ease::Linear);
}

// The icon is dereferenced at once, so callers check it for null first.
Engine::Tween QuestPunch(Engine::Image* icon) {
    return Engine::DOPunchScale(*icon->GameObject(), Vector3(0.1f, 0.1f, 0.1f), 0.4f, 0, 1).SetEase(Ease::OutQuad);
}

}  // namespace

// Ticks and pop-ups still in flight go back to their pools even when their sequences never
// completed.
DailyQuestClaimAnimator::~DailyQuestClaimAnimator() { ReturnAll(); }

// Sounds are optional: an empty callback is skipped rather than handed to the animation.
void DailyQuestClaimAnimator::Cue(GameAnimation& animation, const std::function<void()>& cue) const {
    if (cue) animation.PlaySoundCallback(cue);
}

// `heavy` picks the stronger preset pair, from which the platform selects one. With one pulse or
// fewer a single vibration is placed at `at` and `duration` is ignored, which is why such a call
// can pass 0 for it.
void DailyQuestClaimAnimator::Vibrate(Sequence& sequence, bool heavy, float at, float duration, int pulses) const {
    using Preset = AnimationUtilities::VibrationPreset;
    const Preset preset = heavy ? AnimationUtilities::SelectForPlatform(Preset::MediumImpact, Preset::HeavyImpact)
                                : AnimationUtilities::SelectForPlatform(Preset::LightImpact, Preset::LightSelection);
    if (pulses <= 1) {
        AnimationUtilities::InsertVibrate(sequence, at, preset);
        return;
    }
    sequence.Insert(at, AnimationUtilities::DOVibrate(duration, pulses, preset));
}

// Membership in `_ticks` decides whether the tick is still out. A second return, for example on
// completion after a cleanup, finds nothing and does nothing, so one spawn is never despawned
// twice. The pointer is not dereferenced before that check.
void DailyQuestClaimAnimator::ReturnTick(DailyQuestTick* tick) {
    auto it = std::find(_ticks.begin(), _ticks.end(), tick);
    if (it == _ticks.end()) return;
    _ticks.erase(it);
    tick->StopParticle();
    if (DailyQuestTickPool) DailyQuestTickPool->Despawn(tick);
}

// Follows the same rule as the ticks: an element no longer listed has already been returned.
void DailyQuestClaimAnimator::ReturnElement(RewardElement* element) {
    auto it = std::find(_elements.begin(), _elements.end(), element);
    if (it == _elements.end()) return;
    _elements.erase(it);
    if (RewardElementPool) RewardElementPool->Despawn(element);
}

// Iterates over copies, because the return methods erase from the member vectors and would
// invalidate the loop's iterators.
void DailyQuestClaimAnimator::ReturnAll() {
    for (DailyQuestTick* tick : std::vector<DailyQuestTick*>(_ticks)) ReturnTick(tick);
    for (RewardElement* element : std::vector<RewardElement*>(_elements)) ReturnElement(element);
}

void DailyQuestClaimAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    // The count starts from the progress before this claim, and each arriving tick then moves it
    // on by one.
    _finalRewardStep = FinalReward.CurrentProgress;
    // The flag keeps the cleanup handler from being subscribed again when the same animator sets
    // up another animation.
    if (!_cleanupBound) {
        OnCleanup.Subscribe([this] { ReturnAll(); });
        _cleanupBound = true;
    }
    if (!View) return;
    const auto& rows = View->DailyQuestItemViews();
    // The offset grows just for rows that have data, so skipped rows leave no pause: with data for
    // rows 0 and 2, they start at 0 and 0.5 seconds.
    float offset = 0;
    for (size_t i = 0; i < AnimationData.size() && i < rows.size(); ++i) {
        if (!AnimationData[i] || !rows[i]) continue;
        mainAnimation.Sequence().Insert(offset, GetProgressAnimation(*rows[i], *AnimationData[i], mainAnimation));
        offset += 0.5f;
    }
}

// Steps are laid end to end on one sequence. The callbacks keep pointers to the row and a
// reference to `main`, so both must live as long as the sequence can play.
Sequence DailyQuestClaimAnimator::GetProgressAnimation(DailyQuestItemView& row, const QuestItemAnimationData& data, GameAnimation& main) {
    Sequence sequence = Engine::Tweens::Sequence();
    DailyQuestItemView* r = &row;
    for (size_t k = 0; k < data.ProgressSteps.size(); ++k) {
        const QuestItemProgressStep step = data.ProgressSteps[k];
        auto setUp = [r, step] {
            r->SetRewards(step.RewardIcon, step.Reward.Type, step.Reward.Amount);
            r->InitializeProgress(step.Goal, step.TotalProgress, step.Values.oldValue);
            if (r->rewardIcon) r->rewardIcon->GameObject()->SetLocalScale(Vector3::One());
        };
        // The first step's values are put in place directly. Later steps swap them in the middle
        // of a reform, where the icon group's alpha is also restored because the preceding filled
        // step faded it to 0.
        if (k == 0) sequence.AppendCallback(setUp);
        else
            AnimateReform(sequence, row, 0.4f, [r, setUp] {
                setUp();
                if (r->rewardIconGroup) r->rewardIconGroup->SetAlpha(1);
            });
        // A step whose value does not move skips the fill, its sound and its vibration, but still
        // goes through the completion check below.
        const bool changes = step.Values.oldValue != step.Values.newValue;
        if (changes) {
            // The end of the sequence is taken once and shared, so sound, vibration, bar and
            // counter start together. Appending them would play them one after another.
            const float at = sequence.Duration();
            sequence.InsertCallback(at, [this, &main] { Cue(main, ProgressBarFill); });
            Vibrate(sequence, false, at, 0.6f, 3);
            if (row.progressBar)
                sequence.Insert(at, Engine::DOValue(*row.progressBar, step.TotalProgress > 0 ? static_cast<float>(step.Values.newValue) / step.TotalProgress : 0,
                                                    0.8f)
                                        .SetEase(Ease::OutCubic));
            sequence.Insert(at, QuestCount(r, step.Values.oldValue, step.Values.newValue, step.TotalProgress, 0.8f));
        }
        // An unfilled step ends the row: its icon gets a punch, and any later steps and the
        // completed state are left out. At 3 of 5 the bar stops at 0.6 and the method returns
        // here.
        if (step.Values.newValue != step.TotalProgress) {
            if (row.rewardIcon) sequence.Append(QuestPunch(row.rewardIcon));
            return sequence;
        }
        const float filled = sequence.Duration();
        sequence.InsertCallback(filled, [this, &main] { Cue(main, QuestStepFilled); });
        Vibrate(sequence, true, filled, 0, 1);
        sequence.Insert(filled, QuestStrokeOver(row.fillShape));
        if (row.rewardIconGroup) sequence.Insert(filled, Engine::DOFade(*row.rewardIconGroup, 0, 0.3f));
        // The pop-up and the tick are taken when the fill ends, from the row's badge holder.
        sequence.InsertCallback(filled, [this, r, step] {
            // The position is read when the callback runs, not when the sequence is built, so it
            // reflects where the row stands at that moment. Without a badge holder the row's own
            // rectangle is used.
            Engine::RectTransform* holder = r->completedTickHolder ? r->completedTickHolder : r->rectTransform;
            Engine::GameObject* parent = View && View->RectTransform() ? View->RectTransform()->GameObject() : nullptr;
            const Vector3 at = holder ? holder->Position() : Vector3();
            if (RewardElementPool) {
                if (RewardElement* element = RewardElementPool->Spawn(parent)) {
                    _elements.push_back(element);
                    if (element->RectTransform()) element->RectTransform()->SetPosition(at);
                    AnimateRewardElement(*element, step).Play();
                }
            }
            if (DailyQuestTickPool) {
                if (DailyQuestTick* tick = DailyQuestTickPool->Spawn(parent)) {
                    // The tick is listed before its flight is built, since the return on
                    // completion relies on finding it in the list. It is also positioned first,
                    // because the flight path reads its position while being built.
                    _ticks.push_back(tick);
                    tick->Reset();
                    if (tick->rectTransform) tick->rectTransform->SetPosition(at);
                    tick->GameObject()->SetActive(false);
                    AnimateProgressCompletedTick(*tick, 0.7f);
                }
            }
        });
    }
    // This point is reached only when no step returned early, so the row changes to its completed
    // look after its last step has filled.
    if (data.QuestsCompleted && !data.ProgressSteps.empty()) {
        const std::string goal = data.ProgressSteps.back().Goal;
        AnimateReform(sequence, row, 0.4f, [this, r, goal, &main] {
            if (r->rewardIconGroup) r->rewardIconGroup->SetAlpha(1);
            r->InitializeCompleted(goal);
            Cue(main, QuestStepFinished);
        });
        // The reform's return leg lasts 0.4 seconds, so subtracting that from the end lands on the
        // moment the completed content is swapped in, and the badge opens as the row comes back.
        if (row.completedBadge) sequence.Insert(std::max(0.0f, sequence.Duration() - 0.4f), row.completedBadge->AnimateOpen());
    }
    return sequence;
}

// Hides a content change inside a scale and fade. With `t` at 0.4, counted from the call, the row
// grows from 0.65, fades out from 0.85, runs `setup` at 1.05 and is back at full size by 1.45.
// Without a canvas group the fades drop out and the swap happens in view.
void DailyQuestClaimAnimator::AnimateReform(Sequence& sequence, DailyQuestItemView& row, float t, std::function<void()> setup) {
    Engine::GameObject* go = row.GameObject();
    Engine::CanvasGroup* group = row.canvasGroup;
    sequence.AppendInterval(0.65f);
    const float start = sequence.Duration();
    sequence.Append(Engine::DOScale(*go, 1.05f, t).SetEase(Ease::InQuad));
    if (group) sequence.Insert(start + t / 2, Engine::DOFade(*group, 0, t / 2));
    sequence.AppendCallback([go, setup] {
        if (setup) setup();
        go->SetLocalScale(Vector3(0.9f, 0.9f, 0.9f));
    });
    const float back = sequence.Duration();
    if (group) sequence.Insert(back, Engine::DOFade(*group, 1, t));
    sequence.Insert(back, Engine::DOScale(*go, 1, t).SetEase(Ease::OutQuad));
}

Sequence DailyQuestClaimAnimator::AnimateRewardElement(RewardElement& element, const QuestItemProgressStep& step) {
    element.Initialize(step.RewardIcon, step.Reward.GetAmountText());
    Engine::GameObject* go = element.GameObject();
    // A pooled element may come back with the zero alpha its last fade left, so it is restored
    // before use.
    if (element.CanvasGroup()) element.CanvasGroup()->SetAlpha(1);
    go->SetActive(false);
    go->SetLocalScale(Vector3());
    Sequence sequence = Engine::Tweens::Sequence();
    sequence.AppendCallback([go] { go->SetActive(true); });
    sequence.Append(Engine::DOScale(*go, 1, 0.35f).SetEase(Ease::OutBack));
    if (Engine::RectTransform* rect = element.RectTransform()) {
        // The target height is computed now from the current anchored position, so the caller must
        // place the element before calling this. Rise and fade both end at 0.7 seconds.
        sequence.Insert(0.1f, Engine::DOAnchorPosY(*rect, rect->AnchoredPosition().y + 50, 0.6f).SetEase(Ease::InQuart));
        if (element.CanvasGroup()) sequence.Insert(0.35f, Engine::DOFade(*element.CanvasGroup(), 0, 0.35f));
    }
    RewardElement* e = &element;
    sequence.OnComplete([this, e] {
        e->GameObject()->SetActive(false);
        ReturnElement(e);
    });
    sequence.SetLink(View && View->RectTransform() ? View->RectTransform()->GameObject() : nullptr);
    return sequence;
}

// Runs as its own animation, held in `_flights`. After `delay` the tick grows in, rests, flies to
// the start marker of the final bar, then slides along to where the bar will end. With a delay of
// 0.7 the flight begins at 1.7 seconds.
void DailyQuestClaimAnimator::AnimateProgressCompletedTick(DailyQuestTick& tick, float delay) {
    FinalRewardItemView* final = View ? View->GetFinalRewardItemView() : nullptr;
    auto flight = RequestGameAnimation();
    _flights.push_back(flight);
    Sequence& s = flight->Sequence();
    DailyQuestTick* t = &tick;
    Engine::GameObject* go = tick.GameObject();
    s.AppendInterval(delay);
    s.AppendCallback([go] {
        go->SetActive(true);
        go->SetLocalScale(Vector3());
    });
    s.Append(Engine::DOScale(*go, 1, 0.3f).SetEase(Ease::OutQuad));
    // The sequence belongs to the animation, so its callbacks hold a weak pointer; a shared one
    // would make the animation keep itself alive.
    std::weak_ptr<GameAnimation> weak = flight;
    s.JoinCallback([this, weak] {
        if (auto a = weak.lock()) Cue(*a, QuestTickFormation);
    });
    s.AppendInterval(0.7f);
    if (final && final->progressBarStart && tick.rectTransform) {
        Engine::RectTransform* startMarker = final->progressBarStart;
        Engine::RectTransform* rect = tick.rectTransform;
        const Vector3 T = rect->Position(), S = startMarker->Position();
        const float flightStart = s.Duration();
        s.InsertCallback(flightStart, [t] {
            if (t->particle) t->particle->SetActive(true);
        });
        // The two middle points shape the curve: for T at (100, 300) and S at (0, 100) they are
        // (0, 300) and (-30, 100), so the tick swings past the marker before settling on it.
        s.Insert(flightStart, Engine::Tweens::Path([rect] { return rect->Position(); }, [rect](Vector3 v) { rect->SetPosition(v); },
                                                   AnimationUtilities::GetBezierPath(T, Vector3(S.x, T.y, T.z),
                                                                                     Vector3(S.x + (T.x - S.x) * -0.3f, S.y, S.z), S),
                                                   0.7f, 10)
                                  .SetEase(Ease::InQuad));
        if (tick.tickIcon) s.Insert(flightStart, Engine::DOFade(*tick.tickIcon, 0, 0.3f));
        // The tick shrinks or grows to the marker's height: a marker of 20 against a tick of 80
        // gives 0.25. A tick without height keeps scale 1, which avoids dividing by zero.
        const float ownHeight = rect->Size().y;
        const float scale = ownHeight > 0 ? startMarker->Size().y / ownHeight : 1;
        s.Insert(flightStart, Engine::DOScale(*go, scale, 0.7f).SetEase(Ease::OutQuad));
        // Where the bar's end will stand one step on: set the bar there for a moment and read the marker.
        auto from = std::make_shared<Vector3>(), to = std::make_shared<Vector3>();
        // `from` and `to` are shared because the slide tween is built before they are known. The
        // measurement must precede `AnimateFinalRewardProgress`, which advances
        // `_finalRewardStep`; afterwards it would aim one step too far. At step 2 of 5 the bar is
        // set to 0.6, read, and put back without notifying listeners. If nothing can be measured,
        // the tick stays where it is.
        s.AppendCallback([this, rect, final, from, to] {
            *from = rect->Position();
            *to = *from;
            if (final->progressBar && final->progressBarEnd && FinalReward.TotalProgress > 0) {
                const float kept = final->progressBar->Value();
                final->progressBar->SetValueWithoutNotify(static_cast<float>(std::min(_finalRewardStep + 1, FinalReward.TotalProgress)) /
                                                          static_cast<float>(FinalReward.TotalProgress));
                *to = final->progressBarEnd->Position();
                final->progressBar->SetValueWithoutNotify(kept);
            }
            AnimateFinalRewardProgress();
        });
        s.Append(Engine::Tweens::Float(0, 1, 0.8f, [rect, from, to](float u) {
                     rect->SetPosition(*from + (*to - *from) * u);
                 }).SetEase(Ease::OutCubic));
    } else {
        // With no marker to fly to, the tick still counts and the final bar advances straight
        // away.
        s.AppendCallback([this] { AnimateFinalRewardProgress(); });
    }
    s.OnComplete([this, t] { ReturnTick(t); });
    flight->SetupFinish();
}

// A new tick replaces a final bar animation still running. The step is stored immediately, not
// when the tween ends, so ticks arriving close together still count one each. The clamp holds it
// at the total.
void DailyQuestClaimAnimator::AnimateFinalRewardProgress() {
    if (_finalReward) _finalReward->TryKill();
    const int old = _finalRewardStep;
    const int now = std::clamp(_finalRewardStep + 1, 0, FinalReward.TotalProgress);
    _finalRewardStep = now;
    FinalRewardItemView* final = View ? View->GetFinalRewardItemView() : nullptr;
    _finalReward = RequestGameAnimation();
    Sequence& s = _finalReward->Sequence();
    std::weak_ptr<GameAnimation> weak = _finalReward;
    s.AppendCallback([this, weak] {
        if (auto a = weak.lock()) {
            Cue(*a, FinalProgressBallHit);
            Cue(*a, FinalProgressBarFill);
        }
    });
    Vibrate(s, false, 0, 0.6f, 3);
    const int total = FinalReward.TotalProgress;
    if (final && final->progressBar)
        s.Insert(0, Engine::DOValue(*final->progressBar, total > 0 ? static_cast<float>(now) / total : 0, 0.8f).SetEase(Ease::OutCubic));
    if (final) {
        s.Insert(0, Engine::Tweens::Float(static_cast<float>(old), static_cast<float>(now), 0.8f, [final, total](float v) {
                        final->SetProgress(static_cast<int>(std::lround(v)), total);
                    }).SetEase(Ease::Linear));
        s.Insert(0, QuestStrokeOver(final->fillShape));
        if (final->rewardIcon) s.Insert(0, QuestPunch(final->rewardIcon));
    }
    // Runs when the last step is reached. The claim callback sits at the end of the sequence,
    // after the stroke and a 0.5 second pause, so the full bar is seen before the claim starts.
    if (now == total) {
        s.AppendCallback([this, weak] {
            if (auto a = weak.lock()) Cue(*a, QuestStepFinished);
        });
        if (final) s.Join(QuestStrokeOver(final->holderShape));
        s.AppendInterval(0.5f);
        s.AppendCallback([this] {
            if (OnClaimFinalReward) OnClaimFinalReward();
        });
    }
    _finalReward->SetupFinish();
}

void DailyQuestOpeningAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    if (!View) return;
    Sequence& s = mainAnimation.Sequence();
    if (Engine::Image* hero = View->QuestHeroImage()) s.Insert(0, Engine::DOScale(*hero->GameObject(), 1, 3.5f).From(0.95f).SetEase(Ease::OutExpo));
    if (Engine::CanvasGroup* counter = View->CounterCanvasGroup()) s.Insert(0, Engine::DOFade(*counter, 1, 1).From(0.0f));
    const auto& rows = View->DailyQuestItemViews();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // The delay follows the row's index, so row 0 starts at 0.1 and row 2 at 0.3 seconds, and
        // a null row leaves its slot empty.
        const float at = 0.1f + 0.1f * static_cast<float>(i);
        s.Insert(at, Engine::DOScale(*rows[i]->GameObject(), 1, 1).From(0.95f).SetEase(Ease::OutExpo));
        if (rows[i]->ShowsCompleted() && rows[i]->completedBadge)
            s.Insert(at, Engine::DOScale(*rows[i]->completedBadge->GameObject(), 1, 1).From(0.7f).SetEase(Ease::OutQuint));
    }
    if (FinalRewardItemView* final = View->GetFinalRewardItemView()) {
        if (final->canvasGroup) s.Insert(0.3f, Engine::DOFade(*final->canvasGroup, 1, 0.5f).From(0.0f));
        if (final->ShowsCompleted() && final->completedBadge)
            s.Insert(0.3f, Engine::DOScale(*final->completedBadge->GameObject(), 1, 1).From(0.7f).SetEase(Ease::OutQuint));
        s.Insert(0.3f, Engine::DOScale(*final->GameObject(), 1, 1).From(0.95f).SetEase(Ease::OutExpo));
    }
    // Fires while the rows are still scaling in, so the claim overlaps the opening instead of
    // waiting for its end.
    s.InsertCallback(0.3f, [this] {
        if (OnClaimAnimationStart) OnClaimAnimationStart();
    });
    if (QuenorTMP* info = View->InfoText()) {
        // The text fades in only if its object carries a canvas group; otherwise it gets no tween
        // here.
        if (auto* group = info->GameObject()->GetComponent<Engine::CanvasGroup>()) s.Insert(0.6f, Engine::DOFade(*group, 1, 0.5f).From(0.0f));
    }
}
