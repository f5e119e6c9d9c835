// The popup that tells a player who has played every level that new levels are coming soon.
#pragma once

#include <functional>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/SoundManager.h"

class BaseButtonView;
class Fade;
class PopupAnimator;
class QuenorTMP;
class SoundManager;
class OpenLevelsFinishedPopup;

// What the controller needs from the popup. The widget getters may return null, and the controller
// checks each result before using it.
class ILevelsFinishedPopupView {
public:
    virtual ~ILevelsFinishedPopupView() = default;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* GotItButton() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual ::Fade* GetFade() const = 0;
    virtual void OpenAnimation() = 0;
    // An implementation must run the callback even when it has nothing to animate, because the
    // controller closes the popup from there.
    virtual void CloseAnimation(std::function<void()> onAnimationEnd) = 0;
};

// Holds the popup's widgets as plain pointers that start null and are not deleted here.
class LevelsFinishedPopupView : public Engine::Component, public ILevelsFinishedPopupView {
public:
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _gotItButton = nullptr;
    QuenorTMP* _infoText = nullptr;
    ::Fade* fade = nullptr;
    // Optional: when null, opening shows no animation and closing completes immediately.
    PopupAnimator* popupAnimator = nullptr;

    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* GotItButton() const override { return _gotItButton; }
    QuenorTMP* InfoText() const override { return _infoText; }
    ::Fade* GetFade() const override { return fade; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
};

// Ties the signal to the view. Initialize and Dismiss are a pair, and view work happens between
// HandlePopup and Close.
class LevelsFinishedPopupViewController : public PlainViewController<ILevelsFinishedPopupView>,
                                          public Quenor::Kelvar::IInitializable,
                                          public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(LevelsFinishedPopupViewController)

public:
    void Initialize() override;
    void Dismiss() override;
    void Build() override {}

    void HandlePopup(OpenLevelsFinishedPopup& event);
    void InitializeButtons();
    void SetInfoText();
    void OnGotItButtonClicked();
    void OnFadeClicked();

private:
    std::shared_ptr<SoundManager> _soundManager;
    // True from Initialize until the first Dismiss, so that only an existing subscription is
    // removed.
    bool _following = false;
    // True from the accepted tap until the next opening; taps in between are ignored.
    bool _closing = false;
};

class LevelsFinishedPopupViewFactory : public Quenor::Kelvar::ObjectFactory<LevelsFinishedPopupView>,
                                       public Quenor::Kelvar::IViewSource<ILevelsFinishedPopupView> {
public:
    // A null parent is passed on as a null game object instead of being dereferenced.
    ILevelsFinishedPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<LevelsFinishedPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ILevelsFinishedPopupView* view) override {
        // Destroys the whole game object, not just the component. The cast yields null for a null
        // view or another implementation, and then nothing happens.
        if (auto* v = dynamic_cast<LevelsFinishedPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<LevelsFinishedPopupView>::Spawn;
};

LEXORA_DECLARE_TYPE(ILevelsFinishedPopupView);
LEXORA_DECLARE_TYPE(LevelsFinishedPopupView);
LEXORA_DECLARE_TYPE(LevelsFinishedPopupViewFactory);
LEXORA_DECLARE_TYPE(LevelsFinishedPopupViewController);
