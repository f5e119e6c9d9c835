/*
 * Draws the mission center's map, milestone and mission rows from values the caller passes in. On
 * the map, SetSlotLayout comes first: it places the slots and shapes the paths, and a path that it
 * hasn't shaped is never shown by SetMuseums or AnimateNextPathCreation. Rows switch between looks
 * by turning content groups on and off, while the color and progress methods either apply a state
 * at once or return a sequence that leads to it. Most references are checked for null, so a view
 * with parts left unset shows what it has.
 */
#include "game/events/MissionCenterMap.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/sdf/UISplineRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector3;
using Quenor::Ostrel::Localization;

namespace {

// Switches the component's whole game object, children included; a null component is skipped.
void MapShow(Engine::Component* c, bool on) {
    if (c) c->GameObject()->SetActive(on);
}

// Doesn't limit the value: 12 of 10 would read "12/10", so callers cap it first.
std::string MapFraction(int value, int target) { return std::to_string(value) + "/" + std::to_string(target); }

}  // namespace

// ---- slot and map ----

void MissionCenterSlot::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    // The pointer is copied, not moved, because the shadow needs the same sprite on the next line.
    if (image) image->SetSprite(sprite);
    if (shadow) shadow->SetSprite(sprite);
}

Engine::RectTransform* MissionMapView::NextLocationPin() const { return nextLocationPin ? nextLocationPin->rect : nullptr; }

// Null has two causes, an index out of range or an empty entry in the list, so callers test the
// result and not the index.
MissionCenterSlot* MissionMapView::GetSlot(int i) const { return i >= 0 && i < SlotCount() ? slots[static_cast<size_t>(i)] : nullptr; }

MapCountry MissionMapView::GetSlotCity(int i) const {
    return i >= 0 && i < static_cast<int>(slotCities.size()) ? slotCities[static_cast<size_t>(i)] : MapCountry::None;
}

Vector3 MissionMapView::GetSlotWorldPosition(int i) const {
    MissionCenterSlot* slot = GetSlot(i);
    // A missing slot gives a default vector that looks like a real position; TryGetSlotWorldRect
    // is the call that reports the difference.
    return slot ? slot->GameObject()->Position() : Vector3();
}

bool MissionMapView::TryGetSlotWorldRect(int i, Vector3& center, Vector2& size) const {
    // Reset first, so a false return leaves default values and not the caller's old ones.
    center = Vector3();
    size = Vector2();
    MissionCenterSlot* slot = GetSlot(i);
    if (!slot) return false;
    Engine::RectTransform* rect = slot->rect ? slot->rect : Engine::RectTransform::Of(slot->GameObject());
    if (!rect) return false;
    // The rect's middle is taken in local space and then transformed, because the object's own
    // position needn't be its middle.
    center = rect->GameObject()->TransformPoint(Vector3(rect->GetRect().Center().x, rect->GetRect().Center().y, 0));
    const Vector3 scale = rect->GameObject()->LossyScale();
    // Size in world units: a 200 by 100 rect under a total scale of 0.5 gives 100 by 50.
    size = Vector2(rect->Size().x * scale.x, rect->Size().y * scale.y);
    return true;
}

void MissionMapView::ShowPath(int i, bool on) {
    if (i < 0 || i >= static_cast<int>(paths.size()) || !paths[static_cast<size_t>(i)]) return;
    const bool shaped = i < static_cast<int>(_pathShaped.size()) && _pathShaped[static_cast<size_t>(i)];
    // Asking for an unshaped path turns it off, even with on set to true.
    paths[static_cast<size_t>(i)]->GameObject()->SetActive(on && shaped);
}

void MissionMapView::SetMuseums(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites, const std::vector<int>& claimed) {
    for (int i = 0; i < SlotCount(); ++i) {
        MissionCenterSlot* slot = slots[static_cast<size_t>(i)];
        if (!slot) continue;
        // A slot needs both a sprite and its index in claimed. With three sprites and claimed
        // holding 0 and 2, slots 0 and 2 show and slot 1 is turned off. Path i follows slot i, the
        // end it starts from.
        const bool shown = i < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(i)] &&
                           std::find(claimed.begin(), claimed.end(), i) != claimed.end();
        slot->GameObject()->SetActive(shown);
        ShowPath(i, shown);
        if (shown) slot->SetSprite(sprites[static_cast<size_t>(i)]);
    }
}

void MissionMapView::SetMap(std::shared_ptr<Engine::Sprite> sprite) {
    // A null sprite keeps the map that is already showing.
    if (mapImage && sprite) mapImage->SetSprite(std::move(sprite));
}

void MissionMapView::SetSlotLayout(const std::vector<MissionSlotLocation>& locations) {
    // With nothing to place, the earlier layout stays as it was, shaped paths included.
    if (slots.empty() || locations.empty()) return;
    if (slotCities.size() != slots.size()) slotCities.assign(slots.size(), MapCountry::None);
    // Every path has to earn its shape again, so one from a longer earlier layout can't stay
    // marked.
    _pathShaped.assign(paths.size(), false);
    const size_t n = std::min(locations.size(), slots.size());
    for (size_t i = 0; i < n; ++i) {
        slotCities[i] = locations[i].city;
        if (slots[i])
            if (auto* rect = Engine::RectTransform::Of(slots[i]->GameObject())) rect->SetAnchoredPosition(locations[i].position);
        // Without a location i + 1 (a short layout) the path has no end: it stays hidden.
        if (i >= paths.size() || !paths[i] || i + 1 >= locations.size()) continue;
        // Each inner point takes its own end's x and the other end's y. From (0, 0) to (100, 40)
        // the four points are (0, 0), (0, 40), (100, 0) and (100, 40). With equal heights the
        // inner points fall on the ends and the path is straight.
        const Vector2 a = locations[i].position, b = locations[i + 1].position;
        UISplineRenderer* path = paths[i];
        path->SetP0(a);
        path->SetP1({a.x, b.y});
        path->SetP2({b.x, a.y});
        path->SetP3(b);
        _pathShaped[i] = true;
    }
    // Runs over all paths, since the loop above stops at the shorter of slots and locations. It
    // only hides; showing a shaped path is left to SetMuseums and AnimateNextPathCreation.
    for (size_t i = 0; i < paths.size(); ++i)
        if (!_pathShaped[i] && paths[i]) paths[i]->GameObject()->SetActive(false);
}

void MissionMapView::SetNextLocationPin(int i) {
    if (!nextLocationPin) return;
    MissionCenterSlot* slot = GetSlot(i);
    // An index without a slot, such as one past the last milestone, hides the pin.
    if (!slot) {
        nextLocationPin->GameObject()->SetActive(false);
        return;
    }
    auto* pin = Engine::RectTransform::Of(nextLocationPin->GameObject());
    auto* at = Engine::RectTransform::Of(slot->GameObject());
    // Anchored positions are relative to parent and anchors, so the copy lands on the slot only if
    // pin and slot share both.
    if (pin && at) pin->SetAnchoredPosition(at->AnchoredPosition());
    // The scale isn't touched: a pin that was faded out stays at scale 0 until
    // FadeInNextLocationPin.
    nextLocationPin->GameObject()->SetActive(true);
}

void MissionMapView::FadeOutNextLocationPin(float duration) {
    if (!nextLocationPin || !nextLocationPin->GameObject()->ActiveSelf()) return;
    pinFadeTween.Kill();
    // Only the scale shrinks and the object stays active, which the later fade-in requires. The
    // kill before it keeps two tweens from driving one scale.
    pinFadeTween = Engine::DOScale(*nextLocationPin->GameObject(), 0.0f, duration).SetEase(Engine::Ease::InBack);
}

void MissionMapView::FadeInNextLocationPin(float duration) {
    if (!nextLocationPin || !nextLocationPin->GameObject()->ActiveSelf()) return;
    pinFadeTween.Kill();
    pinFadeTween = Engine::DOScale(*nextLocationPin->GameObject(), 1.0f, duration).SetEase(Engine::Ease::OutBack);
}

void MissionMapView::AnimateNextPathCreation(int i, float duration) {
    if (i < 0 || i >= static_cast<int>(paths.size()) || !paths[static_cast<size_t>(i)]) return;
    const bool shaped = i < static_cast<int>(_pathShaped.size()) && _pathShaped[static_cast<size_t>(i)];
    if (!shaped) return;
    UISplineRenderer* path = paths[static_cast<size_t>(i)];
    path->GameObject()->SetActive(true);
    pathTween.Kill();
    // Emptied after the old tween is killed, so that tween can't write its own fill over the start
    // value.
    path->SetFillAmount(0);
    pathTween = path->DOFill(1, duration).SetLink(GameObject());
}

void MissionMapView::ActivateSlot(int i, std::shared_ptr<Engine::Sprite> sprite) {
    MissionCenterSlot* slot = GetSlot(i);
    if (!slot) return;
    // Without a sprite the slot appears with the one it already has. The path is not shown here;
    // AnimateNextPathCreation does that.
    if (sprite) slot->SetSprite(std::move(sprite));
    slot->GameObject()->SetActive(true);
}

void MissionMapView::OnDestroy() {
    // The pin's tweens are made without SetLink, so this kill is what ends them with the view.
    pinFadeTween.Kill();
    pathTween.Kill();
}

// ---- current milestone ----

void MissionCenterMilestoneItemView::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (rewardImage) rewardImage->SetSprite(std::move(sprite));
}

void MissionCenterMilestoneItemView::SetRewardActive(bool on) { MapShow(rewardImage, on); }

bool MissionCenterMilestoneItemView::TryGetRewardWorldRect(Vector3& center, Vector2& size) const {
    center = Vector3();
    size = Vector2();
    if (!rewardImage) return false;
    auto* rect = Engine::RectTransform::Of(rewardImage->GameObject());
    center = rewardImage->GameObject()->Position();
    Engine::GameObject* parent = rewardImage->GameObject()->Parent();
    // Uses the parent's scale so that the image's own scale doesn't count: a 200 by 100 image
    // scaled to 0 under a parent at 0.5 still reports 100 by 50.
    const Vector3 scale = parent ? parent->LossyScale() : Vector3::One();
    // A missing rect gives an empty size but still returns true, as the center is valid; only a
    // missing image returns false.
    size = rect ? Vector2(rect->Size().x * scale.x, rect->Size().y * scale.y) : Vector2();
    return true;
}

// ---- icons ----

void SingleLetterTileView::Initialize() {
    if (tileLetter) tileLetter->SetText(Localization::GetText("MissionCenterWordIconLetter"));
}

void SpriteMissionIcon::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (image) image->SetSprite(std::move(sprite));
}

// ---- row ----

void MissionItemView::SetInProgressText(const std::string& goal) {
    // Swaps the content groups only. The row's colors are set apart from this, by
    // SetColorStyleImmediately or GetColorStyleChange.
    MapShow(claimContentCanvasGroup, false);
    MapShow(progressContentCanvasGroup, true);
    if (progressGoalText) progressGoalText->SetText(goal);
}

void MissionItemView::SetClaimableText(const std::string& goal) {
    MapShow(progressContentCanvasGroup, false);
    MapShow(claimContentCanvasGroup, true);
    if (claimableGoalText) claimableGoalText->SetText(goal);
    if (claimText) claimText->SetText(Localization::GetText("MissionCenterClaim"));
}

void MissionItemView::SetMissionCompletedText() {
    if (completedText) completedText->SetText(Localization::GetText("MissionCenterGoalCompleted"));
}

void MissionItemView::SetCompletedImmediately() {
    MapShow(claimContentCanvasGroup, false);
    MapShow(progressContentCanvasGroup, false);
    MapShow(rewardHolder, false);
    MapShow(completedContentCanvasGroup, true);
    // Alpha and badge scale are set outright, so the row ends in its final look whatever values
    // they had before.
    if (completedContentCanvasGroup) completedContentCanvasGroup->SetAlpha(1);
    if (completedBadge) completedBadge->GameObject()->SetLocalScale(Vector3::One());
    SetMissionCompletedText();
    // There is no third style for completed rows; they use the default one.
    SetColorStyleImmediately(false);
}

void MissionItemView::SetReward(int amount) {
    // The locked holder and the points holder exclude each other, here and in SetRewardLocked.
    MapShow(rewardLockedHolder, false);
    MapShow(missionRewardHolder, true);
    if (missionRewardPointsText) missionRewardPointsText->SetText(std::to_string(amount));
}

void MissionItemView::SetRewardLocked() {
    MapShow(rewardLockedHolder, true);
    MapShow(missionRewardHolder, false);
}

void MissionItemView::SetProgressBar(int progress, int target) {
    SetProgressText(progress, target);
    if (progressBarFill) progressBarFill->SetActive(progress > 0);
    // Both numbers become floats before dividing, as 3 / 10 in integers would give 0 and not 0.3.
    // 12 of 10 is held at 1, and a target below 1 gives 0 instead of a division by zero.
    if (progressBar)
        progressBar->SetValueWithoutNotify(target < 1 ? 0.0f : std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f));
}

void MissionItemView::SetProgressText(int progress, int target) {
    // Capped at the target: 12 of 10 reads "10/10".
    if (progressText) progressText->SetText(MapFraction(std::min(progress, target), target));
}

void MissionItemView::SetColorStyleImmediately(bool claimable) {
    const StateStyle& style = GetStateStyle(claimable);
    if (bgRenderer) bgRenderer->SetColor(style.bg);
    if (shadowRenderer) shadowRenderer->SetColor(style.shadow);
    if (missionRewardPointsText) missionRewardPointsText->SetColor(style.pointsColor);
}

// The joined tweens run side by side. Parts that are null add nothing, so the sequence can be
// empty but is still returned.
Engine::Sequence MissionItemView::GetColorStyleChange(bool claimable, float duration) {
    const StateStyle& style = GetStateStyle(claimable);
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(GameObject());
    if (bgRenderer) s.Join(Engine::DOColor(*bgRenderer, style.bg, duration).SetEase(Engine::Ease::InOutQuad));
    if (shadowRenderer) s.Join(Engine::DOColor(*shadowRenderer, style.shadow, duration).SetEase(Engine::Ease::OutQuad));
    if (missionRewardPointsText) s.Join(Engine::DOColor(*missionRewardPointsText, style.pointsColor, duration).SetEase(Engine::Ease::OutQuad));
    return s;
}

// Applies the old value as soon as it is called, then returns the sequence that moves to the new
// one. From 1 to 3 of 4, the step is 0.25: the bar jumps to 0.25 and grows to 0.75 while the text
// counts from "1/4" to "3/4".
Engine::Sequence MissionItemView::GetProgressBarAnimation(int oldValue, int newValue, int target, float duration) {
    // A target of 0 has no bar to fill: the bar stays empty and nothing changes.
    const float step = target > 0 ? 1.0f / static_cast<float>(target) : 0.0f;
    SetProgressText(oldValue, target);
    // Tests the new value, not the old, so a bar that starts at 0 has a visible fill to grow.
    if (progressBarFill) progressBarFill->SetActive(newValue > 0);
    if (progressBar) progressBar->SetValueWithoutNotify(static_cast<float>(oldValue) * step);
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(GameObject());
    if (progressBar) s.Join(Engine::DOValue(*progressBar, static_cast<float>(newValue) * step, duration).SetEase(Engine::Ease::OutQuad));
    // The callback captures this copy and the target by value, so it doesn't hold the row itself.
    QuenorTMP* text = progressText;
    // Adding 0.5 before the cast rounds to the nearest whole number: 1.4 shows 1 and 1.5 shows 2.
    s.Join(Engine::Tweens::Float(static_cast<float>(oldValue), static_cast<float>(newValue), duration, [text, target](float v) {
               if (text) text->SetText(MapFraction(std::min(static_cast<int>(v + 0.5f), target), target));
           }).SetEase(Engine::Ease::OutQuad));
    return s;
}

void MissionItemView::SetMissionIcon(Engine::GameObject* iconTemplate, std::shared_ptr<Engine::Sprite> overrideSprite) {
    if (!missionIconHolder) return;
    Engine::GameObject* holder = missionIconHolder->GameObject();
    // Counts down because each removal shortens the list. Removal is immediate, so the old icon is
    // gone before the new one is made.
    for (size_t i = holder->ChildCount(); i-- > 0;) Engine::DestroyImmediate(holder->GetChild(i));
    // Checked after the clearing, so a null template leaves the holder empty.
    if (!iconTemplate) return;
    Engine::GameObject* icon = Engine::Templates::Instantiate(iconTemplate, holder);
    if (!icon) return;
    // The copy is switched on explicitly, in case its template is kept inactive.
    icon->SetActive(true);
    if (auto* rect = Engine::RectTransform::Of(icon)) {
        // Anchors at opposite corners with zero offsets stretch the icon over its holder, whatever
        // size the template had.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    IMissionIcon* mission = icon->GetComponent<SingleLetterTileView>();
    SpriteMissionIcon* sprite = icon->GetComponent<SpriteMissionIcon>();
    // The letter tile is tried first, then the sprite icon; an icon with neither component stays
    // as instantiated.
    if (!mission) mission = sprite;
    if (mission) mission->Initialize();
    // Comes after Initialize, so the override has the last word. It applies to sprite icons only;
    // a letter tile keeps its localized letter.
    if (overrideSprite && sprite) sprite->SetSprite(std::move(overrideSprite));
}

// Reads the group's own active flag, so the answer doesn't depend on whether the panel around it
// is showing.
bool MissionItemView::ShowsCompleted() const { return completedContentCanvasGroup && completedContentCanvasGroup->GameObject()->ActiveSelf(); }

bool MissionItemView::ShowsClaimable() const {
    // Completed wins if both groups are active, so the two queries never both return true.
    return !ShowsCompleted() && claimContentCanvasGroup && claimContentCanvasGroup->GameObject()->ActiveSelf();
}

// Type descriptions of MissionCenterMap.h.
LEXORA_TYPE(MissionCenterSlot, "MissionCenterSlot") { t.Base<Engine::Component>(); }
LEXORA_TYPE(MissionMapView, "MissionMapView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(MissionCenterMilestoneItemView, "MissionCenterMilestoneItemView") { t.Base<Engine::Component>(); }
// The two icon interfaces are abstract and can't be created by themselves, so they are described
// without a factory.
LEXORA_TYPE(IMissionIcon, "IMissionIcon") { t.NoFactory(); }
LEXORA_TYPE(ISpriteMissionIcon, "ISpriteMissionIcon") { t.NoFactory(); }
LEXORA_TYPE(SingleLetterTileView, "SingleLetterTileView") { t.Base<Engine::Component>().Interface<IMissionIcon>(); }
// Lists both interfaces, matching the class's C++ bases.
LEXORA_TYPE(SpriteMissionIcon, "SpriteMissionIcon") { t.Base<Engine::Component>().Interface<IMissionIcon>().Interface<ISpriteMissionIcon>(); }
LEXORA_TYPE(MissionItemView, "MissionItemView") { t.Base<Engine::Component>(); }
