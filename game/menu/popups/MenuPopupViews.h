// The views of the popups that greet the player in the menu (notification reward, welcome gift,
// rate-us, remove-ads), of the purchase confirmation and of the forced update. Their templates are
// built in code (MenuPopupTemplates.cpp); controllers see them through the interfaces.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/MenuViews.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/widgets/Fade.h"

namespace Engine {
class Image;
}
// Forward declarations are enough because this header uses these types only through pointers and
// references; code that calls into them must include their own headers.
class BaseButtonView;
class QuenorTMP;
class TextButtonView;
struct BaseButtonModel;

// ---- Notification reward ----

class INotificationRewardPopupView {
public:
    // Virtual, so that a view can be destroyed correctly through its interface pointer.
    virtual ~INotificationRewardPopupView() = default;
    // The getters hand out the view's own pointers, which stay null until the fields are filled.
    virtual QuenorTMP* TitleText() const = 0;
    virtual QuenorTMP* DescriptionText() const = 0;
    virtual QuenorTMP* CoinAmountText() const = 0;
    virtual BaseButtonView* SettingsButton() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    // The callback marks the end of the closing, so steps that must wait for the popup to
    // disappear belong in it and not after the call.
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Joins an engine component, which can sit on a game object, with the interface the controllers
// use. It holds references to its parts and leaves all movement to the animator.
class NotificationRewardPopupView : public Engine::Component, public INotificationRewardPopupView {
public:
    // The fields are public and start as null so that the code that builds the popup can fill them
    // in; the class itself never assigns them.
    QuenorTMP* titleText = nullptr;
    QuenorTMP* descriptionText = nullptr;
    QuenorTMP* coinAmountText = nullptr;
    BaseButtonView* settingsButton = nullptr;
    BaseButtonView* closeButton = nullptr;
    ::Fade* fade = nullptr;
    // May stay null: opening then does nothing, and closing calls the callback at once.
    PopupAnimator* popupAnimator = nullptr;

    QuenorTMP* TitleText() const override { return titleText; }
    QuenorTMP* DescriptionText() const override { return descriptionText; }
    QuenorTMP* CoinAmountText() const override { return coinAmountText; }
    BaseButtonView* SettingsButton() const override { return settingsButton; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    ::Fade* GetFade() const override { return fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

// ---- Welcome gift ----

class IWelcomeGiftPopupView {
public:
    virtual ~IWelcomeGiftPopupView() = default;
    virtual QuenorTMP* TitleText() const = 0;
    virtual QuenorTMP* DescriptionText() const = 0;
    // The claim button is the only button this interface offers; unlike the notification reward,
    // it has no separate close button.
    virtual BaseButtonView* ClaimButton() const = 0;
    virtual QuenorTMP* CoinAmountText() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Works as the notification reward view does, with the animator doing the opening and closing.
class WelcomeGiftPopupView : public Engine::Component, public IWelcomeGiftPopupView {
public:
    QuenorTMP* _titleText = nullptr;
    QuenorTMP* _descriptionText = nullptr;
    BaseButtonView* _claimButton = nullptr;
    QuenorTMP* _coinAmountText = nullptr;
    ::Fade* fade = nullptr;
    // Optional in the same way: without it a close still reports its end.
    PopupAnimator* popupAnimator = nullptr;

    QuenorTMP* TitleText() const override { return _titleText; }
    QuenorTMP* DescriptionText() const override { return _descriptionText; }
    BaseButtonView* ClaimButton() const override { return _claimButton; }
    QuenorTMP* CoinAmountText() const override { return _coinAmountText; }
    ::Fade* GetFade() const override { return fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

// ---- Rate us ----

class RateUsStar : public Engine::Component {
public:
    // Passed its model by Initialize; a star without a button ignores that call.
    BaseButtonView* _button = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    // The image that the popup shows, hides, scales and fades. _emptyStar is not touched by those
    // steps, so it can stay visible behind as the unlit state.
    Engine::Image* _filledStar = nullptr;
    Engine::Image* _emptyStar = nullptr;

    // Can be null; RateUsPopupView checks for that before each use.
    Engine::Image* FilledStar() const { return _filledStar; }
    BaseButtonView* Button() const { return _button; }
    // The model is taken by reference and passed straight to the button, and the star keeps no
    // reference of its own.
    void Initialize(BaseButtonModel& model);
};

class IRateUsPopupView {
public:
    virtual ~IRateUsPopupView() = default;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual TextButtonView* RateButton() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    // Returns the view's own list, not a copy, so the reference is valid only as long as the view.
    // An index in it is the star's place in the rating: the star at index 2 is lit from a count of
    // 3 upwards.
    virtual const std::vector<RateUsStar*>& Stars() const = 0;
    // Accepts 0 up to the number of stars and ignores other values. It also ends a running star
    // animation, so the chosen rating replaces the demonstration at once.
    virtual void UpdateStars(int count) = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Unlike the other views it has no PopupAnimator and builds its tweens itself, on the panel and
// background members that come with BasePopup.
class RateUsPopupView : public BasePopup, public IRateUsPopupView {
public:
    BaseButtonView* _closeButton = nullptr;
    TextButtonView* _rateButton = nullptr;
    QuenorTMP* _infoText = nullptr;
    // The order sets the order in which stars are lit and animated. Null entries are allowed and
    // keep their place, so they leave a gap in the timing as well.
    std::vector<RateUsStar*> _stars;

    BaseButtonView* CloseButton() const override { return _closeButton; }
    TextButtonView* RateButton() const override { return _rateButton; }
    QuenorTMP* InfoText() const override { return _infoText; }
    const std::vector<RateUsStar*>& Stars() const override { return _stars; }
    void UpdateStars(int count) override;
    ::Fade* GetFade() const override { return _fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
    // Started by the opening, but it can also be called on its own: a run still in progress is
    // first brought to its end, then replaced.
    void AnimateStarsSequence();
    // Refers to the member itself, so after another AnimateStarsSequence the same reference shows
    // the new sequence.
    const Engine::Sequence& StarsSequence() const { return _starsSequence; }
    void OnDestroy() override;

private:
    // Kept apart from _sequence because it outlasts the opening and is stopped differently: it is
    // completed before being killed, so that the stars get their full alpha back.
    Engine::Sequence _starsSequence;
    // Holds either the opening or the closing. It can be killed halfway, since the next opening
    // sets the panel's alpha and height afresh.
    Engine::Sequence _sequence;
    // The panel's resting height, taken at the first opening.
    float _restY = std::numeric_limits<float>::quiet_NaN();
};

// ---- Remove ads ----

class IRemoveAdsPopupView {
public:
    virtual ~IRemoveAdsPopupView() = default;
    virtual BaseButtonView* BuyButton() const = 0;
    // The two info texts and the description are three separate text objects, each to be filled by
    // the user of the interface.
    virtual QuenorTMP* InfoText() const = 0;
    virtual QuenorTMP* InfoText2() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual QuenorTMP* Description() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Another view that delegates its movement; the fields only connect the interface to the parts of
// the popup.
class RemoveAdsPopupView : public Engine::Component, public IRemoveAdsPopupView {
public:
    ::Fade* fade = nullptr;
    BaseButtonView* buyButton = nullptr;
    QuenorTMP* _infoText = nullptr;
    QuenorTMP* _infoText2 = nullptr;
    QuenorTMP* _title = nullptr;
    QuenorTMP* _description = nullptr;
    BaseButtonView* _closeButton = nullptr;
    // Plays the same part as popupAnimator in the other views and may be null with the same
    // result.
    PopupAnimator* animator = nullptr;

    BaseButtonView* BuyButton() const override { return buyButton; }
    QuenorTMP* InfoText() const override { return _infoText; }
    QuenorTMP* InfoText2() const override { return _infoText2; }
    QuenorTMP* Title() const override { return _title; }
    BaseButtonView* CloseButton() const override { return _closeButton; }
    QuenorTMP* Description() const override { return _description; }
    ::Fade* GetFade() const override { return fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

// ---- Purchase successful ----

class IPurchaseSuccessfulPopupView {
public:
    virtual ~IPurchaseSuccessfulPopupView() = default;
    virtual BaseButtonView* CloseButton() const = 0;
    // Separate from the close button, so a controller that wants both to dismiss the popup has to
    // handle each of them.
    virtual BaseButtonView* OkButton() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Opening and closing go through the shared animator helpers, so a close without an animator ends
// within the call.
class PurchaseSuccessfulPopupView : public Engine::Component, public IPurchaseSuccessfulPopupView {
public:
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _okButton = nullptr;
    QuenorTMP* _infoText = nullptr;
    PopupAnimator* popupAnimator = nullptr;
    ::Fade* fade = nullptr;

    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* OkButton() const override { return _okButton; }
    QuenorTMP* InfoText() const override { return _infoText; }
    ::Fade* GetFade() const override { return fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

// ---- Forced update ----

class IForceUpdatePopupView {
public:
    virtual ~IForceUpdatePopupView() = default;
    // The text objects are not exposed by this interface; the view looks up and sets its own title
    // and info, so this has to be called for them to be filled.
    virtual void SetTexts() = 0;
    // The one button on offer. The interface has neither a close button nor a CloseAnimation, so a
    // controller cannot dismiss the popup through it.
    virtual BaseButtonView* UpdateButton() const = 0;
    virtual void OpenAnimation() = 0;
};

// Null text fields are skipped by SetTexts, so a popup built without a title or an info text still
// works.
class ForceUpdatePopupView : public Engine::Component, public IForceUpdatePopupView {
public:
    BaseButtonView* updateButton = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* infoText = nullptr;
    PopupAnimator* popupAnimator = nullptr;

    void SetTexts() override;
    BaseButtonView* UpdateButton() const override { return updateButton; }
    void OpenAnimation() override;
};

// ---- Factories ----

class NotificationRewardPopupViewFactory : public MenuViewFactory<NotificationRewardPopupView, INotificationRewardPopupView> {};
// Each factory only pairs a concrete view with the interface it is handed out as. They are named
// classes and not aliases, so that each can have its own type description.
class WelcomeGiftPopupViewFactory : public MenuViewFactory<WelcomeGiftPopupView, IWelcomeGiftPopupView> {};
class RateUsPopupViewFactory : public MenuViewFactory<RateUsPopupView, IRateUsPopupView> {};
class RemoveAdsPopupViewFactory : public MenuViewFactory<RemoveAdsPopupView, IRemoveAdsPopupView> {};
class PurchaseSuccessfulPopupViewFactory : public MenuViewFactory<PurchaseSuccessfulPopupView, IPurchaseSuccessfulPopupView> {};
class ForceUpdatePopupViewFactory : public MenuViewFactory<ForceUpdatePopupView, IForceUpdatePopupView> {};
// Its view is not declared in this header, unlike those of the factories above.
class MenuRewardViewFactory : public MenuViewFactory<MenuRewardView, IMenuRewardView> {};

// Each declaration here is matched by a LEXORA_TYPE block in MenuPopupViews.cpp; a new view needs
// both, for its interface, its class and its factory.
LEXORA_DECLARE_TYPE(INotificationRewardPopupView);
LEXORA_DECLARE_TYPE(NotificationRewardPopupView);
LEXORA_DECLARE_TYPE(IWelcomeGiftPopupView);
LEXORA_DECLARE_TYPE(WelcomeGiftPopupView);
// A plain component with no interface: controllers get the stars as RateUsStar pointers through
// Stars().
LEXORA_DECLARE_TYPE(RateUsStar);
LEXORA_DECLARE_TYPE(IRateUsPopupView);
LEXORA_DECLARE_TYPE(RateUsPopupView);
LEXORA_DECLARE_TYPE(IRemoveAdsPopupView);
LEXORA_DECLARE_TYPE(RemoveAdsPopupView);
LEXORA_DECLARE_TYPE(IPurchaseSuccessfulPopupView);
LEXORA_DECLARE_TYPE(PurchaseSuccessfulPopupView);
LEXORA_DECLARE_TYPE(IForceUpdatePopupView);
LEXORA_DECLARE_TYPE(ForceUpdatePopupView);
LEXORA_DECLARE_TYPE(NotificationRewardPopupViewFactory);
LEXORA_DECLARE_TYPE(WelcomeGiftPopupViewFactory);
LEXORA_DECLARE_TYPE(RateUsPopupViewFactory);
LEXORA_DECLARE_TYPE(RemoveAdsPopupViewFactory);
LEXORA_DECLARE_TYPE(PurchaseSuccessfulPopupViewFactory);
LEXORA_DECLARE_TYPE(MenuRewardViewFactory);
LEXORA_DECLARE_TYPE(ForceUpdatePopupViewFactory);
