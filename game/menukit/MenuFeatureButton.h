// The common base of the home page's feature buttons (daily puzzle, quests, missions, curators'
// selection, progressive missions); the buttons themselves come with their features.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/BaseButtonView.h"

class NotifBadge;

class MenuFeatureButton : public Engine::Component {
public:
    NotifBadge* notifBadge = nullptr;
    BaseButtonView* button = nullptr;

    virtual void SetVisibilityPlayable() = 0;
    virtual void SetVisibilityLocked() = 0;
    // The inner button grows from 0.8 and fades in.
    virtual Engine::Sequence GetMenuOpenAnimation();
    virtual void PlayLockedClickAnimation() = 0;
    virtual void Cleanup() {}

    NotifBadge* GetNotifBadge() const { return notifBadge; }
    BaseButtonView* Button() const { return button; }
    void InitializeButton(BaseButtonModel& model) {
        if (button) button->InitializeButton(model);
    }
};

LEXORA_DECLARE_TYPE(MenuFeatureButton);
