/*
 * Runs the weekly mission panel, from the signal that opens it to the ladder of reward steps, the
 * opening animation and the explaining popup above it. The open signal makes the panel controller
 * open its view, fill it from the mission service and build one row per step; the rows take their
 * state from the service once, while being built. The panel and the info popup talk through
 * signals: the panel asks for the popup, and the popup's close signal starts the guided tour if
 * this was the first opening. An opening that came from the menu's queue holds that queue until
 * the panel closes, so every way out has to release it. Filling the view must come before
 * animating, because the animator starts from the laid-out sizes and the scroll position that the
 * list has set.
 */
#include "game/events/ProgressiveMissionPanel.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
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
#include "game/core/services/GameStateManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/CountDownText.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;
using Engine::Vector3;

namespace {

// Localization keys of one event. They are kept as keys and turned into text at the point of use.
struct PmKeys {
    const char* title;
    // Index 0 to 2 matches the first, second and third step of the info popup.
    const char* info[3];
    const char* tooltip;
};

// The Friday-to-Sunday event is number 1 in the texts, the Monday-to-Thursday event number 2.
const PmKeys* PmKeysOf(ActiveEvent event) {
    // Static storage keeps the returned pointer valid after the call, so callers may hold it
    // freely.
    static const PmKeys monday{"ProgressiveMission2Title",
                               {"ProgressiveMission2TutorialInfo1", "ProgressiveMission2TutorialInfo2", "ProgressiveMission2TutorialInfo3"},
                               "ProgressiveMission2LockedStepTooltip"};
    static const PmKeys friday{"ProgressiveMission1Title",
                               {"ProgressiveMission1Info1", "ProgressiveMission1Info2", "ProgressiveMission1Info3"},
                               "ProgressiveMission1LockedStepTooltip"};
    // An event without texts gives null, and callers must test for it: the panel then shows an
    // empty title and the info popup leaves its texts as they are.
    if (event == ActiveEvent::MondayToThursday) return &monday;
    if (event == ActiveEvent::FridayToSunday) return &friday;
    return nullptr;
}

// Tolerates an unset object, so a prefab may leave optional parts out.
void PmShow(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// ---- order badge and step ----

const Engine::Color ProgressiveMissionOrder::_BrownGold(0.705f, 0.537f, 0.392f, 1);
const Engine::Color ProgressiveMissionOrder::_GoldBeige(0.792f, 0.690f, 0.498f, 1);
const Engine::Color ProgressiveMissionOrder::_OliveGreen(0.455f, 0.620f, 0.278f, 1);

// Exactly one of the two shadows is on: the top one for a current or completed step, the bottom
// one for a step still ahead.
void ProgressiveMissionOrder::Initialize(int order, bool isCurrent, bool completed) {
    if (orderText) orderText->SetText(std::to_string(order));
    PmShow(topShadow, isCurrent || completed);
    PmShow(bottomShadow, !(isCurrent || completed));
    // Completed wins over current: a step that is both turns green, not brown.
    if (fill) fill->SetColor(completed ? _OliveGreen : isCurrent ? _BrownGold : _GoldBeige);
}

// Fills one row of the ladder. A completed row returns early, so its reward picture, amount and
// tap handler are never set; the remaining steps apply to current and locked rows.
void ProgressiveItemView::Initialize(const ProgressiveItemViewModel& model) {
    if (_button) {
        _button->SetCategory(ClickCategory::ProgressiveEvent);
        // Completed rows have no tap handler, hence the button is switched off for them.
        _button->SetInteractable(!model.isCompleted);
    }
    if (_order) _order->Initialize(model.orderIndex, model.isCurrent, model.isCompleted);
    PmShow(_completedBadge, model.isCompleted);
    if (model.isCompleted) {
        PmShow(_lockedBadge, false);
        PmShow(_rewardHolder, false);
        return;
    }
    PmShow(_rewardHolder, true);
    if (_button) {
        // The model belongs to the caller and is gone after this call, so the tap keeps its own
        // copy of the handler.
        std::function<void()> onClick = model.onClick;
        auto tap = [onClick] {
            if (onClick) onClick();
        };
        BaseButtonModel buttonModel{K::Callback<>(tap)};
        _button->InitializeButton(buttonModel);
    }
    if (_rewardImage) {
        _rewardImage->SetSprite(model.rewardIcon ? model.rewardIcon->Icon() : nullptr);
        // The new sprite can differ in size from the template's, so the layout around it has to be
        // worked out again.
        Engine::LayoutRebuilder::MarkLayoutForRebuild(Engine::RectTransform::Of(_rewardImage->GameObject()));
    }
    // The amount is hidden only if it is 1 or less and the icon allows hiding. An amount of 1 with
    // a hidable icon shows the picture alone; the same amount without an icon still shows its
    // text, and an amount of 5 shows in every case.
    const bool showAmount = model.rewardInfo.Amount > 1 || !model.rewardIcon || !model.rewardIcon->CountTextBoxHidable();
    if (_amountText) {
        PmShow(_amountText->GameObject(), showAmount);
        if (showAmount) {
            _amountText->SetText(model.rewardInfo.GetAmountText());
            // Each icon brings its own place for the amount; without an icon the text stays where
            // the template has it.
            if (model.rewardIcon)
                if (auto* rect = Engine::RectTransform::Of(_amountText->GameObject())) rect->SetAnchoredPosition(model.rewardIcon->CountTextboxAnchor());
        }
    }
    // Completed rows have returned above, so this locks every row that is neither completed nor
    // current.
    PmShow(_lockedBadge, !model.isCurrent);
}

// Gathers the state of one step into a model and hands it to the view. The icon catalogue is read
// during this call and not kept.
void ProgressiveItemViewController::Initialize(int stepIndex, std::function<void()> onTap, const ProgressiveMissionIconInfos* iconInfos) {
    // Stored first, because the three state queries below compare against it.
    _stepIndex = stepIndex;
    if (!_view || !_service) return;
    ProgressiveItemViewModel model;
    model.isCurrent = IsCurrentItem();
    model.isCompleted = IsCompletedItem();
    model.isLast = IsLastItem();
    // Steps count from 0 in the service but from 1 on the badge: index 0 shows "1".
    model.orderIndex = stepIndex + 1;
    model.onClick = std::move(onTap);
    // A step without a reward keeps the model's default reward and no icon; the row is still
    // filled.
    if (auto reward = _service->GetReward(stepIndex, _service->GetActiveEvent())) {
        model.rewardInfo = CurrencyInfo(reward->type, reward->amount);
        if (iconInfos) model.rewardIcon = iconInfos->GetCurrencyIcon(reward->type, reward->amount);
    }
    _view->Initialize(model);
}

// This query and the two below use the service without a test; Initialize calls them after its own
// null check.
bool ProgressiveItemViewController::IsCurrentItem() const { return _stepIndex == _service->GetCurrentStep(); }

bool ProgressiveItemViewController::IsCompletedItem() const {
    // Counts the set flags instead of looking at this step's own flag, so completed rows form an
    // unbroken run from the bottom. Flags {true, true, false} give 2: steps 0 and 1 are completed,
    // step 2 is not. An index beyond the flags needs no range check this way.
    const auto& flags = _service->GetCurrentEventData().completedSteps;
    return _stepIndex < static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// With 5 steps the last index is 4.
bool ProgressiveItemViewController::IsLastItem() const { return _stepIndex == _service->GetTotalSteps(_service->GetActiveEvent()) - 1; }

// ---- ladder ----

void VirtualProgressiveList::InitializeProgressiveList(std::shared_ptr<ProgressiveMissionService> service, Engine::Camera* camera,
                                                       std::shared_ptr<InfoBoxLargePool> infoBoxLargePool,
                                                       const ProgressiveMissionIconInfos* iconInfos) {
    // Open tooltips are keyed by row, so they go before the rows are destroyed and before the pool
    // is exchanged.
    CloseAllInfoBoxes();
    // The list is rebuilt from nothing each time the panel is filled, so rows of an earlier
    // opening are removed first.
    for (auto& c : _progressiveItemControllers)
        if (c->View()) Engine::Destroy(c->View()->GameObject());
    _progressiveItemControllers.clear();
    _progressiveMissionService = std::move(service);
    _camera = camera;
    _infoBoxLargePool = std::move(infoBoxLargePool);
    // Without a service or a holder the ladder stays empty; the old rows are gone by now.
    if (!_progressiveMissionService || !itemsHolder) return;
    const ActiveEvent event = _progressiveMissionService->GetActiveEvent();
    _totalCount = _progressiveMissionService->GetTotalSteps(event);
    const PmKeys* keys = PmKeysOf(event);
    const std::string tooltip = keys ? Localization::GetText(keys->tooltip) : std::string();
    for (int i = 0; i < _totalCount; ++i) {
        // The last step takes its own template if there is one, else the common one. In a ladder
        // of one step, that step counts as the last.
        ProgressiveItemView* source = i == _totalCount - 1 && lastStepTemplate ? lastStepTemplate : stepTemplate;
        if (!source) continue;
        Engine::GameObject* copy = Engine::Templates::Instantiate(source->GameObject(), itemsHolder->GameObject());
        copy->SetActive(true);
        copy->SetAsFirstSibling();   // step 1 at the bottom, the last step at the top
        auto* view = copy->GetComponent<ProgressiveItemView>();
        auto controller = std::make_unique<ProgressiveItemViewController>(view, _progressiveMissionService);
        // The tooltip text is copied into the handler, which outlives this function.
        controller->Initialize(i, [this, view, tooltip] { CreateInfoBoxOnClicked(tooltip, view); }, iconInfos);
        // Controllers are stored in step order although the rows are stacked in reverse, so back()
        // is the topmost step. The guided tour relies on that to find the grand prize.
        _progressiveItemControllers.push_back(std::move(controller));
    }
    // The new rows need their sizes before the scroll position is set, as that position is
    // relative to the height of the content.
    if (content) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    CenterScrollOnStep(_progressiveMissionService->GetCurrentStep());
    // The listener of an earlier build is removed first, otherwise each reopening would add one
    // more. It is attached after centring, so a first build does not hear its own scroll.
    if (scrollRect) {
        if (_scrollListener) scrollRect->OnValueChanged().RemoveListener(_scrollListener);
        _scrollListener = scrollRect->OnValueChanged().AddListener([this](Engine::Vector2) { OnScrolled(); });
    }
}

// Position 0 is the bottom of the ladder and 1 the top. With 5 steps, step 2 gives 2 / 4 = 0.5; a
// step index of 5, past the end, is clamped to 4 and gives 1.
void VirtualProgressiveList::CenterScrollOnStep(int step) {
    if (!scrollRect || _totalCount <= 0) return;
    // One step has nowhere to scroll: it rests at the bottom.
    const float position = _totalCount > 1 ? static_cast<float>(std::clamp(step, 0, _totalCount - 1)) / static_cast<float>(_totalCount - 1) : 0.0f;
    // Setting the position can notify the scroll listener. The flag makes OnScrolled ignore it, so
    // that only other scrolling closes the tooltips.
    _ignoreScroll = true;
    scrollRect->SetVerticalNormalizedPosition(position);
    _ignoreScroll = false;
}

// Keeps at most one tooltip open. Tapping a row closes the tooltips of other rows; if the tapped
// row's own tooltip is open it stays, and no second one is spawned.
void VirtualProgressiveList::CreateInfoBoxOnClicked(const std::string& text, ProgressiveItemView* view) {
    for (auto it = _createdInfoBoxes.begin(); it != _createdInfoBoxes.end();) {
        if (it->first == view && it->second && it->second->IsOpen()) {
            ++it;
            continue;
        }
        // The entry leaves the map before Close, because the close action looks itself up in the
        // same map and would erase the element this loop stands on.
        InfoBoxLarge* box = it->second;
        it = _createdInfoBoxes.erase(it);
        if (box && box->IsOpen()) box->Close();
    }
    // Whatever entry is left for this row is an open tooltip, since closed ones were dropped by
    // the loop.
    if (_createdInfoBoxes.count(view)) return;
    if (!_infoBoxLargePool || !view) return;
    InfoBoxLarge* box = _infoBoxLargePool->Spawn(GameObject());
    if (!box) return;
    box->GameObject()->SetAsLastSibling();
    box->GameObject()->SetActive(true);
    // The tooltip points at the reward if the row names one, else at the row as a whole.
    Engine::RectTransform* target = view->RewardRect() ? view->RewardRect() : Engine::RectTransform::Of(view->GameObject());
    const Vector3 position = target->GameObject()->Position();
    // On a screen 1920 high the limit is about 640: a step at height 900 gets the offset -80, one
    // at 500 gets 80.
    const float screenY = Engine::RectTransformUtility::WorldToScreenPoint(position).y;
    // In the lower third the tooltip opens above its step, else below it.
    const float offset = screenY > static_cast<float>(Engine::Application::ScreenHeight()) * 0.3333f ? -80.0f : 80.0f;
    // Captured by value, so the box goes back to the pool it came from even if the list has been
    // given another pool since.
    std::shared_ptr<InfoBoxLargePool> pool = _infoBoxLargePool;
    // The box is compared as well as the row: if the row already has a newer tooltip, the entry is
    // not this box's to remove.
    box->SetCloseAction([this, box, view, pool] {
        auto it = _createdInfoBoxes.find(view);
        if (it != _createdInfoBoxes.end() && it->second == box) _createdInfoBoxes.erase(it);
        pool->Despawn(box);
    });
    box->SetAlignment(text, position, offset);
    box->Open();
    _createdInfoBoxes[view] = box;
}

// Works on a copy with the map already emptied, because each Close can run a close action that
// erases from the map, which would break a loop over the map itself.
void VirtualProgressiveList::CloseAllInfoBoxes() {
    auto open = _createdInfoBoxes;
    _createdInfoBoxes.clear();
    for (auto& [view, box] : open)
        if (box && box->IsOpen()) box->Close();
}

void VirtualProgressiveList::OnScrolled() {
    if (!_ignoreScroll) CloseAllInfoBoxes();
}

// Open boxes are closed before the pool is cleared, so their close actions can still hand them
// back to it.
void VirtualProgressiveList::OnDisable() {
    CloseAllInfoBoxes();
    if (_infoBoxLargePool) _infoBoxLargePool->Clear(true);
}

// The listener holds this object, so it must not outlive it. The tooltips are just forgotten here,
// not closed.
void VirtualProgressiveList::OnDestroy() {
    if (scrollRect && _scrollListener) scrollRect->OnValueChanged().RemoveListener(_scrollListener);
    _scrollListener = 0;
    _createdInfoBoxes.clear();
}

// ---- panel view ----

Engine::ScrollRect* ProgressiveMissionPanelView::ScrollRect() const { return _virtualProgressiveList ? _virtualProgressiveList->ScrollRect() : nullptr; }

void ProgressiveMissionPanelView::InitializeEventGraphics(std::shared_ptr<Engine::Sprite> hero, std::shared_ptr<Engine::Sprite> eventIcon,
                                                          const std::string& title) {
    if (_heroImage) _heroImage->SetSprite(std::move(hero));
    if (_eventImage) _eventImage->SetSprite(std::move(eventIcon));
    if (_titleText) _titleText->SetText(title);
}

// The text shows the raw numbers while the bar stays within 0 and 1: 12 of 20 fills 0.6, and 25 of
// 20 reads "25/20" with a full bar. A target of 0 or less gives an empty bar instead of a division
// by zero.
void ProgressiveMissionPanelView::SetSliderData(int current, int target) {
    if (_progressText) _progressText->SetText(std::to_string(current) + "/" + std::to_string(target));
    if (_progressSlider) _progressSlider->SetValue(target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f);
}

void ProgressiveMissionPanelView::SetRewardImage(std::shared_ptr<Engine::Sprite> sprite) {
    if (!_rewardImage) return;
    _rewardImage->SetSprite(std::move(sprite));
    Engine::LayoutRebuilder::MarkLayoutForRebuild(Engine::RectTransform::Of(_rewardImage->GameObject()));
}

// Runs at each filling of the panel, so the previous subscription is dropped first to keep a
// single handler. Subscribing comes before the start, so that a format change raised by the start
// is heard too.
void ProgressiveMissionPanelView::StartTimerCountdown(const ProgressiveMissionService& service) {
    if (!_countDownText) return;
    if (_formatSubscription) _countDownText->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = _countDownText->OnTimeFormatChanged.Subscribe([this] { TimeFormatChanged(); });
    _countDownText->StartCountdown(service.GetDateOfResetUtc(), false);
}

// The layout group is enabled just for one immediate rebuild and switched off again. The row is
// thus laid out anew when the time format changes, not each time the text changes.
void ProgressiveMissionPanelView::TimeFormatChanged() {
    if (!_countdownLayoutGroup) return;
    _countdownLayoutGroup->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Of(_countdownLayoutGroup->GameObject()));
    _countdownLayoutGroup->SetEnabled(false);
}

// The handler points to this view, so it has to be taken off before the view is gone.
void ProgressiveMissionPanelView::OnDestroy() {
    if (_countDownText && _formatSubscription) _countDownText->OnTimeFormatChanged.Unsubscribe(_formatSubscription);
    _formatSubscription = 0;
}

// ---- open animation ----

void ProgressiveMissionOpenAnimator::SetupMainAnimation(GameAnimation& animation) {
    // Adds all tweens of the opening to the animation's one sequence, so killing the animation
    // stops them together. The header and hero picture move in both variants; after that it is
    // either the short entrance or the guided tour.
    if (!view) return;
    Engine::Sequence& s = animation.Sequence();
    Engine::RectTransform* top = view->TopPartHolder();
    Engine::ScrollRect* scroll = view->ScrollRect();
    // Both layouts are brought up to date first, because the code below reads the header's size
    // and the scroll position as its end values.
    if (top) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(top);
    if (scroll && scroll->Content()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scroll->Content());
    if (top) {
        const Engine::Vector2 size = top->SizeDelta();
        // The header starts 45 units shorter and grows back to its own height: 300 starts at 255.
        top->SetSizeDelta({size.x, size.y - 45});
        s.Join(AnimationUtilities::DOSizeDeltaY(*top, size.y, 1.5f).SetEase(Engine::Ease::OutExpo));
    }
    if (Engine::Image* hero = view->HeroImage()) {
        // An earlier opening leaves the picture at 1.02, so the scale goes back to 1 for the zoom
        // to be seen again.
        hero->GameObject()->SetLocalScale(Vector3(1, 1, 1));
        s.Join(Engine::DOScale(*hero->GameObject(), 1.02f, 2.5f).SetEase(Engine::Ease::OutExpo));
    }
    if (!animateTutorial) {
        if (Engine::CanvasGroup* title = view->TitleCanvasGroup()) {
            title->SetAlpha(0);
            s.Join(Engine::DOFade(*title, 1.0f, 0.5f));
        }
        if (scroll) {
            // The resting place is where the list centred itself, so the list has to be built
            // before this runs. From a rest of 0.5 the ladder starts at 0.45 and glides up to 0.5.
            const float rest = scroll->VerticalNormalizedPosition();
            scroll->SetVerticalNormalizedPosition(rest - 0.05f);
            s.Join(Engine::Tweens::Float(rest - 0.05f, rest, 0.6f, [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); })
                       .SetEase(Engine::Ease::OutExpo));
        }
        return;
    }
    if (!scroll) return;
    // The guided tour: up to the grand prize at the top, its reward pulses, then back down to step 1.
    const auto pulse = AnimationUtilities::SelectForPlatform(Quenor::Vibrations::VibrationPreset::LightImpact, Quenor::Vibrations::VibrationPreset::LightSelection);
    // Dragging is off during the tour, as it would compete with the tweens for the same position;
    // the done handler turns it on again.
    scroll->SetVertical(false);
    scroll->SetVerticalNormalizedPosition(0);
    Engine::Image* blur = view->MotionBlurredListImage();
    if (blur) {
        // Switched on but fully transparent, so nothing shows until the fades on the way down.
        blur->GameObject()->SetActive(true);
        Engine::Color c = blur->Color();
        c.a = 0;
        blur->SetColor(c);
    }
    // The start value is passed in, not read from the scroll view: all legs are created now,
    // before the first one has moved anything.
    auto scrollTo = [scroll](float from, float to, float duration) {
        return Engine::Tweens::Float(from, to, duration, [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); });
    };
    Engine::Sequence tour = Engine::Tweens::Sequence();
    tour.AppendInterval(0.4f);
    // Overshoots the top by 0.03, and the short leg after the pulses settles it back to 1.
    tour.Append(scrollTo(0, 1.03f, 3.0f).SetEase(Engine::Ease::InOutQuad));
    // The climb lasts from 0.4 to 3.4 seconds. Pulses come every 0.1 seconds from 0.6 to about
    // 3.2, leaving out its slow beginning and end.
    for (float t = 0.2f; t < 0.2f + 2.65f; t += 0.1f) tour.InsertCallback(0.4f + t, [pulse] { AnimationUtilities::Vibrate(pulse); });
    tour.Append(scrollTo(1.03f, 1.0f, 0.2f).SetEase(Engine::Ease::OutQuad));
    ProgressiveMissionPanelView* panel = dynamic_cast<ProgressiveMissionPanelView*>(view);
    // Stays null if the view is of another type or the ladder is empty; the tour then skips the
    // reward's pulse and its vibration.
    ProgressiveItemView* last = nullptr;
    if (panel && panel->_virtualProgressiveList && !panel->_virtualProgressiveList->ProgressiveItemControllers().empty())
        last = panel->_virtualProgressiveList->ProgressiveItemControllers().back()->View();
    tour.AppendInterval(0.1f);
    if (last && last->RewardRect()) {
        tour.Append(Engine::DOPunchScale(*last->RewardRect()->GameObject(), Vector3(0.05f, 0.05f, 0.05f), 0.6f, 0, 1));
        if (last->RewardImage() && last->RewardImage()->GameObject()->Parent())
            tour.Join(Engine::DOPunchScale(*last->RewardImage()->GameObject()->Parent(), Vector3(0.2f, 0.2f, 0.2f), 0.6f, 0, 1));
        AnimationUtilities::JoinVibrate(tour, Quenor::Vibrations::VibrationPreset::HeavyImpact);
    }
    tour.AppendInterval(0.4f);
    // Start time of the way down, taken before that leg is appended. It is measured because the
    // reward's pulse may be missing: 4.7 seconds with it, 4.1 without.
    const float down = tour.Duration();
    tour.Append(scrollTo(1.0f, -0.03f, 0.8f).SetEase(Engine::Ease::InOutQuad));
    for (float t = 0; t < 0.7f; t += 0.1f) tour.InsertCallback(down + t, [pulse] { AnimationUtilities::Vibrate(pulse); });
    if (blur) {
        // The blur covers the middle of the 0.8 second descent: fading in from 0.2 to 0.4 seconds
        // and out until 0.6.
        tour.Insert(down + 0.2f, Engine::DOFade(*blur, 1.0f, 0.2f));
        tour.Insert(down + 0.4f, Engine::DOFade(*blur, 0.0f, 0.2f));
    }
    tour.Append(scrollTo(-0.03f, 0, 0.1f).SetEase(Engine::Ease::OutQuad));
    AnimationUtilities::JoinVibrate(tour, Quenor::Vibrations::VibrationPreset::LightImpact);
    // Runs on completion and on a kill, and may run twice without changing the result. Without the
    // kill case, stopping the tour midway would leave dragging off. The liveness tests are needed
    // because a kill can come after the view's objects are destroyed.
    auto done = [scroll, blur] {
        if (!Engine::IsAlive(scroll)) return;
        scroll->SetVertical(true);
        if (blur && Engine::IsAlive(blur)) blur->GameObject()->SetActive(false);
    };
    tour.OnComplete(done).OnKill(done);
    s.Join(tour);
}

// ---- panel controller ----

ProgressiveMissionPanelViewController::~ProgressiveMissionPanelViewController() {
    // The tweens hold plain pointers to parts of the view, so they must not run on after the
    // controller.
    if (_openAnimator) _openAnimator->KillAnimations();
}

// The flag makes a repeated call harmless: each signal is followed once, and Dismiss undoes it
// once.
void ProgressiveMissionPanelViewController::Initialize() {
    if (_following) return;
    _following = true;
    ContextExtensions::FollowEvent<ProgressiveMissionOpenSignal>(this, KELVAR_BIND(this, HandleOpenSignal), 0);
    ContextExtensions::FollowEvent<CloseProgressiveMissionInfoSignal>(this, KELVAR_BIND(this, HandleInfoCloseSignal), 0);
}

void ProgressiveMissionPanelViewController::Dismiss() {
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<ProgressiveMissionOpenSignal>(this, KELVAR_BIND(this, HandleOpenSignal));
    KelvarExtensions::TryUnfollowEvent<CloseProgressiveMissionInfoSignal>(this, KELVAR_BIND(this, HandleInfoCloseSignal));
}

// Several steps here can close the panel again, which is why the view is tested anew after each of
// them.
void ProgressiveMissionPanelViewController::HandleOpenSignal(ProgressiveMissionOpenSignal& signal) {
    // The first opening comes from the menu's queue: the queue's next popup waits for the panel's close.
    if (signal.firstOpen) _holdsQueue = true;
    Open(true, 0);
    ContextExtensions::SendEvent(this, std::make_shared<ExitedMainMenuSignal>());
    InitializeView();
    // Filling the view closes the panel when no event is running. The queue must then be released
    // here, or the menu's next popup would go on waiting.
    if (!view) {
        ReleaseQueue();
        return;
    }
    if (signal.firstOpen) {
        PersistentDataService::SetBool("ProgressiveMissionPushSeen", true);
        // The popup opens over the panel, and the short entrance plays beneath it; the guided tour
        // follows when the popup reports its close.
        OpenInfoPopup(true);
    }
    // Tested again because asking for the info popup closes the panel if the event has ended.
    if (view) AnimateOpen(false);
}

// Fills the whole panel from the service and the catalogues. With no service, no event or no steps
// it closes the panel instead, so callers must look at the view afterwards.
void ProgressiveMissionPanelViewController::InitializeView() {
    if (!view) return;
    // A missing service counts as no event, so the test below ends before it reaches the service.
    const ActiveEvent event = _missionService ? _missionService->GetActiveEvent() : ActiveEvent::None;
    if (event == ActiveEvent::None || _missionService->GetCurrentEventData().steps.empty()) {
        if (_openAnimator) _openAnimator->KillAnimations();
        CloseImmediately();
        return;
    }
    const MissionEventData& record = _missionService->GetCurrentEventData();
    const PmKeys* keys = PmKeysOf(event);
    if (_progressiveMissionIconInfos)
        view->InitializeEventGraphics(_progressiveMissionIconInfos->GetBackgroundHeroImage(event), _progressiveMissionIconInfos->GetEventIcon(event),
                                      keys ? Localization::GetText(keys->title) : std::string());
    // After a won level the header shows the current step and progress, otherwise the values
    // recorded as last displayed. The ladder does not depend on this choice: it reads the
    // service's current step.
    const bool levelWon = _stateManager && _stateManager->IsLevelWon();
    const int step = levelWon ? record.currentStep : record.lastDisplayedStepIndex;
    const int progress = levelWon ? record.currentProgress : record.lastDisplayedProgress;
    const int target = _missionService->GetTargetForStep(event, step);
    // The step can equal the number of steps once all are done; the header then keeps the last
    // reward. With 5 steps, step 5 becomes index 4. The empty case has returned above, so the
    // index cannot become -1.
    if (auto reward = _missionService->GetReward(std::min(step, static_cast<int>(record.steps.size()) - 1), event); reward && _currencyIconInfos)
        if (auto icon = _currencyIconInfos->GetCurrencyIcon(CurrencyInfo(reward->type, reward->amount))) view->SetRewardImage(icon->Icon());
    view->SetSliderData(progress, target);
    view->StartTimerCountdown(*_missionService);
    // A plain pointer is enough for the icons, as the list reads them only while it builds its
    // rows.
    if (VirtualProgressiveList* list = view->ProgressiveList())
        list->InitializeProgressiveList(_missionService, nullptr, _infoBoxLargePool, _progressiveMissionIconInfos.get());
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>(this, &ProgressiveMissionPanelViewController::ClosePopup, "ClosePopup"));
        close->InitializeButton(model);
    }
    if (BaseButtonView* info = view->InfoButton()) {
        auto tap = [this] { OpenInfoPopup(false); };
        BaseButtonModel model{K::Callback<>(tap)};
        info->InitializeButton(model);
    }
}

// The event can end while the panel is open; tapping the info button then closes the panel instead
// of explaining an event that is over.
void ProgressiveMissionPanelViewController::OpenInfoPopup(bool isFirstOpen) {
    const ActiveEvent event = _missionService ? _missionService->GetActiveEvent() : ActiveEvent::None;
    if (event == ActiveEvent::None) {
        ClosePopup();
        return;
    }
    ContextExtensions::SendEvent(this, std::make_shared<OpenProgressiveMissionInfoSignal>(event, isFirstOpen));
}

// The animation stops while its view is still there, and the queue moves on only after the panel
// has closed.
void ProgressiveMissionPanelViewController::ClosePopup() {
    if (_openAnimator) _openAnimator->KillAnimations();
    CloseImmediately();
    ReleaseQueue();
}

// Sends the closed signal once per held queue, and nothing for a panel opened in another way. The
// flag is cleared before sending, so a handler that leads back here cannot send it twice.
void ProgressiveMissionPanelViewController::ReleaseQueue() {
    if (!_holdsQueue) return;
    _holdsQueue = false;
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = PopupId;
    ContextExtensions::SendEvent(this, closed);
}

// A popup opened by the info button reports false here, and the panel stays as it is.
void ProgressiveMissionPanelViewController::HandleInfoCloseSignal(CloseProgressiveMissionInfoSignal& signal) {
    if (signal.isFirstOpen && view) AnimateOpen(true);
}

// Replaces the running animation. The old one is killed first, because two at once would both
// drive the scroll position and the header.
void ProgressiveMissionPanelViewController::AnimateOpen(bool animateTutorial) {
    if (!view) return;
    if (_openAnimator) _openAnimator->KillAnimations();
    _openAnimator = std::make_unique<ProgressiveMissionOpenAnimator>();
    // The view and the variant must be set before Animate, since the setup reads both.
    _openAnimator->view = view;
    _openAnimator->animateTutorial = animateTutorial;
    _openAnimator->SetLinkTarget(view->ViewObject());
    _openAnimator->Animate();
}

IProgressiveMissionPanelView* ProgressiveMissionPanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<ProgressiveMissionPanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void ProgressiveMissionPanelViewFactory::Despawn(IProgressiveMissionPanelView* view) {
    // A view of another type is left alone, since it is not this factory's to destroy.
    if (auto* v = dynamic_cast<ProgressiveMissionPanelView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- info popup ----

void ProgressiveMissionInfoView::SetGraphics(std::shared_ptr<Engine::Sprite> eventIcon, std::shared_ptr<Engine::Sprite> coinIcon, ActiveEvent event) {
    // None passes this test but has no texts: the pictures are set, then the method returns with
    // the texts unchanged. Any value outside the three throws before anything is touched.
    if (event != ActiveEvent::None && event != ActiveEvent::MondayToThursday && event != ActiveEvent::FridayToSunday)
        throw std::invalid_argument("ProgressiveMissionInfoView: unknown event");
    if (_eventImage) _eventImage->SetSprite(std::move(eventIcon));
    if (_coinStackImage) _coinStackImage->SetSprite(std::move(coinIcon));
    const PmKeys* keys = PmKeysOf(event);
    if (!keys) return;
    if (_title) _title->SetText(Localization::GetText(keys->title));
    MetaTutorialPiece* steps[] = {_firstStep, _secondStep, _thirdStep};
    for (int i = 0; i < 3; ++i)
        if (steps[i] && steps[i]->Text()) steps[i]->Text()->SetText(Localization::GetText(keys->info[i]));
}

void ProgressiveMissionInfoView::JoinStepExtras(Engine::Sequence& s, int index) {
    if (index != 1) return;
    for (ShineSweep* shine : _shineControls)
        if (shine) s.Join(shine->GetShineAnimation(0.3f).SetDelay(0.2f));
}

// Letters and texts are in place before the animation starts to show them.
void ProgressiveMissionInfoView::Initialize() {
    if (tileLetters) tileLetters->Initialize();   // surplus pieces beyond the tiles are dropped
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    Play3StepAnimation();
}

void ProgressiveMissionInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenProgressiveMissionInfoSignal>(this, KELVAR_BIND(this, HandleOpenSignal), 0);
}

void ProgressiveMissionInfoViewController::Dismiss() {
    // An exception from unfollowing ends here, so it cannot interrupt the teardown that called
    // Dismiss.
    try {
        KelvarExtensions::TryUnfollowEvent<OpenProgressiveMissionInfoSignal>(this, KELVAR_BIND(this, HandleOpenSignal));
    } catch (const std::exception&) {
    }
}

void ProgressiveMissionInfoViewController::HandleOpenSignal(OpenProgressiveMissionInfoSignal& signal) {
    Open(true, 0);
    auto* info = dynamic_cast<ProgressiveMissionInfoView*>(view);
    if (!info) return;
    // Kept for the close signal, which is sent long after this signal is gone.
    _isFirstOpen = signal.isFirstOpen;
    _showing = true;
    std::shared_ptr<Engine::Sprite> coins;
    if (_currencyIconInfos)
        if (auto icon = _currencyIconInfos->GetCoinIcon(std::numeric_limits<int>::max())) coins = icon->Icon();
    info->SetGraphics(_iconInfos ? _iconInfos->GetEventIcon(signal.activeEvent) : nullptr, coins, signal.activeEvent);
    info->Initialize();
    ::Fade* fade = info->GetFade();
    // The flag keeps the backdrop handler attached once, even if the open signal arrives again
    // while the popup is showing.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
}

// Does not close by itself: the view receives the tap and a callback, and decides when the popup
// is finished. Taps after the close are ignored through the showing flag.
void ProgressiveMissionInfoViewController::OnBackdrop() {
    if (!view || !_showing) return;
    view->OnScreenClick([this] { Closed(); });
}

// The backdrop handler comes off while the view still exists, then the popup closes, and the
// signal goes last, so the panel's tour starts with the popup out of the way.
void ProgressiveMissionInfoViewController::Closed() {
    _showing = false;
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button && _fadeAttached) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    _fadeAttached = false;
    CloseImmediately();
    // The panel stays open under it: the panel's close hands the menu's queue on.
    ContextExtensions::SendEvent(this, std::make_shared<CloseProgressiveMissionInfoSignal>(_isFirstOpen));
}

IInfoView* ProgressiveMissionInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<ProgressiveMissionInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void ProgressiveMissionInfoViewFactory::Despawn(IInfoView* view) {
    if (auto* v = dynamic_cast<ProgressiveMissionInfoView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- installers ----

void ProgressiveMissionPanelInstaller::Install(K::Context& c) {
    // Both controllers act on signals they follow, so they must exist before such a signal is
    // sent; NonLazy keeps their creation from waiting for a first request.
    c.Register<ProgressiveMissionPanelViewController>().FromNew().ToSelf().NonLazy();
    c.Register<ProgressiveMissionInfoViewController>().FromNew().ToSelf().NonLazy();
}

// Type descriptions of ProgressiveMissionPanel.h.
LEXORA_TYPE(ProgressiveMissionOrder, "ProgressiveMissionOrder") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProgressiveItemView, "ProgressiveItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(VirtualProgressiveList, "VirtualProgressiveList") { t.Base<Engine::Component>(); }
// An interface cannot be created by itself, so it is registered without a factory.
LEXORA_TYPE(IProgressiveMissionPanelView, "IProgressiveMissionPanelView") { t.NoFactory(); }
LEXORA_TYPE(ProgressiveMissionPanelView, "ProgressiveMissionPanelView") {
    t.Base<Engine::Component>().Interface<IProgressiveMissionPanelView>();
}
LEXORA_TYPE(ProgressiveMissionPanelViewController, "ProgressiveMissionPanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IProgressiveMissionPanelView>>();
    // The service, the state, both catalogues and the pool are tested for null where they are
    // used, so a missing one drops its part of the panel; without the mission service the panel
    // closes at once.
    LEXORA_FIELD(_missionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_stateManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxLargePool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(ProgressiveMissionPanelViewFactory, "ProgressiveMissionPanelViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IProgressiveMissionPanelView>>();
}
LEXORA_TYPE(ProgressiveMissionInfoView, "ProgressiveMissionInfoView") { t.Base<InfoView>(); }
LEXORA_TYPE(ProgressiveMissionInfoViewController, "ProgressiveMissionInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<IInfoView>>();
    // Both catalogues may be null: the popup then opens with its texts but without the matching
    // picture.
    LEXORA_FIELD(_iconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(ProgressiveMissionInfoViewFactory, "ProgressiveMissionInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
LEXORA_TYPE(ProgressiveMissionPanelInstaller, "ProgressiveMissionPanelInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(ProgressiveMissionPanelMonoInstaller, "ProgressiveMissionPanelMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
