// The button kinds over BaseButtonView: a labelled button that squashes, an icon button that shrinks,
// a navigation-bar tab with its badge, and the play button with its difficulty badge.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/core/level/LevelModel.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Engine {
class Image;
}
// Forward declarations are enough in this header because these types appear only as pointers; code
// that calls into them needs their full headers.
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

    // Passes the model straight to SetButtonActions; unlike the two kinds above, this tab declares
    // no press or release handlers of its own.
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

class PlayButtonView : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    // Raw pointers that start null. This class declares no destructor, so it does not delete what
    // they point to, and the accessors below cope with a missing button.
    DifficultyBadgeBase* _difficultyBadge = nullptr;
    SDFRenderer* _backgroundRenderer = nullptr;

    BaseButtonView* Button() const { return button; }
    // Returns null when no button is assigned, so callers must check the result. The method shares
    // its name with the engine type, which is why the return type is written with its namespace.
    Engine::CanvasGroup* CanvasGroup() const { return button ? button->SelfCanvasGroup() : nullptr; }
    QuenorTMP* buttonText() const { return button ? button->buttonText : nullptr; }
    SDFRenderer* BackgroundRenderer() const { return _backgroundRenderer; }
    void SetInteractable(bool value) {
        if (button) button->SetInteractable(value);
    }
    void InitializeButton(BaseButtonModel& model, Difficulty difficulty);
    DifficultyBadgeBase* SetBadgeForDifficulty(Difficulty difficulty);
    // A Normal level gives null even when _difficultyBadge is assigned. For another difficulty the
    // stored pointer is returned as it is, and that can still be null, so callers check in both
    // cases.
    DifficultyBadgeBase* GetCurrentBadge() const { return _difficulty != Difficulty::Normal ? _difficultyBadge : nullptr; }
    Difficulty CurrentDifficulty() const { return _difficulty; }

private:
    // Starts at Normal, so GetCurrentBadge returns null until another difficulty has been stored.
    Difficulty _difficulty = Difficulty::Normal;
};

LEXORA_TYPE(TextButtonView, "TextButtonView") { t.Base<BaseButtonView>(); }
LEXORA_TYPE(IconButtonView, "IconButtonView") { t.Base<BaseButtonView>(); }
LEXORA_TYPE(NavigationBarButtonView, "NavigationBarButtonView") { t.Base<BaseButtonView>(); }
// The class has pure virtual methods and cannot be instantiated, hence NoFactory. The concrete
// badge below names it as its base, which keeps the chain to Component unbroken.
LEXORA_TYPE(DifficultyBadgeBase, "DifficultyBadgeBase") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(DifficultyBadgeFloating, "DifficultyBadgeFloating") { t.Base<DifficultyBadgeBase>(); }
LEXORA_TYPE(PlayButtonView, "PlayButtonView") { t.Base<Engine::Component>(); }
