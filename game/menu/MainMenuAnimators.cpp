/*
 * Builds the timelines for the menu's opening and for the return after a won level, and hooks the
 * reward controller to its signal. Both animators put starting values on the views right away,
 * while the sequence is built, and leave only the changes to tweens and callbacks. Missing views
 * are tolerated: their steps are dropped or, where later steps depend on the timing, replaced by a
 * wait. Callbacks that run later hold weak references to the objects they touch, since the page
 * may be gone by then.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/PaintingDisplay.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/menu/MenuViews.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/MenuButtonWidgets.h"

using Engine::Ease;

namespace {

// The badge's entrance after `delay`; the badge shows when it starts.
Engine::Sequence BadgeEntrance(DifficultyBadgeBase& badge, float delay) {
    // The caller has to switch the badge off first; otherwise it is already visible during the
    // delay.
    Engine::Sequence s = badge.GetBadgeEnableAnimation();
    std::weak_ptr<Engine::GameObject> object = Engine::WeakOf(badge.GameObject());
    s.SetDelay(delay).OnStart([object] {
        if (auto o = object.lock()) o->SetActive(true);
    });
    return s;
}

// A stroke sweep over the renderer; without one, an interval as long, so the timeline keeps its shape.
Engine::Tween StrokeOrWait(SDFRenderer* renderer, const StrokeAnimationParameters& parameters) {
    if (renderer) return SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, parameters, true);
    // A tween that changes nothing and serves only for its duration.
    return Engine::Tweens::Float(0, 1, parameters.duration, [](float) {});
}

}  // namespace

// ---- Opening ----

void MainMenuOpeningAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    s.Insert(0, GetPlayButtonAnimation());
    // Offset by 0.1 s from the play button. With three rows the groups start at 0, 0.067 and 0.133
    // s in their own sequence, so at 0.1, 0.167 and 0.233 s here.
    s.Insert(0.1f, GetFeatureButtonsAnimation());
}

Engine::Sequence MainMenuOpeningAnimator::GetPlayButtonAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    PlayButtonView* play = MenuView ? MenuView->PlayButton() : nullptr;
    if (!play) return s;
    Engine::GameObject* go = play->GameObject();
    // Applied now rather than by the tween, so the button is already small when the page first
    // appears.
    go->SetLocalScale({0.9f, 0.9f, 0.9f});
    s.Append(Engine::DOScale(*go, 1.0f, 1.0f).SetEase(Ease::OutExpo));
    // A badge's entrance takes the place of the outline flash; the two are not played together.
    if (DifficultyBadgeBase* badge = play->GetCurrentBadge()) {
        badge->GameObject()->SetActive(false);
        s.Join(BadgeEntrance(*badge, 0.1f));
    } else if (SDFRenderer* renderer = play->BackgroundRenderer()) {
        s.Join(SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, StrokeAnimationParameters::PlayButtonStrokeAnimationParams, true));
    }
    return s;
}

// Sorts buttons into rows by their height on the page: each height is scaled to 0..100 between the
// lowest and highest button and rounded, and equal results form a row. Heights 100, 200, 201 and
// 500 give 0, 25, 25.25 and 100, so keys 0, 25 and 100: three rows, the middle one holding two
// buttons.
std::vector<MainMenuOpeningAnimator::Group> MainMenuOpeningAnimator::GroupFeatureButtons() const {
    std::vector<std::pair<MenuFeatureButton*, float>> live;
    for (MenuFeatureButton* b : FeatureButtons)
        if (b && !b->IsDestroyed() && b->GameObject()->ActiveInHierarchy() && b->Button())
            live.emplace_back(b, b->Button()->GameObject()->Position().y);
    std::vector<Group> groups;
    // The range below starts from the first entry, so an empty list has to leave here.
    if (live.empty()) return groups;
    float lo = live.front().second, hi = lo;
    for (auto& [b, y] : live) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // An ordered map, so walking it goes from the lowest row to the highest, which the start times
    // rely on.
    std::map<int, std::vector<MenuFeatureButton*>> byKey;
    for (auto& [b, y] : live) {
        // With a single height the division would be 0 / 0; such buttons all get 0 and open as one
        // row.
        const float t = hi == lo ? 0.0f : std::clamp((y - lo) / (hi - lo), 0.0f, 1.0f);
        byKey[static_cast<int>(std::nearbyint(100.0f * t))].push_back(b);   // halves to even
    }
    // Dividing by the row count keeps the last start below 0.2 s however many rows there are: five
    // rows start at 0, 0.04, 0.08, 0.12 and 0.16 s.
    const float n = static_cast<float>(byKey.size());
    int i = 0;
    for (auto& [key, buttons] : byKey) groups.push_back({0.2f * static_cast<float>(i++) / n, buttons});
    return groups;
}

Engine::Sequence MainMenuOpeningAnimator::GetFeatureButtonsAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    for (const Group& group : GroupFeatureButtons())
        for (MenuFeatureButton* b : group.buttons) s.Insert(group.startTime, b->GetMenuOpenAnimation());
    return s;
}

// ---- Level complete ----

const StrokeAnimationParameters LevelCompleteMainMenuAnimator::_SliderStrokeAnimParams{0.8f, 3, 6, 0.1f, 0.5f, 0.2f, 0};

void LevelCompleteMainMenuAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    // A shared copy, captured by the callbacks below, keeps the model alive until they have run,
    // even if the animator's own field is replaced.
    std::shared_ptr<MenuLevelProgressionModel> model = menuLevelProgressionModel;
    // Without a model the timeline stays empty, and no end callback is attached.
    if (!model) return;
    IMenuPaintingView* card = animationComponentHelper ? animationComponentHelper->menuPaintingView : nullptr;
    IMenuUIButtonView* menu = animationComponentHelper ? animationComponentHelper->menuUIButtonView : nullptr;
    PlayButtonView* play = menu ? menu->PlayButton() : nullptr;

    // At once: the painting, the old label and progress, the badge hidden for its entrance.
    PaintingOrientationHandler* painting = card ? card->Painting() : nullptr;
    if (painting && model->PaintingSprite) painting->SetMetaBackground(model->PaintingSprite, true);
    DifficultyBadgeBase* badge = nullptr;
    if (play) {
        if (play->Button()) play->Button()->SetText(model->LevelText.oldValue);
        badge = play->SetBadgeForDifficulty(model->LevelDifficulty);
        if (badge) badge->GameObject()->SetActive(false);
    }
    Engine::Slider* slider = card ? card->ProgressSlider() : nullptr;
    QuenorTMP* progressText = card ? card->ProgressText() : nullptr;
    if (slider) slider->SetValue(model->ProgressSliderAmount.oldValue);
    if (progressText) progressText->SetText(model->ProgressAmountText.oldValue);

    // The old values set above stay on show for this half second before anything moves.
    s.SetDelay(0.5f);
    if (play) {
        Engine::GameObject* go = play->GameObject();
        std::weak_ptr<Engine::GameObject> button = play->Button() ? Engine::WeakOf(play->Button()->GameObject()) : std::weak_ptr<Engine::GameObject>();
        BaseButtonView* view = play->Button();
        s.Append(Engine::DOScale(*go, 0.95f, 0.2f).SetEase(Ease::InOutSine));
        // The label changes at the button's smallest size, between shrinking and growing back. The
        // weak handle guards the raw view pointer, which is used only while its object still
        // exists.
        s.AppendCallback([button, view, text = model->LevelText.newValue] {
            if (button.lock() && view) view->SetText(text);
        });
        s.Append(Engine::DOScale(*go, 1.0f, 0.2f).SetEase(Ease::OutBack));
        // Joined to the growth back to full size. The next appended step waits for the longer of
        // the two, which is why a missing renderer is replaced by a wait of equal length.
        if (badge)
            s.Join(BadgeEntrance(*badge, 0.05f));
        else
            s.Join(StrokeOrWait(play->BackgroundRenderer(), StrokeAnimationParameters::PlayButtonStrokeAnimationParams));
    }

    // The painting's progress: the bar fills, its sound and new text, and a shine over the frame.
    std::weak_ptr<GameAnimation> self = mainAnimation.weak_from_this();
    // Without a slider the same 0.6 s passes, so the steps after it keep their place.
    if (slider)
        s.Append(Engine::DOValue(*slider, model->ProgressSliderAmount.newValue, 0.6f).SetEase(Ease::OutSine));
    else
        s.AppendInterval(0.6f);
    std::weak_ptr<QuenorTMP> text = progressText ? Engine::WeakOf(progressText) : std::weak_ptr<QuenorTMP>();
    // Joined, not appended, so the sound and the new amount come with the filling rather than
    // after it.
    s.JoinCallback([self, model, text] {
        if (auto animation = self.lock()) animation->PlaySoundCallback(model->ProgressSoundCallback);
        if (auto t = text.lock()) t->SetText(model->ProgressAmountText.newValue);
    });
    if (painting && painting->Shine()) s.Join(painting->Shine()->GetShineAnimation(0.5f));

    // Only for a full bar: the sweep follows the filling, the haptic tick joins it, and a further
    // 0.1 s passes before the end callback.
    if (model->ProgressReachedEnd) {
        s.Append(StrokeOrWait(card ? card->ProgressRenderer() : nullptr, _SliderStrokeAnimParams));
        AnimationUtilities::JoinVibrate(
            s, AnimationUtilities::SelectForPlatform(AnimationUtilities::VibrationPreset::LightSelection,
                                                     AnimationUtilities::VibrationPreset::LightImpact));
        s.AppendInterval(0.1f);
    }
    s.OnComplete([model] {
        if (model->AnimationEndCallback) model->AnimationEndCallback();
    });
}

// ---- Menu reward ----

void MenuRewardViewController::Initialize() {
    Quenor::Kelvar::ContextExtensions::FollowEvent<DailyQuestPanelClosedSignal>(this, KELVAR_BIND(this, HandleRewardAnimation));
}

// Anything thrown while unfollowing is swallowed here, so it can't interrupt the rest of a
// teardown. The handler has to be the same one Initialize registered.
void MenuRewardViewController::Dismiss() {
    try {
        KelvarExtensions::TryUnfollowEvent<DailyQuestPanelClosedSignal>(this, KELVAR_BIND(this, HandleRewardAnimation));
    } catch (...) {
    }
}
