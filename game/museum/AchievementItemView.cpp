/*
 * Fills a pooled achievement tile from its model and empties it again before reuse; the widgets
 * are optional, so a tile may lack some of them.
 */
#include "game/museum/AchievementItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"

void AchievementItemView::Initialize(std::shared_ptr<AchievementItemViewModel> model) {
    _model = std::move(model);
    if (!_model) return;
    if (_title) _title->SetText(_model->achievementTitle);
    if (_info) _info->SetText(_model->achievementInfo);
    if (_iconText) _iconText->SetText(_model->iconText);
    if (_icon) _icon->SetSprite(_model->achievementIcon);
    SetBadgeView(_model->hasUnseenBadge);
    if (_button) {
        // The click holds the model weakly: after ResetForPool drops it, a late tap finds nothing
        // to run, provided no one else keeps the model.
        std::weak_ptr<AchievementItemViewModel> weak = _model;
        BaseButtonModel click(Quenor::Kelvar::Callback<>([weak] {
            if (auto m = weak.lock(); m && m->onClick) m->onClick();
        }));
        _button->SetButtonActions(click);
        // A model without a click leaves the tile visible but not pressable.
        _button->SetIsInteractable(static_cast<bool>(_model->onClick));
    }
}

void AchievementItemView::SetBadgeView(bool on) {
    if (_badge) _badge->SetActive(on);
}

void AchievementItemView::ResetForPool() {
    _model.reset();
    for (QuenorTMP* text : {_title, _info, _iconText})
        if (text) text->SetText("");
    if (_icon) _icon->SetSprite(nullptr);
    SetBadgeView(false);
    if (_button) {
        BaseButtonModel none;
        _button->SetButtonActions(none);
    }
}
