// The button kinds over BaseButtonView: a labelled button that squashes, an icon button that shrinks,
// a navigation-bar tab with its badge, and the play button with its difficulty badge.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/level/LevelModel.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Engine {
class Image;
}
class NotifBadge;
class SDFRenderer;

class TextButtonView : public BaseButtonView {
public:
    void InitializeButton(BaseButtonModel& model) override;

private:
    void OwnClick();
    void OwnPress();
    void OwnRelease();
};

class IconButtonView : public BaseButtonView {
public:
    void InitializeButton(BaseButtonModel& model) override;

private:
    void OwnPress();
    void OwnRelease();
};

class NavigationBarButtonView : public BaseButtonView {
public:
    Engine::Image* iconHolder = nullptr;
    NotifBadge* _notifBadge = nullptr;

    void InitializeButton(BaseButtonModel& model) override { SetButtonActions(model); }
    Engine::Image* IconHolder() const { return iconHolder; }
    bool IsBadgeActive() const;
    void ActivateBadge();
    void DeactivateBadge();
};

class DifficultyBadgeBase : public Engine::Component {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual Engine::Sequence GetBadgeEnableAnimation() = 0;
};

class DifficultyBadgeFloating : public DifficultyBadgeBase {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::GameObject* holder = nullptr;
    QuenorTMP* textHolder = nullptr;

    void SetText(const std::string& text) override;
    Engine::Sequence GetBadgeEnableAnimation() override;
};

// A frame that closes around the button with a strip on its top edge carrying the text.
class DifficultyBadgeSurrounding : public DifficultyBadgeBase {
public:
    Engine::RectTransform* _self = nullptr;    // the frame around the button
    Engine::RectTransform* _frame = nullptr;   // the layout root
    Engine::RectTransform* _badge = nullptr;   // the strip
    QuenorTMP* _text = nullptr;

    void SetText(const std::string& text) override;
    // The frame grows by 10 units into place, the strip opens from a line; both end at the sizes the
    // badge rests at, even when an earlier entrance is still running.
    Engine::Sequence GetBadgeEnableAnimation() override;

private:
    std::optional<Engine::Vector2> _selfRest, _badgeRest;
};

class PlayButtonView : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    DifficultyBadgeBase* _difficultyBadge = nullptr;
    SDFRenderer* _backgroundRenderer = nullptr;

    BaseButtonView* Button() const { return button; }
    Engine::CanvasGroup* CanvasGroup() const { return button ? button->SelfCanvasGroup() : nullptr; }
    QuenorTMP* buttonText() const { return button ? button->buttonText : nullptr; }
    SDFRenderer* BackgroundRenderer() const { return _backgroundRenderer; }
    void SetInteractable(bool value) {
        if (button) button->SetInteractable(value);
    }
    void InitializeButton(BaseButtonModel& model, Difficulty difficulty);
    DifficultyBadgeBase* SetBadgeForDifficulty(Difficulty difficulty);
    DifficultyBadgeBase* GetCurrentBadge() const { return _difficulty != Difficulty::Normal ? _difficultyBadge : nullptr; }
    Difficulty CurrentDifficulty() const { return _difficulty; }

private:
    Difficulty _difficulty = Difficulty::Normal;
};

LEXORA_DECLARE_TYPE(TextButtonView);
LEXORA_DECLARE_TYPE(IconButtonView);
LEXORA_DECLARE_TYPE(NavigationBarButtonView);
LEXORA_DECLARE_TYPE(DifficultyBadgeBase);
LEXORA_DECLARE_TYPE(DifficultyBadgeFloating);
LEXORA_DECLARE_TYPE(DifficultyBadgeSurrounding);
LEXORA_DECLARE_TYPE(PlayButtonView);
