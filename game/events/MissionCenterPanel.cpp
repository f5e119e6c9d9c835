/*
 * Runs the mission center panel from its opening, by a signal or by the menu's popup queue, to its
 * closing. The controller reads the service's data, fills the rows, tabs, bar and map, and has the
 * view build tweens that an opening animator or the controller itself plays. A claim passes
 * through a chain: the row converts, its reward flies to the points bar, the bar fills, and a
 * reached milestone swaps the stage and opens the museum preview. The selected stage, the input
 * blocks and the running sequences are shared by these steps, so callbacks check that the
 * controller, the view or the animated object still exists.
 */
#include "game/events/MissionCenterPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/CountText.h"
#include "game/core/data/RCService.h"
#include "game/core/data/MissionCenterConfig.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/CountDownText.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Engine::Vector2;
using Engine::Vector3;
using Quenor::Ostrel::Localization;

namespace {

// The search goes on after the inserted text, so a replacement may contain the searched string:
// "<b>" can become "<color=#F6C530><b>" without matching itself again. `from` must not be empty,
// because an empty string matches at each position and the loop would not end.
std::string McReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// Fills just the first "%@"; the 2 is the length of that placeholder. Text without a placeholder
// comes back unchanged.
std::string McReplace(std::string text, const std::string& with) {
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, with);
    return text;
}

// A list that was never set counts as an empty one, so callers need no check of their own.
bool McHas(const std::optional<std::vector<int>>& list, int value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Fades the group out, then switches its object off and puts the alpha back to 1, so that a later
// SetActive(true) shows it at full strength. With at = 0.4 and duration = 0.5 the object goes off
// at 0.9. The group may be destroyed in the meantime, hence the check in the callback.
void McFadeOutAndHide(Engine::Sequence& s, float at, Engine::CanvasGroup* group, float duration) {
    if (!group) return;
    s.Insert(at, Engine::DOFade(*group, 0.0f, duration));
    s.InsertCallback(at + duration, [group] {
        if (!Engine::IsAlive(group)) return;
        group->GameObject()->SetActive(false);
        group->SetAlpha(1);
    });
}

}  // namespace

// ---- panel view ----

std::string MissionCenterPanelView::PointsFormat(int points, int threshold) {
    // 30 points of 100 give "30/100". A threshold of 0 or less means there is no goal to show, and
    // the text is just "30".
    return threshold <= 0 ? std::to_string(points) : std::to_string(points) + "/" + std::to_string(threshold);
}

// A threshold of 0 empties the bar and avoids the division. The value is set without notifying the
// bar's listeners, and currentProgress is kept as the number from which the next animation counts.
void MissionCenterPanelView::SetProgressImmediately(int points, int threshold) {
    if (pointsText) pointsText->SetText(PointsFormat(points, threshold));
    if (pointsBar) pointsBar->SetValueWithoutNotify(threshold > 0 ? static_cast<float>(points) / static_cast<float>(threshold) : 0.0f);
    currentProgress = points;
}

Engine::Sequence MissionCenterPanelView::GetProgressAnimation(int points, int threshold) {
    const int from = currentProgress;
    // Stored when the sequence is built, not when it ends. An animation requested while this one
    // still runs therefore counts from this one's target.
    currentProgress = points;
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(GameObject());
    if (pointsBar)
        s.Join(Engine::DOValue(*pointsBar, threshold > 0 ? static_cast<float>(points) / static_cast<float>(threshold) : 0.0f, PROGRESS_FILL_DURATION)
                   .SetEase(Engine::Ease::OutCubic));
    QuenorTMP* text = pointsText;
    s.Join(Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(points), PROGRESS_FILL_DURATION, [text, threshold](float v) {
        // Rounding to the nearest integer keeps the counter on whole numbers and lets it end
        // exactly on `points`; a plain cast could stop one short on a value such as 49.99.
        if (text) text->SetText(PointsFormat(static_cast<int>(std::lround(v)), threshold));
    }));
    return s;
}

// The highlight is rounded on the outer side at either end of the tab row. The first test wins
// when there is a single tab, so that one gets the left radius.
const CornerData<float>& MissionCenterPanelView::RadiusFor(int index) const {
    if (index == 0) return leftEdgeRadius;
    if (index == static_cast<int>(stageButtons.size()) - 1) return rightEdgeRadius;
    return defaultRadius;
}

// Expects a valid index, an existing tab and a non-null topPart. Its two callers check these
// before they call it.
float MissionCenterPanelView::HighlightXFor(int index) const {
    Engine::GameObject* tab = stageButtons[static_cast<size_t>(index)]->GameObject();
    auto* tabRect = Engine::RectTransform::Of(tab);
    // The highlight and the tabs share their parent and anchors: the tab's place is the highlight's.
    if (tabRect && tab->Parent() == topPart->GameObject()->Parent() && tabRect->AnchorMin() == topPart->AnchorMin())
        return tabRect->AnchoredPosition().x;
    const float scale = topPart->GameObject()->LossyScale().x;
    const float dx = tab->Position().x - topPart->GameObject()->Position().x;
    // Otherwise the distance is measured in world units and divided by the highlight's world scale
    // to get anchored units. A tab 60 units to the right at scale 0.5, with the highlight at x 10,
    // gives 10 + 120 = 130. A scale of 0 leaves the highlight where it is.
    return topPart->AnchoredPosition().x + (scale != 0 ? dx / scale : 0.0f);
}

void MissionCenterPanelView::SetSelectedStageImmediately(int index) {
    if (index < 0 || index >= static_cast<int>(stageButtons.size()) || !stageButtons[static_cast<size_t>(index)]) return;
    if (topPart) topPart->SetAnchoredPosition({HighlightXFor(index), topPart->AnchoredPosition().y});
    if (topElement) topElement->SetCornerRadius(RadiusFor(index));
}

// For an index without a tab the result is an empty sequence, so the caller can still store it or
// attach a callback. Otherwise the highlight's slide, its change of corners and the reappearance
// of the rows run together.
Engine::Sequence MissionCenterPanelView::GetStageChangeAnimation(int index) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (index < 0 || index >= static_cast<int>(stageButtons.size()) || !stageButtons[static_cast<size_t>(index)]) return s;
    s.SetLink(GameObject());
    if (topPart) s.Join(Engine::DOAnchorPosX(*topPart, HighlightXFor(index), TOP_SLIDE_DURATION).SetEase(Engine::Ease::OutQuad));
    if (topElement) {
        // Both radii are copied now. The box's own radius changes on each tick, so reading the
        // start from it during the tween would bend the blend.
        const CornerData<float> from = topElement->CornerRadius(), to = RadiusFor(index);
        SDFBox* box = topElement;
        const bool edge = index == 0 || index == static_cast<int>(stageButtons.size()) - 1;
        s.Join(Engine::Tweens::Float(0, 1, TOP_SLIDE_DURATION, [box, from, to](float t) {
                   // Keeps the corners between the two radii even when the tween hands over a
                   // value outside 0 to 1.
                   t = std::clamp(t, 0.0f, 1.0f);
                   CornerData<float> r;
                   for (int c = 0; c < 4; ++c) r[c] = from[c] + (to[c] - from[c]) * t;
                   if (Engine::IsAlive(box)) box->SetCornerRadius(r);
               }).SetEase(edge ? Engine::Ease::OutSine : Engine::Ease::OutQuart));
    }
    s.Join(GetPanelsAppearAnimation(TOP_SLIDE_DURATION));
    return s;
}

Engine::Sequence MissionCenterPanelView::GetPanelsAppearAnimation(float totalDuration) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(GameObject());
    const size_t n = missionItemViews.size();
    for (size_t i = 0; i < n; ++i) {
        MissionItemView* row = missionItemViews[i];
        if (!row) continue;
        // A single row appears at once: the stagger spreads over the rows less one.
        const float at = n > 1 ? totalDuration / static_cast<float>(n - 1) * static_cast<float>(i) : 0.0f;
        if (Engine::RectTransform* rect = row->RectTransform()) {
            rect->GameObject()->SetLocalScale(Vector3(0.9f, 0.9f, 1));
            s.Insert(at, Engine::DOScale(*rect->GameObject(), 1.0f, 0.3f).SetEase(Engine::Ease::OutQuad));
        }
        for (Engine::CanvasGroup* group : {row->ItemCanvasGroup(), row->ContentCanvasGroup()}) {
            if (!group) continue;
            group->SetAlpha(0);
            s.Insert(at, Engine::DOFade(*group, 1.0f, 0.3f).SetEase(Engine::Ease::InQuad));
        }
    }
    return s;
}

// The layout group is enabled just for this one rebuild and then switched off again, so it does
// not lay the timer out at other times. Whatever changes the width of the countdown has to call
// this.
void MissionCenterPanelView::RebuildTimerLayout() {
    if (!countdownLayoutGroup) return;
    countdownLayoutGroup->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Of(countdownLayoutGroup->GameObject()));
    countdownLayoutGroup->SetEnabled(false);
}

void MissionCenterPanelView::StartCountdown(Engine::DateTime endUtc) {
    if (!countDownText) return;
    // A panel that starts its countdown again drops the former subscription first. Otherwise
    // handlers would pile up and each format change would rebuild the layout several times.
    if (_formatSubscription) countDownText->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = countDownText->OnTimeFormatChanged.Subscribe([this] { RebuildTimerLayout(); });
    countDownText->StartCountdown(endUtc, false);
    // The new text may have another width at once, without a format change to announce it.
    RebuildTimerLayout();
}

// Returns the first entry for the type, or null when the list has none.
Engine::GameObject* MissionCenterPanelView::GetMissionIconTemplate(::MissionType type) const {
    for (const auto& [t, icon] : missionIconTemplates)
        if (t == type) return icon;
    return nullptr;
}

// The subscribed handler captures `this`, so it has to go before the view does.
void MissionCenterPanelView::OnDestroy() {
    if (countDownText && _formatSubscription) countDownText->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = 0;
}

// ---- opening animator ----

void MissionCenterPanelOpeningAnimator::SetupMainAnimation(GameAnimation& animation) {
    animation.SetSkippable(true);
    Engine::Sequence& s = animation.Sequence();
    if (View && View->Map()) {
        Engine::GameObject* map = View->Map()->GameObject();
        // Start values are set before the tweens are added: the map grows from 0.95 in one second,
        // while the pin pops up from nothing in 0.4 and overshoots a little.
        map->SetLocalScale(Vector3(0.95f, 0.95f, 1));
        s.Join(Engine::DOScale(*map, 1.0f, 1.0f).SetEase(Engine::Ease::OutExpo));
        if (Engine::RectTransform* pin = View->Map()->NextLocationPin()) {
            pin->GameObject()->SetLocalScale(Vector3(0, 0, 1));
            s.Join(Engine::DOScale(*pin->GameObject(), 1.0f, 0.4f).SetEase(Engine::Ease::OutBack));
        }
    }
    // The rows have an animation of their own, so that OnStageSelected can kill it and leave the
    // map and the pin to finish.
    panelAppearAnimation = RequestGameAnimation();
    SetupPanelAppear(*panelAppearAnimation);
    panelAppearAnimation->SetupFinish();
}

void MissionCenterPanelOpeningAnimator::SetupPanelAppear(GameAnimation& animation) {
    if (!View) return;
    Engine::Sequence& s = animation.Sequence();
    s.Append(View->GetPanelsAppearAnimation(OPEN_DURATION));
    s.AppendInterval(0.05f);
    // Measured after the rows and the short pause are in the sequence, so the first bar starts
    // when the rows have fully appeared.
    const float start = s.Duration();
    const auto& rows = View->MissionItemViews();
    GameAnimation* self = &animation;
    // Counts just the rows whose progress changed, so the others leave no gap. If rows 0 and 2
    // changed, they begin at start and at start + 0.4.
    int k = 0;
    for (size_t i = 0; i < rows.size() && i < ProgressData.size(); ++i) {
        MissionItemView* row = rows[i];
        const MissionInfoProgressData& data = ProgressData[i];
        if (!row || !data.Progress.HasChange()) continue;
        Engine::Sequence sub = Engine::Tweens::Sequence();
        GameAnimationSoundCallback bar = PlayProgressBar, filled = PlayProgressBarFilled;
        sub.AppendCallback([self, bar] { self->PlaySoundCallback(bar); });
        const bool reached = data.Progress.newValue >= data.TargetProgress;
        if (reached) {
            // The row gets its claimable text while its bar still has to fill. The progress
            // content is therefore kept on and the claim content held at alpha 0 until the
            // cross-fade below.
            row->SetClaimableText(data.Goal);
            if (row->ProgressContentCanvasGroup()) row->ProgressContentCanvasGroup()->GameObject()->SetActive(true);
            if (Engine::CanvasGroup* claim = row->ClaimContentCanvasGroup()) claim->SetAlpha(0);
        }
        sub.Append(row->GetProgressBarAnimation(data.Progress.oldValue, data.Progress.newValue, data.TargetProgress, 0.5f));
        if (reached) {
            // The length so far is the moment the bar is full. From there the icon punches and the
            // progress content fades for 0.3; at 0.1 later the colors change and the claim content
            // fades in.
            const float after = sub.Duration();
            sub.InsertCallback(after, [self, filled] {
                self->PlaySoundCallback(filled);
                if (self->AnimationPlaying()) AnimationUtilities::Vibrate(Quenor::Vibrations::VibrationPreset::LightSelection);
            });
            if (Engine::Image* icon = row->MissionRewardIcon())
                sub.Insert(after, Engine::DOPunchScale(*icon->GameObject(), Vector3(0.1f, 0.1f, 0.1f), 0.4f, 10, 1).SetEase(Engine::Ease::InOutSine));
            McFadeOutAndHide(sub, after, row->ProgressContentCanvasGroup(), 0.3f);
            sub.Insert(after + 0.1f, row->GetColorStyleChange(true, 0.2f));
            if (Engine::CanvasGroup* claim = row->ClaimContentCanvasGroup()) sub.Insert(after + 0.1f, Engine::DOFade(*claim, 1.0f, 0.3f));
        }
        // Bars may overlap: each starts 0.4 after the one before, while a fill takes 0.5.
        s.Insert(start + 0.4f * static_cast<float>(k), sub);
        ++k;
    }
}

// ---- controller ----

MissionCenterPanelViewController::MissionCenterPanelViewController() = default;

// The animations refer to the view and to callbacks held by the animator, so they are killed
// before the animator is freed.
MissionCenterPanelViewController::~MissionCenterPanelViewController() {
    if (_openingAnimator) _openingAnimator->KillAnimations();
}

void MissionCenterPanelViewController::Initialize() {
    // Makes a second call harmless: without the flag the handlers would be registered twice and
    // one signal would open the panel twice.
    if (_following) return;
    _following = true;
    ContextExtensions::FollowEvent<OpenMissionCenterPanelSignal>(this, KELVAR_BIND(this, OnOpenPanel), 0);
    ContextExtensions::FollowEvent<MissionCenterMuseumPreviewClosedSignal>(this, KELVAR_BIND(this, OnMuseumPreviewClosed), 0);
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), Priority);
}

void MissionCenterPanelViewController::Dismiss() {
    // Teardown must not throw into its caller. An exception ends the remaining steps and is
    // logged.
    try {
        if (_following) {
            _following = false;
            KelvarExtensions::TryUnfollowEvent<OpenMissionCenterPanelSignal>(this, KELVAR_BIND(this, OnOpenPanel));
            KelvarExtensions::TryUnfollowEvent<MissionCenterMuseumPreviewClosedSignal>(this, KELVAR_BIND(this, OnMuseumPreviewClosed));
            KelvarExtensions::TryUnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
        }
        CloseInfoBoxImmediately();
        // The menu's categories first: lifting the global block while they are blocked would leave
        // the menu's buttons switched off.
        SetMenuBlocked(false);
        // Lifted only if this controller set it, so a block raised by another part of the game
        // stays in place.
        if (_blockedAll && _interactionManager) _interactionManager->BlockAll(false);
        _blockedAll = false;
        ContextExtensions::SendEvent(this, std::make_shared<RefreshMissionCenterViewSignal>());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[MissionCenterPanelViewController] ") + e.what());
    }
}

// Takes a pointer to the SoundManager method to run, which leaves the null check in one place.
// Without a sound manager the call is silent.
void MissionCenterPanelViewController::Play(void (SoundManager::*sound)()) {
    if (_soundManager) (_soundManager.get()->*sound)();
}

// Unblocks only what it blocked itself. OnCloseClicked and Dismiss may thus both call it with
// false, and the second call does nothing.
void MissionCenterPanelViewController::SetMenuBlocked(bool blocked) {
    if (!_interactionManager) return;
    if (!blocked && !_blockedMenu) return;
    _blockedMenu = blocked;
    _interactionManager->SetCategoryBlocked(ClickCategory::Menu, blocked);
    _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, blocked);
}

// The automatic opening needs an active config and event, a high enough level and a player who has
// not seen the panel yet. The popup is merely queued here, and the stream is ended either way so
// the menu's start can go on.
void MissionCenterPanelViewController::HandleMenuStart(MenuStartStream& stream) {
    auto config = RCService::GetMissionCenterConfig();
    const bool wanted = config && config->isActive && PersistentDataService::GetInt("CurrentLevel") >= config->minLevel &&
                        _missionCenterService && _missionCenterService->IsEventActive() && !PersistentDataService::GetBool(SeenKey);
    if (wanted && !stream.isPopupOpen && stream.useQueueSystem && stream.queueCoordinator) {
        MenuStartStream* queued = &stream;
        std::weak_ptr<int> alive = _alive;
        stream.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>(PopupId, Priority, [this, alive, queued] {
            if (alive.expired()) return;
            // Blocked before the one-second wait, so that nothing in the menu or the navigation
            // bar can be tapped before the panel appears. OnCloseClicked lifts it.
            SetMenuBlocked(true);
            Engine::Tweens::DelayedCall(1.0f, [this, alive, queued] {
                if (alive.expired()) return;
                queued->isPopupOpen = true;
                // Set before the signal goes out, because OnCloseClicked reads it to tell the
                // queue that this popup is done, also when the panel fails to open.
                _openedByQueue = true;
                ContextExtensions::SendEvent(this, std::make_shared<OpenMissionCenterPanelSignal>());
                ContextExtensions::SendEvent(this, std::make_shared<MissionCenterInfoPopupSignal>(false));
                PersistentDataService::SetBool(SeenKey, true);
                // The panel did not open (the event ended meanwhile): the queue goes on.
                if (!view) OnCloseClicked();
            }, true);
        }));
    }
    stream.End();
}

void MissionCenterPanelViewController::OnOpenPanel(OpenMissionCenterPanelSignal&) {
    if (!_missionCenterService || !_missionCenterService->IsEventActive()) return;
    ContextExtensions::SendEvent(this, std::make_shared<ExitedMainMenuSignal>());
    _missionCenterService->MarkBadgeSeen();
    MissionCenterData* data = _missionCenterService->Data();
    // currentStage can lie past the last tab once the stages are finished. With three stages, a
    // value of 3 selects tab 2.
    _selectedStage = data ? std::min(data->currentStage, MissionCenterService::STAGE_COUNT - 1) : 0;
    Open(true, 0);
    // Open may leave no view, and everything below needs one.
    if (!view) return;
    view->SetSelectedStageImmediately(_selectedStage);
    view->StartCountdown(_missionCenterService->GetEventResetTimeUtc());
    if (QuenorTMP* title = view->TitleText()) title->SetText(Localization::GetText("MissionCenterTitle"));
    BindButtons();
    SetupMissionIcons();
    if (!data) return;
    const auto [points, threshold] = MilestoneProgress();
    view->SetProgressImmediately(points, threshold);
    // Has to run before the animator is set up: it draws the rows at their old progress and
    // returns the changes the animator then plays.
    auto records = UpdateMissionElements();
    RefreshMilestoneAndMap();
    // The former animator is stopped before it is replaced, so two openings do not move the same
    // rows.
    if (_openingAnimator) _openingAnimator->KillAnimations();
    _openingAnimator = std::make_unique<MissionCenterPanelOpeningAnimator>();
    _openingAnimator->View = view;
    _openingAnimator->ProgressData = std::move(records);
    SoundManager* sound = _soundManager.get();
    _openingAnimator->PlayProgressBar = [sound] {
        if (sound) sound->PlayProgressBar();
    };
    _openingAnimator->PlayProgressBarFilled = [sound] {
        if (sound) sound->PlayProgressBarFilled();
    };
    if (auto* component = dynamic_cast<Engine::Component*>(view)) _openingAnimator->SetLinkTarget(component->GameObject());
    _openingAnimator->Animate();
}

// The buttons handled by `bind` are registered in the Popup category. SetMenuBlocked blocks Menu
// and NavigationBar, so the panel stays usable while the menu behind it is blocked.
void MissionCenterPanelViewController::BindButtons() {
    auto bind = [this](BaseButtonView* button, std::function<void()> action) {
        if (!button) return;
        BaseButtonModel model(K::Callback<>([action] { action(); }));
        button->InitializeButton(model);
        if (_interactionManager) _interactionManager->RegisterClickable(button, ClickCategory::Popup);
    };
    bind(view->CloseButton(), [this] { OnCloseClicked(); });
    bind(view->InfoButton(), [this] { OnInfoClicked(); });
    bind(view->ProgressBarButton(), [this] { OnProgressBarButtonClicked(); });
    bind(view->NextLocationPinButton(), [this] { OnNextLocationPinClicked(); });
    const auto& rows = view->MissionItemViews();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) bind(rows[i]->ClaimButton(), [this, i] { OnClaimMission(static_cast<int>(i)); });
    const auto& tabs = view->StageButtons();
    const std::string label = Localization::GetText("MissionCenterStage");
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        // Stages are counted from 0 in the code and from 1 on screen: tab 0 shows "1".
        tabs[i]->SetText(McReplaceAll(label, "%@", std::to_string(i + 1)));
        bind(tabs[i], [this, i] { OnStageSelected(static_cast<int>(i)); });
    }
    if (MissionMapView* map = view->Map())
        for (int i = 0; i < map->SlotCount(); ++i)
            if (MissionCenterSlot* slot = map->GetSlot(i); slot && slot->button) {
                BaseButtonModel model(K::Callback<>([this, i] { OnMuseumSlotClicked(i); }));
                slot->button->InitializeButton(model);
            }
}

// Without the service this is false, and the weekday icon and text are used.
bool MissionCenterPanelViewController::IsProgressiveWeekend() const {
    return _progressiveMissionService && _progressiveMissionService->GetActiveEvent() == ActiveEvent::FridayToSunday;
}

void MissionCenterPanelViewController::SetupMissionIcons() {
    const MissionCenterData* data = _missionCenterService->Data();
    if (!data) return;
    const auto& rows = view->MissionItemViews();
    for (size_t i = 0; i < rows.size() && i < data->missions.size(); ++i) {
        if (!rows[i]) continue;
        const auto type = static_cast<::MissionType>(data->missions[i].type);
        // Stays null except for the progressive mission's currency, whose icon depends on the half
        // of the week. The other types use their template alone.
        std::shared_ptr<Engine::Sprite> overrideSprite;
        if (type == ::MissionType::ProgressiveMissionCurrency && _progressiveMissionIconInfos)
            overrideSprite = _progressiveMissionIconInfos->GetEventIcon(IsProgressiveWeekend() ? ActiveEvent::FridayToSunday : ActiveEvent::MondayToThursday);
        rows[i]->SetMissionIcon(view->GetMissionIconTemplate(type), overrideSprite);
    }
}

// Points are a running total and are compared with the cumulative threshold, not counted anew for
// each milestone. With no milestone left, both numbers are the last threshold, so the bar stays
// full (300/300). With no milestones at all the threshold is 0, which PointsFormat shows as a bare
// number.
std::pair<int, int> MissionCenterPanelViewController::MilestoneProgress() const {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    if (!data) return {0, 0};
    const int m = _missionCenterService->CurrentMilestoneIndex();
    const int count = MilestoneCount();
    if (m < 0 && count > 0) {
        const int full = _missionCenterService->CumulativeThreshold(count - 1);
        return {full, full};
    }
    return {data->totalPoints, m < 0 ? 0 : _missionCenterService->CumulativeThreshold(m)};
}

int MissionCenterPanelViewController::MilestoneCount() const {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    return data ? static_cast<int>(data->milestoneSnapshot.size()) : 0;
}

// Type numbers start at 0 and the text keys at 1, so type 0 reads "MissionCenterGoalType1". The
// progressive currency has two keys, chosen by the half of the week.
std::string MissionCenterPanelViewController::GetMissionName(int type, int required) const {
    std::string key;
    if (type == static_cast<int>(::MissionType::ProgressiveMissionCurrency))
        key = IsProgressiveWeekend() ? "MissionCenterGoalType4Alternative" : "MissionCenterGoalType4";
    else
        key = "MissionCenterGoalType" + std::to_string(type + 1);
    return CountText::Get(key, required);
}

// Puts each row into one of four states for the selected stage: hidden, completed, in progress (or
// locked) and claimable. Only rows in progress fill their record; records keep the missions'
// index, so the animator can match them to the rows.
std::vector<MissionCenterPanelOpeningAnimator::MissionInfoProgressData> MissionCenterPanelViewController::UpdateMissionElements() {
    MissionCenterData* data = _missionCenterService->Data();
    std::vector<MissionCenterPanelOpeningAnimator::MissionInfoProgressData> records(data ? data->missionSnapshot.size() : 0);
    if (!data || !view) return records;
    const auto& rows = view->MissionItemViews();
    for (size_t i = 0; i < rows.size(); ++i) {
        MissionItemView* row = rows[i];
        if (!row) continue;
        MissionState* state = i < data->missions.size() ? &data->missions[i] : nullptr;
        const MissionDefinition* def = i < data->missionSnapshot.size() ? &data->missionSnapshot[i] : nullptr;
        const bool shown = state && def && !def->stageTargets.empty();
        row->GameObject()->SetActive(shown);
        if (!shown) continue;
        if (McHas(state->claimedStageIndices, _selectedStage)) {
            row->SetCompletedImmediately();
            continue;
        }
        // A mission with fewer targets than stages repeats its last one: with two targets, stage 2
        // uses index 1.
        const int t = std::min(_selectedStage, static_cast<int>(def->stageTargets.size()) - 1);
        const int target = def->stageTargets[static_cast<size_t>(t)];
        const std::string goal = GetMissionName(state->type, target);
        const int reward = t < static_cast<int>(def->stagePoints.size()) ? def->stagePoints[static_cast<size_t>(t)] : 0;
        if (row->CompletedContentCanvasGroup()) row->CompletedContentCanvasGroup()->GameObject()->SetActive(false);
        if (row->RewardHolder()) {
            row->RewardHolder()->GameObject()->SetActive(true);
            row->RewardHolder()->SetAlpha(1);
        }
        const AnimationUpdatableData<int> progress = state->GetProgressAnimationData(target);
        const bool locked = data->currentStage < _selectedStage;
        // The old progress decides, not the new one. With a target of 10 and progress going from 6
        // to 10, the row is first drawn at 6/10, and the opening animation then fills it and turns
        // it claimable.
        if (locked || progress.oldValue < target) {
            row->SetInProgressText(goal);
            row->SetProgressBar(progress.oldValue, target);
            row->SetColorStyleImmediately(false);
            if (locked) row->SetRewardLocked();
            else row->SetReward(reward);
            if (i < records.size()) records[i] = {goal, target, progress};
            // Comes after the record has been copied, as this change now counts as shown and
            // should not be played again. SaveData below stores that.
            state->MarkAnimationShown();
        } else {
            row->SetClaimableText(goal);
            row->SetReward(reward);
            row->SetColorStyleImmediately(true);
        }
    }
    _missionCenterService->SaveData();
    return records;
}

// Gives null for an index outside the milestones, so callers may pass -1 or the index after the
// last.
std::shared_ptr<Engine::Sprite> MissionCenterPanelViewController::MuseumOf(int k) const {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    if (!data || !_missionMuseumSetCatalog || k < 0 || k >= MilestoneCount()) return nullptr;
    return _missionMuseumSetCatalog->GetMuseum(data->activeSetIndex, k);
}

void MissionCenterPanelViewController::RefreshMilestoneAndMap() {
    const MissionCenterData* data = _missionCenterService->Data();
    if (!data || !view) return;
    const int m = _missionCenterService->CurrentMilestoneIndex();
    if (MissionCenterMilestoneItemView* milestone = view->CurrentMilestoneView()) {
        if (m < 0) {
            // No milestone is left to win, so the last museum must not stay on show as a reward.
            milestone->SetSprite(nullptr);
            milestone->SetRewardActive(false);
        } else {
            milestone->SetRewardActive(true);
            milestone->SetSprite(MuseumOf(m));
        }
    }
    MissionMapView* map = view->Map();
    if (!map) return;
    std::vector<std::shared_ptr<Engine::Sprite>> museums;
    // Null sprites are kept in the list, because a museum's position in it is its milestone index.
    for (int k = 0; k < MilestoneCount(); ++k) museums.push_back(MuseumOf(k));
    if (_missionMapCatalog) {
        map->SetMap(_missionMapCatalog->GetMap(data->activeMapIndex));
        if (const auto* layout = _missionMapCatalog->GetLayout(data->activeMapIndex, data->layoutIndex)) map->SetSlotLayout(*layout);
    }
    map->SetMuseums(museums, data->claimedMilestones);
    map->SetNextLocationPin(m);
}

// Tapping the tab already shown does nothing, so the rows do not blink in again.
void MissionCenterPanelViewController::OnStageSelected(int index) {
    if (index == _selectedStage || !view) return;
    _selectedStage = index;
    // A row still converting to its claimed look ends first: the rows then show the other stage.
    for (Engine::Sequence& claim : _rowClaimAnimations) claim.Complete(true);
    _rowClaimAnimations.clear();
    UpdateMissionElements();
    // The opening's row animation and the stage change both drive the rows' scale and alpha. The
    // older one has to stop before the new sequence sets its start values.
    if (_openingAnimator && _openingAnimator->panelAppearAnimation) _openingAnimator->panelAppearAnimation->TryKill();
    _stagePanelChangeAnimation.Kill();
    _stagePanelChangeAnimation = view->GetStageChangeAnimation(index);
}

// A tap that cannot claim explains why in an info box. A successful one updates the service first
// and then starts the animation with the new totals.
void MissionCenterPanelViewController::OnClaimMission(int row) {
    if (!view || !_missionCenterService) return;
    if (!_missionCenterService->CanClaimMission(row, _selectedStage)) {
        const auto& rows = view->MissionItemViews();
        if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(row)] || !_missionCenterService->Data()) return;
        BaseButtonView* button = rows[static_cast<size_t>(row)]->ClaimButton();
        const MissionCenterData* data = _missionCenterService->Data();
        const bool stageReached = data->currentStage >= _selectedStage;
        const bool claimed = row < static_cast<int>(data->missions.size()) && McHas(data->missions[static_cast<size_t>(row)].claimedStageIndices, _selectedStage);
        if (button) ShowInfoBox(row, Engine::RectTransform::Of(button->GameObject()), RowTooltipText(row), -2.5f, stageReached && !claimed);
        return;
    }
    const size_t claimedBefore = _missionCenterService->Data()->claimedMilestones.size();
    if (!_missionCenterService->ClaimMission(row, _selectedStage)) return;
    const auto [points, threshold] = MilestoneProgress();
    const int S = _missionCenterService->CumulativeThreshold(_selectedStage);
    // After a claim that reaches a milestone, the service already points to the next one, so the
    // finished threshold is shown instead. With thresholds of 100 and 250 and a claim on stage 0
    // that leads to 110 points, the bar fills to 100/100. At 60 points it shows 60/100.
    const int progress = threshold > S ? S : points;
    const int target = std::min(threshold, S);
    // Only a claim that claimed a milestone plays its sequence (without milestones the bar only counts).
    _claimReachedMilestone = _missionCenterService->Data()->claimedMilestones.size() > claimedBefore;
    if (_claimReachedMilestone && _interactionManager) {
        // From the reaching claim to the end of the milestone sequence nothing else is tapped.
        _interactionManager->BlockAll(true);
        _blockedAll = true;
    }
    AnimateMissionItemClaim(row, progress, target);
}

// The order of the tests matters: a locked stage is reported before a claimed one, and the goal is
// what remains. Data that has no text for the row gives an empty string.
std::string MissionCenterPanelViewController::RowTooltipText(int row) const {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    if (!data || row < 0 || row >= static_cast<int>(data->missions.size())) return {};
    if (_selectedStage > data->currentStage) return Localization::GetText("MissionCenterLocked");
    const MissionState& state = data->missions[static_cast<size_t>(row)];
    if (McHas(state.claimedStageIndices, _selectedStage)) return Localization::GetText("MissionCenterAlreadyClaimed");
    if (row >= static_cast<int>(data->missionSnapshot.size()) || data->missionSnapshot[static_cast<size_t>(row)].stageTargets.empty()) return {};
    const MissionDefinition& def = data->missionSnapshot[static_cast<size_t>(row)];
    const int t = std::min(_selectedStage, static_cast<int>(def.stageTargets.size()) - 1);
    std::string goal = GetMissionName(state.type, def.stageTargets[static_cast<size_t>(t)]);
    // Colors the bold part of the goal: "<b>5</b>" becomes "<color=#F6C530><b>5</b></color>".
    goal = McReplaceAll(goal, "<b>", "<color=#F6C530><b>");
    return McReplaceAll(goal, "</b>", "</b></color>");
}

namespace {

// A scene object cannot be instantiated, so the copy is made as the row's icon is: its picture, tint
// and shape, on a new object under `parent`.
Engine::GameObject* CopyRewardIcon(const Engine::Image& icon, Engine::GameObject* parent) {
    Engine::GameObject* copy = Engine::GameObject::Create("FlyingRewardIcon", parent);
    Engine::RectTransform::Ensure(copy);
    auto* image = copy->AddComponent<Engine::Image>();
    image->SetSprite(icon.GetSprite());
    image->SetColor(icon.Color());
    image->SetPreserveAspect(icon.PreserveAspect());
    // The copy flies above the panel and must not catch taps meant for the buttons under it.
    image->SetRaycastTarget(false);
    return copy;
}

}  // namespace

// Times in seconds from the tap: the reward copy punches at 0, flies from 0.2 and lands at 0.5,
// where the points bar starts to fill. The row turns to its completed look between 0.4 and 1.1,
// and its button is released at 1.1.
void MissionCenterPanelViewController::AnimateMissionItemClaim(int rowIndex, int progress, int target) {
    const auto& rows = view->MissionItemViews();
    if (rowIndex < 0 || rowIndex >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(rowIndex)]) return;
    MissionItemView* row = rows[static_cast<size_t>(rowIndex)];
    auto* panel = dynamic_cast<Engine::Component*>(view);
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(row->GameObject());
    if (BaseButtonView* claim = row->ClaimButton()) claim->SetInteractable(false);
    Engine::Image* icon = row->MissionRewardIcon();
    Engine::Image* barIcon = view->PointsBarRewardIcon();
    // What flies is a copy of the row's own reward icon (the row's icon stays behind, hidden).
    Engine::GameObject* copy = icon && panel ? CopyRewardIcon(*icon, panel->GameObject()) : nullptr;
    if (copy) {
        // The copy takes the row's icon's place and size.
        Engine::RectTransform* copyRect = Engine::RectTransform::Of(copy);
        if (auto* from = Engine::RectTransform::Of(icon->GameObject())) copyRect->SetSizeDelta(from->Size());
        copyRect->SetPosition(icon->GameObject()->Position());   // through its rect, which keeps it
        // The copy hangs under the panel, not under the row, so its local scale is the icon's
        // world scale divided by the panel's. An icon at 0.9 in a panel at 0.45 needs a local
        // scale of 2.
        const Vector3 scale = icon->GameObject()->LossyScale(), parentScale = panel->GameObject()->LossyScale();
        copy->SetLocalScale(Vector3(scale.x / parentScale.x, scale.y / parentScale.y, 1));
        icon->GameObject()->SetActive(false);
        std::weak_ptr<Engine::GameObject> weakCopy = copy->WeakHandle();
        s.Insert(0, Engine::DOPunchScale(*copy, Vector3(0.1f, 0.1f, 0.1f), 0.2f, 0, 1));
        const Vector3 a = icon->GameObject()->Position();
        const Vector3 b = barIcon ? barIcon->GameObject()->Position() : a;
        // Runs on completion and on a kill, so the copy does not stay on screen if the flight is
        // cut short. The weak handle turns a second run into nothing.
        auto destroyCopy = [weakCopy] {
            if (auto live = weakCopy.lock()) Engine::Destroy(live.get());
        };
        Engine::Tween flight = Engine::DOPath(*copy, {b, Vector3(b.x, a.y, a.z), Vector3(b.x, (a.y + b.y) / 2, b.z)}, 0.3f, 10)
                                   .SetEase(Engine::Ease::InSine);
        flight.OnComplete(destroyCopy).OnKill(destroyCopy);
        s.Insert(0.2f, flight);
    }
    std::weak_ptr<int> alive = _alive;
    // The stage is captured now, because OnStageSelected changes _selectedStage before it
    // completes the running claims and so fires this sequence's callbacks.
    const int stage = _selectedStage;
    s.InsertCallback(0.5f, [this, alive, progress, target, stage] {
        if (alive.expired() || !view) return;
        Play(&SoundManager::PlayMissionCenterHolderHit);
        AnimateTotalProgressFill(progress, target, stage);
    });
    McFadeOutAndHide(s, 0, row->RewardHolder(), 0.4f);
    // The conversion to the completed look.
    row->SetMissionCompletedText();
    s.Insert(0.4f, row->GetColorStyleChange(false, 0.5f));
    McFadeOutAndHide(s, 0.4f, row->ClaimContentCanvasGroup(), 0.5f);
    if (Engine::CanvasGroup* done = row->CompletedContentCanvasGroup()) {
        s.InsertCallback(0.6f, [done] {
            if (!Engine::IsAlive(done)) return;
            done->GameObject()->SetActive(true);
            // The object is switched on fully transparent at the moment its fade begins, so it
            // does not flash at full strength.
            done->SetAlpha(0);
        });
        s.Insert(0.6f, Engine::DOFade(*done, 1.0f, 0.5f));
    }
    if (Engine::RectTransform* badge = row->CompletedBadge()) {
        s.InsertCallback(0.6f, [badge] {
            if (Engine::IsAlive(badge)) badge->GameObject()->SetLocalScale(Vector3(0, 0, 1));
        });
        s.Insert(0.6f, Engine::DOScale(*badge->GameObject(), 1.0f, 0.5f).SetEase(Engine::Ease::OutBack));
    }
    s.InsertCallback(0.9f, [this, alive] {
        if (!alive.expired()) Play(&SoundManager::PlayMissionCenterSlotCompleted);
    });
    s.InsertCallback(1.1f, [this, alive, icon, row] {
        // The original icon was hidden when its copy took off. It is switched on again so the row
        // can show a reward when it is filled for another stage.
        if (icon && Engine::IsAlive(icon)) icon->GameObject()->SetActive(true);
        // During a milestone sequence every button stays blocked until it ends.
        if (!alive.expired() && _blockedAll) return;
        if (Engine::IsAlive(row) && row->ClaimButton()) row->ClaimButton()->SetInteractable(true);
    });
    // Kept so that a change of stage can bring the conversion to its end before the rows are
    // reused.
    _rowClaimAnimations.push_back(s);
}

void MissionCenterPanelViewController::AnimateTotalProgressFill(int progress, int target, int stage) {
    Engine::Image* barIcon = view->PointsBarRewardIcon();
    // An earlier fill may have been cut off in the middle of its punch. Resetting the scale keeps
    // the icon from staying too small.
    if (barIcon) barIcon->GameObject()->SetLocalScale(Vector3::One());
    _totalProgressBarAnimation.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (auto* panel = dynamic_cast<Engine::Component*>(view)) s.SetLink(panel->GameObject());
    s.Join(view->GetProgressAnimation(progress, target));
    if (barIcon) s.Join(Engine::DOPunchScale(*barIcon->GameObject(), Vector3(-0.1f, -0.1f, -0.1f), 0.5f, 0, 1));
    // Full numbers alone are not enough: without milestones the target is 0 and any progress meets
    // it. The flag is cleared at once, so one claim starts the milestone sequence one time.
    if (progress >= target && _claimReachedMilestone) {
        _claimReachedMilestone = false;
        if (_interactionManager) _interactionManager->BlockAll(true);
        _blockedAll = true;
        std::weak_ptr<int> alive = _alive;
        // The sequence waits for the full bar. The rows are refreshed first, so they show the
        // state after the claim.
        s.OnComplete([this, alive, stage] {
            if (alive.expired() || !view) return;
            UpdateMissionElements();
            PlayMilestoneClaimAnimation(stage);
        });
    }
    _totalProgressBarAnimation = s;
}

// Expects the claim to be booked already, so MilestoneProgress gives the numbers of the next
// milestone. After the last one there is no stage to move to; input is released at once and the
// milestone item shrinks away.
void MissionCenterPanelViewController::PlayMilestoneClaimAnimation(int k) {
    std::shared_ptr<Engine::Sprite> claimed = MuseumOf(k);
    const int next = k + 1;
    const auto [points, threshold] = MilestoneProgress();
    MissionMapView* map = view->Map();
    MissionCenterMilestoneItemView* milestone = view->CurrentMilestoneView();
    if (map) map->FadeOutNextLocationPin(0.3f);
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (milestone) s.SetLink(milestone->GameObject());
    std::weak_ptr<int> alive = _alive;
    auto unblock = [this, alive] {
        if (alive.expired()) return;
        if (_interactionManager) _interactionManager->BlockAll(false);
        _blockedAll = false;
    };
    if (next < MilestoneCount()) {
        std::shared_ptr<Engine::Sprite> nextMuseum = MuseumOf(next);
        const int reset = threshold;
        s.InsertCallback(1.0f, [this, alive, milestone, nextMuseum, reset] {
            if (alive.expired() || !view) return;
            if (milestone && Engine::IsAlive(milestone)) milestone->SetSprite(nextMuseum);
            view->SetProgressImmediately(0, reset);
        });
        // Set before the callback below, because UpdateMissionElements fills the rows for the
        // selected stage.
        _selectedStage = next;
        s.Insert(1.0f, view->GetProgressAnimation(points, threshold));
        s.AppendCallback([this, alive, next, unblock] {
            if (alive.expired() || !view) return;
            UpdateMissionElements();
            _stagePanelChangeAnimation.Kill();
            _stagePanelChangeAnimation = view->GetStageChangeAnimation(next);
            // Input returns only when the tabs and rows have settled on the next stage, so a tap
            // cannot claim from rows that are still changing.
            _stagePanelChangeAnimation.OnComplete(unblock);
        });
    } else {
        unblock();
        if (milestone) s.Insert(1.0f, Engine::DOScale(*milestone->GameObject(), 0.0f, 0.2f).SetEase(Engine::Ease::InBack));
    }
    // The map slot is switched on and the preview opened at 0.3, well before the bar restarts at
    // 1.0. The museum grows out of the milestone item; without its rectangle the null pointers
    // make OpenMuseum start from the slot.
    s.InsertCallback(0.3f, [this, alive, k, claimed, map, milestone] {
        if (alive.expired() || !view) return;
        if (map && Engine::IsAlive(map)) map->ActivateSlot(k, claimed);
        Play(&SoundManager::PlayMissionCenterRewardWon);
        Vector3 center;
        Vector2 size;
        const bool found = milestone && Engine::IsAlive(milestone) && milestone->TryGetRewardWorldRect(center, size);
        OpenMuseum(k, true, "auto_claim", found ? &center : nullptr, found ? &size : nullptr);
    });
}

void MissionCenterPanelViewController::OpenMuseum(int k, bool firstOpen, const std::string& entrySource, const Vector3* sourceCenter,
                                                  const Vector2* sourceSize) {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    if (!data || !view || k < 0 || k >= MilestoneCount() || !_missionMuseumSetCatalog) return;
    // Only claimed milestones have a museum to open, so a tap on a slot not yet won ends here.
    if (std::find(data->claimedMilestones.begin(), data->claimedMilestones.end(), k) == data->claimedMilestones.end()) return;
    Vector3 center;
    Vector2 size;
    const bool slotExists = view->Map() && view->Map()->TryGetSlotWorldRect(k, center, size);
    std::shared_ptr<Engine::Sprite> museum = MuseumOf(k);
    if (!museum) return;
    if (!firstOpen) {
        auto signal = std::make_shared<OpenMissionCenterVisitorMuseumSignal>();
        signal->MuseumSprite = museum;
        // The visitor museum grows out of the slot and returns to it, so source and end are the
        // same rectangle.
        signal->SourceWorldCenter = signal->EndWorldCenter = center;
        signal->SourceWorldSize = signal->EndWorldSize = size;
        signal->MilestoneIndex = k;
        signal->EntrySource = entrySource;
        signal->SkipFade = false;
        ContextExtensions::SendEvent(this, signal);
        return;
    }
    // The preview ends by flying to the slot on the map, so it needs one.
    if (!slotExists) return;
    auto signal = std::make_shared<OpenMissionCenterMuseumPreviewSignal>();
    signal->MuseumSprite = museum;
    signal->EndWorldCenter = center;
    signal->EndWorldSize = size;
    signal->SourceWorldCenter = sourceCenter ? *sourceCenter : center;
    signal->SourceWorldSize = sourceSize ? *sourceSize : size;
    signal->MilestoneIndex = k;
    signal->EntrySource = entrySource;
    ContextExtensions::SendEvent(this, signal);
}

void MissionCenterPanelViewController::OnMuseumSlotClicked(int slot) { OpenMuseum(slot, false, "map_press", nullptr, nullptr); }

void MissionCenterPanelViewController::OnMuseumPreviewClosed(MissionCenterMuseumPreviewClosedSignal& signal) {
    // The signal can also arrive when the panel has been closed, and then there is no map to
    // animate.
    if (!view || !isOpen()) return;
    MissionMapView* map = view->Map();
    if (!map) return;
    const int k = signal.MilestoneIndex;
    map->FadeInNextLocationPin(0.3f);
    // The pin moves on to the place after the museum just sent home, and the path that leads on
    // from it is drawn.
    map->SetNextLocationPin(k + 1);
    map->AnimateNextPathCreation(k, 1.0f);
}

// Tells how many points the next museum still needs: a threshold of 250 and 110 points give 140.
// Once all milestones are claimed there is no destination and no box.
void MissionCenterPanelViewController::PointsTooltip(int id, BaseButtonView* button, float gap) {
    const MissionCenterData* data = _missionCenterService ? _missionCenterService->Data() : nullptr;
    const int m = _missionCenterService ? _missionCenterService->CurrentMilestoneIndex() : -1;
    if (m < 0 || !button || !data) return;
    const int missing = std::max(0, _missionCenterService->CumulativeThreshold(m) - data->totalPoints);
    ShowInfoBox(id, Engine::RectTransform::Of(button->GameObject()), McReplace(Localization::GetText("MissionCenterNextDestinationInfo"), std::to_string(missing)),
                gap, false);
}

void MissionCenterPanelViewController::OnProgressBarButtonClicked() {
    if (view) PointsTooltip(PROGRESS_BAR_INFO_ID, view->ProgressBarButton(), 15);
}

void MissionCenterPanelViewController::OnNextLocationPinClicked() {
    if (view) PointsTooltip(NEXT_LOCATION_PIN_INFO_ID, view->NextLocationPinButton(), -2);
}

void MissionCenterPanelViewController::ShowInfoBox(int id, Engine::RectTransform* target, const std::string& text, float gap, bool leftAnchor) {
    // A second tap on the same target leaves its open box alone. Rows pass their index as id,
    // while the bar and the pin pass constants of their own.
    if (_infoBox && _openInfoBoxIndex == id && _infoBox->IsOpen()) return;
    if (!_infoBoxSmallPool || !target || !view) return;
    Engine::GameObject* parent = view->InfoBoxParent() ? view->InfoBoxParent()->GameObject()
                                                       : (view->RectTransform() ? view->RectTransform()->GameObject() : nullptr);
    if (!parent) return;
    InfoBoxSmall* box = _infoBoxSmallPool->Spawn(parent);
    if (!box) return;
    box->GameObject()->SetAsLastSibling();
    RectTransformUtilities::AddCanvas(box->GameObject(), 100);
    // Position and size are read below, so the pending layout has to be applied first.
    Engine::Canvas::ForceUpdateCanvases();
    Vector3 anchor = target->GameObject()->Position();
    // Moves the anchor from the pivot to 23 units inside the left edge. At pivot 0.5 and width 200
    // the offset is 23 - 100 = -77, which is then scaled to world units.
    if (leftAnchor) anchor.x += (23 - target->Pivot().x * target->Size().x) * target->GameObject()->LossyScale().x;
    // The gap is counted from the target's edge: a gap of -2.5 and a height of 60 give 27.5.
    box->SetAlignment(text, anchor, gap + target->Size().y / 2);
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, 3.0f));
    std::shared_ptr<InfoBoxSmallPool> pool = _infoBoxSmallPool;
    std::weak_ptr<int> alive = _alive;
    box->SetCloseAction([this, alive, pool, box] {
        // A newer box may have taken over in the meantime. The older one must then not clear the
        // record when it closes.
        if (!alive.expired() && _infoBox == box) {
            _infoBox = nullptr;
            _openInfoBoxIndex = -1;
        }
        // The canvas added on opening is removed again, so the pooled box can be reused under
        // another parent without it.
        RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(box->GameObject());
        std::shared_ptr<InfoBoxSmallPool> keep = pool;   // the despawn drops this action and its captures
        keep->Despawn(box);
    });
    box->Open();
    _infoBox = box;
    _openInfoBoxIndex = id;
}

void MissionCenterPanelViewController::CloseInfoBoxImmediately() {
    InfoBoxSmall* box = _infoBox;
    // The record is cleared before the despawn, so nothing that runs during it finds a box that is
    // going back to the pool. A box already destroyed is merely forgotten.
    _infoBox = nullptr;
    _openInfoBoxIndex = -1;
    if (!box || !_infoBoxSmallPool || !Engine::IsAlive(box)) return;
    RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(box->GameObject());
    _infoBoxSmallPool->Despawn(box);
}

// Passes true for a tap on the info button; the queue's automatic opening sends false.
void MissionCenterPanelViewController::OnInfoClicked() { ContextExtensions::SendEvent(this, std::make_shared<MissionCenterInfoPopupSignal>(true)); }

void MissionCenterPanelViewController::OnCloseClicked() {
    if (_missionCenterService) _missionCenterService->MarkBadgeSeen();
    ContextExtensions::SendEvent(this, std::make_shared<RefreshMissionCenterViewSignal>());
    // The menu's categories first: lifting the global block while the queue's opening still blocks
    // them would switch the menu's buttons off for good.
    SetMenuBlocked(false);
    if (_interactionManager) _interactionManager->BlockAll(false);
    _blockedAll = false;
    CloseInfoBoxImmediately();
    Close();
    // Opened by the menu's queue: the queue's next popup waits for this.
    if (_openedByQueue) {
        // Cleared before the signal is sent, so the queue hears of this popup once even if closing
        // is triggered again from a handler.
        _openedByQueue = false;
        auto closed = std::make_shared<MenuPopupClosedSignal>();
        closed->popupId = PopupId;
        ContextExtensions::SendEvent(this, closed);
    }
}

IMissionCenterPanelView* MissionCenterPanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<MissionCenterPanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void MissionCenterPanelViewFactory::Despawn(IMissionCenterPanelView* view) {
    // Destroys the whole object, not just the component. A null pointer or a view of another class
    // fails the cast and is left alone.
    if (auto* v = dynamic_cast<MissionCenterPanelView*>(view)) Engine::Destroy(v->GameObject());
}

// Type descriptions of MissionCenterPanel.h.
LEXORA_TYPE(IMissionCenterPanelView, "IMissionCenterPanelView") { t.NoFactory(); }
LEXORA_TYPE(MissionCenterPanelView, "MissionCenterPanelView") { t.Base<Engine::Component>().Interface<IMissionCenterPanelView>(); }
LEXORA_TYPE(MissionCenterPanelViewController, "MissionCenterPanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMissionCenterPanelView>>();
    // The controller's own code does not assign these pointers; they are marked here to be
    // resolved from outside, so a new service field needs a line too. Methods such as Play and
    // ShowInfoBox treat a null one as a feature that is switched off.
    LEXORA_FIELD(_missionCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_missionMuseumSetCatalog).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_missionMapCatalog).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(MissionCenterPanelViewFactory, "MissionCenterPanelViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IMissionCenterPanelView>>();
}
