// The first rubies, counted up in their own popup after the heritage pages' first showing: the ruby
// pile and its amount appear, the popup's own counter counts from the balance before the grant to the
// balance, and closing lights the navigation bar's museum badge.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class CanvasGroup;
}
class CurrencyHolderView;
class Fade;
class OpenHeritageInitialCurrencyClaimPopupSignal;
class QuenorTMP;
class RewardHolder;

// The accessors share their names with the classes they return and hide them in this scope, so
// those types are written with a leading :: or with Engine::. The controller reaches the
// backdrop's button for detaching through this interface and casts to
// HeritageInitialCurrencyClaimView for the rest.
class IHeritageInitialCurrencyClaimView {
public:
    virtual ~IHeritageInitialCurrencyClaimView() = default;
    virtual CurrencyHolderView* RubyHolder() const = 0;
    virtual ::RewardHolder* RewardHolder() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual ::Fade* Fade() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual QuenorTMP* TapToClaim() const = 0;
    virtual QuenorTMP* Description() const = 0;
    virtual void SetTexts() = 0;
};

// Holds bare pointers to the popup's parts. They start as null, and the controller and the
// animator check them before use, so a view without some part still opens and closes.
class HeritageInitialCurrencyClaimView : public Engine::Component, public IHeritageInitialCurrencyClaimView {
public:
    CurrencyHolderView* rubyHolder = nullptr;
    Engine::CanvasGroup* rubyHolderGroup = nullptr;   // the counter's fade-in
    ::RewardHolder* rewardHolder = nullptr;
    // The popup's content; it starts to fade out before the backdrop, which has its own group in
    // fade.
    Engine::CanvasGroup* canvasGroup = nullptr;
    ::Fade* fade = nullptr;
    QuenorTMP* title = nullptr;
    QuenorTMP* tapToClaim = nullptr;
    QuenorTMP* description = nullptr;

    CurrencyHolderView* RubyHolder() const override { return rubyHolder; }
    ::RewardHolder* RewardHolder() const override { return rewardHolder; }
    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    ::Fade* Fade() const override { return fade; }
    QuenorTMP* Title() const override { return title; }
    QuenorTMP* TapToClaim() const override { return tapToClaim; }
    QuenorTMP* Description() const override { return description; }
    void SetTexts() override;
};

// Main (skippable): the reward and the texts fade in; loop: the tap line breathes; closing: the counter
// counts up with the ruby-gain sound, then content and backdrop fade out.
class HeritageInitialClaimAnimator : public GameAnimatorWithClose {
public:
    // Set before Animate; when null, the appearing animation is a bare pause and there is no
    // breathing.
    HeritageInitialCurrencyClaimView* currencyClaimView = nullptr;
    // Start and end of the count, from the balance less the grant to the balance; set before the
    // animator runs.
    AnimationUpdatableData<int> rubyCount;
    // The counter that counts up on closing; null leaves out the count and with it rubyGainSfx.
    CurrencyHolderView* targetHolder = nullptr;
    std::function<void()> animationEndCallback;
    GameAnimationSoundCallback rubyGainSfx;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;
    void SetupClosingAnimation(GameAnimation& closingAnimation) override;
};

// One controller serves repeated openings: OnOpen makes a new animator each time it finds its
// view, while _fadeAttached, _closing and _menuPopupId carry the state between calls.
class HeritageInitialCurrencyClaimViewController : public PlainViewController<IHeritageInitialCurrencyClaimView>,
                                                   public Quenor::Kelvar::IInitializable,
                                                   public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(HeritageInitialCurrencyClaimViewController)

public:
    static constexpr int CountingSounds = 10;
    static constexpr float CountingInterval = 0.05f;

    ~HeritageInitialCurrencyClaimViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OnOpen(OpenHeritageInitialCurrencyClaimPopupSignal& signal);
    void OnFadeClick();
    // Null until the first opening that found its view; a later opening puts a new animator in its
    // place.
    const std::shared_ptr<HeritageInitialClaimAnimator>& Animator() const { return _animator; }

private:
    void PlayRubyGain();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<HeritageInitialClaimAnimator> _animator;
    // Kept so that it can be killed: its callbacks hold a bare pointer to the sound manager and
    // must not run after this controller lets go of it.
    Engine::Sequence _gainSounds;
    // True while OnFadeClick is subscribed to the backdrop's button; it guards against a double
    // subscription.
    bool _fadeAttached = false;
    // True from the tap that starts the closing until the next opening; taps in between are
    // ignored.
    bool _closing = false;
    std::string _menuPopupId;   // the menu queue's turn this claim ends, when it ends one
    void Finish();
};

class HeritageInitialCurrencyClaimViewFactory : public Quenor::Kelvar::ObjectFactory<HeritageInitialCurrencyClaimView>,
                                                public Quenor::Kelvar::IViewSource<IHeritageInitialCurrencyClaimView> {
public:
    bool HasSafeArea = false;
    // This overload would hide the inherited ones; the using line below keeps them callable.
    IHeritageInitialCurrencyClaimView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IHeritageInitialCurrencyClaimView* view) override;
    using Quenor::Kelvar::ObjectFactory<HeritageInitialCurrencyClaimView>::Spawn;
};

LEXORA_DECLARE_TYPE(IHeritageInitialCurrencyClaimView);
LEXORA_DECLARE_TYPE(HeritageInitialCurrencyClaimView);
LEXORA_DECLARE_TYPE(HeritageInitialCurrencyClaimViewController);
LEXORA_DECLARE_TYPE(HeritageInitialCurrencyClaimViewFactory);
