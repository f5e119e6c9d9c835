/*
 * Fills a pooled achievement tile from a model and empties it again before reuse. Initialize
 * stores the shared model, then writes the texts, the medal, the button action and the badge;
 * ResetForPool undoes this and lets the model go. Presses reach the model's onClick through the
 * button, or through Click without the animation. The two static counters are shared by all tiles
 * and add up the time spent in Initialize.
 */
#include "game/achievements/AchievementItemView.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/economy/SalesBadge.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

// Counted in microseconds, despite the name.
std::int64_t AchievementItemView::PerfCountersAchievementItemInitTicks = 0;
int AchievementItemView::PerfCountersAchievementItemInitCount = 0;

namespace {

void SetTextIf(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The search goes on behind the inserted text, because the replacement may contain what is
// searched for, as the "%" in "<size=66%>" does; starting again at the same place would never end.
// For the same reason what must not be empty.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// A locked tier at 99.9 gives 99, so it does not read as finished. A formatted "45%" becomes
// "45<size=66%>%</size>".
std::string AchievementItemView::PercentText(const AchievementTierProgress& tier) {
    const int n = tier.IsUnlocked ? 100 : static_cast<int>(tier.Progress);
    return ReplaceAll(GameCultureHelper::FormatPercentage(n), "%", "<size=66%>%</size>");
}

std::string AchievementItemView::DateText(const Engine::DateTime& date) {
    return Cultures::ToUpper(GameCultureHelper::FormatDateLocalized(date), GameCultureHelper::GetGameCulture());
}

// A null model returns early: the old model is dropped, but the tile's contents stay and the
// counters do not move.
void AchievementItemView::Initialize(std::shared_ptr<AchievementItemViewModel> model) {
    const auto start = std::chrono::steady_clock::now();
    _model = std::move(model);
    if (!_model) return;
    const AchievementItemViewModel& m = *_model;
    if (iconText) {
        iconText->SetText(m.iconText);
        if (auto* rect = Engine::RectTransform::Of(iconText->GameObject())) {
            if (!m.isCompleted && lockedIconTextPosition) {
                // Anchors and pivot go to the centre first, because the position that follows is
                // an offset measured from them.
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition(*lockedIconTextPosition);
            } else {
                // With anchors and pivot on the same point and no offset, that point of the text
                // lies on the same relative point of its parent: (0.5, 0.5) centres it.
                rect->SetAnchors(m.iconTextAnchor, m.iconTextAnchor);
                rect->SetPivot(m.iconTextAnchor);
                rect->SetAnchoredPosition({0, 0});
            }
        }
    }
    SetTextIf(title, m.achievementTitle);
    SetTextIf(info, m.achievementInfo);
    if (m.isCompleted) {
        if (iconImage && m.achievementIcon) iconImage->SetSprite(m.achievementIcon);
        if (m.tier) SetTextIf(claimDate, DateText(m.tier->UnlockDate));
        if (_button) {
            // The button keeps this callback, so a strong reference would hold the model after the
            // tile has let it go. Locking it also keeps the model alive while its own onClick
            // runs.
            std::weak_ptr<AchievementItemViewModel> weak = _model;
            Engine::RectTransform* rect = Engine::RectTransform::Of(GameObject());
            BaseButtonModel click(Quenor::Kelvar::Callback<>([weak, rect] {
                if (auto live = weak.lock(); live && live->onClick) live->onClick();
                if (rect) Engine::DOScale(*rect, 1.0f, 0.1f).SetEase(Engine::Ease::InSine);
            }));
            _button->SetButtonActions(click);
            _button->SetIsInteractable(true);
        }
    } else if (_button) {
        // An empty action replaces whatever a reused tile's button held before.
        BaseButtonModel none;
        _button->SetButtonActions(none);
    }
    if (completePercentage && m.tier) completePercentage->SetText(PercentText(*m.tier));
    SetBadgeView(m.hasUnseenBadge);
    PerfCountersAchievementItemInitTicks +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    ++PerfCountersAchievementItemInitCount;
}

void AchievementItemView::SetBadgeView(bool hasUnseen) {
    if (!newBadge) return;
    newBadge->SetActive(hasUnseen);
    newBadge->SetNewText();
}

void AchievementItemView::Click() {
    if (_model && _model->onClick) _model->onClick();
}

void AchievementItemView::ResetForPool() {
    if (auto* rect = Engine::RectTransform::Of(GameObject())) {
        // The tween has to stop before the scale is set, or one still running from a press would
        // go on changing the scale of a pooled tile.
        Engine::DOKill(*rect);
        rect->SetLocalScale(Engine::Vector3(1, 1, 1));
    }
    if (iconImage) iconImage->SetSprite(nullptr);
    for (QuenorTMP* text : {title, info, claimDate, completePercentage, iconText}) SetTextIf(text, "");
    if (newBadge) newBadge->SetActive(false);
    if (_button) {
        // The button stays off until Initialize gets a completed model; a locked one does not turn
        // it on.
        _button->SetIsInteractable(false);
        BaseButtonModel none;
        _button->SetButtonActions(none);
    }
    // From here TierIndex gives -1 and CategoryId gives nothing.
    _model.reset();
}

// Type descriptions of AchievementItemView.h.
LEXORA_TYPE(AchievementItemView, "AchievementItemView") { t.Base<Engine::Component>(); }
// Both pools hold the same view class; separate types let completed and locked tiles be told apart
// by type.
LEXORA_TYPE(AchievementItemViewPool, "AchievementItemViewPool") {}
LEXORA_TYPE(LockedAchievementItemViewPool, "LockedAchievementItemViewPool") {}
