// The main menu's collection-complete popup: a title, the coin reward set by remote configuration, the
// player's coin counter counting up and a tap line; a tap on the backdrop closes it. It opens on
// CollectionCompleteSignal and pays the reward at each opening.
#pragma once

#include <functional>
#include <memory>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/SoundManager.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

class CollectionCompleteSignal;
class CurrencyHolderView;
class QuenorTMP;
class RewardHolder;

class ICollectionCompleteView : public IBasePopupView {
public:
    virtual QuenorTMP* CollectionEndText() const = 0;
    virtual RewardHolder* CoinHolder() const = 0;
    virtual CurrencyHolderView* CoinAmountButton() const = 0;
    virtual QuenorTMP* TapToContinueText() const = 0;
    virtual Engine::CanvasGroup* PanelCanvasGroup() const = 0;
};

class CollectionCompleteView : public BasePopup, public ICollectionCompleteView {
public:
    QuenorTMP* _collectionEndText = nullptr;
    RewardHolder* _coinHolder = nullptr;
    CurrencyHolderView* _coinAmountButton = nullptr;
    QuenorTMP* _tapToContinueText = nullptr;

    QuenorTMP* CollectionEndText() const override { return _collectionEndText; }
    RewardHolder* CoinHolder() const override { return _coinHolder; }
    CurrencyHolderView* CoinAmountButton() const override { return _coinAmountButton; }
    QuenorTMP* TapToContinueText() const override { return _tapToContinueText; }
    Engine::CanvasGroup* PanelCanvasGroup() const override { return _panelCanvasGroup; }
    ::Fade* GetFade() const override { return _fade; }
    // The controller's animator plays the opening.
    void OpenAnimation() override {}
    // The panel fades out, then the backdrop; the callback runs at the end.
    void CloseAnimation(std::function<void()> onAnimationEnd) override;
    void OnDestroy() override { _closeSequence.Kill(); }

private:
    Engine::Sequence _closeSequence;
};

// The reveal (backdrop, title, reward, tap line, count-up, then the backdrop takes taps) and the pulse.
class CollectionCompleteAnimator : public GameAnimatorWithLoop {
public:
    CollectionCompleteAnimator(ICollectionCompleteView* view, AnimationUpdatableData<int> coins) : _view(view), _coins(coins) {}

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
    void SetupLoopingAnimation(GameAnimation& loopingAnimation) override;

private:
    ICollectionCompleteView* _view;
    AnimationUpdatableData<int> _coins;
};

class CollectionCompleteViewController : public PlainViewController<ICollectionCompleteView>,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CollectionCompleteViewController)

public:
    static constexpr const char* Reason = "CollectionCompleted";
    static constexpr const char* AnalyticsReason = "Collection_Completed_Reward";

    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    // Opens the popup and pays the reward (named apart from the view controller's own Open overloads).
    void OpenPopup(CollectionCompleteSignal& signal);
    void OnTapToContinueClicked();
    const std::shared_ptr<CollectionCompleteAnimator>& Animator() const { return _animator; }

private:
    void OnFadeClicked();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<CollectionCompleteAnimator> _animator;
    bool _following = false;
    bool _closing = false;
};

class CollectionCompleteViewFactory : public Quenor::Kelvar::ObjectFactory<CollectionCompleteView>,
                                      public Quenor::Kelvar::IViewSource<ICollectionCompleteView> {
public:
    ICollectionCompleteView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<CollectionCompleteView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ICollectionCompleteView* view) override {
        if (auto* v = dynamic_cast<CollectionCompleteView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<CollectionCompleteView>::Spawn;
};

LEXORA_DECLARE_TYPE(ICollectionCompleteView);
LEXORA_DECLARE_TYPE(CollectionCompleteView);
LEXORA_DECLARE_TYPE(CollectionCompleteViewFactory);
LEXORA_DECLARE_TYPE(CollectionCompleteViewController);
