/*
 * Runs the daily quest panel from opening to closing, along with its rows, badge, factories and
 * info popup. A menu start or an open signal leads to OpenPage, and InitializeView then claims
 * every finished step in the service while recording the old values. The claim animator replays
 * those records once the opening animator hands over, so the data is ahead of what the screen
 * shows. Claimed step rewards collect in a list that is sent out when the panel closes, while the
 * final reward gets its own popup, after which the view is built again.
 */
#include "game/daily/DailyQuestPanel.h"

#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/CountText.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/daily/DailyQuestAnimators.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/widgets/RewardElement.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// Set by InitializeView each time the panel is built and read by HandleMenuStart, so the panel
// opens by itself only until it has been seen once.
constexpr const char* QuestSeenKey = "IsDailyQuestSeen";

// Replaces only the first "%@"; a text without the placeholder comes back unchanged.
std::string QuestReplace(std::string text, const std::string& with) {
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, with);
    return text;
}

std::string QuestFraction(int value, int total) { return std::to_string(value) + "/" + std::to_string(total); }

}  // namespace

// ---- badge ----

Engine::Sequence DailyQuestCompletedBadge::AnimateOpen() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    // Without a background there is no start size to work from, so the caller gets an empty
    // sequence.
    if (!tickBG) return s;
    const float a = Engine::RectTransform::Of(tickBG->GameObject())->Size().x, R = wavesOuterRadius;
    s.Insert(0, Engine::DOScale(*tickBG->GameObject(), 1, 0.5f).From(0.7f).SetEase(Engine::Ease::OutCirc));
    const float n = static_cast<float>(waves.size());
    for (size_t i = 0; i < waves.size(); ++i) {
        Engine::Graphic* ring = waves[i];
        if (!ring) continue;
        // Runs from 0 up to just below 1: three rings get 0, 0.33 and 0.67. It staggers the starts
        // and, as it never reaches 1, keeps the settling time below above zero.
        const float d = static_cast<float>(i) / n;
        auto* rect = Engine::RectTransform::Of(ring->GameObject());
        // This runs while the sequence is being built, so the rings are already small and
        // invisible before playback begins.
        rect->SetSizeDelta({a, a});
        Engine::Color c = ring->Color();
        c.a = 0;
        ring->SetColor(c);
        Engine::Sequence pulse = Engine::Tweens::Sequence();
        // With three rings the pulses start at about 0.4, 0.63 and 0.87 seconds.
        pulse.AppendInterval(0.4f + 0.7f * d);
        const float start = pulse.Duration();
        pulse.Insert(start, Engine::DOSizeDelta(*rect, {R, R}, 0.7f).SetEase(Engine::Ease::OutCirc));
        pulse.Insert(start, Engine::DOFade(*ring, wavesMaxAlpha, 0.35f).SetEase(Engine::Ease::OutQuad));
        pulse.Insert(start + 0.35f, Engine::DOFade(*ring, 0, 0.35f).SetEase(Engine::Ease::InQuad));
        // The ring has just faded to zero alpha here, so its jump back to the start size is not
        // seen.
        pulse.InsertCallback(start + 0.7f, [rect, a] { rect->SetSizeDelta({a, a}); });
        // The first ring settles at R and later ones closer to a: with a = 100, R = 160 and d =
        // 0.5 the ring stops at 130.
        const float settle = R + (a - R) * d;
        // The shorter time for later rings cancels their later start: 0.4 + 0.7d + 0.7 + 0.7(1 -
        // d) is 1.8 for every d, so all rings stop growing together at 1.8 seconds.
        pulse.Insert(start + 0.7f, Engine::DOSizeDelta(*rect, {settle, settle}, 0.7f * (1 - d)).SetEase(Engine::Ease::OutCirc));
        pulse.Insert(start + 0.7f, Engine::DOFade(*ring, wavesMaxAlpha, 0.35f).SetEase(Engine::Ease::OutQuad));
        s.Join(pulse);
    }
    return s;
}

// ---- rows ----

void DailyQuestItemView::SetRewards(std::shared_ptr<Engine::Sprite> sprite, const std::string& type, int amount) {
    if (rewardIcon) rewardIcon->SetSprite(std::move(sprite));
    // Built only to format the amount and to tell whether the type is a multiplier, which decides
    // the font size.
    const CurrencyInfo info(type, amount);
    if (rewardAmountText) {
        rewardAmountText->SetText(info.GetAmountText());
        rewardAmountText->SetFontSize(RewardFontSize(info.IsMultiplierType()));
    }
}

void DailyQuestItemView::SetProgressText(int value, int total) {
    if (progressText) progressText->SetText(QuestFraction(value, total));
}

// Puts the row in its unfinished state. The bar takes a fraction, so 2 of 5 gives 0.4, and a total
// of zero gives an empty bar instead of a division by zero.
void DailyQuestItemView::InitializeProgress(const std::string& goal, int total, int progress) {
    if (completedContent) completedContent->SetActive(false);
    if (progressContent) progressContent->SetActive(true);
    if (goalText) goalText->SetText(goal);
    if (progressBar) progressBar->SetValueWithoutNotify(total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 0);
    SetProgressText(progress, total);
}

void DailyQuestItemView::InitializeCompleted(const std::string& goal) {
    if (progressContent) progressContent->SetActive(false);
    if (completedContent) completedContent->SetActive(true);
    if (completedGoalText) completedGoalText->SetText(goal);
    if (completedText) completedText->SetText(Localization::GetText("DailyQuestGoalCompleted"));
}

// Reads the state from the active object instead of a separate flag, so a row without
// completedContent reports false even after InitializeCompleted.
bool DailyQuestItemView::ShowsCompleted() const { return completedContent && completedContent->ActiveSelf(); }

// At value == total the text changes from a fraction to the completed message and the colour
// switches, so "9/9" is never shown; 8 of 9 still shows "8/9".
void FinalRewardItemView::SetProgress(int value, int total) {
    if (progressBar) progressBar->SetValueWithoutNotify(total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0);
    if (progressColor) progressColor->SetColor(value == total ? progressColorOn : progressColorOff);
    if (progressText) progressText->SetText(value == total ? Localization::GetText("DailyQuestFinalGoalCompleted") : QuestFraction(value, total));
}

// Takes the total first and the progress second, the reverse of SetProgress. Both are plain ints,
// so swapped arguments would still compile.
void FinalRewardItemView::InitializeProgress(int total, int progress) {
    if (completedContent) completedContent->SetActive(false);
    if (progressContent) progressContent->SetActive(true);
    SetProgress(progress, total);
}

void FinalRewardItemView::InitializeCompleted() {
    if (progressContent) progressContent->SetActive(false);
    if (completedContent) completedContent->SetActive(true);
    if (completedText) completedText->SetText(Localization::GetText("DailyQuestFinalGoalCompleted"));
}

// Undoes fading and scaling so that a reused tick starts out fully visible at normal size. The
// tint, position and particle are left as they are.
void DailyQuestTick::Reset() {
    if (tickIcon) {
        Engine::Color c = tickIcon->Color();
        c.a = 1;
        tickIcon->SetColor(c);
    }
    GameObject()->SetLocalScale(Engine::Vector3::One());
}

void DailyQuestTick::StopParticle() {
    if (particle) particle->SetActive(false);
}

// ---- panel view ----

void DailyQuestPanelView::SetHeroSprite(bool isRoundTwo) {
    if (heroImage) heroImage->SetSprite(isRoundTwo ? _secondRoundSprite : _defaultHeroSprite);
}

void DailyQuestPanelView::RefreshCounterLayout() {
    if (!counterLayout || !timerText) return;
    // The clock icon stands just left of the text's width.
    const float width = timerText->PreferredWidth();
    // Child 0 has to be the clock icon, so the order of children in the layout matters. A text 100
    // wide puts the icon at x = -64; its y is kept.
    if (counterLayout->GameObject()->ChildCount() > 0)
        if (auto* icon = Engine::RectTransform::Of(counterLayout->GameObject()->GetChild(0)))
            icon->SetAnchoredPosition({-width / 2 - 14, icon->AnchoredPosition().y});
}

void DailyQuestPanelView::StartCountdown(Engine::DateTime unlockTimeUtc) {
    if (!countDownText) return;
    // The view is initialized again after the final reward, so the earlier handler is dropped
    // first; otherwise each rebuild would add another one.
    if (_formatSubscription) countDownText->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = countDownText->OnTimeFormatChanged.Subscribe([this] { RefreshCounterLayout(); });
    countDownText->StartCountdown(unlockTimeUtc);
    // Lays out the icon for the first text; after this it moves only when the time format changes,
    // not on every tick of the clock.
    RefreshCounterLayout();
}

// ---- factories ----

IDailyQuestPanelView* DailyQuestPanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<DailyQuestPanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}
void DailyQuestPanelViewFactory::Despawn(IDailyQuestPanelView* view) {
    // A null view or one of another class fails the cast and is left alone. The whole game object
    // is destroyed, not just the component.
    if (auto* v = dynamic_cast<DailyQuestPanelView*>(view)) Engine::Destroy(v->GameObject());
}
IInfoView* DailyQuestInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<DailyQuestInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}
void DailyQuestInfoViewFactory::Despawn(IInfoView* view) {
    if (auto* v = dynamic_cast<DailyQuestInfoView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- panel controller ----

DailyQuestPanelViewController::DailyQuestPanelViewController() = default;
// Defined here because the animators are complete types in this file, which deleting them
// requires. Stopping the animations and returning pooled objects is the job of Dismiss.
DailyQuestPanelViewController::~DailyQuestPanelViewController() = default;

void DailyQuestPanelViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenDailyQuestPanelSignal>(this, KELVAR_BIND(this, OnOpenPanel), 0);
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), Priority);
}

void DailyQuestPanelViewController::Dismiss() {
    // Done before anything else so that borrowed ticks and pop-ups go back to their pools even if
    // unfollowing throws.
    KillAnimations();
    try {
        KelvarExtensions::TryUnfollowEvent<OpenDailyQuestPanelSignal>(this, KELVAR_BIND(this, OnOpenPanel));
        ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyQuestPanelViewController] ") + e.what());
    }
}

// Keeps the Menu and NavigationBar categories in step and remembers in _blockedMenu whether this
// controller holds the block. Calling it with false when no block is held does nothing, so callers
// need not check first.
void DailyQuestPanelViewController::SetMenuBlocked(bool blocked) {
    if (!_interactionManager) return;
    // Only a block of our own is lifted: another menu popup may hold the categories.
    if (!blocked && !_blockedMenu) return;
    _blockedMenu = blocked;
    _interactionManager->SetCategoryBlocked(ClickCategory::Menu, blocked);
    _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, blocked);
}

// Takes away one task item per successful claim and switches the badge off only when the last one
// is gone. With three items and two claimed steps, one item remains and the badge stays.
void DailyQuestPanelViewController::RemoveBadgeItem() {
    if (!_playerInventory) return;
    _playerInventory->AddCurrency<DailyQuestTaskItem>(-1, DailyQuestService::Reason);
    if (!_playerInventory->Has<DailyQuestTaskItem>()) ContextExtensions::SendEvent(this, std::make_shared<DisableDailyQuestBadgeSignal>());
}

// Opens the panel unasked the first time the feature is available. The stream is ended on both
// paths.
void DailyQuestPanelViewController::HandleMenuStart(MenuStartStream& stream) {
    if (_playerInventory && !_playerInventory->Has<DailyQuestTaskItem>())
        ContextExtensions::SendEvent(this, std::make_shared<DisableDailyQuestBadgeSignal>());
    // A popup that is already open also stops the automatic opening. The seen flag is not set in
    // that case, so a later menu start can try again.
    if (!DailyQuestService::IsUnlocked() || PersistentDataService::GetBool(QuestSeenKey) || stream.isPopupOpen) {
        SetMenuBlocked(false);
        stream.End();
        return;
    }
    // The queue's session keeps its stream alive until the popup closes; a stream played without the
    // queue may be gone a second later, so only the queued one is marked.
    const bool queued = stream.useQueueSystem && stream.queueCoordinator;
    MenuStartStream* s = queued ? &stream : nullptr;
    // The lambdas below can run after this controller is gone. They hold only a weak reference to
    // its token and return before touching any member once it has expired.
    std::weak_ptr<int> alive = _alive;
    auto open = [this, alive, s] {
        if (alive.expired()) return;
        // Blocks the menu before the one-second wait, so that nothing else can be opened there in
        // the meantime. Closing the panel lifts the block.
        SetMenuBlocked(true);
        Engine::Tweens::DelayedCall(1.0f, [this, alive, s] {
            if (alive.expired()) return;
            OpenPage();
            ContextExtensions::SendEvent(this, std::make_shared<OpenDailyQuestInfoSignal>(false));
            if (s) s->isPopupOpen = true;
        }, true);
    };
    if (queued)
        stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, Priority, open));
    else
        open();
    // Ended without waiting for the panel, which appears a second after the open callback runs at
    // the earliest.
    stream.End();
}

// Unlike the menu start, an explicit request ignores the seen flag and does not block the menu.
void DailyQuestPanelViewController::OnOpenPanel(OpenDailyQuestPanelSignal&) {
    if (_playerInventory && !_playerInventory->Has<DailyQuestTaskItem>())
        ContextExtensions::SendEvent(this, std::make_shared<DisableDailyQuestBadgeSignal>());
    if (DailyQuestService::IsUnlocked()) OpenPage();
}

void DailyQuestPanelViewController::OpenPage() {
    // A second request while the panel is up must not build it again or clear the claims still
    // waiting to be sent. The view is tested too, so a stale flag alone does not prevent opening.
    if (_isOpen && view) return;
    ContextExtensions::SendEvent(this, std::make_shared<ExitedMainMenuSignal>());
    // Cleared here and not in InitializeView, because that also runs after the final reward while
    // the panel stays open, and the claims made before it still have to go out on closing.
    _claimedCurrencies.clear();
    Open(true, 0);
    if (!view) return;
    _isOpen = true;
    InitializeView();
}

// The text depends on the quest's current step through GetCurrentTarget, so it has to be fetched
// again after a claim. The word length type inserts the length, not the target.
std::string DailyQuestPanelViewController::GetGoalText(const Quest& quest) {
    switch (quest.type) {
        case QuestType::LevelAdvance: return CountText::Get("DailyQuestTargetType2", quest.GetCurrentTarget());
        case QuestType::FindWords: return CountText::Get("DailyQuestTargetType3", quest.GetCurrentTarget());
        case QuestType::FindWordsByLength: return QuestReplace(Localization::GetText("DailyQuestTargetType1"), std::to_string(quest.wordLength));
    }
    // Reached only for a type value outside the three cases; the goal is then empty.
    return {};
}

// Tweens are killed before ReturnAll, so none of them still moves a tick or pop-up that is back in
// its pool. Safe to call before the animators exist, as on the first opening.
void DailyQuestPanelViewController::KillAnimations() {
    if (_openingAnimator) _openingAnimator->KillAnimations();
    if (_claimAnimator) {
        _claimAnimator->KillAnimations();
        _claimAnimator->ReturnAll();
    }
}

void DailyQuestPanelViewController::InitializeView() {
    if (!view || !_dailyQuestService) return;
    // The old opening animator holds a raw pointer to the old claim animator, so both must be
    // stopped before the claim animator is replaced below.
    KillAnimations();
    // Comes before the rows are built, so that they read the quests of the new round.
    if (_dailyQuestService->ShouldTransitionToRound2()) _dailyQuestService->TransitionToRound2();
    // Has to exist before BuildQuestList, which writes the steps and the final reward data into
    // it.
    _claimAnimator = std::make_unique<DailyQuestClaimAnimator>();
    BuildQuestList();
    // Runs after the claims in BuildQuestList, so the info text counts them. With 2 steps claimed
    // before and 1 now, the text is for 3 while the final bar still starts at 2.
    SetTexts();
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>([this] { OnCloseButtonClicked(); }));
        close->InitializeButton(model);
    }
    if (BaseButtonView* info = view->InfoButton()) {
        BaseButtonModel model(K::Callback<>([this] { ContextExtensions::SendEvent(this, std::make_shared<OpenDailyQuestInfoSignal>(true)); }));
        info->InitializeButton(model);
    }
    view->StartCountdown(_dailyQuestService->GetQuestResetTimeUtc());
    PersistentDataService::SetBool(QuestSeenKey, true);

    DailyQuestClaimAnimator& claim = *_claimAnimator;
    claim.View = view;
    claim.DailyQuestTickPool = _dailyQuestTickPool.get();
    claim.RewardElementPool = _rewardElementPool.get();
    claim.OnClaimFinalReward = [this] { OnClaimFinalReward(); };
    SoundManager* sound = _soundManager.get();
    // Turns a SoundManager method into a callback; without a sound manager the callback does
    // nothing, so the animator needs no special case.
    auto cue = [sound](void (SoundManager::*play)()) -> std::function<void()> {
        return [sound, play] {
            if (sound) (sound->*play)();
        };
    };
    claim.ProgressBarFill = cue(&SoundManager::PlayProgressBar);
    claim.QuestStepFilled = cue(&SoundManager::PlayProgressBarFilled);
    claim.QuestTickFormation = cue(&SoundManager::PlayProgressFilledClaim);
    claim.QuestStepFinished = cue(&SoundManager::PlayProgressMissionCompleted);
    claim.FinalProgressBallHit = cue(&SoundManager::PlayProgressRewardHit);
    claim.FinalProgressBarFill = cue(&SoundManager::PlayMainProgressBar);
    // The view is known only by its interface, so the cast is needed to reach a game object to
    // link to. If it fails, the animators run without a link target.
    auto* component = dynamic_cast<Engine::Component*>(view);
    if (component) claim.SetLinkTarget(component->GameObject());
    claim.Animate();
    // Built now but held back, so that the bars do not fill while the rows are still appearing.
    if (claim.MainAnimation()) claim.MainAnimation()->Pause();

    _openingAnimator = std::make_unique<DailyQuestOpeningAnimator>();
    _openingAnimator->View = view;
    // A raw pointer is enough here because the two animators are replaced together, after
    // KillAnimations has stopped both.
    DailyQuestClaimAnimator* claimRaw = _claimAnimator.get();
    _openingAnimator->OnClaimAnimationStart = [claimRaw] {
        if (claimRaw->MainAnimation()) claimRaw->MainAnimation()->Play();
    };
    if (component) _openingAnimator->SetLinkTarget(component->GameObject());
    _openingAnimator->Animate();
}

// Claims in the service straight away and records what the animation should replay. Needs view,
// _dailyQuestService and _claimAnimator, none of which is checked here; InitializeView sees to
// that.
void DailyQuestPanelViewController::BuildQuestList() {
    DailyQuestService& service = *_dailyQuestService;
    // Taken before the loop, because every claim in it raises the service's count.
    const int claimedBefore = service.GetQuestsCompletedAmount();
    const auto& rows = view->DailyQuestItemViews();
    const std::vector<DailyReward> rewards = service.GetRewardSteps();
    auto iconOf = [this](const DailyReward& reward) -> std::shared_ptr<Engine::Sprite> {
        if (!_iconInfos) return nullptr;
        auto icon = _iconInfos->GetCurrencyIcon(CurrencyInfo(reward.type, reward.amount));
        return icon ? icon->Icon() : nullptr;
    };
    auto& quests = service.GetAllQuests();
    _claimAnimator->AnimationData.assign(rows.size(), std::nullopt);
    for (size_t i = 0; i < quests.size() && i < rows.size(); ++i) {
        DailyQuestItemView* row = rows[i];
        if (!row) continue;
        const QuestType type = quests[i].type;
        Quest* quest = service.GetQuest(type);
        // All three steps were claimed on an earlier visit, so the row is shown as finished and
        // its animation entry stays empty.
        if (quest->ClaimedCount() == 3) {
            row->InitializeCompleted(GetGoalText(*quest));
            continue;
        }
        DailyReward reward = rewards[static_cast<size_t>(quest->currentStep)];
        auto [oldValue, newValue] = quest->GetAnimationData();
        int target = quest->GetCurrentTarget();
        row->SetRewards(iconOf(reward), reward.type, reward.amount);
        // The row starts at the old value of its first step; later steps are brought in by the
        // animation.
        row->InitializeProgress(GetGoalText(*quest), target, oldValue);
        DailyQuestClaimAnimator::QuestItemAnimationData data;
        // One pass per step. With targets 5 and 10 and values going from 3 to 5, the first pass
        // records {3, 5} and claims; if the next step stands at 7, the second records {0, 7} and
        // stops, as 7 is not 10.
        while (true) {
            DailyQuestClaimAnimator::QuestItemProgressStep step;
            step.RewardIcon = iconOf(reward);
            step.Reward = CurrencyInfo(reward.type, reward.amount);
            step.Goal = GetGoalText(*quest);
            step.TotalProgress = target;
            step.Values = {oldValue, newValue};
            data.ProgressSteps.push_back(step);
            // Marked before the claim, while the quest pointer still refers to the step just
            // recorded.
            quest->MarkAnimationAsShown();
            // An equality test, so it relies on progress being capped at the target.
            if (newValue != target) break;
            _claimedCurrencies.push_back(step.Reward);
            if (service.ClaimReward(type, quest->currentStep)) RemoveBadgeItem();
            // The quest is fetched again after the claim, because its step, target and claimed
            // count are all read anew below.
            quest = service.GetQuest(type);
            // Leaves the loop before rewards is indexed again, as there is no fourth step to look
            // up.
            if (quest->ClaimedCount() == 3) {
                data.QuestsCompleted = true;
                break;
            }
            reward = rewards[static_cast<size_t>(quest->currentStep)];
            target = quest->GetCurrentTarget();
            newValue = quest->GetAnimationData().second;
            // The following step is always replayed from an empty bar, whatever old value the
            // quest reports.
            oldValue = 0;
        }
        _claimAnimator->AnimationData[i] = std::move(data);
    }

    DailyQuestClaimAnimator::FinalRewardData final;
    if (auto reward = service.FinalReward()) final.Reward = CurrencyInfo(reward->type, reward->amount);
    final.CurrentProgress = claimedBefore;
    final.TotalProgress = 9;
    _claimAnimator->FinalReward = final;
    // The counter, the achievement checks and the badge item depend on ClaimFinalReward returning
    // true, so reaching 9 is not enough by itself.
    if (service.GetQuestsCompletedAmount() == 9 && service.ClaimFinalReward()) {
        // Raised before the achievement services are called, so a check that reads the counter
        // finds the new value.
        PersistentDataService::SetInt("MuseumTourCount", PersistentDataService::GetInt("MuseumTourCount") + 1);
        if (_gameCenterService) _gameCenterService->CheckDailyQuestAchievements();
        if (_levelUpService) _levelUpService->CheckDailyQuestAchievements();
        RemoveBadgeItem();
    }
    if (FinalRewardItemView* finalRow = view->GetFinalRewardItemView()) {
        // Uses the earlier count on purpose: if the ninth step was claimed in this visit, the row
        // still starts at, say, 8 of 9 and the animation fills the rest.
        if (claimedBefore == 9) finalRow->InitializeCompleted();
        else {
            auto icon = _iconInfos ? _iconInfos->GetCurrencyIcon(final.Reward) : nullptr;
            finalRow->SetRewards(icon ? icon->Icon() : nullptr, final.Reward.Type, final.Reward.Amount);
            finalRow->InitializeProgress(9, claimedBefore);
        }
    }
    // One save after the loop covers all claims and all steps marked as shown.
    service.SaveQuestData();
}

void DailyQuestPanelViewController::SetTexts() {
    const bool round2On = DailyQuestService::IsRound2Enabled();
    // Missing quest data counts as the first round.
    const bool inRound2 = _dailyQuestService->Data() && _dailyQuestService->Data()->currentRound == 2;
    if (QuenorTMP* round = view->RoundText()) {
        round->GameObject()->SetActive(round2On);
        if (round2On) round->SetText(Localization::GetText(inRound2 ? "DailyQuestStep2Title" : "DailyQuestStep1Title"));
    }
    view->SetHeroSprite(round2On && inRound2);
    if (QuenorTMP* title = view->TitleText()) title->SetText(Localization::GetText("DailyQuestTitle"));
    const int c = _dailyQuestService->GetQuestsCompletedAmount();
    std::string key;
    // Nine claimed steps select a completed text; below that the count becomes part of the key.
    // Four steps in round two give "DailyQuestProgressStep2Info4", so the texts need a key for
    // every count from 0 to 8.
    if (c == 9) key = !round2On ? "DailyQuestCompleted" : inRound2 ? "DailyQuestStep2Completed" : "DailyQuestStep1Completed";
    else key = std::string(!round2On ? "DailyQuestProgressInfo" : inRound2 ? "DailyQuestProgressStep2Info" : "DailyQuestProgressStep1Info") +
               std::to_string(c);
    if (QuenorTMP* info = view->InfoText()) info->SetText(Localization::GetText(key));
}

// Called by the claim animator. The reward goes straight into its own popup and is not added to
// _claimedCurrencies, so it is not sent again when the panel closes.
void DailyQuestPanelViewController::OnClaimFinalReward() {
    auto reward = _dailyQuestService ? _dailyQuestService->FinalReward() : nullptr;
    if (!reward) return;
    auto signal = std::make_shared<OpenCurrencyClaimPopupSignal>(RewardList{std::make_shared<CurrencyInfo>(reward->type, reward->amount)});
    std::weak_ptr<int> alive = _alive;
    // Rebuilding is left to the popup's callback, as doing it directly here would destroy the
    // claim animator while it is still calling this method. The panel may be closed by then, hence
    // the checks.
    signal->OnBeforeAnimationComplete = [this, alive] {
        if (alive.expired() || !_isOpen || !view) return;
        if (_dailyQuestService->ShouldTransitionToRound2()) _dailyQuestService->TransitionToRound2();
        InitializeView();
    };
    ContextExtensions::SendEvent(this, signal);
}

void DailyQuestPanelViewController::OnCloseButtonClicked() {
    // A second tap on the button finds the flag cleared and sends nothing twice.
    if (!_isOpen) return;
    ContextExtensions::SendEvent(this, std::make_shared<DailyQuestPanelClosedSignal>());
    if (_playerInventory && !_playerInventory->Has<DailyQuestTaskItem>())
        ContextExtensions::SendEvent(this, std::make_shared<DisableDailyQuestBadgeSignal>());
    SetMenuBlocked(false);
    // Has to come before CloseImmediately, so that borrowed ticks and pop-ups are back in their
    // pools before the view is closed.
    KillAnimations();
    _isOpen = false;
    CloseImmediately();
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    // The same id that the queued MenuPopupCommand was created with, so listeners can match the
    // closing to that popup.
    closed->popupId = PopupId;
    ContextExtensions::SendEvent(this, closed);
    // Everything above happens on every close; the rest is needed only if a step was claimed while
    // the panel was open.
    if (_claimedCurrencies.empty()) return;
    auto merged = CurrencyInfo::GroupAndSumPerType(_claimedCurrencies);
    // Emptied before the signal goes out, so the same claims cannot be sent a second time.
    _claimedCurrencies.clear();
    if (!merged) return;
    std::string line = "[Museum Tour] claimed: ";
    RewardList rewards;
    for (size_t i = 0; i < merged->size(); ++i) {
        const CurrencyInfo& info = (*merged)[i];
        // Only entries after the first get a leading comma, giving for example "(A: 20), (B: 1)".
        line += (i ? ", (" : "(") + info.Type + ": " + std::to_string(info.Amount) + ")";
        rewards.push_back(std::make_shared<CurrencyInfo>(info));
    }
    Engine::Debug::Log(line);
    auto claim = std::make_shared<ClaimCurrentPageCurrencySignal>(std::move(rewards));
    claim->InitialDelay = 0.5f;
    ContextExtensions::SendEvent(this, claim);
}

// ---- info popup ----

void DailyQuestInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("DailyQuestTitle"));
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("DailyQuestInfo1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("DailyQuestInfo2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("DailyQuestInfo3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    if (tileLetters) tileLetters->Initialize();
    // Started last, when the texts and tile letters are already set up.
    Play3StepAnimation();
}

void DailyQuestInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenDailyQuestInfoSignal>(this, KELVAR_BIND(this, HandleInfoSignal), 0);
}

void DailyQuestInfoViewController::Dismiss() {
    try {
        KelvarExtensions::TryUnfollowEvent<OpenDailyQuestInfoSignal>(this, KELVAR_BIND(this, HandleInfoSignal));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyQuestInfoViewController] ") + e.what());
    }
}

void DailyQuestInfoViewController::HandleInfoSignal(OpenDailyQuestInfoSignal& signal) {
    // The automatic opening sends false and the info button true, so the button can show the steps
    // again after they have been seen.
    ShowInfo(SeenKey, signal.forceReplay);
}

// Type descriptions of DailyQuestPanel.h.
LEXORA_TYPE(DailyQuestCompletedBadge, "DailyQuestCompletedBadge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyQuestItemView, "DailyQuestItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(FinalRewardItemView, "FinalRewardItemView") { t.Base<DailyQuestItemView>(); }
LEXORA_TYPE(DailyQuestTick, "DailyQuestTick") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyQuestTickPool, "DailyQuestTickPool") {}
LEXORA_TYPE(DailyQuestPanelView, "DailyQuestPanelView") { t.Base<Engine::Component>(); }
// The controller copes with several of these fields being null: without _dailyQuestService the
// view is not initialized, without _soundManager the cues are silent, and without _iconInfos the
// rewards have no icon.
LEXORA_TYPE(DailyQuestPanelViewController, "DailyQuestPanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IDailyQuestPanelView>>();
    LEXORA_FIELD(_dailyQuestService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_iconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyQuestTickPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_rewardElementPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(DailyQuestInfoView, "DailyQuestInfoView") { t.Base<InfoView>(); }
LEXORA_TYPE(DailyQuestInfoViewController, "DailyQuestInfoViewController") { t.Base<Quenor::Kelvar::ViewController<IInfoView>>(); }
// Described under the same view interface that the controller's base class is parameterised with;
// the info popup pair below does likewise.
LEXORA_TYPE(DailyQuestPanelViewFactory, "DailyQuestPanelViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IDailyQuestPanelView>>(); }
LEXORA_TYPE(DailyQuestInfoViewFactory, "DailyQuestInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
